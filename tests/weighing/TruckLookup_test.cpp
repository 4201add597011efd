// The plate lookup behind the truck prompt and the list of trucks waiting for their weigh-out.

#include "weighing/TruckLookup.h"

#include <gtest/gtest.h>

#include "base/Cp874.h"
#include "weighing/SessionFixture.h"

namespace vemba::weighing {
namespace {

using testing::ymd;

// Seven weigh-ins on 1 March at 08:10, 08:11 and on. Tickets 000005 and 000006 are delete-marked,
// and only 000002 is completed.
class TruckLookupTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    openSession(1);
    struct Ticket {
      const char* stat;
      const char* ticket;
      const char* truck;
      bool deleted;
    };
    const Ticket tickets[] = {
        {"1", "000001", "80-1234", false}, {"2", "000002", "70-5555", false},
        {"1", "000003", "80-1234", false}, {"1", "000004", "KA 99", false},
        {"1", "000005", "DEL-1", true},    {"1", "000006", "DEL-2", true},
        {"1", "000007", "DEL-2", false},
    };
    int minute = 0;
    for (const auto& t : tickets) {
      addRecord({{"STAT", std::string(t.stat)}, {"TICKET", std::string(t.ticket)},
                 {"TRUCK", std::string(t.truck)}, {"DAYIN", ymd(2026, 3, 1)},
                 {"TMIN", "08:" + std::to_string(10 + minute++) + ":00"}, {"WIN", 12340}});
      if (t.deleted) {
        ASSERT_TRUE(wdata().lockRecord().isOk());
        ASSERT_TRUE(wdata().deleteRecord().isOk());
        ASSERT_TRUE(wdata().unlock().isOk());
      }
    }
  }

  std::string currentTicket() { return std::string(*wdata().text(*wdata().fieldIndex("TICKET"))); }
};

// Each lookup upper-cases the typed plate and pads it to 20 characters into cTrk and cTruck,
// whatever the answer. A found open ticket becomes the current record, and index order 2 is kept.
TEST_F(TruckLookupTest, APlateWithAnOpenTicketLeadsToItsWeighOut) {
  struct Case {
    const char* typed;
    int answer;
    const char* ticket;  // the current record after an open ticket was found
  };
  const Case cases[] = {
      {"80-1234", kTruckOpen, "000001"},  // of two open tickets, the one stored first
      {"ka 99", kTruckOpen, "000004"},    // compared in upper case
      {"KA  99", kTruckNew, nullptr},     // an extra blank makes another plate
      {"70-5555", kTruckNew, nullptr},    // completed: no open ticket
      {"DEL-1", kTruckNew, nullptr},      // delete-marked tickets are passed over
      {"DEL-2", kTruckOpen, "000007"},
      {"NEW-1", kTruckNew, nullptr},
  };
  for (const auto& c : cases) {
    // Each case starts on ticket 000002, so moving to a found ticket is visible.
    ASSERT_TRUE(wdata().goTo(2).isOk());
    EXPECT_EQ(lookupTruck(context(), c.typed), c.answer) << c.typed;
    EXPECT_EQ(wdata().order(), 2) << c.typed;
    EXPECT_EQ(values().cTrk, text::padRight(text::upper(c.typed), 20)) << c.typed;
    EXPECT_EQ(values().cTruck, values().cTrk);
    if (c.ticket != nullptr) {
      EXPECT_EQ(currentTicket(), c.ticket) << c.typed;
    }
  }
  values().cTruck = "unchanged";
  // Blank input cancels and leaves cTruck untouched.
  EXPECT_EQ(lookupTruck(context(), "   "), kTruckCancelled);
  EXPECT_EQ(values().cTruck, "unchanged");
}

// Only STAT "1" tickets are listed, delete-marked ones included but flagged. They are sorted by
// plate ("80-1234" < "DEL-1" < "DEL-2" < "KA 99") and in stored order within a plate.
TEST_F(TruckLookupTest, TheWaitingListShowsOpenTicketsInPlateOrderAndPutsTheTableBack) {
  ASSERT_TRUE(wdata().goTo(3).isOk());
  auto list = WaitingTrucks::read(wdata());
  ASSERT_TRUE(list.isOk()) << list.status().message();
  std::vector<std::string> tickets;
  std::vector<bool> deleted;
  for (std::int64_t n = 0; n < list->rowCount(); ++n) {
    tickets.push_back(list->readRow(n).cells[0]);
    deleted.push_back(list->readRow(n).deleted);
  }
  EXPECT_EQ(tickets, (std::vector<std::string>{"000001", "000003", "000005", "000006", "000007",
                                               "000004"}));
  EXPECT_EQ(deleted, (std::vector<bool>{false, false, true, true, false, false}));
  // The columns are ticket, padded plate, weigh-in date, weigh-in time and weight with thousands
  // separators.
  EXPECT_EQ(list->readRow(0).cells,
            (std::vector<std::string>{"000001", text::padRight("80-1234", 20), "01/03/2026",
                                      "08:10:00", "12,340"}));
  // The table's index order and record are restored after reading.
  EXPECT_EQ(wdata().order(), 2);
  EXPECT_EQ(wdata().recNo(), 3u);

  EXPECT_TRUE(list->seek("KA", false));
  // The "KA 99" row is index 5 counting from zero.
  EXPECT_EQ(list->position(), 5);

  // GETTABLE hands the list to its window and takes the plate chosen.
  std::int64_t offered = -1;
  // The callback receives the list and answers with a row index; row 4 is ticket 000007, so its
  // padded plate comes back and is stored in cTrk.
  const auto plate = GETTABLE(context(), [&](WaitingTrucks& rows) {
    offered = rows.rowCount();
    return std::optional<std::int64_t>(4);
  });
  EXPECT_EQ(offered, 6);
  ASSERT_TRUE(plate.has_value());
  EXPECT_EQ(*plate, text::padRight("DEL-2", 20));
  EXPECT_EQ(values().cTrk, *plate);
  // An empty answer from the window gives no plate.
  EXPECT_EQ(GETTABLE(context(), [](WaitingTrucks&) { return std::optional<std::int64_t>(); }),
            std::nullopt);
  EXPECT_TRUE(messages.shown().empty());
}

// Every ticket is rewritten to STAT "2", delete-marked ones too, so none is waiting.
TEST_F(TruckLookupTest, NoWaitingTruckShowsTheMessageInsteadOfTheList) {
  // Complete every open ticket.
  ASSERT_TRUE(wdata().goTop().isOk());
  while (!wdata().eof()) {
    rewrite({{"STAT", std::string("2")}});
    ASSERT_TRUE(wdata().skip().isOk());
  }
  bool listShown = false;
  EXPECT_EQ(GETTABLE(context(),
                     [&](WaitingTrucks&) {
                       listShown = true;
                       return std::optional<std::int64_t>(0);
                     }),
            std::nullopt);
  // With nothing waiting, the window callback is never called and a message is shown instead.
  EXPECT_FALSE(listShown);
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text, text::th("ไม่มีข้อมูลรถบรรทุกรอการชั่งออก"));
  EXPECT_EQ(messages.last()->title, text::th("  ส่วนบันทึกการชั่งรถบรรทุก"));
}

}  // namespace
}  // namespace vemba::weighing
