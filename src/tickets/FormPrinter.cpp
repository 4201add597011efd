/*
 * Prints one section of a ticket form held as raw text lines. PRINTXT reparses each line and calls
 * execute for those of the requested section. execute turns position columns into dots at the
 * job's vertical and horizontal resolution, evaluates expressions, draws text, lines and pictures
 * through the print job, and adds SUM values into twenty slots. Each failure goes through fail or
 * failExpression to the error handler; a Retry answer runs the same line again and any other
 * answer skips it. setUpPaper reads only PSIZE lines and applies the paper size without printing.
 */
#include "tickets/FormPrinter.h"

#include <optional>
#include <system_error>
#include <utility>

#include "base/Cp874.h"
#include "tickets/TicketStyle.h"

namespace vemba::tickets {
namespace {

// Positions are hundredths of an inch, so a PSIZE of 850 becomes 8.5 inches, or 215.9 mm.
constexpr double kMmPerInch = 25.4;

bool isText(FormCommand kind) {
  return kind == FormCommand::Text || kind == FormCommand::TextEnd ||
         kind == FormCommand::TextMid;
}

print::Align alignOf(FormCommand kind) {
  if (kind == FormCommand::TextEnd) return print::Align::Right;
  if (kind == FormCommand::TextMid) return print::Align::Center;
  return print::Align::Left;
}

// The line as a failure shows it: its command, positions and expression or file.
std::string shownLine(const FormLine& line) {
  // A line command shows both positions, the second positions and the file. Text, sum and unknown
  // lines show their expression instead, since their columns 21 onward hold it.
  std::string shown = line.command + " " + line.rowText + " " + line.columnText + " ";
  if (isText(line.kind) || line.kind == FormCommand::Sum || line.kind == FormCommand::Unknown) {
    shown += line.expression;
  } else {
    shown += line.row2Text + " " + line.column2Text + " " + line.file;
  }
  return text::trimRight(shown);
}

}  // namespace

FormPrinter::FormPrinter(FormPrinterParts parts, std::string form, std::filesystem::path file,
                         std::vector<std::string> lines)
    : m_parts(std::move(parts)),
      m_form(std::move(form)),
      m_file(std::move(file)),
      m_lines(std::move(lines)) {}

void FormPrinter::setUpPaper(char section) {
  std::optional<print::PaperSize> paper;
  for (const auto& raw : m_lines) {
    const FormLine line = readFormLine(raw);
    // The section is compared as passed, with no upper-casing here.
    if (line.section != section || line.kind != FormCommand::PaperSize) continue;
    const auto width = readPosition(line.rowText);
    const auto length = readPosition(line.columnText);
    // Invalid PSIZE lines are skipped without a report, and each valid one replaces the one
    // before, so the last valid size in the section wins.
    if (width && length && *width > 0 && *length > 0) {
      paper = print::PaperSize{*width / 100 * kMmPerInch, *length / 100 * kMmPerInch};
    }
  }
  if (paper) m_parts.job.setPaperSize(*paper);
}

void FormPrinter::PRINTXT(char section) {
  // Upper-cased to match readFormLine, which upper-cases the section letter.
  if (section >= 'a' && section <= 'z') section = static_cast<char>(section - 'a' + 'A');
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const FormLine line = readFormLine(m_lines[i]);
    if (line.section != section) continue;
    // The number passed is the 1-based position in the whole form, counting lines of other
    // sections. The loop repeats the line until execute returns Done or Skip.
    while (execute(line, static_cast<int>(i + 1)) == Outcome::Retry) {
    }
  }
}

double FormPrinter::sum(int slot) const {
  // Slots outside 1-20 read as 0.
  if (slot < 1 || slot > 20) return 0;
  return m_sums[static_cast<std::size_t>(slot - 1)];
}

FormPrinter::Outcome FormPrinter::execute(const FormLine& line, int number) {
  print::PrintJob& job = m_parts.job;
  // Rows use the vertical resolution and columns the horizontal one. Blanks read as 0, so only
  // malformed text fails.
  auto position = [&](const std::string& columns, int dpi) -> std::optional<int> {
    const auto p = readPosition(columns);
    if (!p) return std::nullopt;
    return toDots(*p, dpi);
  };
  auto badPosition = [&] {
    return fail(number, errors::GenCode::Argument, "bad position", shownLine(line));
  };
  // The expression's value, or nothing after the failure was reported (`outcome` set).
  auto evaluate = [&](Outcome& outcome) -> std::optional<expr::Value> {
    // The expression is compiled anew on each call, so a retried line is compiled and evaluated
    // again.
    expr::Error error;
    auto compiled = expr::Expression::compile(line.expression, m_parts.env, &error);
    if (!compiled) {
      outcome = failExpression(number, line, error);
      return std::nullopt;
    }
    expr::Value value;
    if (!compiled->evaluate(value)) {
      outcome = failExpression(number, line, compiled->lastError());
      return std::nullopt;
    }
    return value;
  };

  switch (line.kind) {
    case FormCommand::Text:
    case FormCommand::TextEnd:
    case FormCommand::TextMid: {
      const auto y = position(line.rowText, job.dpiY());
      const auto x = position(line.columnText, job.dpiX());
      if (!x || !y) return badPosition();
      Outcome outcome = Outcome::Done;
      const auto value = evaluate(outcome);
      if (!value) return outcome;
      if (value->kind() != expr::Kind::Text) {
        return fail(number, errors::GenCode::DataType,
                    "the expression gives " + std::string(expr::kindName(value->kind())) +
                        ", a text is needed",
                    line.expression);
      }
      // Trailing blanks are removed before drawing. The column is the text's start, end or centre,
      // according to alignOf.
      job.text(*x, *y, text::trimRight(value->text()), ticketFont(m_parts.settings, line.font),
               alignOf(line.kind));
      return Outcome::Done;
    }
    case FormCommand::Line: {
      const auto y1 = position(line.rowText, job.dpiY());
      const auto x1 = position(line.columnText, job.dpiX());
      const auto y2 = position(line.row2Text, job.dpiY());
      const auto x2 = position(line.column2Text, job.dpiX());
      if (!x1 || !y1 || !x2 || !y2) return badPosition();
      job.line(*x1, *y1, *x2, *y2, ticketPen(m_parts.settings, line.pen));
      return Outcome::Done;
    }
    case FormCommand::Image: {
      const auto y = position(line.rowText, job.dpiY());
      const auto x = position(line.columnText, job.dpiX());
      // In a picture line the second row is the height and the second column the width; they are
      // passed to image as width, then height.
      const auto height = position(line.row2Text, job.dpiY());
      const auto width = position(line.column2Text, job.dpiX());
      if (!x || !y || !height || !width) return badPosition();
      const std::filesystem::path file =
          m_parts.resolvePath ? m_parts.resolvePath(line.file) : std::filesystem::path(line.file);
      std::error_code ec;
      // The error_code overload keeps a failing file system query from throwing; such a file then
      // counts as missing.
      if (line.file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        return fail(number, errors::GenCode::Open, "no picture file", shownLine(line));
      }
      job.image(*x, *y, *width, *height, file);
      return Outcome::Done;
    }
    case FormCommand::PaperSize: {
      const auto width = readPosition(line.rowText);
      const auto length = readPosition(line.columnText);
      // Unlike setUpPaper, a bad size here is reported.
      if (!width || !length || *width <= 0 || *length <= 0) return badPosition();
      job.setPaperSize({*width / 100 * kMmPerInch, *length / 100 * kMmPerInch});
      return Outcome::Done;
    }
    case FormCommand::Sum: {
      // Slot 0 is what readFormLine stores for a slot outside 01-20.
      if (line.slot == 0) {
        return fail(number, errors::GenCode::Bound, "sum slot is not 01-20", shownLine(line));
      }
      Outcome outcome = Outcome::Done;
      const auto value = evaluate(outcome);
      if (!value) return outcome;
      if (value->kind() != expr::Kind::Number) {
        return fail(number, errors::GenCode::DataType,
                    "the expression gives " + std::string(expr::kindName(value->kind())) +
                        ", a number is needed",
                    line.expression);
      }
      // The value adds to what earlier SUM lines of the same slot left, so several lines can total
      // into one slot.
      m_sums[static_cast<std::size_t>(line.slot - 1)] += value->number();
      return Outcome::Done;
    }
    case FormCommand::DetailLines:
    case FormCommand::Import:
      // These kinds are accepted and print nothing.
      return Outcome::Done;
    case FormCommand::Unknown:
      break;
  }
  // Only Unknown reaches this point, by breaking out of the switch.
  return fail(number, errors::GenCode::Argument, "unknown command", shownLine(line));
}

FormPrinter::Outcome FormPrinter::fail(int number, errors::GenCode code, std::string description,
                                       std::string_view shown) {
  errors::ErrorInfo info;
  info.genCode = code;
  info.subsystem = "TICKET";
  info.description = std::move(description) + ": " + std::string(shown);
  info.operation = m_form + " line " + std::to_string(number);
  // When the path text cannot be converted, the raw path string is used.
  info.fileName = text::fromUtf8(m_file.string()).value_or(m_file.string());
  info.args.push_back({'C', "\"" + std::string(shown) + "\""});
  info.canRetry = true;
  info.canDefault = true;
  // Only a Retry answer reruns the line; every other answer, including a default, skips it.
  return m_parts.errors.raise(info) == errors::ErrorAnswer::Retry ? Outcome::Retry
                                                                  : Outcome::Skip;
}

FormPrinter::Outcome FormPrinter::failExpression(int number, const FormLine& line,
                                                 const expr::Error& error) {
  errors::ErrorInfo info;
  // A wrong-kind error counts as a data type failure; any other compile or evaluation error counts
  // as an argument failure.
  info.genCode = error.kind == expr::ErrorKind::WrongKind ? errors::GenCode::DataType
                                                          : errors::GenCode::Argument;
  info.subsystem = expr::Error::kSubsystem;
  info.subCode = error.subcode();
  info.description = error.text();
  info.operation = m_form + " line " + std::to_string(number);
  info.fileName = text::fromUtf8(m_file.string()).value_or(m_file.string());
  info.args.push_back({'C', "\"" + line.expression + "\""});
  info.canRetry = true;
  info.canDefault = true;
  return m_parts.errors.raise(info) == errors::ErrorAnswer::Retry ? Outcome::Retry
                                                                  : Outcome::Skip;
}

}  // namespace vemba::tickets
