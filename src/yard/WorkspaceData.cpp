/*
 * Adapts a Workspace, plus an optional focus table outside it, to the expression DataSource
 * interface. Aliases and the selected table map to TableIds, and fields map to FieldIds. Reads and
 * table state resolve the id through table(): TableId 0 is the focus table and any other number a
 * work area. table() yields null for a missing focus, a missing workspace or an empty area, and
 * every lookup treats that as not found.
 */
#include "yard/WorkspaceData.h"

#include "expr/Value.h"
#include "base/Cp874.h"

namespace vemba::yard {

WorkspaceData::WorkspaceData(const storage::Workspace* workspace, storage::Table* focus,
                             std::string focusAlias)
    : m_workspace(workspace), m_focus(focus), m_focusAlias(std::move(focusAlias)) {}

storage::Table* WorkspaceData::table(expr::TableId id) const {
  if (id.index == 0) return m_focus;
  return m_workspace != nullptr ? m_workspace->area(id.index) : nullptr;
}

std::optional<expr::TableId> WorkspaceData::findAlias(std::string_view alias) const {
  if (m_workspace != nullptr) {
    if (const auto area = m_workspace->areaOf(alias)) {
      // The focus table may already sit in an area; reading it through either is the same.
      return expr::TableId{*area};
    }
  }
  // This line is reached only when no work area carries the alias, so an area wins when both it
  // and the focus alias match.
  if (m_focus != nullptr && text::equalsIgnoreCase(alias, m_focusAlias)) return expr::TableId{0};
  return std::nullopt;
}

std::optional<expr::TableId> WorkspaceData::selected() const {
  // A focus table takes precedence over the workspace's selected area; a selected area of 0 means
  // none is selected.
  if (m_focus != nullptr) return expr::TableId{0};
  if (m_workspace != nullptr && m_workspace->selectedArea() > 0) {
    return expr::TableId{m_workspace->selectedArea()};
  }
  return std::nullopt;
}

std::optional<expr::FieldId> WorkspaceData::findField(expr::TableId id,
                                                      std::string_view name) const {
  const storage::Table* t = table(id);
  if (t == nullptr) return std::nullopt;
  const auto index = t->fieldIndex(name);
  if (!index) return std::nullopt;
  return expr::FieldId{id, *index};
}

Status WorkspaceData::read(expr::FieldId field, expr::Value& out) const {
  storage::Table* t = table(field.table);
  if (t == nullptr) return Status::error(StatusCode::NotFound, "table closed");
  const int index = field.index;
  // Dispatches on the stored field type: N and F read as numbers, D as dates, L as logicals, and
  // every other type as text. The index must be one that findField produced for this table.
  switch (t->fields()[static_cast<std::size_t>(index)].type) {
    case 'N':
    case 'F': {
      auto v = t->number(index);
      if (!v) return v.status();
      out.setNumber(*v);
      return Status::ok();
    }
    case 'D': {
      auto v = t->date(index);
      if (!v) return v.status();
      out.setDate(*v);
      return Status::ok();
    }
    case 'L': {
      auto v = t->logical(index);
      if (!v) return v.status();
      out.setLogical(*v);
      return Status::ok();
    }
    default: {
      auto v = t->text(index);
      if (!v) return v.status();
      out.setText(*v);
      return Status::ok();
    }
  }
}

expr::TableState WorkspaceData::state(expr::TableId id) const {
  expr::TableState s;
  storage::Table* t = table(id);
  // A closed table yields a default-constructed state; a failing record count or deleted flag
  // likewise keeps its default.
  if (t == nullptr) return s;
  s.recno = t->recNo();
  if (auto count = t->recCount()) s.reccount = *count;
  if (auto deleted = t->deleted()) s.deleted = *deleted;
  s.eof = t->eof();
  s.bof = t->bof();
  s.found = t->found();
  return s;
}

}  // namespace vemba::yard
