// Ticket printing, case by case: each folder of tests/data/tickets holds a form, a record and
// the expected transcript of the print (what the recording print job received, the messages,
// the errors reported and the print counter afterwards).
//
// record: one setting a line, "#" starts a comment:
//   table NAME        the transaction table (default Wdata1)
//   form NAME         the form the record prints with (default Ticket12)
//   counter FIELD     the counter field text (default wdata->print2)
//   sealcheck no      the record is a money or stock receipt (default yes)
//   seal valid        the record carries a seal that holds (default: none, so it fails)
//   deleted yes       the record carries the deletion mark
//   printer N         [Misc] Printer
//   noform yes        the form file is not written
//   field NAME VALUE  a field of the record (dates dd/mm/yyyy)
// Set VEMBA_UPDATE_GOLDEN=1 to write the transcripts instead of comparing them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tickets/TicketYard.h"

namespace vemba::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(VEMBA_TEST_DATA_DIR) / "tickets";

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string cp874(const std::string& utf8) {
  auto t = text::fromUtf8(utf8);
  EXPECT_TRUE(t.has_value()) << utf8;
  return t.value_or("");
}

std::string alignName(print::Align a) {
  return a == print::Align::Left ? "left" : a == print::Align::Right ? "right" : "centre";
}

std::string mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

struct Case {
  std::string table = "Wdata1";
  std::string form = "Ticket12";
  std::string counter = "wdata->print2";
  bool sealCheck = true;
  bool sealValid = false;
  bool deleted = false;
  bool noForm = false;
  std::string printer;
  std::vector<std::pair<std::string, std::string>> fields;  // UTF-8
};

Case readCase(const fs::path& file) {
  Case c;
  std::istringstream in(readAll(file));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "table") c.table = value;
    else if (key == "form") c.form = value;
    else if (key == "counter") c.counter = value;
    else if (key == "sealcheck") c.sealCheck = value == "yes";
    else if (key == "seal") c.sealValid = value == "valid";
    else if (key == "deleted") c.deleted = value == "yes";
    else if (key == "noform") c.noForm = value == "yes";
    else if (key == "printer") c.printer = value;
    else if (key == "field") {
      const auto gap = value.find(' ');
      c.fields.emplace_back(value.substr(0, gap),
                            gap == std::string::npos ? "" : value.substr(gap + 1));
    } else {
      ADD_FAILURE() << file << ": unknown setting " << key;
    }
  }
  return c;
}

class TicketGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(TicketGolden, PrintsAsTheTranscriptSays) {
  const fs::path dir = kCases / GetParam();
  const Case c = readCase(dir / "record");
  TicketYard y;
  if (!c.printer.empty()) y.yard.settings.CPRINTER = c.printer;
  if (!c.noForm) y.writeForm(c.form, cp874(readAll(dir / "form")));
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "form" && name != "record" && name != "expected.txt") {
      fs::copy_file(entry.path(), y.yard.tables / name);
    }
  }

  // The record, typed by the table's own fields.
  const auto* def = yard::findTable(c.table);
  ASSERT_NE(def, nullptr) << c.table;
  y.yard.add(c.table, {});
  y.open(c.table, 1);
  storage::Table& t = y.wdata();
  ASSERT_TRUE(t.lockRecord().isOk());
  for (const auto& [name, value] : c.fields) {
    const auto field = t.fieldIndex(name);
    ASSERT_TRUE(field.has_value()) << name;
    const char type = t.fields()[static_cast<std::size_t>(*field)].type;
    Status s = type == 'N'   ? t.putNumber(*field, std::atof(value.c_str()))
               : type == 'D' ? t.putDate(*field, Date::parseDmy(value).value_or(Date()))
                             : t.putText(*field, cp874(value));
    ASSERT_TRUE(s.isOk()) << name << ": " << s.message();
  }
  if (c.sealValid) {
    const auto sealed = yard::readSealedFields(t);
    ASSERT_TRUE(sealed.isOk());
    const yard::Seal s = yard::makeSeal(yard::sealChecksum(*sealed), 4711, 3600);
    TempYard::put(t, {{"DATA1", static_cast<double>(s.data1)},
                      {"DATA2", static_cast<double>(s.data2)},
                      {"DATA3", static_cast<double>(s.data3)}});
  }
  if (c.deleted) {
    ASSERT_TRUE(t.deleteRecord().isOk());
  }
  ASSERT_TRUE(t.commit().isOk());
  ASSERT_TRUE(t.unlock().isOk());

  const bool printed = y.printer().PROPRN(c.form, c.counter, c.sealCheck);

  std::ostringstream out;
  out << "printed " << (printed ? "yes" : "no") << "\n";
  for (const auto& m : y.messages.shown()) {
    out << "message \"" << text::toUtf8(m.text) << "\" \"" << text::toUtf8(m.title) << "\"\n";
  }
  if (!y.sound.requests().empty()) {
    out << "tones";
    for (const auto& r : y.sound.requests()) out << " " << r.hz << "/" << r.milliseconds;
    out << "\n";
  }
  for (const auto& job : y.print.jobs()) {
    out << "job \"" << text::toUtf8(job.request.documentName) << "\" printer "
        << job.request.printerHint << (job.request.preview ? " preview" : " direct") << "\n";
    for (const auto& page : job.pages.pages()) {
      out << "page " << mm(page.paper.widthMm) << " x " << mm(page.paper.heightMm) << " mm\n";
      for (const auto& item : page.items) {
        if (const auto* x = std::get_if<print::RecordingPrintJob::Text>(&item)) {
          out << "text " << x->x << "," << x->y << " " << x->font.face << " "
              << alignName(x->align) << " \"" << text::toUtf8(x->text) << "\"\n";
        } else if (const auto* l = std::get_if<print::RecordingPrintJob::Line>(&item)) {
          out << "line " << l->x1 << "," << l->y1 << " " << l->x2 << "," << l->y2 << " pen "
              << l->pen.width << "\n";
        } else if (const auto* i = std::get_if<print::RecordingPrintJob::Image>(&item)) {
          out << "image " << i->x << "," << i->y << " " << i->width << "x" << i->height << " "
              << i->file.filename().string() << "\n";
        }
      }
    }
  }
  for (const auto& e : y.errors.raised) {
    out << "error " << text::toUtf8(e.operation) << ": " << text::toUtf8(e.description) << "\n";
  }
  std::string counterField = c.counter.substr(c.counter.find('>') + 1);
  for (char& ch : counterField) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  out << "counter " << counterField << " " << y.number(counterField.c_str()) << "\n";

  const fs::path expected = dir / "expected.txt";
  if (std::getenv("VEMBA_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(expected, std::ios::binary) << out.str();
    GTEST_SKIP() << "wrote " << expected;
  }
  EXPECT_EQ(out.str(), readAll(expected));
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kCases)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, TicketGolden, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& ch : n) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return n;
                         });

}  // namespace
}  // namespace vemba::testing
