/*
 * Holds one kind's tables and the scopes its formulas read. The constructor wires the program
 * functions, table session, data scope, formula environment, audit and context over one workspace,
 * then publishes the working values, settings and session into the scopes. Later initialisers take
 * earlier members, such as m_env taking m_data and m_functions, so they rely on that declaration
 * order. open() opens the code tables, the status and audit tables, then wdata with its indexes,
 * order and relations; any failure closes everything.
 */
#include "weighing/WeighingSession.h"

#include "app/SettingsVariables.h"
#include "base/Cp874.h"
#include "storage/Counters.h"
#include "weighing/ProgramFunctions.h"
#include "yard/TableCatalog.h"
#include "yard/TableSession.h"

namespace vemba::weighing {

WeighingSession::WeighingSession(int kind, app::Services& services)
    : m_kind(kind),
      m_services(services),
      m_functions(programFunctions(services.settings())),
      m_tables(services, &m_functions),
      m_data(&m_tables.workspace()),
      m_env{&m_data, {&m_working, &m_settingsScope}, &m_functions, &services.clock},
      m_audit(workspace(), access(), services.clock, services.session.CUSER, m_env),
      m_context{workspace(),       access(),
                services.settings(), services.messages,
                services.clock,    services.errors,
                services.session,  m_values,          &services.config.file,
                &services.sounds,  &m_audit,
                nullptr} {
  publishWorkingValues(m_values, m_working);
  app::publishSettings(services.settings(), m_settingsScope);
  app::publishSession(services.session, m_settingsScope);
}

Status WeighingSession::close() { return m_tables.close(); }

bool WeighingSession::open() {
  // Kind 1 adds the farmer codes (1), and kinds up to 5 and kind 9 add the product codes (5). Kind
  // 6 opens only 2 and 3.
  std::vector<int> codeKinds = {2, 3};  // Company, Employee
  if (m_kind == 1) codeKinds.push_back(1);
  if (m_kind <= 5 || m_kind == 9) codeKinds.push_back(5);
  const std::string tables = m_services.tablesFolder().string();
  const std::string data = m_services.dataFolder().string();
  bool ok = true;
  for (int code : codeKinds) {
    const yard::TableDef& def = yard::codeTable(code);
    // Because of `ok &&`, nothing more is opened after the first failure.
    ok = ok && access().OPEN(tables, def.name, def.indexes[0].key, false, def.displayName,
                             def.indexes[0].file);
  }
  for (const yard::TableDef* def : {&yard::statusTable(), &yard::auditTable()}) {
    ok = ok && access().OPEN(data, def->name, def->indexes[0].key, false, def->displayName,
                             def->indexes[0].file);
  }
  ok = ok && openWdata();
  if (!ok) {
    Status closed = m_tables.close();
    (void)closed;
  }
  return ok;
}

bool WeighingSession::openWdata() {
  const yard::TableDef& def = yard::transactionTable(m_kind);
  const std::string data = m_services.dataFolder().string();
  if (!access().OPEN(data, def.name, def.indexes[0].key, false, def.name, def.indexes[0].file,
                     kWdata)) {
    return false;
  }
  storage::Table& wdata = *workspace().find(kWdata);
  // Indexes after the first are opened, or built when their file is missing.
  for (std::size_t i = 1; i < def.indexes.size(); ++i) {
    if (!addIndex(wdata, storage::joinPath(data, def.indexes[i].file) + ".NTX",
                  def.indexes[i].key)) {
      m_services.messages.info(text::th("ไม่สามารถเปิดแฟ้ม ") + def.name,
                            text::th("ส่วนการเปิดแฟ้ม"));
      return false;
    }
  }
  // The second index becomes the browsing order when there is one.
  if (wdata.orderCount() >= 2 && !wdata.setOrder(2)) return false;
  struct Link {
    const char* alias;
    const char* key;
  };
  for (const Link& link : {Link{"Company", "COMPANY"}, Link{"Farmer", "FARMER"},
                           Link{"Product", "PRODUCT"}}) {
    // A relation is set only to a code table that is open, so Farmer is skipped except for kind 1.
    storage::Table* child = workspace().find(link.alias);
    if (child != nullptr && !wdata.setRelation(*child, link.key, m_tables.keys())) return false;
  }
  workspace().select(kWdata);
  return true;
}

// The file is looked up without regard to case. When creation returns Busy, the index built by the
// other station is opened instead.
bool WeighingSession::addIndex(storage::Table& table, const std::string& file,
                               const std::string& key) {
  if (const auto existing = m_services.files.findIgnoringCase(file)) {
    return table.openIndex(*existing, m_tables.keys()).isOk();
  }
  auto created = table.createIndex(file, key, m_tables.keys());
  if (!created && created.status().code() == StatusCode::Busy) {
    // Another station built the missing index first: use theirs.
    return table.openIndex(file, m_tables.keys()).isOk();
  }
  return created.isOk();
}

std::string WeighingSession::nextNumber(std::string_view mode) {
  return storage::CONSEC(m_services.files, m_services.messages, m_services.tablesFolder().string(),
                         mode, m_kind, {.clock = m_services.clock});
}

}  // namespace vemba::weighing
