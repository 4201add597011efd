// The demonstration yard's history, made once the way `vembactl init --demo`
// makes it: a yard the check passes, with records of every kind, some still
// waiting, corrections and marks, closed up to yesterday; its ledger checked
// against a recomputation written here from the stored records and the rules of
// the ledger (what each kind posts to whom, the service charge, the interest,
// the balances carried from day to day); a second close over the same days
// changes nothing; and the same day gives the same yard.

#include "demo/DemoHistory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "app/Configuration.h"
#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "close/CloseCalc.h"
#include "support/TestServices.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "yard/YardCheck.h"
#include "support/TempYard.h"

namespace vemba::demo {
namespace {

namespace fs = std::filesystem;

const DateTime kNow{*Date::fromYmd(2026, 3, 2), 6 * 3600 + 30 * 60};

// A new demo yard in a temporary folder with its history; removed at the end.
struct DemoYard {
  explicit DemoYard(int days) {
    HistoryOptions options;
    options.configFile = temp.configPath;
    options.days = days;
    auto history = makeHistory(options, clock);
    EXPECT_TRUE(history.isOk()) << text::toUtf8(history.status().message());
    if (history) summary = *history;
  }
  DemoYard(const DemoYard&) = delete;
  DemoYard& operator=(const DemoYard&) = delete;

  fs::path folder() const { return temp.root; }
  app::Configuration configuration() const {
    return app::loadConfiguration(temp.configPath.string(), clock, folder(), {});
  }

  // Calls `each` on every record of the table `name` of the yard, deleted ones
  // included.
  void forEach(const std::string& name, const std::function<void(storage::Table&)>& each) {
    auto t = storage::Table::open(files, (folder() / (name + ".DBF")).string(), {.clock = clock});
    ASSERT_TRUE(t.isOk()) << name;
    ASSERT_TRUE((*t)->goTop().isOk());
    while (!(*t)->eof()) {
      each(**t);
      ASSERT_TRUE((*t)->skip().isOk());
    }
  }

  // The yard a new installation gets, as `vembactl init` makes it.
  ::vemba::testing::TempYard temp{
      {.today = kNow.date, .time = kNow.secondsOfDay, .made = ::vemba::testing::TempYard::Tables::Demo}};
  platform::FixedClock& clock = temp.clock;
  storage::PosixFileSystem& files = temp.fs;
  HistorySummary summary;
};

std::string textOf(storage::Table& t, const char* field) {
  return text::trim(*t.text(*t.fieldIndex(field)));
}
double numberOf(storage::Table& t, const char* field) { return *t.number(*t.fieldIndex(field)); }
Date dateOf(storage::Table& t, const char* field) { return *t.date(*t.fieldIndex(field)); }

// Rounded to two decimals, halves away from zero.
double round2(double v) {
  const double magnitude = std::floor(std::abs(v) * 100 + 0.5 + 1e-6) / 100;
  return v < 0 ? -magnitude : magnitude;
}

using Columns = std::map<std::string, double>;
using Ledger = std::map<std::pair<int, std::string>, Columns>;  // (day number, code)

const char* const kPostings[] = {"M_IN",  "M_OUT", "M_BUY", "M_MOV", "M_TRN", "M_SCL",
                                 "M_OTH", "P_IN",  "P_OUT", "P_TRN", "P_MOV", "P_INC",
                                 "P_ADJ", "Q_W1",  "Q_W2",  "Q_W3",  "Q_W4",  "Q_W5",
                                 "Q_W6",  "Q_R1",  "Q_R2",  "Q_SK"};

class DemoHistory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_yard = new DemoYard(60); }
  static void TearDownTestSuite() {
    delete s_yard;
    s_yard = nullptr;
  }

  // The status ledger as stored.
  static Ledger storedLedger() {
    Ledger rows;
    s_yard->forEach("status", [&rows](storage::Table& t) {
      ASSERT_FALSE(*t.deleted());
      Columns& row = rows[{dateOf(t, "DATE").dayNumber(), textOf(t, "CODE")}];
      EXPECT_TRUE(row.empty()) << "two rows for one merchant and day";
      for (const char* c : kPostings) row[c] = numberOf(t, c);
      for (const char* c : {"M_BEG", "P_BEG", "M_SER", "M_INT"}) row[c] = numberOf(t, c);
    });
    return rows;
  }

  // What the stored records post, recomputed from the rules: every completed
  // weighing by its weigh-out day, every document by its date, none that is
  // delete-marked.
  static Ledger recomputedPostings() {
    Ledger posted;
    for (int kind = 1; kind <= 6; ++kind) {
      s_yard->forEach("Wdata" + std::to_string(kind), [&posted, kind](storage::Table& t) {
        if (*t.deleted() || textOf(t, "STAT") != "2") return;
        const int day = dateOf(t, "DAYOUT").dayNumber();
        const double in = numberOf(t, "WIN"), out = numberOf(t, "WOUT");
        const double quantity = std::abs(in - out) - numberOf(t, "ADJ_W");
        const double amount = round2(quantity * numberOf(t, "PRICE") / 1000);
        const double move = numberOf(t, "MOVE"), scale = numberOf(t, "SCALE");
        const double other = numberOf(t, "ADJ_M");
        Columns& m = posted[{day, textOf(t, "COMPANY")}];
        auto fees = [&](Columns& c) {
          c["M_MOV"] += move;
          c["M_SCL"] += scale;
          c["M_OTH"] += other;
        };
        switch (kind) {
          case 1:
            m["M_BUY"] += amount;
            m["P_IN"] += quantity;
            break;
          case 2:
            fees(m);
            m["P_OUT"] += quantity;
            break;
          case 3: {
            Columns& seller = posted[{day, textOf(t, "FARMER")}];
            seller["M_TRN"] += amount;
            fees(seller);
            seller["P_TRN"] -= quantity;
            Columns& buyer = posted[{day, textOf(t, "COMPANY")}];
            buyer["M_TRN"] -= amount;
            buyer["P_TRN"] += quantity;
            break;
          }
          case 4:
            fees(m);
            m["P_MOV"] += in - out - numberOf(t, "ADJ_W");
            break;
          case 5:
            fees(m);
            m["P_INC"] += quantity;
            break;
          default:
            m["M_SCL"] += scale;
            break;
        }
        posted[{day, textOf(t, "COMPANY")}]["Q_W" + std::to_string(kind)] += 1;
      });
    }
    const std::pair<const char*, std::pair<const char*, const char*>> documents[] = {
        {"Money1", {"M_IN", "Q_R1"}}, {"Money2", {"M_OUT", "Q_R2"}}, {"Stock", {"P_ADJ", "Q_SK"}}};
    for (const auto& [table, columns] : documents) {
      s_yard->forEach(table, [&posted, columns](storage::Table& t) {
        if (*t.deleted()) return;
        Columns& m = posted[{dateOf(t, "DATE").dayNumber(), textOf(t, "COMPANY")}];
        m[columns.first] += numberOf(t, "AMOUNT");
        m[columns.second] += 1;
      });
    }
    return posted;
  }

  static DemoYard* s_yard;
};

DemoYard* DemoHistory::s_yard = nullptr;

TEST_F(DemoHistory, PassesTheCheckWithRecordsOfEveryKindWaitingTicketsAndActiveYesterday) {
  const HistorySummary& s = s_yard->summary;
  EXPECT_EQ(s.last, kNow.date.addDays(-1));
  EXPECT_EQ(s.first, kNow.date.addDays(-60));

  auto config = s_yard->configuration();
  EXPECT_EQ(config.settings.CLASTAC, s.last);
  EXPECT_EQ(config.settings.CLOCKAC, s.first);
  const yard::YardReport report = yard::checkYard(config.settings, config.paths, s_yard->clock);
  EXPECT_TRUE(report.ok()) << (report.ok() ? "" : report.faults.front().file);
  EXPECT_TRUE(report.seals.empty()) << report.seals.size() << " seals fail";

  // Every table holds records; the weighing tables completed ones, and the
  // buy-ins a few still waiting from the last days; some records carry the
  // deletion mark.
  int waiting = 0, marked = 0;
  for (const char* table :
       {"Wdata1", "Wdata2", "Wdata3", "Wdata4", "Wdata5", "Wdata6", "Money1", "Money2", "Stock"}) {
    int records = 0;
    s_yard->forEach(table, [&](storage::Table& t) {
      ++records;
      marked += *t.deleted() ? 1 : 0;
      if (std::string_view(table).starts_with("Wdata") && textOf(t, "STAT") == "1") {
        EXPECT_GE(dateOf(t, "DAYIN"), s.last.addDays(-3))
            << "waiting since " << dateOf(t, "DAYIN").toDmy();
        waiting += *t.deleted() ? 0 : 1;
      }
    });
    EXPECT_GT(records, 0) << table;
  }
  EXPECT_GT(waiting, 0);
  EXPECT_EQ(waiting, s.waiting);
  EXPECT_GT(marked, 0);
  EXPECT_EQ(marked, s.marks);
  EXPECT_GT(s.corrections, 0);
  EXPECT_GT(s.withdrawals, 0);
  EXPECT_GT(s.adjustments, 0);

  // The staff who saved them: the operator weighs (the field keeps the first
  // six letters of the code); the administrator corrects.
  std::set<std::string> staff;
  s_yard->forEach("Wdata1", [&staff](storage::Table& t) { staff.insert(textOf(t, "STAFF")); });
  ASSERT_EQ(staff.size(), 2u);
  EXPECT_EQ(*staff.begin(), "ADMIN");
  EXPECT_TRUE(std::string_view("SOMPONG").starts_with(*staff.rbegin())) << *staff.rbegin();
}

TEST_F(DemoHistory, LedgerAgreesWithTheStoredRecordsAndTheBalancesRollForward) {
  const HistorySummary& s = s_yard->summary;
  const Ledger stored = storedLedger();
  const Ledger posted = recomputedPostings();
  auto config = s_yard->configuration();
  const app::Settings& settings = config.settings;

  // The postings of every row of the range are the stored records' postings,
  // and every merchant and day that has records has its row.
  for (const auto& [key, row] : stored) {
    if (key.first > s.last.dayNumber()) continue;
    const auto it = posted.find(key);
    for (const char* c : kPostings) {
      const double want = it == posted.end() || !it->second.contains(c) ? 0 : it->second.at(c);
      EXPECT_NEAR(row.at(c), want, 0.001)
          << c << " of " << key.second << " on " << Date::fromDayNumber(key.first).toDmy();
    }
  }
  for (const auto& [key, row] : posted) {
    EXPECT_TRUE(stored.contains(key))
        << key.second << " on " << Date::fromDayNumber(key.first).toDmy();
  }

  // Each merchant's terms, as the merchant table holds them.
  struct Terms {
    double service = 0;
    bool tiered = true;
    double limits[4] = {}, rates[5] = {};
  };
  std::map<std::string, Terms> terms;
  s_yard->forEach("Company", [&](storage::Table& t) {
    Terms& m = terms[textOf(t, "CODE")];
    m.service = textOf(t, "SERVAR") == "Y" ? numberOf(t, "SERVICE") : settings.CSERVICE;
    const bool own = textOf(t, "LEVELC") != "-";
    m.tiered = (own ? textOf(t, "LEVELC") : text::trim(settings.CLEVELC)) == "S";
    const double system[9] = {settings.CLEVEL1, settings.CLEVEL2, settings.CLEVEL3,
                              settings.CLEVEL4, settings.CINT_R1, settings.CINT_R2,
                              settings.CINT_R3, settings.CINT_R4, settings.CINT_R5};
    const char* const fields[9] = {"LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4", "INT_R1",
                                   "INT_R2", "INT_R3", "INT_R4", "INT_R5"};
    for (int n = 0; n < 9; ++n) {
      const double v = own ? numberOf(t, fields[n]) : system[n];
      (n < 4 ? m.limits[n] : m.rates[n - 4]) = v;
    }
  });
  ASSERT_EQ(terms.size(), 4u);

  // Day by day from nothing: the service charge on the produce bought in and
  // received, the interest on what is owed after it, the closing balances
  // carried into the next day's row.
  std::set<std::string> owing, inCredit;
  for (const auto& [code, m] : terms) {
    double money = 0, goods = 0;
    for (int day = s.first.dayNumber(); day <= s.last.dayNumber() + 1; ++day) {
      const std::string where = code + " on " + Date::fromDayNumber(day).toDmy();
      const auto it = stored.find({day, code});
      ASSERT_NE(it, stored.end()) << where;
      const Columns& row = it->second;
      ASSERT_NEAR(row.at("M_BEG"), money, 0.001) << where;
      ASSERT_NEAR(row.at("P_BEG"), goods, 0.001) << where;
      if (day > s.last.dayNumber()) break;
      const double b = money + row.at("M_IN") - row.at("M_OUT") + row.at("M_TRN") -
                       row.at("M_BUY") - row.at("M_MOV") - row.at("M_SCL") - row.at("M_OTH");
      const double base = row.at("P_IN") + row.at("P_TRN");
      const double service = base > 0 ? round2(base * m.service / 1000) : 0;
      double interest = 0;
      if (b - service < 0) {
        double owed = service - b;
        if (m.tiered) {
          for (int n = 3; n >= 0; --n) {
            if (owed > m.limits[n]) {
              interest += round2((owed - m.limits[n]) * m.rates[n + 1] / 100);
              owed = m.limits[n];
            }
          }
          interest += round2(owed * m.rates[0] / 100);
        } else {
          int n = 4;
          while (n > 0 && !(owed > m.limits[n - 1])) --n;
          interest = round2(owed * m.rates[n] / 100);
        }
      }
      EXPECT_NEAR(row.at("M_SER"), service, 0.001) << where;
      EXPECT_NEAR(row.at("M_INT"), interest, 0.001) << where;
      money = b - service - interest;
      goods += row.at("P_IN") + row.at("P_MOV") + row.at("P_INC") - row.at("P_OUT") +
               row.at("P_ADJ") + row.at("P_TRN");
    }
    (money < 0 ? owing : inCredit).insert(code);
    EXPECT_GE(goods, 0) << code;
  }
  EXPECT_FALSE(owing.empty());
  EXPECT_FALSE(inCredit.empty());
}

TEST_F(DemoHistory, ASecondCloseOverTheSameDaysChangesNoRow) {
  const Ledger before = storedLedger();
  auto config = s_yard->configuration();
  RecordingMessages messages;
  testing::TestServices test(config, s_yard->clock, &messages);
  test.session.CUSER = "ADMIN";
  struct Quiet : close::CloseScreens {
    std::optional<close::DayRange> askRange(close::CloseRangeRules&, close::DayRange) override {
      return std::nullopt;
    }
    void running(const std::function<void(close::CalcProgress&)>& work) override {
      close::NoProgress none;
      work(none);
    }
  } screens;
  close::CloseOptions options;
  options.range = close::DayRange{s_yard->summary.first, s_yard->summary.last};
  ASSERT_EQ(close::CLOSECALC(test.services, screens, false, options), close::CloseResult::Done)
      << (messages.last() ? messages.last()->text : "");
  EXPECT_EQ(storedLedger(), before);
}

TEST(DemoHistoryRepeat, TheSameDayGivesTheSameYard) {
  auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  DemoYard one(8), two(8);
  EXPECT_EQ(one.summary.weighings, two.summary.weighings);
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(one.folder())) {
    const std::string ext = text::upper(entry.path().extension().string());
    if (ext != ".DBF" && ext != ".NTX") continue;
    EXPECT_EQ(bytes(entry.path()), bytes(two.folder() / entry.path().filename()))
        << entry.path().filename();
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

}  // namespace
}  // namespace vemba::demo
