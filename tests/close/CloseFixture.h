#pragma once
// A temporary yard for the period calculation's tests: merchants, source records written by
// field name, the calculation run over it, and the `status` ledger read back whole.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "close/CalcLoop.h"
#include "close/CloseCalc.h"
#include "platform/Clock.h"
#include "support/TestServices.h"
#include "support/TempYard.h"

namespace vemba::testing {

// Every column of one status row, by name.
using StatusRow = std::map<std::string, double>;
// The whole ledger by (yyyymmdd, code trimmed).
using Ledger = std::map<std::pair<std::string, std::string>, StatusRow>;

inline const char* const kStatusColumns[] = {
    "M_BEG", "M_IN", "M_OUT", "M_BUY", "M_MOV", "M_TRN", "M_SCL", "M_OTH", "M_SER",
    "M_INT", "P_BEG", "P_IN",  "P_OUT", "P_TRN", "P_MOV", "P_INC", "P_ADJ", "Q_W1",
    "Q_W2",  "Q_W3",  "Q_W4",  "Q_W5",  "Q_W6",  "Q_R1",  "Q_R2",  "Q_SK"};

// Records the progress the calculation reports.
class RecordingProgress : public close::CalcProgress {
 public:
  void update(const close::CalcStage& stage) override { stages.push_back(stage); }
  std::vector<close::CalcStage> stages;
};

// Answers the range dialog from a script and runs the work at once.
class ScriptedScreens : public close::CloseScreens {
 public:
  std::optional<close::DayRange> askRange(close::CloseRangeRules& rules,
                                          close::DayRange proposed) override {
    ++asked;
    this->proposed = proposed;
    if (!answer) return std::nullopt;
    if (!rules.acceptFirst(answer->first) || !rules.acceptLast(answer->first, answer->last)) {
      return std::nullopt;
    }
    return answer;
  }
  void running(const std::function<void(close::CalcProgress&)>& work) override { work(progress); }

  std::optional<close::DayRange> answer;  // nothing: the dialog is cancelled
  int asked = 0;
  close::DayRange proposed;
  RecordingProgress progress;
};

class CloseFixture : public ::testing::Test {
 protected:
  // The services the calculation runs with: the yard's folders, its configuration file.
  app::Services& parts() { return test.services; }

  close::CalcOutcome calc(Date first, Date last) {
    return close::CALCLOOP(parts(), progress, first, last);
  }

  void merchant(const std::string& code, FieldList more = {}) {
    // as the code editor saves a new merchant: system interest terms, system service rate
    yard.add("Company", {{"CODE", code}, {"NAME", std::string("Merchant ") + code},
                         {"LEVELC", std::string("-")}, {"SERVAR", std::string("N")}});
    if (more.size() > 0) {
      auto t = storage::Table::open(yard.fs, (yard.tables / "Company.DBF").string(),
                                    {.clock = yard.clock});
      ASSERT_TRUE(t.isOk());
      ASSERT_TRUE((*t)->goBottom().isOk());
      ASSERT_TRUE((*t)->lockRecord().isOk());
      TempYard::put(**t, more);
      ASSERT_TRUE((*t)->close().isOk());
    }
  }

  // A completed weighing of `kind` weighed out on `day` at `time`.
  void weighing(int kind, const std::string& company, Date day, const std::string& time,
                double win, double wout, double price, FieldList more = {}) {
    yard.add("Wdata" + std::to_string(kind),
             {{"STAT", std::string("2")}, {"COMPANY", company}, {"DAYIN", day},
              {"TMIN", std::string("05:00:00")}, {"DAYOUT", day}, {"TMOUT", time},
              {"WIN", win}, {"WOUT", wout}, {"PRICE", price}});
    if (more.size() > 0) {
      auto t = storage::Table::open(
          yard.fs, (yard.data / ("Wdata" + std::to_string(kind) + ".DBF")).string(),
          {.clock = yard.clock});
      ASSERT_TRUE(t.isOk());
      ASSERT_TRUE((*t)->goBottom().isOk());
      ASSERT_TRUE((*t)->lockRecord().isOk());
      TempYard::put(**t, more);
      ASSERT_TRUE((*t)->close().isOk());
    }
  }

  // A money or stock document (kind 7 deposit, 8 withdrawal, 9 adjustment).
  void document(int kind, const std::string& company, Date day, const std::string& time,
                double amount) {
    static const char* const kTables[] = {"Money1", "Money2", "Stock"};
    yard.add(kTables[kind - 7], {{"COMPANY", company}, {"DATE", day}, {"TIME", time},
                                 {"AMOUNT", amount}, {"TICKET", std::string("000001")}});
  }

  // A brought-forward balance already in the ledger.
  void broughtForward(const std::string& code, Date day, double money, double goods) {
    yard.add("status", {{"DATE", day}, {"CODE", code}, {"M_BEG", money}, {"P_BEG", goods}});
  }

  Ledger ledger() {
    Ledger rows;
    auto t =
        storage::Table::open(yard.fs, (yard.data / "status.DBF").string(), {.clock = yard.clock});
    EXPECT_TRUE(t.isOk());
    storage::Table& status = **t;
    EXPECT_TRUE(status.goTop().isOk());
    while (!status.eof()) {
      const auto key = std::make_pair(status.date(*status.fieldIndex("DATE"))->toYmd(),
                                      text::trimRight(*status.text(*status.fieldIndex("CODE"))));
      StatusRow& row = rows[key];
      EXPECT_TRUE(row.empty()) << "two rows for " << key.first << " " << key.second;
      for (const char* column : kStatusColumns) {
        const double v = *status.number(*status.fieldIndex(column));
        if (v != 0) row[column] = v;
      }
      EXPECT_TRUE(status.skip().isOk());
    }
    return rows;
  }

  StatusRow row(Date day, const std::string& code) {
    const Ledger all = ledger();
    const auto it = all.find({day.toYmd(), code});
    return it == all.end() ? StatusRow{{"missing", 1}} : it->second;
  }

  TempYard yard{ymd(2026, 3, 20)};
  RecordingMessages& messages = yard.messages;
  platform::FixedClock& clock = yard.clock;
  TestServices& test = yard.test;
  RecordingProgress progress;
};

}  // namespace vemba::testing
