// The sample forms a new yard gets: well-formed for the form reader, and each one prints a
// demonstration record to PDF with the plate, the net weight and the amount in Thai words
// where it carries them (checked in the PDF's text with pdftotext).

#include "tickets/SampleForms.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "expr/Helpers.h"
#include "platform/PathResolver.h"
#include "platform/Sound.h"
#include "tickets/FormLine.h"
#include "tickets/RecordValues.h"
#include "tickets/TicketPrinter.h"
#include "tickets/TicketYard.h"
#include "tickets/WorkTable.h"
#include "tickets/pdf/PdfPrintJob.h"
#include "weighing/FieldRead.h"
#include "weighing/WeighingSession.h"

namespace vemba::testing {
namespace {

// Checks the forms that writeSampleForms puts in a new yard, in the order sampleForms gives them:
// two for each of kinds 1 to 6 and one each for kinds 7 to 9, fifteen in all.
TEST(SampleForms, AreWellFormedFormsForTheTicketPaper) {
  const auto forms = tickets::sampleForms();
  std::vector<std::string> names;
  for (const auto& f : forms) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ticket11", "Ticket12", "Ticket21", "Ticket22",
                                             "Ticket31", "Ticket32", "Ticket41", "Ticket42",
                                             "Ticket51", "Ticket52", "Ticket61", "Ticket62",
                                             "Ticket7", "Ticket8", "Ticket9"}));
  for (const auto& f : forms) {
    SCOPED_TRACE(f.name);
    const auto lines = tickets::splitFormText(f.lines);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_NE(tickets::readFormLine(lines[0]).section, 'H') << "starts with a comment";
    bool paper = false;
    for (const auto& raw : lines) {
      // Every line, of any section, must fit the form line width; only H lines go on to the
      // command and position checks below.
      EXPECT_LE(raw.size(), tickets::kFormLineWidth) << raw;
      const auto line = tickets::readFormLine(raw);
      if (line.section != 'H') continue;
      EXPECT_NE(line.kind, tickets::FormCommand::Unknown) << raw;
      paper = paper || line.kind == tickets::FormCommand::PaperSize;
      for (const auto* p : {&line.rowText, &line.columnText}) {
        const auto v = tickets::readPosition(*p);
        ASSERT_TRUE(v.has_value()) << raw;
        // Positions are in hundredths of an inch, as the 9.5 x 5.5 in paper shows. The paper size
        // command may reach 950 (9.5 in across), every other row or column stays at or under 920,
        // and both texts must read as numbers.
        EXPECT_LE(*v, line.kind == tickets::FormCommand::PaperSize ? 950 : 920) << raw;
      }
      if (line.kind == tickets::FormCommand::Text) {
        EXPECT_LE(*tickets::readPosition(line.rowText), 510) << raw;  // inside 5.5 in
      }
    }
    EXPECT_TRUE(paper) << "sets the 9.5 x 5.5 in paper";
  }
}

// The PDF's text, laid out as on the page.
std::string pdfText(const std::filesystem::path& pdf) {
  // pdftotext's error output is thrown away. When the tool is missing or fails, the text comes
  // back empty or short, so the expectations on it fail rather than the run stopping.
  const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
  // pclose is the deleter, so the pipe is closed and the child is reaped on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  return out;
}

// Thai text as pdftotext gives it back: the marks above and below the letters are drawn with
// glyphs of their own, which it may leave out, and the vowel "ำ" comes back in two parts. So
// texts are compared by their consonants and vowels on the line alone, without blanks.
std::string letters(const std::string& utf8) {
  std::u32string in;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte sets the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, else four. Its payload bits are masked in, and each continuation byte adds six more.
    // For example E0 B8 81 gives n = 3 and cp = 0, then 0x38, then 0x38 << 6 | 0x01 = 0x0E01.
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    // The continuation loop stops at the end of the string, so a sequence cut short yields a
    // partial code point instead of reading past the end. i still moves by the full n, which ends
    // the outer loop.
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    in += cp;
    i += static_cast<std::size_t>(n);
  }
  std::string out;
  for (char32_t cp : in) {
    // Blanks and line breaks are dropped as well as the marks, because pdftotext's layout spacing
    // does not match the spacing of the source text.
    if (cp == U' ' || cp == U'\n' || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
        (cp >= 0x0E47 && cp <= 0x0E4E)) {
      continue;
    }
    // The two-part vowel is folded into the vowel it ends with, so text where pdftotext split it
    // and text where it did not give the same letters. encodeChar then makes each code point one
    // byte, and code points it cannot encode are left out.
    if (cp == 0x0E33) cp = 0x0E32;
    if (const auto b = text::encodeChar(cp)) out += static_cast<char>(*b);
  }
  return out;
}

class SampleFormPrint : public ::testing::Test {
 protected:
  // The Company, Farmer and Product records hold the codes M001, F001 and P01 that every
  // transaction record below refers to. Fonts 4 to 6 are set to Loma before any print, and the
  // object pdfApplication returns stays in `app` for the fixture's life.
  void SetUp() override {
    auto& s = y.yard.settings;
    ASSERT_TRUE(tickets::writeSampleForms(y.yard.tables).isOk());
    y.yard.add("Company", {{"CODE", std::string("M001")}, {"NAME", text::th("ร้านข้าวทองดี")}});
    y.yard.add("Farmer", {{"CODE", std::string("F001")}, {"NAME", text::th("นายสมชาย ใจดี")}});
    y.yard.add("Product", {{"CODE", std::string("P01")}, {"NAME", text::th("ข้าวโพด")}});
    s.CFONT4 = s.CFONT5 = s.CFONT6 = "Loma";
    app = tickets::pdfApplication();
  }

  // Prints record `recno` of kind `kind`'s table with `form` to a PDF and gives back its text.
  std::string print(int kind, const std::string& form, std::uint32_t recno) {
    // Each print gets its own session and messages; only the shared error sink y.errors carries
    // over from one call to the next, which is why it is emptied at the end.
    RecordingMessages messages;
    weighing::WeighingSession session(
        kind, {y.yard.settings, messages, clock, y.yard.fs, y.yard.tables, y.yard.data,
               y.yard.config.get(), nullptr});
    EXPECT_TRUE(session.open());
    EXPECT_TRUE(session.wdata().goTo(recno).isOk());
    tickets::loadRecordValues(kind, session.workspace(), session.values(), y.yard.settings);
    tickets::PdfPrintService service;
    platform::SilentSoundPlayer sound;
    tickets::TicketOptions options;
    options.pdfFile = y.yard.root / (form + ".pdf");
    // VEMBA_KEEP_PDF, when set, names a folder that gets the PDF instead of the temporary yard, so
    // the file outlives the test.
    if (const char* keep = std::getenv("VEMBA_KEEP_PDF")) options.pdfFile = std::filesystem::path(keep) / (form + ".pdf");
    // The form's counter field and seal check come from the kind and the record's STAT through
    // ticketFormFor, and are passed to PROPRN as a real print would pass them.
    const auto ticket = tickets::ticketFormFor(kind, weighing::textOf(session.wdata(), "STAT"));
    tickets::TicketPrinter printer(
        {y.yard.settings, messages, sound, service, y.errors, y.yard.fs, session.workspace(),
         session.access(), session.environment(),
         [this](std::string_view p) { return y.paths.resolve(p); }},
        options);
    EXPECT_TRUE(printer.PROPRN(form, ticket.counterField, ticket.sealCheck));
    // Any error raised during the print fails the test and names the form; the list is then
    // cleared so the next call starts empty.
    for (const auto& e : y.errors.raised) {
      ADD_FAILURE() << form << ": " << text::toUtf8(e.operation) << ": "
                    << text::toUtf8(e.description);
    }
    y.errors.raised.clear();
    return pdfText(options.pdfFile);
  }

  TicketYard y;
  std::unique_ptr<QGuiApplication> app;
  platform::FixedClock clock{DateTime{ymd(2026, 3, 2), 10 * 3600}};
};

TEST_F(SampleFormPrint, EveryFormPrintsPlateNetWeightAndAmountInWords) {
  // For each weighing kind, record 1 (state 1) waits for weigh-out with WOUT 0 and no day out, and
  // record 2 (state 2) is completed. Kind 2 swaps the weights to WIN 4120 and WOUT 12340, so
  // either way the net is 12340 − 4120 = 8220.
  for (int kind = 1; kind <= 6; ++kind) {
    const std::string table = "Wdata" + std::to_string(kind);
    const bool out = kind == 2;  // loading out: the truck leaves heavier
    for (int state = 1; state <= 2; ++state) {
      SCOPED_TRACE(table + " state " + std::to_string(state));
      y.yard.add(table, {{"STAT", std::to_string(state)}, {"TICKET", std::string("000123")},
                         {"TRUCK", text::th("80-1234 นครสวรรค์")}, {"COMPANY", std::string("M001")},
                         {"FARMER", std::string("F001")}, {"FMNAME", text::th("นายสมชาย ใจดี")},
                         {"PRODUCT", std::string("P01")}, {"DAYIN", ymd(2026, 3, 2)},
                         {"TMIN", std::string("08:15:00")}, {"WIN", out ? 4120 : 12340},
                         {"DAYOUT", state == 2 ? ymd(2026, 3, 2) : Date()},
                         {"TMOUT", std::string(state == 2 ? "09:40:00" : "")},
                         {"WOUT", state == 2 ? (out ? 12340 : 4120) : 0}, {"ADJ_W", 220},
                         {"PRICE", 4500}, {"MOVE", 100}, {"SCALE", 50}, {"ADJ_M", 25.5},
                         {"STAFF", std::string("ADMIN")}});
    }
  }
  // Each of these tables gets one record with amount 2500.25. Kinds 7 to 9 print only record 1,
  // since their state loop runs once.
  for (const char* table : {"Money1", "Money2", "Stock"}) {
    y.yard.add(table, {{"TICKET", std::string("000045")}, {"COMPANY", std::string("M001")},
                       {"PRODUCT", std::string("P01")}, {"DATE", ymd(2026, 3, 2)},
                       {"TIME", std::string("10:00:00")}, {"AMOUNT", 2500.25}});
  }
  auto words = [](double amount) { return letters(text::toUtf8(*expr::BAHT(amount))); };
  for (int kind = 1; kind <= 9; ++kind) {
    for (int state = 1; state <= (kind <= 6 ? 2 : 1); ++state) {
      const std::string form = "Ticket" + std::to_string(kind) + (kind <= 6 ? std::to_string(state) : "");
      SCOPED_TRACE(form);
      // Record 1 waits for weigh-out, record 2 is completed.
      const std::string got = print(kind, form, static_cast<std::uint32_t>(state));
      const std::string flat = letters(got);
      if (kind <= 6) {
        // The plate's digits are searched for in the raw text, but the province name goes through
        // letters because its marks may be lost.
        EXPECT_NE(got.find("80-1234"), std::string::npos) << got;
        EXPECT_NE(flat.find(letters("นครสวรรค์")), std::string::npos) << got;
      }
      if (kind <= 6 && state == 2) {
        EXPECT_NE(got.find("8,220"), std::string::npos) << got;  // the net weight
        // The amount expected in words: kinds 1 and 3 give 36000 less 25.5, 100 and 50 (the
        // record's ADJ_M, MOVE and SCALE), that is 35824.5. Kind 6 gives 50, and kinds 2, 4 and 5
        // give 25.5 + 100 + 50 = 175.5.
        const double total = kind == 1 || kind == 3 ? 36000 - 25.5 - 100 - 50
                             : kind == 6            ? 50
                                                    : 25.5 + 100 + 50;
        EXPECT_NE(flat.find(words(total)), std::string::npos) << got;
      }
      if (kind <= 6 && state == 1) {
        // A record still waiting shows its weigh-in weight: 4120 for kind 2 and 12340 for the
        // others.
        EXPECT_NE(got.find(kind == 2 ? "4,120" : "12,340"), std::string::npos) << got;
      }
      if (kind == 7 || kind == 8) {
        EXPECT_NE(got.find("2,500.25"), std::string::npos) << got;
        EXPECT_NE(flat.find(words(2500.25)), std::string::npos) << got;
      }
      // Kind 9 is checked only for the amount's grouped whole part, with no amount in words.
      if (kind == 9) {
        EXPECT_NE(got.find("2,500"), std::string::npos) << got;
      }
    }
  }
}

}  // namespace
}  // namespace vemba::testing
