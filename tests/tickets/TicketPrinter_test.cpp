// The print run around the form: the work table, the printer choice, failures that print
// nothing and count nothing, the error handler's Retry, and how form lines are read.

#include <gtest/gtest.h>

#include "tickets/FormLine.h"
#include "tickets/TicketYard.h"
#include "tickets/WorkTable.h"

namespace vemba::testing {
namespace {

using tickets::TicketOptions;

class TicketPrinterTest : public ::testing::Test {
 protected:
  // Each test starts from a one-line Ticket12 that prints wdata->ticket and a completed Wdata1
  // record whose PRINT2 counter stands at 4. A counted print shows as 5, and a failure leaves 4.
  void SetUp() override {
    y.writeForm("Ticket12", "H FONT1 00100 00100 wdata->ticket\n");
    y.addRecord("Wdata1",
                {{"STAT", std::string("2")}, {"TICKET", std::string("000123")},
                 {"TRUCK", std::string("80-1234")}, {"WIN", 12340}, {"WOUT", 4120},
                 {"PRINT2", 4}},
                true);
  }
  // Prints Ticket12, counting on wdata->print2 with the seal check on, as for a completed record
  // of kind 1.
  bool print(TicketOptions options = {}) {
    return y.printer(std::move(options)).PROPRN("Ticket12", "wdata->print2", true);
  }
  std::filesystem::path workFile() { return y.yard.root / "WORK" / "P_ADMIN.DBF"; }

  TicketYard y;
};

TEST_F(TicketPrinterTest, WorkTableHeldElsewherePrintsNothingAfterTheWait) {
  std::filesystem::create_directories(workFile().parent_path());
  // Opening the work table here with no wait keeps it held for the whole test, so the printer's
  // own open keeps failing until its 300 ms wait runs out.
  auto held = tickets::openWorkTable(y.yard.fs, workFile().string(), y.yard.clock,
                                     std::chrono::milliseconds(0));
  ASSERT_TRUE(held.isOk()) << held.status().message();

  TicketOptions options;
  options.workTableWait = std::chrono::milliseconds(300);
  EXPECT_FALSE(print(options));
  ASSERT_NE(y.messages.last(), nullptr);
  EXPECT_EQ(y.messages.last()->text, text::th("  แฟ้มการพิมพ์ไม่พร้อม"));
  EXPECT_TRUE(y.print.jobs().empty());
  EXPECT_TRUE(y.sound.requests().empty());
  EXPECT_EQ(y.number("PRINT2"), 4);
}

TEST_F(TicketPrinterTest, WorkTableHoldsTheFormCutTo200AndStaysAfterPrinting) {
  // The prefix is 23 characters, so with 200 blanks after it the cut at 200 falls inside the
  // blanks and drops the +"C" part. The trailing blanks do not come back from readLines.
  const std::string longLine = "H FONT1 00200 00100 \"B\"" + std::string(200, ' ') + "+\"C\"";
  // The CR LF endings and the closing \x1a byte leave no mark in the three stored lines, and the
  // table is still there after PROPRN returns.
  y.writeForm("Ticket12", "* comment\r\nH FONT1 00100 00100 wdata->ticket\r\n" + longLine +
                              "\r\n\x1a");
  ASSERT_TRUE(print());
  auto table = storage::Table::open(y.yard.fs, workFile().string(), {.clock = y.yard.clock});
  ASSERT_TRUE(table.isOk()) << table.status().message();
  auto lines = tickets::readLines(**table);
  ASSERT_TRUE(lines.isOk());
  EXPECT_EQ(*lines, (std::vector<std::string>{"* comment", "H FONT1 00100 00100 wdata->ticket",
                                              "H FONT1 00200 00100 \"B\""}));
  EXPECT_EQ((*table)->fields()[0].length, 200);
}

TEST_F(TicketPrinterTest, CancelledPrinterChoiceCountsNothing) {
  // With the next printer choice cancelled, PROPRN returns false, the counter stays at 4 and no
  // error is raised, so a cancel is not reported as a failure.
  y.print.cancelNext();
  EXPECT_FALSE(print());
  EXPECT_EQ(y.number("PRINT2"), 4);
  EXPECT_TRUE(y.errors.raised.empty());
}

TEST_F(TicketPrinterTest, BeepsBeforeTheChoiceOnlyWhenNoPrinterIsNamedTicket) {
  struct Row {
    std::vector<std::string> printers;
    int beeps;
  };
  // A printer whose name contains "ticket" in any letter case spares the beep. A list without one,
  // including an empty list, beeps once before the choice.
  for (const Row& r : {Row{{"Office", "ticket"}, 0}, Row{{"EPSON-Ticket-LQ"}, 0},
                       Row{{"Office", "Laser"}, 1}, Row{{}, 1}}) {
    int beeps = 0;
    TicketOptions options;
    options.printerNames = [&r] { return r.printers; };
    options.beep = [&beeps] { ++beeps; };
    ASSERT_TRUE(print(options));
    EXPECT_EQ(beeps, r.beeps) << ::testing::PrintToString(r.printers);
  }
}

TEST_F(TicketPrinterTest, OutputThatCannotBeWrittenIsReportedAndNotCounted) {
  // The job records the pages as usual, but its end() reports an I/O error, so the pages are laid
  // out yet the output fails. This must give exactly one Print error and leave the counter at 4.
  class FailingService final : public print::PrintService {
   public:
    Result<std::unique_ptr<print::PrintJob>> open(const print::PrintRequest&) override {
      class Job final : public print::RecordingPrintJob {
       public:
        Status end() override {
          (void)RecordingPrintJob::end();
          return Status::error(StatusCode::IoError, "disk full");
        }
      };
      return std::unique_ptr<print::PrintJob>(std::make_unique<Job>());
    }
    void PRINTERSETUP() override {}
  } failing;
  app::Services services = y.printingTo(failing);
  tickets::TicketPrinter printer(services, y.tables, y.env);
  EXPECT_FALSE(printer.PROPRN("Ticket12", "wdata->print2", true));
  ASSERT_EQ(y.errors.raised.size(), 1u);
  EXPECT_EQ(y.errors.raised[0].genCode, errors::GenCode::Print);
  EXPECT_EQ(y.number("PRINT2"), 4);
}

TEST_F(TicketPrinterTest, RetryEvaluatesTheLineAgainAndDefaultGoesOn) {
  y.writeForm("Ticket12", "H FONT1 00100 00100 wdata->tickt\nH FONT1 00200 00100 wdata->ticket\n");
  y.errors.retries = 1;
  ASSERT_TRUE(print());
  ASSERT_EQ(y.errors.raised.size(), 2u);
  for (const auto& e : y.errors.raised) {
    EXPECT_EQ(e.operation, "Ticket12 line 1");
    EXPECT_NE(e.description.find("wdata->tickt"), std::string::npos) << e.description;
    EXPECT_TRUE(e.canRetry);
  }
  ASSERT_EQ(y.print.last()->pages.texts().size(), 1u);
  EXPECT_EQ(y.print.last()->pages.texts()[0].text, "000123");
  EXPECT_EQ(y.number("PRINT2"), 5);
}

TEST_F(TicketPrinterTest, PdfOutputAndPrinterNameGoToTheRequest) {
  TicketOptions options;
  options.pdfFile = y.yard.root / "out.pdf";
  options.printer = "Office";
  // count = false keeps the counter at 4 even though the print succeeds. The PDF path and the
  // printer name go into the request unchanged, with no preview.
  options.count = false;
  ASSERT_TRUE(print(options));
  const auto& request = y.print.last()->request;
  EXPECT_EQ(request.pdfFile, options.pdfFile);
  EXPECT_EQ(request.printerHint, "Office");
  EXPECT_FALSE(request.preview);
  EXPECT_EQ(y.number("PRINT2"), 4);
}

TEST(TicketFormFor, NamesTheFormAndCounterOfEachKind) {
  struct Row {
    int kind;
    const char* state;
    const char* form;
    const char* counter;
    bool seal;
  };
  // Kinds 1 to 6 name their form by kind and STAT, count on print1 or print2, and use the seal
  // check. Kinds 7 and 9 take no state, count on wdata->print and skip the seal check.
  for (const Row& r : {Row{1, "1", "Ticket11", "wdata->print1", true},
                       Row{1, "2", "Ticket12", "wdata->print2", true},
                       Row{6, "2", "Ticket62", "wdata->print2", true},
                       Row{7, "", "Ticket7", "wdata->print", false},
                       Row{9, "", "Ticket9", "wdata->print", false}}) {
    const auto t = tickets::ticketFormFor(r.kind, r.state);
    EXPECT_EQ(t.form, r.form);
    EXPECT_EQ(t.counterField, r.counter);
    EXPECT_EQ(t.sealCheck, r.seal);
  }
}

TEST(FormPositions, ReadAndConvertByTheDotsPerInch) {
  struct Row {
    const char* columns;
    std::optional<double> value;
  };
  // Blanks read as zero, and blanks before or after a number are allowed. A sign, a letter, a
  // second point or a lone point makes the text unreadable.
  for (const Row& r : {Row{"00100", 100.0}, Row{"  100", 100.0}, Row{"     ", 0.0},
                       Row{"", 0.0}, Row{"12.5 ", 12.5}, Row{"-0100", std::nullopt},
                       Row{"1x0", std::nullopt}, Row{"1.2.3", std::nullopt},
                       Row{"  .  ", std::nullopt}}) {
    EXPECT_EQ(tickets::readPosition(r.columns), r.value) << r.columns;
  }
  EXPECT_EQ(tickets::toDots(100, 300), 300);
  EXPECT_EQ(tickets::toDots(500, 600), 3000);
  EXPECT_EQ(tickets::toDots(33, 203), 66);  // 66.99: the whole part
  // In doubles 0.29 × 100 comes out just under 29, so truncating it would give 28. The expected 29
  // shows that the conversion keeps the whole dot.
  EXPECT_EQ(tickets::toDots(29, 100), 29);  // 0.29 × 100 must not lose a dot
}

}  // namespace
}  // namespace vemba::testing
