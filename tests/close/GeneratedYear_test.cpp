// A year of generated transactions of every kind for 50 merchants, calculated in ranges as a
// yard would, checked against a recomputation written here from the rules of the ledger: which
// day a record belongs to, what each kind posts to whom, the service charge, the interest by
// the merchant's or the system's terms, and the balances carried from day to day.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "close/CalcLoop.h"
#include "close/CloseFixture.h"

namespace vemba::close {
namespace {

using testing::ymd;

// Rounded to two decimals, halves away from zero.
double round2(double v) {
  // The 1e-6 nudge lets a stored half that falls just below .5 still round up. For example, 1.005
  // × 100 is 100.4999…, plus 0.5 and 1e-6 floors to 101, giving 1.01; −1.005 gives −1.01.
  const double magnitude = std::floor(std::abs(v) * 100 + 0.5 + 1e-6) / 100;
  return v < 0 ? -magnitude : magnitude;
}

// A merchant's terms as written to its Company fields. limits holds four thresholds, and rates
// holds five rates, where rates[0] applies at or below limits[0] and rates[b + 1] above limits[b].
// Under '-' both stay zero and interestOn uses the system's terms.
struct Terms {
  bool ownService = false;
  double service = 0;
  char mode = '-';  // '-' the system's, 'F' one rate, 'S' tiered
  double limits[4] = {};
  double rates[5] = {};
};

// One generated record of kind 1–9. The weight, price and fee fields are used for kinds 1–6,
// amount for 7–9. A stat of "2" is a completed weighing.
struct Source {
  int kind;
  std::string company, seller;
  Date date;
  std::string time;
  std::string stat = "2";
  bool deleted = false;
  double win = 0, wout = 0, adjW = 0, price = 0, move = 0, scale = 0, adjM = 0, amount = 0;
};

using Day = std::map<std::string, double>;

class GeneratedYearTest : public testing::CloseFixture {
 protected:
  static constexpr const char* kCut = "06:00:00";

  // The working day of a time, by the cut-off.
  static Date workingDay(Date date, const std::string& time) {
    // Plain string comparison works because every time is fixed-width HH:MM:SS. "06:00:00" stays
    // on its date, while "06:00:01" belongs to the next day.
    return time > kCut ? date.addDays(1) : date;
  }

  void generate() {
    // A fixed seed makes the same year on every run, so a failure can be repeated.
    std::mt19937 random(18);
    auto pick = [&random](int from, int to) {
      return std::uniform_int_distribution<int>(from, to)(random);
    };
    for (int m = 0; m < 50; ++m) {
      char code[8];
      std::snprintf(code, sizeof code, "M%02d", m);
      Terms t;
      // Every fifth merchant has its own service rate of 0.25, 0.5 or 0.75 by m % 3. For example,
      // M05 gives 5 % 3 = 2, so 0.75.
      if (m % 5 == 0) {
        t.ownService = true;
        t.service = 0.25 * (1 + m % 3);
      }
      // m % 7 of 0 gives one rate, 1 gives tiers, and any other keeps the system's terms.
      if (m % 7 == 0 || m % 7 == 1) {
        t.mode = m % 7 == 0 ? 'F' : 'S';
        const double limits[] = {10000, 20000, 50000, 100000};
        const double rates[] = {0.05, 0.1, 0.15, 0.2, 0.25};
        std::copy(std::begin(limits), std::end(limits), t.limits);
        std::copy(std::begin(rates), std::end(rates), t.rates);
      }
      terms[code] = t;
      merchant(code, {{"SERVAR", std::string(t.ownService ? "Y" : "N")}, {"SERVICE", t.service},
                      {"LEVELC", std::string(1, t.mode)}, {"LEVEL1", t.limits[0]},
                      {"LEVEL2", t.limits[1]}, {"LEVEL3", t.limits[2]}, {"LEVEL4", t.limits[3]},
                      {"INT_R1", t.rates[0]}, {"INT_R2", t.rates[1]}, {"INT_R3", t.rates[2]},
                      {"INT_R4", t.rates[3]}, {"INT_R5", t.rates[4]}});
    }
    // M48 and M49 never trade; M47 only ever sells by transfer.
    const char* const times[] = {"00:00:00", "05:59:59", "06:00:00", "06:00:01", "06:00:59",
                                 "09:30:00", "13:15:00", "23:59:59"};
    // The kinds cycle 1 to 9, so each kind gets about 444 of the 4000 records.
    for (int i = 0; i < 4000; ++i) {
      Source s;
      s.kind = 1 + i % 9;
      char code[8];
      // Only M00–M46 are ever the company. M47 enters only as a kind 3 seller, one time in four.
      std::snprintf(code, sizeof code, "M%02d", pick(0, 46));
      s.company = code;
      // the days before the first one and after the last one are outside every range
      s.date = first.addDays(pick(-3, 367));
      s.time = times[pick(0, 7)];
      // About one record in 41 is deleted, and about one weighing in 31 is left at stat "1".
      // postings drops both.
      s.deleted = pick(0, 40) == 0;
      if (s.kind <= 6) {
        s.stat = pick(0, 30) == 0 ? "1" : "2";
        s.win = pick(5000, 40000);
        s.wout = pick(1000, 4000);
        // Half the kind 4 weighings have the larger weight out, so their P_MOV is negative.
        if (s.kind == 4 && pick(0, 1)) std::swap(s.win, s.wout);  // moved out of the yard
        s.adjW = pick(0, 3) == 0 ? pick(1, 300) : 0;
        s.price = 10 * pick(300, 900);
        s.move = pick(0, 2) ? pick(0, 500) : 0;
        s.scale = pick(0, 2) ? pick(20, 80) : 0;
        s.adjM = pick(0, 4) == 0 ? pick(1, 200) : 0;
        if (s.kind == 3) {
          std::snprintf(code, sizeof code, "M%02d", pick(0, 3) == 0 ? 47 : pick(0, 46));
          s.seller = code;
        }
      } else {
        // Adjustments are signed, from −2000 to 2000. Deposits and withdrawals run from 1000 to
        // 500000 in steps of 100.
        s.amount = s.kind == 9 ? pick(-2000, 2000) : 100 * pick(10, 5000);
      }
      sources.push_back(s);
    }
    write();
  }

  void write() {
    static const char* const kTables[] = {"",       "Wdata1", "Wdata2", "Wdata3", "Wdata4",
                                          "Wdata5", "Wdata6", "Money1", "Money2", "Stock"};
    for (int kind = 1; kind <= 9; ++kind) {
      auto t = storage::Table::open(yard.fs,
                                    (yard.data / (std::string(kTables[kind]) + ".DBF")).string(),
                                    {.clock = yard.clock});
      ASSERT_TRUE(t.isOk());
      storage::Table& table = **t;
      for (const Source& s : sources) {
        if (s.kind != kind) continue;
        ASSERT_TRUE(table.append().isOk());
        if (kind <= 6) {
          testing::TempYard::put(table, {{"STAT", s.stat}, {"COMPANY", s.company},
                                         {"FARMER", s.seller}, {"DAYIN", s.date},
                                         {"TMIN", std::string("00:00:00")}, {"DAYOUT", s.date},
                                         {"TMOUT", s.time}, {"WIN", s.win}, {"WOUT", s.wout},
                                         {"ADJ_W", s.adjW}, {"PRICE", s.price}, {"MOVE", s.move},
                                         {"SCALE", s.scale}, {"ADJ_M", s.adjM}});
        } else {
          testing::TempYard::put(table, {{"COMPANY", s.company}, {"DATE", s.date},
                                         {"TIME", s.time}, {"AMOUNT", s.amount}});
        }
        // The delete mark is set after the fields are put, so the deleted record is still stored
        // with its values.
        if (s.deleted) {
          ASSERT_TRUE(table.deleteRecord().isOk());
        }
      }
      ASSERT_TRUE(table.close().isOk());
    }
  }

  // What each merchant's day receives from the sources, by the rules of each kind.
  std::map<std::pair<std::string, std::int32_t>, Day> postings() {
    std::map<std::pair<std::string, std::int32_t>, Day> days;
    for (const Source& s : sources) {
      // Deleted and incomplete records post nothing, and neither do records whose working day is
      // outside first..last.
      if (s.deleted || s.stat != "2") continue;
      const Date day = workingDay(s.date, s.time);
      if (day < first || day > last) continue;
      Day& c = days[{s.company, day.dayNumber()}];
      // The net is the absolute difference less the weight adjustment. For example, 20000 in, 2000
      // out and 100 adjusted give 17900. At a price of 5000 the amount is 17900 × 5000 / 1000 =
      // 89500.
      const double net = std::abs(s.win - s.wout) - s.adjW;
      const double amount = round2(net * s.price / 1000);
      auto fees = [&s](Day& d) {
        d["M_MOV"] += s.move;
        d["M_SCL"] += s.scale;
        d["M_OTH"] += s.adjM;
      };
      switch (s.kind) {
        case 1: c["M_BUY"] += amount; c["P_IN"] += net; break;
        case 2: fees(c); c["P_OUT"] += net; break;
        // The seller is credited the amount, bears the fees and gives up the goods, while the
        // company pays and receives them. When seller and company are the same merchant, the money
        // and goods cancel but the fees stay.
        case 3: {
          Day& seller = days[{s.seller, day.dayNumber()}];
          seller["M_TRN"] += amount;
          fees(seller);
          seller["P_TRN"] -= net;
          Day& buyer = days[{s.company, day.dayNumber()}];
          buyer["M_TRN"] -= amount;
          buyer["P_TRN"] += net;
          break;
        }
        // Unlike the other kinds, the move is signed: win − wout − adjW.
        case 4: fees(c); c["P_MOV"] += s.win - s.wout - s.adjW; break;
        case 5: fees(c); c["P_INC"] += net; break;
        case 6: c["M_SCL"] += s.scale; break;
        case 7: c["M_IN"] += s.amount; break;
        case 8: c["M_OUT"] += s.amount; break;
        default: c["P_ADJ"] += s.amount; break;
      }
    }
    return days;
  }

  double interestOn(double owed, const Terms& t) {
    // Tiered system terms with thresholds 100000–1000000 and rates of 0.1–0.5 percent; '-'
    // merchants use these.
    const Terms system{false, 0, 'S', {100000, 200000, 500000, 1000000}, {0.1, 0.2, 0.3, 0.4, 0.5}};
    const Terms& use = t.mode == '-' ? system : t;
    if (use.mode == 'S') {
      double total = 0;
      // Tiered mode charges each slice above a threshold at the next rate, rounding each slice.
      // For 250000 on the system terms: 50000 × 0.3% = 150, then 100000 × 0.2% = 200, then 100000
      // × 0.1% = 100, a total of 450.
      for (int b = 3; b >= 0; --b) {
        if (owed > use.limits[b]) {
          total += round2((owed - use.limits[b]) * use.rates[b + 1] / 100);
          owed = use.limits[b];
        }
      }
      return total + round2(owed * use.rates[0] / 100);
    }
    // One-rate mode charges the whole amount at the rate of the highest threshold passed. On the
    // generated terms, 30000 passes 20000, so 30000 × 0.15% = 45.
    double rate = use.rates[0];
    for (int b = 3; b >= 0; --b) {
      if (owed > use.limits[b]) {
        rate = use.rates[b + 1];
        break;
      }
    }
    return round2(owed * rate / 100);
  }

  const Date first = ymd(2025, 1, 1);
  const Date last = ymd(2025, 12, 31);
  std::map<std::string, Terms> terms;
  std::vector<Source> sources;
};

TEST_F(GeneratedYearTest, TheLedgerAgreesWithARecomputationFromTheRules) {
  // The calculation and workingDay must use the same cut-off, or records near 06:00 land on
  // different days.
  yard.settings.CCUTTM = kCut;
  generate();
  // the year in ranges of at most 59 days, each starting from what the one before carried
  for (Date from = first; from <= last; from = from.addDays(59)) {
    const Date to = std::min(last, from.addDays(58));
    ASSERT_EQ(calc(from, to), CalcOutcome::Done) << from.toYmd();
  }
  const testing::Ledger ledger = this->ledger();

  const auto posted = postings();
  std::set<std::string> listed;
  for (const auto& [key, day] : posted) listed.insert(key.first);
  // M47 is listed only through the transfers it sells, while M48 never appears.
  EXPECT_TRUE(listed.count("M47"));
  EXPECT_FALSE(listed.count("M48"));

  int checked = 0;
  for (const std::string& code : listed) {
    const Terms& t = terms.at(code);
    double money = 0, goods = 0;
    // The loop runs to 1 January of the next year so the balance carried past the last day is
    // checked too. It breaks there before any postings are compared.
    for (Date d = first; d <= last.addDays(1); d = d.addDays(1)) {
      SCOPED_TRACE(code + " " + d.toYmd());
      const auto rowIt = ledger.find({d.toYmd(), code});
      // Every listed merchant needs a row on every day, even a day with nothing posted.
      ASSERT_NE(rowIt, ledger.end());
      const testing::StatusRow& row = rowIt->second;
      auto at = [&row](const char* column) {
        const auto it = row.find(column);
        return it == row.end() ? 0.0 : it->second;
      };
      ASSERT_NEAR(at("M_BEG"), money, 0.005);
      ASSERT_NEAR(at("P_BEG"), goods, 0.005);
      if (d > last) break;
      const auto dayIt = posted.find({code, d.dayNumber()});
      const Day none;
      const Day& p = dayIt == posted.end() ? none : dayIt->second;
      auto in = [&p](const char* column) {
        const auto it = p.find(column);
        return it == p.end() ? 0.0 : it->second;
      };
      for (const char* column : {"M_IN", "M_OUT", "M_BUY", "M_TRN", "M_MOV", "M_SCL", "M_OTH",
                                 "P_IN", "P_OUT", "P_TRN", "P_MOV", "P_INC", "P_ADJ"}) {
        ASSERT_NEAR(at(column), in(column), 0.005) << column;
      }
      const double before = money + in("M_IN") - in("M_OUT") + in("M_TRN") - in("M_BUY") -
                            in("M_MOV") - in("M_SCL") - in("M_OTH");
      const double quantity = in("P_IN") + in("P_TRN");
      // The service charge applies only to goods received by buying or transfer, at the merchant's
      // rate or otherwise 0.1 per 1000. For example, 17900 gives 1.79. A seller whose transfers
      // make the quantity negative pays none.
      const double service =
          quantity > 0 ? round2(quantity * (t.ownService ? t.service : 0.1) / 1000) : 0;
      const double base = before - service;  // [Calc] Calc.Ser "1"
      // Interest is charged only on a negative balance, on the amount owed after the service
      // charge.
      const double interest = base < 0 ? interestOn(-base, t) : 0;
      ASSERT_NEAR(at("M_SER"), service, 0.001);
      ASSERT_NEAR(at("M_INT"), interest, 0.001);
      money = before - interest - service;
      goods += in("P_IN") + in("P_MOV") + in("P_INC") - in("P_OUT") + in("P_ADJ") + in("P_TRN");
      ++checked;
    }
  }
  // 2025 has 365 days, and the extra January day is not counted.
  EXPECT_EQ(checked, static_cast<int>(listed.size()) * 365);
  // No merchant without postings, such as M48 or M49, may have any row.
  for (const auto& [key, row] : ledger) EXPECT_TRUE(listed.count(key.second)) << key.second;
}

}  // namespace
}  // namespace vemba::close
