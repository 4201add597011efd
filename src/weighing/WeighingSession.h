#pragma once
// The tables and the formula environment of one transaction screen of kind 1-9, opened as the
// screen opens them, with its working values published to the formula language. It owns what
// the weighing operations work with and hands them a WeighingContext.
//
// Open tables (aliases): the code tables "Company" and "Employee", "Farmer" for kind 1,
// "Product" for kinds 1-5 and 9 (tables folder); "status", "Audit" and the kind's transaction
// table as "wdata" (data folder). A weighing table carries its three orders, the second
// (weigh-in date and time) controlling; wdata is related to Company by COMPANY, to Farmer by
// FARMER (kind 1) and to Product by PRODUCT.

#include <filesystem>
#include <memory>
#include <vector>

#include "errors/OpenTables.h"
#include "expr/Expression.h"
#include "expr/Functions.h"
#include "expr/Variables.h"
#include "storage/File.h"
#include "users/AuditTrail.h"
#include "weighing/WeighingContext.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/WorkspaceData.h"

namespace vemba::weighing {

struct SessionParts {
  app::Settings& settings;
  Messages& messages;
  const platform::Clock& clock;
  storage::FileSystem& fs;
  std::filesystem::path tablesFolder;  // `CDRV1`, resolved to a folder of this machine
  std::filesystem::path dataFolder;    // `CDRV2`, likewise
  app::ConfigFile* config = nullptr;   // [Variable] formulas and [Date] Active
  app::Sounds* sounds = nullptr;
};

class WeighingSession final : public errors::OpenTables {
 public:
  // REQUIRES: 1 <= kind <= 9. Everything in `parts` must outlive the session.
  WeighingSession(int kind, SessionParts parts);
  WeighingSession(const WeighingSession&) = delete;
  WeighingSession& operator=(const WeighingSession&) = delete;
  ~WeighingSession() override;

  // The session's open tables as the error log lists them.
  std::vector<errors::OpenTableInfo> openTables() const override;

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
  storage::Workspace& workspace() { return m_workspace; }
  storage::SharedAccess& access() { return m_access; }
  users::AuditTrail& audit() { return m_audit; }
  // REQUIRES: open() succeeded.
  storage::Table& wdata() { return *m_workspace.find(kWdata); }

  void setHooks(ScreenHooks* hooks) { m_context.hooks = hooks; }

 private:
  bool openWdata();
  bool addIndex(storage::Table& table, const std::string& file, const std::string& key);

  int m_kind;
  SessionParts m_parts;
  WorkingValues m_values;
  expr::Variables m_working;
  expr::Variables m_settingsScope;
  expr::FunctionRegistry m_functions;
  storage::Workspace m_workspace;
  yard::ExprKeyCompiler m_keys;
  storage::SharedAccess m_access;
  yard::WorkspaceData m_data;
  expr::Environment m_env;
  users::AuditTrail m_audit;
  WeighingContext m_context;
};

}  // namespace vemba::weighing
