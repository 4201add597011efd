#include "weighing/WeighingSession.h"

#include "app/SettingsVariables.h"
#include "base/Cp874.h"
#include "weighing/ProgramFunctions.h"
#include "yard/TableCatalog.h"
#include "yard/TableSession.h"

namespace vemba::weighing {

WeighingSession::WeighingSession(int kind, SessionParts parts)
    : m_kind(kind),
      m_parts(parts),
      m_functions(programFunctions(parts.settings)),
      m_keys(&m_workspace, &m_functions),
      m_access(m_workspace, parts.messages, parts.fs, m_keys),
      m_data(&m_workspace),
      m_env{&m_data, {&m_working, &m_settingsScope}, &m_functions, &parts.clock},
      m_audit(m_workspace, m_access, parts.clock, parts.settings.CUSER, m_env),
      m_context{m_workspace, m_access,        parts.settings, parts.messages, parts.clock,
                m_values,    parts.config,    parts.sounds,   &m_audit,       nullptr} {
  publishWorkingValues(m_values, m_working);
  app::publishSettings(parts.settings, m_settingsScope);
}

std::vector<errors::OpenTableInfo> WeighingSession::openTables() const {
  return yard::describeOpenTables(m_workspace);
}

WeighingSession::~WeighingSession() {
  Status closed = m_workspace.closeAll();
  (void)closed;
}

Status WeighingSession::close() { return m_workspace.closeAll(); }

bool WeighingSession::open() {
  std::vector<int> codeKinds = {2, 3};  // Company, Employee
  if (m_kind == 1) codeKinds.push_back(1);
  if (m_kind <= 5 || m_kind == 9) codeKinds.push_back(5);
  const std::string tables = m_parts.tablesFolder.string();
  const std::string data = m_parts.dataFolder.string();
  bool ok = true;
  for (int code : codeKinds) {
    const yard::TableDef& def = yard::codeTable(code);
    ok = ok && m_access.OPEN(tables, def.name, def.indexes[0].key, false, def.displayName,
                             def.indexes[0].file);
  }
  for (const yard::TableDef* def : {&yard::statusTable(), &yard::auditTable()}) {
    ok = ok && m_access.OPEN(data, def->name, def->indexes[0].key, false, def->displayName,
                             def->indexes[0].file);
  }
  ok = ok && openWdata();
  if (!ok) {
    Status closed = m_workspace.closeAll();
    (void)closed;
  }
  return ok;
}

bool WeighingSession::openWdata() {
  const yard::TableDef& def = yard::transactionTable(m_kind);
  const std::string data = m_parts.dataFolder.string();
  if (!m_access.OPEN(data, def.name, def.indexes[0].key, false, def.name, def.indexes[0].file,
                     kWdata)) {
    return false;
  }
  storage::Table& wdata = *m_workspace.find(kWdata);
  for (std::size_t i = 1; i < def.indexes.size(); ++i) {
    if (!addIndex(wdata, storage::joinPath(data, def.indexes[i].file) + ".NTX",
                  def.indexes[i].key)) {
      m_parts.messages.info(text::th("ไม่สามารถเปิดแฟ้ม ") + def.name,
                            text::th("ส่วนการเปิดแฟ้ม"));
      return false;
    }
  }
  if (wdata.orderCount() >= 2 && !wdata.setOrder(2)) return false;
  struct Link {
    const char* alias;
    const char* key;
  };
  for (const Link& link : {Link{"Company", "COMPANY"}, Link{"Farmer", "FARMER"},
                           Link{"Product", "PRODUCT"}}) {
    storage::Table* child = m_workspace.find(link.alias);
    if (child != nullptr && !wdata.setRelation(*child, link.key, m_keys)) return false;
  }
  m_workspace.select(kWdata);
  return true;
}

bool WeighingSession::addIndex(storage::Table& table, const std::string& file,
                               const std::string& key) {
  if (const auto existing = m_parts.fs.findIgnoringCase(file)) {
    return table.openIndex(*existing, m_keys).isOk();
  }
  auto created = table.createIndex(file, key, m_keys);
  if (!created && created.status().code() == StatusCode::Busy) {
    // Another station built the missing index first: use theirs.
    return table.openIndex(file, m_keys).isOk();
  }
  return created.isOk();
}

}  // namespace vemba::weighing
