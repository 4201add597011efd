#pragma once
// The code browser `POPCODE` without its window: the working values and every action of the
// maintenance screen of a code table (menu mode) and of the picker that validates a code field
// on another screen (picker mode). The view shows the table through rows() in a grid, hands
// the grid over with setGrid, binds the filter and search fields to filterText and searchText,
// and runs the actions from its buttons; actOnRow and mayOpenEditor tell it when to close or
// to open an editor.
//
// Picker mode, as callers see it (see POPCODE in codes/ui/CodeScreens.h):
//   - a code that exists at its full width is accepted at once, without a window, also when
//     its record carries the deletion mark;
//   - otherwise the browser opens on the first code that begins with what was typed (trimmed;
//     the filter field then holds it), or on the first record;
//   - "&ตกลง" accepts the highlighted row whatever its mark (an empty table gives an empty
//     code); Enter and double-click accept only a row without the mark;
//   - closing otherwise gives back the value passed in.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Settings.h"
#include "yard/TableSession.h"
#include "codes/CodeKinds.h"
#include "grid/GridView.h"
#include "grid/HeadlessGrid.h"
#include "storage/Table.h"
#include "grid/TableRows.h"

namespace vemba::codes {

// Asked before the browser puts the deletion mark on the current record of `table`: false
// refuses the mark, the guard having told the user why through `messages`. The employee
// table's guard (a marked employee no longer signs in) is given by whoever opens its browser.
using MarkGuard = std::function<bool(storage::Table& table, Messages& messages)>;

// A button the editor of a stored record shows beside its save (CodeEditor::offersUserButtons),
// acting at once on the table standing on that record: the employee's password and rights.
struct RecordButton {
  std::string caption;  // CP874, with its "&" key
  std::string name;     // the button's object name
  std::function<void(storage::Table& table)> act;
};

// What whoever opens a code table adds for its kind (the employee table: the guard that keeps
// its last administrator and the password and rights buttons); none for the other kinds.
struct TableExtras {
  MarkGuard markGuard;  // none: every record may be marked
  std::vector<RecordButton> recordButtons;
};

// The signed-in user's level (0-6) for the right that guards the code table `kind`.
int codeTableLevel(const app::Session& session, int kind);

class CodeBrowser {
 public:
  enum class Mode { Menu = 1, Picker = 2 };

  // `code`: the caller's field value (menu mode: empty). `level`: the user's level for the
  // table (codeTableLevel). `returnAlias`: the table the picker selects again when it ends.
  // `context` must outlive the browser. REQUIRES: isCodeKind(kind).
  CodeBrowser(yard::TableSession& context, Mode mode, int kind, std::string_view code, int level,
              std::string returnAlias = {});
  ~CodeBrowser();
  CodeBrowser(const CodeBrowser&) = delete;
  CodeBrowser& operator=(const CodeBrowser&) = delete;

  enum class Opening {
    Failed,    // the table could not be opened (the open routine showed why)
    Accepted,  // picker mode: the code exists; result() holds it, no window is needed
    Browse,    // the window is to be shown
  };
  // Selects the kind's table (opening it shared from `CDRV1` with its index when it is not
  // open) and places it on the passed code, an exact match first, then a key prefix. A menu
  // mode that fails closes every table.
  Opening open();

  // After a successful open.
  storage::Table& table() { return *m_table; }
  grid::TableRows& rows() { return *m_rows; }
  // The grid the view shows; null goes back to a grid without a screen.
  void setGrid(grid::GridView* grid);
  grid::GridView& grid() { return *m_grid; }

  Mode mode() const { return m_mode; }
  const CodeKind& kind() const { return m_kind; }
  int level() const { return m_level; }
  yard::TableSession& context() { return m_context; }
  // The guard toggleDelete asks before marking and the editor's record buttons.
  void setExtras(TableExtras extras) { m_extras = std::move(extras); }
  const TableExtras& extras() const { return m_extras; }

  // The buttons the level allows: add from 3, edit from 4, delete-mark from 5.
  bool mayAdd() const { return m_level >= 3; }
  bool mayEdit() const { return m_level >= 4; }
  bool mayDelete() const { return m_level >= 5; }

  // The filter and search fields, 20 characters each.
  std::string filterText = std::string(20, ' ');
  std::string searchText = std::string(20, ' ');

  // "Record = " and the table's record count, deletion-marked ones included, with thousands
  // separators.
  std::string recordCount();

  // The filter: upper-cases the filter text and goes to the first code that begins with it
  // (trimmed); when none does, stays on the row highlighted before and shows "ไม่พบรหัสที่ระบุ"
  // titled "ตารางรหัส". Redraws the grid. Always true: the field lets the focus go.
  bool filter();
  // Leaving the filter field: the filter runs only when its text differs from the last run's,
  // so leaving an unchanged field neither moves the grid nor repeats the message. Always true.
  bool leaveFilter();
  // The search: from the row after the highlighted one, the first row whose code and name
  // contain the search text (trimmed, upper-cased), among the codes that begin with the filter
  // text; it never wraps. When there is none, shows "ไม่พบข้อมูลที่ระบุ !" titled
  // "  ส่วนทำการค้นหา" and stays. An empty search text does nothing. Always true.
  bool search();
  // The search field's check: the search, when the text was changed since the last search.
  // Leaving the field again (for a button, the grid) thus never moves the highlight on by
  // itself; "&ค้นหา" searches again. Always true.
  bool searchFieldLeft();
  void first();
  void last();
  // The delete-mark toggle on the highlighted row (toggleDeleteMark), from level 5, when the
  // mark guard (if any) allows it.
  void toggleDelete();

  enum class RowAction {
    None,   // nothing more to do (a message may have been shown)
    Edit,   // open the editor for the highlighted row
    Close,  // the row was accepted: close the browser
  };
  // Enter or double-click on the highlighted row. A row that carries the deletion mark shows
  // "ข้อมูลถูกทำเครื่องหมายลบ !" titled "  ส่วนตารางรหัส". Menu mode: Edit, from level 4
  // (the same level as the edit button). Picker mode: accepts the row, unless the grid stands
  // past the last record.
  RowAction actOnRow();
  // "&ตกลง": accepts the highlighted row whatever its mark; the view then closes.
  void accept() { m_accepted = true; }
  bool accepted() const { return m_accepted; }

  // The edit dispatch: whether the editor for a new record (`isNew`) or the highlighted one
  // may open. A stored row that carries the mark, or the grid past the last record, shows
  // "ไม่สามารถแก้ไขข้อมูลนี้ได้" titled "ส่วนทำการแก้ไขรหัสข้อมูล".
  bool mayOpenEditor(bool isNew);

  // When the window has closed. Picker mode: result() becomes the highlighted record's
  // `CODE` (full width) when accepted, else the value passed in; the return table is selected
  // again; answers whether a code was accepted. Menu mode: closes every table; false.
  bool finish();
  const std::string& result() const { return m_result; }

 private:
  bool placeOnPassedCode();
  std::optional<std::string> m_filtered;  // the filter text of the last run
  std::string currentCode();
  void redraw() { m_grid->REFRESH(); }

  yard::TableSession& m_context;
  Mode m_mode;
  const CodeKind& m_kind;
  int m_level;
  std::string m_passed;
  std::string m_returnAlias;
  std::string m_result;
  std::string m_lastSearch;  // the search text of the last search
  bool m_accepted = false;
  TableExtras m_extras;
  storage::Table* m_table = nullptr;
  int m_codeField = -1;
  int m_nameField = -1;
  std::unique_ptr<grid::TableRows> m_rows;
  std::unique_ptr<grid::HeadlessGrid> m_headless;
  grid::GridView* m_grid = nullptr;
};

}  // namespace vemba::codes
