#pragma once
// The tables one screen (or one run of a routine) opens: the work areas with their aliases,
// index keys compiled by the formula language, relations between the tables, and the table
// routines with their messages (OPEN, NET_USE, REC_LOCK …) over them. The session lists itself
// in the program's open-table list while it lives, so that the error log shows every open table
// with its alias, record and orders; it closes every table when it is closed or destroyed.

#include <string_view>
#include <vector>

#include "base/Messages.h"
#include "base/Status.h"
#include "errors/ErrorSink.h"
#include "errors/OpenTableList.h"
#include "platform/Clock.h"
#include "storage/File.h"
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
  // Every reference must outlive the session. `clock` dates the tables' headers; `errors`
  // hears of a table that fails to close when the session is destroyed; `functions` adds the
  // program's own functions to index keys and relations (none: the standard ones).
  TableSession(Messages& messages, storage::FileSystem& files, const platform::Clock& clock,
               errors::ErrorSink& errors, errors::OpenTableList& openTables,
               const expr::FunctionRegistry* functions = nullptr);
  TableSession(const TableSession&) = delete;
  TableSession& operator=(const TableSession&) = delete;
  // Closes whatever is still open; a failure is raised through the error sink.
  ~TableSession() override;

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
  errors::ErrorSink& m_errors;
  errors::OpenTableList& m_list;
  storage::Workspace m_workspace;
  ExprKeyCompiler m_keys;
  storage::SharedAccess m_access;
};

}  // namespace vemba::yard
