#pragma once
// The tables and the formula environment of one transaction screen of kind 1-9, opened as the
// screen opens them through one table session (so the error log lists them while the screen is
// open), with its working values published to the formula language. It owns what the weighing
// operations work with and hands them a WeighingContext.
//
// Open tables (aliases): the code tables "Company" and "Employee", "Farmer" for kind 1,
// "Product" for kinds 1-5 and 9 (tables folder); "status", "Audit" and the kind's transaction
// table as "wdata" (data folder). A weighing table carries its three orders, the second
// (weigh-in date and time) controlling; wdata is related to Company by COMPANY, to Farmer by
// FARMER (kind 1) and to Product by PRODUCT.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expr/Expression.h"
#include "expr/Functions.h"
#include "expr/Variables.h"
#include "app/Services.h"
#include "users/AuditTrail.h"
#include "weighing/WeighingContext.h"
#include "yard/TableSession.h"
#include "yard/WorkspaceData.h"

namespace vemba::weighing {

class WeighingSession {
 public:
  // REQUIRES: 1 <= kind <= 9. `services` must outlive the session: the tables folder `CDRV1`,
  // the data folder `CDRV2`, the [Variable] formulas and [Date] Active of its configuration
  // file, its messages, clock and sounds.
  WeighingSession(int kind, app::Services& services);
  WeighingSession(const WeighingSession&) = delete;
  WeighingSession& operator=(const WeighingSession&) = delete;

  // Opens the tables; a missing index file is built. On failure the open routine has shown its
  // message, every table is closed again and the result is false.
  bool open();
  // Closes every table.
  Status close();

  int kind() const { return m_kind; }
  WorkingValues& values() { return m_values; }
  WeighingContext& context() { return m_context; }
  const expr::Environment& environment() const { return m_env; }
  expr::Variables& workingScope() { return m_working; }
  const expr::FunctionRegistry& functions() const { return m_functions; }
  app::Services& services() { return m_services; }
  yard::TableSession& tables() { return m_tables; }
  storage::Workspace& workspace() { return m_tables.workspace(); }
  storage::SharedAccess& access() { return m_tables.access(); }
  users::AuditTrail& audit() { return m_audit; }
  // REQUIRES: open() succeeded.
  storage::Table& wdata() { return *m_tables.table(kWdata); }
  // The next number of this kind's counter `mode` ("R" shows the number a new ticket will
  // get, "W" takes it) from the counter table in `CDRV1` (`CONSEC`).
  std::string nextNumber(std::string_view mode);

  void setHooks(ScreenHooks* hooks) { m_context.hooks = hooks; }

 private:
  bool openWdata();
  bool addIndex(storage::Table& table, const std::string& file, const std::string& key);

  int m_kind;
  app::Services& m_services;
  WorkingValues m_values;
  expr::Variables m_working;
  expr::Variables m_settingsScope;
  expr::FunctionRegistry m_functions;
  yard::TableSession m_tables;  // after the functions its index keys may call
  yard::WorkspaceData m_data;
  expr::Environment m_env;
  users::AuditTrail m_audit;
  WeighingContext m_context;
};

}  // namespace vemba::weighing
