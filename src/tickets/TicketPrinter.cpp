/*
 * Prints one ticket from the record under "wdata": PROPRN checks the record and the form file,
 * loads the form into the user's work table and reads its lines back, opens a print job, lets
 * FormPrinter set the paper and print section "H", crosses out a weighing whose seal fails, ends
 * the job and then counts the print. crossedOut and count run only from PROPRN, after it has found
 * "wdata". ticketFormFor picks the form and counter field for a record's kind and state.
 */
#include "tickets/TicketPrinter.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "base/Cp874.h"
#include "tickets/FormPrinter.h"
#include "tickets/TicketStyle.h"
#include "tickets/WorkTable.h"
#include "yard/RecordSeal.h"

namespace vemba::tickets {
namespace {

constexpr const char* kWdata = "wdata";
constexpr int kMaxCount = 99;
// 3000 / 18 is 166 in integer arithmetic, plus 1: each tone lasts 167 ms.
constexpr int kToneMs = 1000 * 3 / 18 + 1;  // 3/18 of a second

// Changes only ASCII letters, so CP874 bytes above the ASCII range pass unchanged.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The field named by "wdata->print1" (or a bare "print1").
std::string fieldName(std::string_view counterField) {
  // "wdata->print1" gives "print1"; a name without an arrow is only trimmed.
  const auto arrow = counterField.find("->");
  return text::trim(arrow == std::string_view::npos ? counterField
                                                    : counterField.substr(arrow + 2));
}

Result<std::string> readFile(const std::filesystem::path& file) {
  // Binary read, so the form's CR LF ends and CP874 bytes reach splitFormText unchanged.
  std::ifstream in(file, std::ios::binary);
  if (!in) return Status::error(StatusCode::IoError, "cannot read " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

TicketPrinter::TicketPrinter(app::Services& services, yard::TableSession& tables,
                             const expr::Environment& env, TicketOptions options)
    : m_services(services), m_tables(tables), m_env(env), m_options(std::move(options)) {}

bool TicketPrinter::PROPRN(std::string_view form, std::string_view counterField,
                           bool sealCheck) {
  const app::Settings& settings = m_services.settings();
  const std::string title = text::th(kPrintTitle);
  storage::Workspace& ws = m_tables.workspace();
  storage::Table* wdata = ws.find(kWdata);
  // A missing alias goes to the error handler rather than a message; nothing is opened or printed.
  if (wdata == nullptr) {
    errors::ErrorInfo info;
    info.genCode = errors::GenCode::NoAlias;
    info.subsystem = "TICKET";
    info.description = "no table is open under the alias wdata";
    info.operation = "PROPRN " + std::string(form);
    info.canDefault = true;
    m_services.errors.raise(info);
    return false;
  }
  ws.select(kWdata);
  // Only a mark that reads as set stops printing; a mark that cannot be read does not.
  if (auto deleted = wdata->deleted(); deleted && *deleted) {
    m_services.messages.info(text::th("  ข้อมูลถูกสั่งลบ"), title);
    return false;
  }

  const std::filesystem::path formFile =
      m_services.resolve(settings.CDRV1 + std::string(form) + ".txt");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(formFile, ec)) {
    m_services.messages.info(text::th("ไม่พบฟอร์ม ") + std::string(form), title);
    return false;
  }
  auto bytes = readFile(formFile);
  // One work table per user, e.g. CUSER " ABC " gives "P_ABC.DBF" under CDRV4.
  const std::filesystem::path workFile =
      m_services.resolve(settings.CDRV4 + "P_" + text::trim(m_services.session.CUSER) + ".DBF");
  std::unique_ptr<storage::Table> docPrn;
  // If the form cannot be read, or the work table cannot be opened or loaded, docPrn stays empty
  // and the one message below covers every case.
  if (bytes) {
    std::error_code made;
    std::filesystem::create_directories(workFile.parent_path(), made);
    auto opened = openWorkTable(m_services.files, workFile.string(), m_services.clock,
                                m_options.workTableWait);
    if (opened && loadLines(**opened, splitFormText(*bytes))) docPrn = std::move(*opened);
  }
  if (!docPrn) {
    m_services.messages.info(text::th("  แฟ้มการพิมพ์ไม่พร้อม"), title);
    return false;
  }
  auto lines = readLines(*docPrn);
  if (!lines) {
    (void)docPrn->close();
    m_services.messages.info(text::th("  แฟ้มการพิมพ์ไม่พร้อม"), title);
    return false;
  }

  // The tones sound before the printer choice.
  for (int hz : {200, 300, 400}) m_services.sounds.player().playTone(hz, kToneMs);

  print::PrintRequest request;
  request.documentName = "  Ticket Printing";
  request.printerHint = m_options.printer.empty() ? "Ticket" : m_options.printer;
  // A setting of " n " trims and upper-cases to "N", so no preview; with a PDF file there is never
  // a preview.
  request.preview = upper(text::trim(settings.CPRINTER)) != "N" && m_options.pdfFile.empty();
  request.pdfFile = m_options.pdfFile;
  // The beep needs no PDF file, both callbacks, and no printer name matching the hint.
  if (request.pdfFile.empty() && m_options.printerNames && m_options.beep &&
      !print::choosePrinter(m_options.printerNames(), request.printerHint)) {
    m_options.beep();
  }
  auto job = m_services.printing.open(request);
  if (!job) {
    (void)docPrn->close();
    return false;  // the user cancelled the printer choice
  }
  print::PrintJob& out = **job;

  // Selected again just before the form runs because FormPrinter's expressions read bare field
  // names from the selected table.
  ws.select(kWdata);
  // Picture names without a drive or a leading separator are in the tables folder, beside
  // the forms.
  auto picture = [this](std::string_view name) {
    // "\pics\a.bmp", "/a.bmp" and "C:a.bmp" count as rooted and are resolved as given; "a.bmp"
    // becomes CDRV1 + "a.bmp".
    const bool rooted = (!name.empty() && (name[0] == '\\' || name[0] == '/')) ||
                        (name.size() > 1 && name[1] == ':');
    return m_services.resolve(rooted ? std::string(name) : m_services.settings().CDRV1 + std::string(name));
  };
  FormPrinter printer({out, settings, m_env, m_services.errors, picture},
                      std::string(form), formFile, std::move(*lines));
  // The paper size must be set before startPage, or it would reach only the next page.
  printer.setUpPaper('H');
  out.startPage();
  printer.PRINTXT('H');
  if (sealCheck && crossedOut()) {
    const print::PenSpec pen = ticketPen(settings, 2);
    // At 300 dpi the two lines run from (300, 150) to (2100, 1500) and from (300, 1500) to (2100,
    // 150), an X over the ticket.
    const int dx = out.dpiX(), dy = out.dpiY();
    out.line(dx, dy / 2, dx * 7, dy * 5, pen);
    out.line(dx, dy * 5, dx * 7, dy / 2, pen);
  }
  out.endPage();
  const Status ended = out.end();
  (void)docPrn->close();
  if (!ended) {
    errors::ErrorInfo info;
    info.genCode = errors::GenCode::Print;
    info.subsystem = "TICKET";
    info.description = ended.message();
    info.operation = "PROPRN " + std::string(form);
    // The PDF path in CP874 when it converts, else as given; empty when printing to a printer.
    info.fileName = text::fromUtf8(m_options.pdfFile.string()).value_or(m_options.pdfFile.string());
    info.canDefault = true;
    m_services.errors.raise(info);
    return false;
  }
  // Counting happens only after the job ended without error.
  if (m_options.count) count(counterField);
  return true;
}

bool TicketPrinter::crossedOut() {
  // Relies on PROPRN having found "wdata" already.
  storage::Table& wdata = *m_tables.workspace().find(kWdata);
  auto holds = yard::recordSealHolds(wdata);
  if (!holds) {
    errors::ErrorInfo info;
    info.genCode = errors::GenCode::Read;
    info.subsystem = "TICKET";
    info.description = "the record seal cannot be read: " + holds.status().message();
    info.operation = "PROPRN";
    info.canDefault = true;
    m_services.errors.raise(info);
    // An unreadable seal is reported and also crosses the ticket out.
    return true;  // a seal that cannot be read does not vouch for the ticket
  }
  return !*holds;
}

void TicketPrinter::count(std::string_view counterField) {
  storage::Workspace& ws = m_tables.workspace();
  ws.select(kWdata);
  storage::Table& wdata = *ws.find(kWdata);
  const std::string name = fieldName(counterField);
  const auto field = wdata.fieldIndex(name);
  if (!field) {
    errors::ErrorInfo info;
    info.genCode = errors::GenCode::NoVariable;
    info.subsystem = "TICKET";
    info.description = "no print counter field " + name;
    info.operation = "PROPRN " + std::string(counterField);
    info.canDefault = true;
    m_services.errors.raise(info);
    return;
  }
  auto before = wdata.number(*field);
  // A counter that is not a number, or already at 99, is left alone.
  if (!before || *before >= kMaxCount) return;
  // If the record cannot be locked the print is not counted, and nothing is reported.
  if (!m_tables.access().REC_LOCK(0)) return;
  // Read again under the lock: another station may have counted meanwhile.
  auto now = wdata.number(*field);
  // A counter at 98 becomes 99; the next print leaves it at 99.
  if (now && *now < kMaxCount) {
    Status s = wdata.putNumber(*field, *now + 1);
    if (s) s = wdata.commit();
    if (!s) {
      errors::ErrorInfo info;
      info.genCode = errors::GenCode::Write;
      info.subsystem = "TICKET";
      info.description = s.message();
      info.operation = "PROPRN " + std::string(counterField);
      info.canDefault = true;
      m_services.errors.raise(info);
    }
  }
  (void)wdata.unlock();
}

TicketForm ticketFormFor(int kind, std::string_view state) {
  TicketForm t;
  const std::string k = std::to_string(kind);
  if (kind >= 1 && kind <= 6) {
    // A blank state counts as "1"; otherwise its first character is used, so kind 2 with state "2"
    // gives Ticket22 and wdata->print2.
    const std::string s = text::trim(state).empty() ? "1" : text::trim(state).substr(0, 1);
    t.form = "Ticket" + k + s;
    t.counterField = "wdata->print" + s;
    t.sealCheck = true;
  } else {
    // Any kind outside 1-6 is treated as a receipt: kind 8 gives Ticket8 and wdata->print, with no
    // seal check.
    t.form = "Ticket" + k;
    t.counterField = "wdata->print";
  }
  return t;
}

}  // namespace vemba::tickets
