#pragma once
// A transaction screen's session over a temporary yard, with the helpers the weighing tests
// share: records appended through the open session, the working values loaded from the current
// record as the display loads them, and readings of `status` and `Audit` rows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "platform/Clock.h"
#include "support/TestServices.h"
#include "support/TempYard.h"
#include "weighing/WeighingSession.h"

namespace vemba::testing {

class SessionFixture : public ::testing::Test {
 protected:
  // Opens the session of `kind` over the yard (with `sounds` instead of the services' silent
  // ones when given).
  void openSession(int kind, app::Sounds* sounds = nullptr) {
    app::Services* services = &test.services;
    if (sounds != nullptr) {
      const app::Services& s = test.services;
      custom.emplace(s.config, s.files, s.messages, *sounds, s.clock, s.printing, s.errors,
                     s.openTables, s.session);
      services = &*custom;
    }
    session = std::make_unique<weighing::WeighingSession>(kind, *services);
    ASSERT_TRUE(session->open()) << (messages.last() ? messages.last()->text : "");
  }

  weighing::WeighingContext& context() { return session->context(); }
  weighing::WorkingValues& values() { return session->values(); }
  storage::Table& wdata() { return session->wdata(); }

  // Appends a record to wdata, written and committed; it stays the current record, with the
  // related code tables standing on its merchant and product.
  void addRecord(FieldList fields) {
    storage::Table& t = wdata();
    ASSERT_TRUE(t.append().isOk());
    TempYard::put(t, fields);
    ASSERT_TRUE(t.commit().isOk());
    ASSERT_TRUE(t.unlock().isOk());
    ASSERT_TRUE(t.goTo(t.recNo()).isOk());
  }

  // Changes fields of the current wdata record as a save writes them.
  void rewrite(FieldList fields) {
    storage::Table& t = wdata();
    ASSERT_TRUE(t.lockRecord().isOk());
    TempYard::put(t, fields);
    ASSERT_TRUE(t.commit().isOk());
    ASSERT_TRUE(t.unlock().isOk());
  }

  // The working values of the current record, as the display loads them.
  void loadValues() {
    storage::Table& t = wdata();
    auto text = [&t](const char* name) {
      const auto f = t.fieldIndex(name);
      return f ? std::string(*t.text(*f)) : std::string();
    };
    auto number = [&t](const char* name) {
      const auto f = t.fieldIndex(name);
      return f ? *t.number(*f) : 0.0;
    };
    auto date = [&t](const char* name) {
      const auto f = t.fieldIndex(name);
      return f ? *t.date(*f) : Date();
    };
    weighing::WorkingValues& v = values();
    v.cTicket = text("TICKET");
    v.cCompany = text("COMPANY");
    v.cRemark1 = text("REMARK1");
    v.cRemark2 = text("REMARK2");
    if (session->kind() <= 6) {
      v.cTruck = text("TRUCK");
      v.cFarmer = text("FARMER");
      v.cFMname = text("FMNAME");
      v.cProduct = text("PRODUCT");
      v.cRemark3 = text("REMARK3");
      v.cDayin = date("DAYIN");
      v.cTmin = text("TMIN");
      v.cWin = number("WIN");
      v.cDayOut = date("DAYOUT");
      v.cTmOut = text("TMOUT");
      v.cWout = number("WOUT");
      v.cAdj_W = number("ADJ_W");
      v.cPrice = number("PRICE");
      v.cMove = number("MOVE");
      v.cScale = number("SCALE");
      v.cAdj_M = number("ADJ_M");
    } else {
      v.cProduct = text("PRODUCT");
      v.cDate = date("DATE");
      v.cTime = text("TIME");
      v.cAmount = number("AMOUNT");
    }
  }

  // A column of the status row of (day, code); -1 when there is no such row.
  double statusValue(Date day, const std::string& code, const char* column) {
    storage::Table& status = *session->workspace().find("status");
    const auto key = day.toYmd() + text::padRight(code, 10);
    EXPECT_TRUE(status.seek(key).isOk());
    if (!status.found()) return -1;
    return *status.number(*status.fieldIndex(column));
  }

  std::map<std::string, double> statusRow(Date day, const std::string& code) {
    std::map<std::string, double> row;
    for (const char* column : {"M_BUY", "M_MOV", "M_TRN", "M_SCL", "M_OTH", "M_IN", "M_OUT",
                               "P_IN", "P_OUT", "P_TRN", "P_MOV", "P_INC", "P_ADJ", "Q_W1",
                               "Q_W2", "Q_W3", "Q_W4", "Q_W5", "Q_W6", "Q_R1", "Q_R2",
                               "Q_SK"}) {
      const double value = statusValue(day, code, column);
      if (value != 0) row[column] = value;
    }
    return row;
  }

  int statusRowCount() {
    return static_cast<int>(*session->workspace().find("status")->recCount());
  }

  struct AuditRow {
    std::string date, time, ticket, staff, descrip, olddata, newdata;
  };
  std::vector<AuditRow> auditRows() {
    std::vector<AuditRow> rows;
    storage::Table& audit = *session->workspace().find("Audit");
    auto text = [&audit](const char* name) {
      return text::trimRight(*audit.text(*audit.fieldIndex(name)));
    };
    EXPECT_TRUE(audit.goTop().isOk());
    while (!audit.eof()) {
      rows.push_back({audit.date(*audit.fieldIndex("DATE"))->toDmy(), text("TIME"),
                      text("TICKET"), text("STAFF"), text("DESCRIP"), text("OLDDATA"),
                      text("NEWDATA")});
      EXPECT_TRUE(audit.skip().isOk());
    }
    session->workspace().select("wdata");
    return rows;
  }

  TempYard yard;
  RecordingMessages& messages = yard.messages;
  platform::FixedClock& clock = yard.clock;
  TestServices& test = yard.test;
  app::Services& services = yard.services;
  std::optional<app::Services> custom;
  std::unique_ptr<weighing::WeighingSession> session;
};

}  // namespace vemba::testing
