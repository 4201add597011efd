#include "demo/DemoPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <random>

#include "base/Cp874.h"

namespace vemba::demo {
namespace {

using text::th;

constexpr int kHour = 3600;
constexpr int kMinute = 60;

// The merchants of the demonstration codes, how much of the produce bought in each takes, and
// the money balance each keeps near: C001 and C003 stay in credit, C002 and C004 owe the yard.
struct Profile {
  const char* code;
  int share;
  double balance;
};
constexpr std::array<Profile, 4> kMerchants{
    {{"C001", 40, 300000}, {"C002", 30, -150000}, {"C003", 15, 150000}, {"C004", 15, -80000}}};
constexpr std::array<const char*, 5> kFarmers{"F001", "F002", "F003", "F004", "F005"};
struct Produce {
  const char* code;
  double price;  // baht per 1,000 kg, as in the product table
};
constexpr std::array<Produce, 4> kProducts{
    {{"P01", 12500}, {"P02", 9800}, {"P03", 8200}, {"P04", 2600}}};
constexpr std::array<const char*, 6> kProvinces{"นว", "อท", "พจ", "ชน", "กพ", "ลบ"};

// Pseudo-random numbers from one seed, the same on every machine.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : m_engine(seed) {}
  int between(int from, int to) {
    return from + static_cast<int>(m_engine() % static_cast<std::uint32_t>(to - from + 1));
  }
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
  }

 private:
  std::mt19937 m_engine;
};

double round2(double v) {
  const double magnitude = std::floor(std::abs(v) * 100 + 0.5) / 100;
  return v < 0 ? -magnitude : magnitude;
}

// Moments as a count of seconds, to compare across days.
long long secondsOf(DateTime at) {
  return static_cast<long long>(at.date.dayNumber()) * 24 * kHour + at.secondsOfDay;
}

class Planner {
 public:
  Planner(Date first, Date last, std::uint32_t seed) : m_dice(seed) {
    m_plan.first = first;
    m_plan.last = last;
    while (m_plates.size() < 48) newPlate();
  }

  Plan run() {
    const int days = m_plan.last.dayNumber() - m_plan.first.dayNumber() + 1;
    for (int i = 0; i < days; ++i) planDay(i, days);
    return std::move(m_plan);
  }

 private:
  DateTime at(Date day, int seconds) const { return DateTime{day, seconds}; }

  // Another truck, its plate unlike every other.
  void newPlate() {
    const std::string plate = std::to_string(m_dice.between(70, 89)) + "-" +
                              std::to_string(m_dice.between(1000, 9999)) + " " +
                              th(m_dice.pick(kProvinces));
    if (std::find(m_plates.begin(), m_plates.end(), plate) != m_plates.end()) return;
    m_plates.push_back(plate);
    m_busyUntil.push_back(0);
  }

  // A plate no truck holds at `from`; the plate is then held until `until` (none: waiting).
  std::string plateFor(DateTime from, std::optional<DateTime> until) {
    std::vector<std::size_t> free;
    while (free.empty()) {
      for (std::size_t n = 0; n < m_plates.size(); ++n) {
        if (m_busyUntil[n] < secondsOf(from)) free.push_back(n);
      }
      if (free.empty()) newPlate();
    }
    const std::size_t n =
        free[static_cast<std::size_t>(m_dice.between(0, static_cast<int>(free.size()) - 1))];
    m_busyUntil[n] = until ? secondsOf(*until) : std::numeric_limits<long long>::max();
    return m_plates[n];
  }

  const char* merchantByShare() {
    int roll = m_dice.between(1, 100);
    for (const auto& m : kMerchants) {
      if ((roll -= m.share) <= 0) return m.code;
    }
    return kMerchants.back().code;
  }

  double priceOf(const char* product) {
    for (const auto& p : kProducts) {
      if (std::string_view(p.code) == product) return p.price + 50 * m_dice.between(-4, 4);
    }
    return 4500;
  }

  // A weigh-in between `from` and `to` o'clock, out 15 to 60 minutes later.
  Visit visit(int kind, Date day, int from, int to) {
    Visit v;
    v.kind = kind;
    v.in = at(day, m_dice.between(from * kHour, to * kHour));
    v.out = at(day, v.in.secondsOfDay + m_dice.between(15 * kMinute, 60 * kMinute));
    v.weighingFee = 30;
    return v;
  }

  long long tare() { return 10LL * m_dice.between(500, 1100); }
  long long load(int from, int to) { return 10LL * m_dice.between(from / 10, to / 10); }

  // Records the visit, with its effect on the merchants' money and stock when it completes.
  std::size_t add(Visit v) {
    v.plate = plateFor(v.in, v.out);
    if (v.out) {
      const double net = static_cast<double>(std::llabs(v.weightIn - v.weightOut));
      const double quantity = net - v.deduction;
      const double amount = round2(quantity * v.price / 1000);
      const double fees = v.unloading + v.weighingFee + v.otherDeduction;
      switch (v.kind) {
        case 1:
          m_money[v.company] -= amount;
          m_stock[v.company] += quantity;
          break;
        case 2:
          m_money[v.company] -= fees;
          m_stock[v.company] -= quantity;
          break;
        case 3:
          m_money[v.seller] += amount - fees;
          m_stock[v.seller] -= quantity;
          m_money[v.company] -= amount;
          m_stock[v.company] += quantity;
          break;
        case 4:
          m_money[v.company] -= fees;
          m_stock[v.company] += static_cast<double>(v.weightIn - v.weightOut) - v.deduction;
          break;
        case 5:
          m_money[v.company] -= fees;
          m_stock[v.company] += quantity;
          break;
        default:
          m_money[v.company] -= v.weighingFee;
          break;
      }
    }
    m_plan.visits.push_back(std::move(v));
    return m_plan.visits.size() - 1;
  }

  std::size_t addDocument(Document d) {
    const double sign = d.kind == 8 ? -1 : 1;
    if (d.kind == 9) {
      m_stock[d.company] += d.amount;
    } else {
      m_money[d.company] += sign * d.amount;
    }
    m_plan.documents.push_back(std::move(d));
    return m_plan.documents.size() - 1;
  }

  // Buy-ins from farmers: the bulk of the yard's work.
  void buyIns(Date day, int count) {
    for (int n = 0; n < count; ++n) {
      Visit v = visit(1, day, 6, 17);
      v.company = merchantByShare();
      v.seller = m_dice.pick(kFarmers);
      v.product = m_dice.pick(kProducts).code;
      v.price = priceOf(v.product.c_str());
      const long long empty = tare();
      v.weightIn = empty + load(6000, 22000);
      v.weightOut = empty;
      const int moisture = m_dice.between(130, 175);  // tenths of a percent
      v.remark1 = std::to_string(moisture / 10) + "." + std::to_string(moisture % 10) + "%";
      v.remark2 = std::to_string(m_dice.between(1, 4)) + "%";
      if (moisture > 150) {
        v.deduction =
            10.0 * std::round((v.weightIn - v.weightOut) * (moisture - 150) / 1000.0 / 10);
        v.remark3 = th("หักความชื้น");
      }
      v.unloading = 50.0 * m_dice.between(0, 4);
      v.weighingFee = 20;
      // Some trucks weighed in late go out the next morning.
      if (m_nextDay && v.in.secondsOfDay > 16 * kHour && m_dice.chance(30)) {
        v.out = at(day.addDays(1), m_dice.between(7 * kHour, 8 * kHour));
      }
      add(std::move(v));
    }
  }

  // Load-outs, transfers, drying, pooled dumping and hire weighings of one day.
  void otherWeighings(Date day) {
    for (const auto& m : kMerchants) {  // merchants ship what they hold beyond a reserve
      for (int trucks = 0; trucks < 6 && m_stock[m.code] > 40000 + 20000 * m_dice.between(0, 2);
           ++trucks) {
        Visit v = visit(2, day, 7, 16);
        v.company = m.code;
        v.product = m_dice.pick(kProducts).code;
        const long long empty = tare();
        v.weightIn = empty;
        v.weightOut = empty + load(15000, 30000);
        v.remark1 = th(m_dice.chance(50) ? "ส่งโรงสี" : "ส่งท่าเรือ");
        v.unloading = 100.0 * m_dice.between(3, 8);
        add(std::move(v));
      }
    }
    if (m_dice.chance(50)) {  // a sale-transfer from the merchant holding the most
      const Profile* seller = &kMerchants[0];
      for (const auto& m : kMerchants) {
        if (m_stock[m.code] > m_stock[seller->code]) seller = &m;
      }
      const Profile* buyer = &kMerchants[static_cast<std::size_t>(m_dice.between(0, 3))];
      if (buyer != seller && m_stock[seller->code] > 25000) {
        Visit v = visit(3, day, 8, 15);
        v.company = buyer->code;
        v.seller = seller->code;
        v.product = m_dice.pick(kProducts).code;
        v.price = priceOf(v.product.c_str());
        const long long empty = tare();
        v.weightIn = empty;
        v.weightOut = empty + load(8000, 15000);
        v.remark1 = std::to_string(m_dice.between(14, 15)) + ".0%";
        v.remark3 = th("ขายโอนในลาน");
        v.unloading = 0;
        add(std::move(v));
      }
    }
    if (m_dice.chance(35)) {  // drying on hire: wet produce in, or dried produce taken back
      Visit v = visit(4, day, 7, 12);
      v.company = m_dice.chance(60) ? "C004" : "C003";
      v.product = m_dice.pick(kProducts).code;
      const long long empty = tare();
      const bool takeBack = m_stock[v.company] > 20000 && m_dice.chance(30);
      const long long produce = load(5000, 12000);
      v.weightIn = takeBack ? empty : empty + produce;
      v.weightOut = takeBack ? empty + produce : empty;
      v.otherDeduction = 10.0 * std::round(produce * 0.15 / 10);
      v.remark1 = th(takeBack ? "รับคืนหลังตาก" : "นำมาตาก");
      add(std::move(v));
    }
    if (m_dice.chance(35)) {  // pooled dumping
      Visit v = visit(5, day, 7, 16);
      v.company = m_dice.chance(50) ? "C001" : "C002";
      v.product = m_dice.pick(kProducts).code;
      const long long empty = tare();
      v.weightIn = empty + load(8000, 20000);
      v.weightOut = empty;
      v.unloading = 50.0 * m_dice.between(2, 6);
      v.remark1 = th("เทรวมกอง");
      add(std::move(v));
    }
    for (int n = m_dice.between(1, 2); n > 0; --n) {  // trucks weighed for a fee
      Visit v = visit(6, day, 6, 18);
      v.company = m_dice.pick(kMerchants).code;
      const long long empty = tare();
      v.weightIn = empty + load(3000, 15000);
      v.weightOut = empty;
      v.weighingFee = 20.0 * m_dice.between(2, 4);
      v.remark1 = th("รับจ้างชั่ง");
      add(std::move(v));
    }
  }

  // Deposits that bring a merchant back to its balance: those in credit a little above it,
  // those owing a little below it, so that neither ever crosses zero. Now and then a merchant
  // in credit takes some money out.
  void money(Date day, int i) {
    for (const auto& m : kMerchants) {
      const double balance = m_money[m.code];
      Document d;
      d.at = at(day, m_dice.between(8 * kHour, 16 * kHour));
      d.company = m.code;
      if (balance < m.balance - 100000) {
        const double margin = 10000.0 * m_dice.between(0, 5) * (m.balance > 0 ? 1 : -1);
        d.kind = 7;
        d.amount = 10000 * std::ceil((m.balance + margin - balance) / 10000);
        d.remark1 = th("รับเงินฝาก");
        d.remark2 = th("เพื่อใช้ในการซื้อพืชผลทางการเกษตรจากเกษตรกร");
      } else if (m.balance > 0 && i % 10 == 7) {
        d.kind = 8;
        d.amount = 10000.0 * m_dice.between(5, 10);
        d.remark1 = th("คืนเงินฝาก");
      } else {
        continue;
      }
      addDocument(std::move(d));
    }
  }

  // A stock count: the produce that dried out, or a count above the books.
  void stockCount(Date day, bool loss) {
    const Profile* holder = &kMerchants[0];
    for (const auto& m : kMerchants) {
      if (m_stock[m.code] > m_stock[holder->code]) holder = &m;
    }
    Document d;
    d.kind = 9;
    d.at = at(day, m_dice.between(16 * kHour, 17 * kHour));
    d.company = holder->code;
    d.product = m_dice.pick(kProducts).code;
    d.amount = loss ? -100.0 * m_dice.between(3, 15) : 10.0 * m_dice.between(20, 60);
    d.remark1 = th(loss ? "ปรับลดน้ำหนักจากความชื้น" : "ตรวจนับสต็อก");
    addDocument(std::move(d));
  }

  // The first visit of `kind` from the visit `from` on that is weighed out on `day` well
  // before midnight; its index or none.
  std::optional<std::size_t> completedOn(Date day, std::size_t from, int kind = 1) const {
    for (std::size_t n = from; n < m_plan.visits.size(); ++n) {
      const Visit& v = m_plan.visits[n];
      if (v.kind == kind && v.out && v.out->date == day && v.out->secondsOfDay < 20 * kHour) {
        return n;
      }
    }
    return std::nullopt;
  }

  void planDay(int i, int days) {
    const Date day = m_plan.first.addDays(i);
    const bool quiet = day.dayOfWeek() == 0;  // Sundays see fewer trucks
    const std::size_t firstVisit = m_plan.visits.size();
    m_nextDay = i + 1 < days;
    buyIns(day, quiet ? m_dice.between(5, 8) : m_dice.between(10, 16));
    otherWeighings(day);
    const std::size_t firstDocument = m_plan.documents.size();
    money(day, i);
    if (i % 8 == 4) stockCount(day, true);
    if (i == 20) stockCount(day, false);

    // The last days' latest trucks are still waiting for their weigh-out.
    const int waiting = i == days - 1 ? 2 : i == days - 2 ? 1 : 0;
    for (int w = 0; w < waiting; ++w) {
      Visit v = visit(1, day, 17, 18);
      v.company = merchantByShare();
      v.seller = m_dice.pick(kFarmers);
      v.product = m_dice.pick(kProducts).code;
      v.price = priceOf(v.product.c_str());
      v.weightIn = tare() + load(8000, 20000);
      v.out.reset();
      add(std::move(v));
    }

    // Corrections: a price typed wrongly on a buy-in; a deposit typed a thousand too much.
    if (i % 9 == 3) {
      if (auto n = completedOn(day, firstVisit)) {
        const Visit& v = m_plan.visits[*n];
        m_plan.corrections.push_back(
            {at(day, v.out->secondsOfDay + 40 * kMinute), true, *n, v.price + 100});
      }
    }
    if (i % 13 == 6) {
      for (std::size_t n = firstDocument; n < m_plan.documents.size(); ++n) {
        Document& d = m_plan.documents[n];
        if (d.kind != 7) continue;
        d.amount += 1000;  // as typed; the correction puts the intended amount back
        m_plan.corrections.push_back(
            {at(day, d.at.secondsOfDay + 20 * kMinute), false, n, d.amount - 1000});
        break;
      }
    }
    // Deletion marks: a deposit saved twice, a hire weighing the customer called off, and a
    // truck that never came back for its weigh-out.
    if (i == 10 && firstDocument < m_plan.documents.size()) {
      Document twice = m_plan.documents[firstDocument];
      twice.at.secondsOfDay += 3 * kMinute;
      m_plan.marks.push_back(
          {at(day, twice.at.secondsOfDay + 15 * kMinute), false, m_plan.documents.size()});
      m_plan.documents.push_back(std::move(twice));  // marked: it never counts
    }
    if (i == 25) {
      if (auto n = completedOn(day, firstVisit, 6)) {
        m_plan.marks.push_back(
            {at(day, m_plan.visits[*n].out->secondsOfDay + 30 * kMinute), true, *n});
      }
    }
    if (i == days - 4 && i > 0) {
      Visit v = visit(1, day, 15, 16);
      v.company = "C003";
      v.seller = m_dice.pick(kFarmers);
      v.product = "P03";
      v.price = priceOf(v.product.c_str());
      v.weightIn = tare() + load(6000, 9000);
      v.out.reset();
      const std::size_t n = add(std::move(v));
      m_plan.marks.push_back({at(day.addDays(1), 9 * kHour), true, n});
    }
  }

  Dice m_dice;
  Plan m_plan;
  std::vector<std::string> m_plates;
  std::vector<long long> m_busyUntil;
  std::map<std::string, double> m_money, m_stock;
  bool m_nextDay = false;  // the day being planned is not the last
};

}  // namespace

Plan makePlan(Date first, Date last, std::uint32_t seed) {
  return Planner(first, last, seed).run();
}

}  // namespace vemba::demo
