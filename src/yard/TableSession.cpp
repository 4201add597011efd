/*
 * Ties one Workspace to a key compiler and a SharedAccess built over it, and keeps the session in
 * the services' open-table list while it lives. Closing, whether through close() or the
 * destructor, closes every table in the workspace. describeOpenTables turns a workspace into the
 * per-table records the open-table list reports, and the session's openTables applies it to its
 * own workspace.
 */
#include "yard/TableSession.h"

#include <filesystem>

namespace vemba::yard {

// m_keys holds a pointer to the workspace and m_access references both the workspace and m_keys,
// so this works only because m_workspace is declared, and so built, before them.
TableSession::TableSession(app::Services& services, const expr::FunctionRegistry* functions)
    : m_services(services),
      m_keys(&m_workspace, functions),
      m_access(m_workspace, services.messages, services.files, m_keys, {.clock = services.clock}) {
  m_services.openTables.add(*this);
}

// The session leaves the open-table list before its tables close; a close failure can only be
// reported, so it is raised with canDefault set.
TableSession::~TableSession() {
  m_services.openTables.remove(*this);
  Status closed = close();
  if (!closed) {
    errors::ErrorInfo error;
    error.genCode = errors::GenCode::Close;
    error.subsystem = "DBFNTX";
    error.description = closed.message();
    error.operation = "DBCLOSEALL";
    error.canDefault = true;
    m_services.errors.raise(error);  // nothing is left to retry: the session is gone
  }
}

Status TableSession::relate(std::string_view parent, std::string_view child,
                            std::string_view keyText) {
  storage::Table* from = m_workspace.find(parent);
  storage::Table* to = m_workspace.find(child);
  // The message names the parent when it is missing, otherwise the child.
  if (from == nullptr || to == nullptr) {
    return Status::error(StatusCode::NotFound,
                         "no table " + std::string(from == nullptr ? parent : child));
  }
  return from->setRelation(*to, keyText, m_keys);
}

Status TableSession::close() { return m_workspace.closeAll(); }

std::vector<errors::OpenTableInfo> TableSession::openTables() const {
  return describeOpenTables(m_workspace);
}

std::vector<errors::OpenTableInfo> describeOpenTables(const storage::Workspace& workspace) {
  std::vector<errors::OpenTableInfo> out;
  const auto areas = workspace.areas();
  for (const auto& area : areas) {
    storage::Table& table = *area.table;
    errors::OpenTableInfo info;
    info.area = area.number;
    info.selected = area.number == workspace.selectedArea();
    info.alias = area.alias;
    info.recNo = static_cast<long>(table.recNo());
    auto count = table.recCount();
    info.recCount = count ? static_cast<long>(*count) : 0;
    info.bof = table.bof();
    info.eof = table.eof();
    // Orders are 1-based up to orderCount; each index is listed by its file stem, so
    // /yard/WDATA1.NTX gives WDATA1, and it is marked when it is the controlling order.
    for (int order = 1; order <= table.orderCount(); ++order) {
      const storage::NtxIndex& index = table.index(order);
      info.indexes.push_back({index.header().keyExpression,
                              std::filesystem::path(index.path()).stem().string(),
                              order == table.order()});
    }
    for (const auto& relation : table.relations()) {
      std::string child;
      // The child alias is found by comparing table pointers across the areas; a child in no area
      // leaves the alias empty.
      for (const auto& other : areas) {
        if (other.table == relation.child) child = other.alias;
      }
      info.relations.push_back({relation.keyText, child});
    }
    out.push_back(std::move(info));
  }
  return out;
}

}  // namespace vemba::yard
