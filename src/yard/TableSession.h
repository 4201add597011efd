#pragma once
// The tables one screen (or one run of a routine) opens: the work areas with their aliases,
// index keys compiled by the formula language, relations between the tables, and the table
// routines with their messages (OPEN, NET_USE, REC_LOCK …) over them. The session lists itself
// in the program's open-table list while it lives, so that the error log shows every open table
// with its alias, record and orders; it closes every table when it is closed or destroyed.

#include <string_view>
#include <vector>

#include "app/Services.h"
#include "base/Status.h"
#include "storage/SharedAccess.h"
#include "storage/Workspace.h"
#include "yard/ExprKeyCompiler.h"

namespace vemba::expr {
class FunctionRegistry;
}

namespace vemba::yard {

// Each table open in `workspace` with its work area, alias, record, orders and relations, as
// the error log lists them.
std::vector<errors::OpenTableInfo> describeOpenTables(const storage::Workspace& workspace);

class TableSession final : public errors::OpenTables {
 public:
  // `services` must outlive the session: its messages are the table routines', its clock dates
  // the tables' headers, its error sink hears of a table that fails to close when the session
  // is destroyed, and the session joins its open-table list. `functions` adds the program's own
  // functions to index keys and relations (none: the standard ones).
  explicit TableSession(app::Services& services, const expr::FunctionRegistry* functions = nullptr);
  TableSession(const TableSession&) = delete;
  TableSession& operator=(const TableSession&) = delete;
  // Closes whatever is still open; a failure is raised through the error sink.
  ~TableSession() override;

  app::Services& services() const { return m_services; }
  storage::Workspace& workspace() { return m_workspace; }
  const storage::Workspace& workspace() const { return m_workspace; }
  storage::SharedAccess& access() { return m_access; }
  storage::KeyCompiler& keys() { return m_keys; }

  // The table open under `alias` (case ignored), or null.
  storage::Table* table(std::string_view alias) const { return m_workspace.find(alias); }

  // Relates `child` to `parent`: after every move of the parent, the child seeks the key
  // `keyText` evaluated on the parent. NotFound when either alias is not open.
  Status relate(std::string_view parent, std::string_view child, std::string_view keyText);

  // Closes every table; the first failure is returned, the others are closed all the same.
  Status close();

  // Each open table with its work area, alias, record, orders and relations.
  std::vector<errors::OpenTableInfo> openTables() const override;

 private:
  app::Services& m_services;
  storage::Workspace m_workspace;
  ExprKeyCompiler m_keys;
  storage::SharedAccess m_access;
};

}  // namespace vemba::yard
