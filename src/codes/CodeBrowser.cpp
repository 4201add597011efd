/*
 * Drives a browse over one code table without depending on a widget. `open` reuses or opens the
 * table, builds CODE and NAME row text and a headless grid that `setGrid` can replace. As a picker
 * it accepts at once when the passed code exists. Filtering seeks a prefix, searching scans
 * forward within the filter prefix, and row actions respect the caller's rights. `finish` either
 * closes every table (menu) or yields the chosen or passed code and reselects the caller's alias
 * (picker).
 */
#include "codes/CodeBrowser.h"

#include "base/Cp874.h"
#include "base/Picture.h"
#include "app/Session.h"
#include "grid/GridRoutines.h"
#include "grid/TablePlace.h"

namespace vemba::codes {

using text::th;

int codeTableLevel(const app::Session& session, int kind) {
  return app::rightLevel(session.CTRUSTEE, codeKind(kind).right);
}

CodeBrowser::CodeBrowser(yard::TableSession& context, Mode mode, int kind, std::string_view code,
                         int level, std::string returnAlias)
    : m_context(context),
      m_mode(mode),
      m_kind(codeKind(kind)),
      m_level(level),
      m_passed(code),
      m_returnAlias(std::move(returnAlias)),
      m_result(code) {}

CodeBrowser::~CodeBrowser() = default;

CodeBrowser::Opening CodeBrowser::open() {
  m_accepted = false;
  const yard::TableDef& def = yard::codeTable(m_kind.kind);
  storage::Workspace& workspace = m_context.workspace();
  // A table already open under its name is reused with its current order and position; otherwise
  // it is opened from the tables folder on its first index.
  if (workspace.select(def.name)) {
    m_table = workspace.selected();
  } else {
    const yard::IndexDef& index = def.indexes.front();
    if (!m_context.access().OPEN(m_context.services().tablesFolder().string(), def.name, index.key,
                               false, def.displayName, index.file)) {
      if (m_mode == Mode::Menu) (void)workspace.closeAll();
      return Opening::Failed;
    }
    m_table = workspace.selected();
  }
  // With no order set but indexes present, the first index is chosen so the seeks below work.
  if (m_table->order() == 0 && m_table->orderCount() > 0) (void)m_table->setOrder(1);
  m_codeField = m_table->fieldIndex("CODE").value_or(-1);
  m_nameField = m_table->fieldIndex("NAME").value_or(-1);

  m_rows = std::make_unique<grid::TableRows>(*m_table, [this](storage::Table& t) {
    std::vector<std::string> cells;
    for (int field : {m_codeField, m_nameField}) {
      // A missing CODE or NAME field gives an empty cell rather than failing the row.
      auto value = field >= 0 ? t.text(field) : Result<std::string_view>(std::string_view());
      cells.push_back(value ? text::trimRight(*value) : std::string());
    }
    return cells;
  });
  m_headless = std::make_unique<grid::HeadlessGrid>(*m_rows);
  m_grid = m_headless.get();

  // Only a picker skips the browse; in menu mode an exact match just positions the table.
  if (placeOnPassedCode() && m_mode == Mode::Picker) {
    m_accepted = true;
    m_result = currentCode();
    if (!m_returnAlias.empty()) (void)workspace.select(m_returnAlias);
    return Opening::Accepted;
  }
  return Opening::Browse;
}

// True when the passed code exists at its full width; otherwise the table stands on the first
// code that begins with it (which becomes the filter) or on the first record.
bool CodeBrowser::placeOnPassedCode() {
  if (m_table->orderCount() == 0) {
    (void)m_table->goTop();
    return false;
  }
  const std::string code = text::upper(m_passed);
  if (m_table->seek(grid::fullKey(*m_table, code)) && m_table->found()) return true;
  const std::string prefix = text::trim(code);
  if (m_table->seek(prefix) && m_table->found()) {
    // The filter keeps its width: the prefix is padded with blanks to filterText's current size.
    filterText = text::padRight(prefix, filterText.size());
  } else {
    (void)m_table->goTop();
    filterText = std::string(filterText.size(), ' ');
  }
  return false;
}

void CodeBrowser::setGrid(grid::GridView* grid) { m_grid = grid != nullptr ? grid : m_headless.get(); }

std::string CodeBrowser::currentCode() {
  if (m_codeField < 0) return {};
  auto code = m_table->text(m_codeField);
  return code ? std::string(*code) : std::string();
}

std::string CodeBrowser::recordCount() {
  auto count = m_table->recCount();
  const double n = count ? static_cast<double>(*count) : 0;
  return "Record = " + text::trim(picture::formatNumber(n, "999,999,999,999"));
}

bool CodeBrowser::filter() {
  filterText = text::upper(filterText);
  m_filtered = filterText;
  const std::string prefix = text::trim(filterText);
  grid::TablePlace before(*m_table);
  // A failed seek puts the table back where it stood, so a mistyped filter keeps the position.
  if (!m_table->seek(prefix) || !m_table->found()) {
    (void)before.restore();
    m_context.services().messages.info(th("ไม่พบรหัสที่ระบุ"), th("ตารางรหัส"));
  }
  redraw();
  return true;
}

bool CodeBrowser::leaveFilter() {
  // Filters again only when the text changed since the last filter, compared in upper case.
  if (m_filtered && *m_filtered == text::upper(filterText)) return true;
  return filter();
}

bool CodeBrowser::search() {
  const std::string wanted = text::upper(text::trim(searchText));
  m_lastSearch = wanted;
  if (wanted.empty()) return true;
  const std::string bound = text::upper(text::trim(filterText));
  grid::TablePlace before(*m_table);
  bool found = false;
  // The scan starts after the current record and stops at end of file or at the first code outside
  // the filter prefix; with an empty filter every code qualifies.
  for (Status s = m_table->skip(); s && !m_table->eof(); s = m_table->skip()) {
    const std::string code = currentCode();
    if (code.compare(0, bound.size(), bound) != 0) break;
    std::string name;
    if (m_nameField >= 0) {
      if (auto value = m_table->text(m_nameField)) name = *value;
    }
    // Code and name are joined before matching, so the text may match anywhere in either, even
    // across the join.
    if (text::upper(code + name).find(wanted) != std::string::npos) {
      found = true;
      break;
    }
  }
  if (!found) {
    m_context.services().messages.alert(th("ไม่พบข้อมูลที่ระบุ !"), th("  ส่วนทำการค้นหา"));
    (void)before.restore();
  }
  redraw();
  return true;
}

bool CodeBrowser::searchFieldLeft() {
  // Repeats only for text differing from the last search, so leaving the field again does not step
  // to the next match.
  if (text::upper(text::trim(searchText)) != m_lastSearch) search();
  return true;
}

void CodeBrowser::first() { m_grid->GOTOP(); }

void CodeBrowser::last() { m_grid->GOBOTTOM(); }

void CodeBrowser::toggleDelete() {
  if (!mayDelete()) return;
  const MarkGuard& guard = m_extras.markGuard;
  // A guard supplied through the extras can veto the mark before the delete flag is toggled.
  if (guard && !guard(*m_table, m_context.services().messages)) return;
  (void)grid::toggleDeleteMark(m_context.access(), *m_table, m_context.services().messages, *m_grid);
}

CodeBrowser::RowAction CodeBrowser::actOnRow() {
  if (!m_table->eof()) {
    auto marked = m_table->deleted();
    if (marked && *marked) {
      m_context.services().messages.info(th("ข้อมูลถูกทำเครื่องหมายลบ !"), th("  ส่วนตารางรหัส"));
      return RowAction::None;
    }
  }
  if (m_mode == Mode::Menu) return mayEdit() ? RowAction::Edit : RowAction::None;
  if (m_table->eof()) return RowAction::None;
  m_accepted = true;
  return RowAction::Close;
}

bool CodeBrowser::mayOpenEditor(bool isNew) {
  if (isNew) return mayAdd();
  if (!mayEdit()) return false;
  bool refused = m_table->eof();
  if (!refused) {
    auto marked = m_table->deleted();
    // A failed read of the delete mark is refused like a marked row.
    refused = !marked || *marked;
  }
  if (refused) {
    m_context.services().messages.info(th("ไม่สามารถแก้ไขข้อมูลนี้ได้"), th("ส่วนทำการแก้ไขรหัสข้อมูล"));
  }
  return !refused;
}

bool CodeBrowser::finish() {
  if (m_mode == Mode::Menu) {
    // The row source and grid refer to the table, so they are dropped before every table closes;
    // menu mode always reports not accepted.
    m_rows.reset();
    m_headless.reset();
    m_grid = nullptr;
    m_table = nullptr;
    (void)m_context.workspace().closeAll();
    return false;
  }
  // A picker that was not accepted returns the code it was given.
  m_result = m_accepted ? currentCode() : m_passed;
  if (!m_returnAlias.empty()) (void)m_context.workspace().select(m_returnAlias);
  return m_accepted;
}

}  // namespace vemba::codes
