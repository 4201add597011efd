#pragma once
// The open tables of a Workspace as the formula language reads them: `alias->field` through
// the work areas, bare names through the selected table. A table being opened (not yet in the
// workspace) can stand in as the selected one, so that its index keys compile against it.

#include <optional>
#include <string>

#include "expr/DataSource.h"
#include "storage/Workspace.h"

namespace vemba::yard {

class WorkspaceData final : public expr::DataSource {
 public:
  // `focus`, when given, is what bare names read, known also by `focusAlias`; otherwise the
  // workspace's selected table. Everything referred to must outlive this object.
  explicit WorkspaceData(const storage::Workspace* workspace, storage::Table* focus = nullptr,
                         std::string focusAlias = {});

  std::optional<expr::TableId> findAlias(std::string_view alias) const override;
  std::optional<expr::TableId> selected() const override;
  std::optional<expr::FieldId> findField(expr::TableId table, std::string_view name) const override;
  Status read(expr::FieldId field, expr::Value& out) const override;
  expr::TableState state(expr::TableId table) const override;

 private:
  // Work areas are 1-based; 0 is the focus table.
  storage::Table* table(expr::TableId id) const;

  const storage::Workspace* m_workspace;
  storage::Table* m_focus;
  std::string m_focusAlias;
};

}  // namespace vemba::yard
