// The sample forms a new yard gets: well-formed for the form reader, and each one prints a
// demonstration record to PDF with the plate, the net weight and the amount in Thai words
// where it carries them (checked in the PDF's text with pdftotext).

#include "tickets/SampleForms.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "expr/Helpers.h"
#include "platform/PathResolver.h"
#include "platform/Sound.h"
#include "tickets/FormLine.h"
#include "tickets/RecordValues.h"
#include "tickets/TicketPrinter.h"
#include "tickets/pdf/PdfText.h"
#include "tickets/TicketYard.h"
#include "tickets/WorkTable.h"
#include "tickets/pdf/PdfPrintJob.h"
#include "weighing/FieldRead.h"
#include "weighing/WeighingSession.h"

namespace vemba::testing {
namespace {

TEST(SampleForms, AreWellFormedFormsForTheTicketPaper) {
  // The list must hold exactly these fifteen forms in this order: two per weighing kind 1 to 6,
  // then one each for kinds 7, 8 and 9.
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
    // Over ten lines per form guards against an empty or cut-short form text being accepted as
    // well formed.
    ASSERT_GT(lines.size(), 10u);
    EXPECT_NE(tickets::readFormLine(lines[0]).section, 'H') << "starts with a comment";
    bool paper = false;
    for (const auto& raw : lines) {
      EXPECT_LE(raw.size(), tickets::kFormLineWidth) << raw;
      const auto line = tickets::readFormLine(raw);
      if (line.section != 'H') continue;
      // Only 'H' lines are commands; any other section letter, as on the first line, is passed
      // over here as a comment.
      EXPECT_NE(line.kind, tickets::FormCommand::Unknown) << raw;
      paper = paper || line.kind == tickets::FormCommand::PaperSize;
      // Both the row and the column text of every command must parse as positions. The paper-size
      // line may reach 950, while every command that places something may reach only 920.
      for (const auto* p : {&line.rowText, &line.columnText}) {
        const auto v = tickets::readPosition(*p);
        ASSERT_TRUE(v.has_value()) << raw;
        EXPECT_LE(*v, line.kind == tickets::FormCommand::PaperSize ? 950 : 920) << raw;
      }
      if (line.kind == tickets::FormCommand::Text) {
        EXPECT_LE(*tickets::readPosition(line.rowText), 510) << raw;  // inside 5.5 in
      }
    }
    // A form with no paper-size command fails here even when all its lines read well.
    EXPECT_TRUE(paper) << "sets the 9.5 x 5.5 in paper";
  }
}

class SampleFormPrint : public ::testing::Test {
 protected:
  // Writes the sample forms into the tables folder and adds the company M001, farmer F001 and
  // product P01 that the transaction records below refer to by code.
  void SetUp() override {
    auto& s = y.yard.settings;
    ASSERT_TRUE(tickets::writeSampleForms(y.yard.tables).isOk());
    y.yard.add("Company", {{"CODE", std::string("M001")}, {"NAME", text::th("ร้านข้าวทองดี")}});
    y.yard.add("Farmer", {{"CODE", std::string("F001")}, {"NAME", text::th("นายสมชาย ใจดี")}});
    y.yard.add("Product", {{"CODE", std::string("P01")}, {"NAME", text::th("ข้าวโพด")}});
    // Replaces the three distinct faces TicketYard gives fonts 4 to 6 with one face for the PDF
    // output.
    s.CFONT4 = s.CFONT5 = s.CFONT6 = "Loma";
    // The application object is kept for the whole fixture, because the PDF printing runs while it
    // exists.
    app = tickets::pdfApplication();
  }

  // Prints record `recno` of kind `kind`'s table with `form` to a PDF and gives back its text.
  std::string print(int kind, const std::string& form, std::uint32_t recno) {
    // Printing goes to a PDF print service in place of the yard's recording one. The session opens
    // kind `kind`'s table, stands on `recno` and loads the record's values before the printer is
    // built from the session's tables and environment.
    tickets::PdfPrintService service;
    app::Services services = y.printingTo(service);
    weighing::WeighingSession session(kind, services);
    EXPECT_TRUE(session.open());
    EXPECT_TRUE(session.wdata().goTo(recno).isOk());
    tickets::loadRecordValues(kind, session.workspace(), session.values(), y.yard.settings);
    tickets::TicketOptions options;
    options.pdfFile = y.yard.root / (form + ".pdf");
    // Setting VEMBA_KEEP_PDF sends each PDF to that folder instead of the temporary yard, so it is
    // still there after the test.
    if (const char* keep = std::getenv("VEMBA_KEEP_PDF")) options.pdfFile = std::filesystem::path(keep) / (form + ".pdf");
    // The counter field and seal check handed to PROPRN are chosen from the kind and the record's
    // STAT text.
    const auto ticket = tickets::ticketFormFor(kind, weighing::textOf(session.wdata(), "STAT"));
    tickets::TicketPrinter printer(services, session.tables(), session.environment(), options);
    EXPECT_TRUE(printer.PROPRN(form, ticket.counterField, ticket.sealCheck));
    // Every error the print raised becomes a test failure naming the form, and the list is cleared
    // so the next print starts with none.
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
  for (int kind = 1; kind <= 6; ++kind) {
    const std::string table = "Wdata" + std::to_string(kind);
    const bool out = kind == 2;  // loading out: the truck leaves heavier
    for (int state = 1; state <= 2; ++state) {
      SCOPED_TRACE(table + " state " + std::to_string(state));
      // Records go in with STAT 1 first, so record 1 of each table waits for weigh-out and record
      // 2 is completed. WIN and WOUT are swapped for kind 2, so 12340 - 4120 = 8220 is the net
      // weight for every kind.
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
  for (const char* table : {"Money1", "Money2", "Stock"}) {
    y.yard.add(table, {{"TICKET", std::string("000045")}, {"COMPANY", std::string("M001")},
                       {"PRODUCT", std::string("P01")}, {"DATE", ymd(2026, 3, 2)},
                       {"TIME", std::string("10:00:00")}, {"AMOUNT", 2500.25}});
  }
  // BAHT gives the amount in Thai words, reduced by letters so it can be looked for in the PDF
  // text reduced the same way.
  auto words = [](double amount) { return letters(text::toUtf8(*expr::BAHT(amount))); };
  for (int kind = 1; kind <= 9; ++kind) {
    for (int state = 1; state <= (kind <= 6 ? 2 : 1); ++state) {
      // Kinds 1 to 6 get a form per state, as Ticket11 and Ticket12; kinds 7 to 9 get a single
      // form and print record 1.
      const std::string form = "Ticket" + std::to_string(kind) + (kind <= 6 ? std::to_string(state) : "");
      SCOPED_TRACE(form);
      // Record 1 waits for weigh-out, record 2 is completed.
      const std::string got = print(kind, form, static_cast<std::uint32_t>(state));
      // Digits and the plate are looked for in the raw text; Thai words only in the reduced one.
      const std::string flat = letters(got);
      if (kind <= 6) {
        EXPECT_NE(got.find("80-1234"), std::string::npos) << got;
        EXPECT_NE(flat.find(letters("นครสวรรค์")), std::string::npos) << got;
      }
      if (kind <= 6 && state == 2) {
        EXPECT_NE(got.find("8,220"), std::string::npos) << got;  // the net weight
        // Kinds 1 and 3 print 8000 kg (8220 less ADJ_W 220) at 4500 a tonne, which is 36000, less
        // ADJ_M 25.5, MOVE 100 and SCALE 50: 35824.5. Kind 6 prints SCALE alone, 50. The rest
        // print the three charges added: 175.5.
        const double total = kind == 1 || kind == 3 ? 36000 - 25.5 - 100 - 50
                             : kind == 6            ? 50
                                                    : 25.5 + 100 + 50;
        EXPECT_NE(flat.find(words(total)), std::string::npos) << got;
      }
      if (kind <= 6 && state == 1) {
        // A record waiting for weigh-out shows its weigh-in weight: 12,340, or 4,120 for kind 2.
        EXPECT_NE(got.find(kind == 2 ? "4,120" : "12,340"), std::string::npos) << got;
      }
      if (kind == 7 || kind == 8) {
        EXPECT_NE(got.find("2,500.25"), std::string::npos) << got;
        EXPECT_NE(flat.find(words(2500.25)), std::string::npos) << got;
      }
      if (kind == 9) {
        // The Stock ticket is checked only for "2,500", with no amount in words.
        EXPECT_NE(got.find("2,500"), std::string::npos) << got;
      }
    }
  }
}

}  // namespace
}  // namespace vemba::testing
