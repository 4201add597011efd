#pragma once
// The code table screens: the maintenance screen of each code table (menu mode) and the code
// picker that validates code fields on the other screens (picker mode), with the editors of
// the five kinds. Texts are CP874.

#include <functional>
#include <string>
#include <string_view>

#include "codes/CodeBrowser.h"
#include "yard/TableSession.h"
#include "codes/CodePicker.h"
#include "app/Services.h"

namespace vemba::codes {

// The menu entries "รหัสชาวนาชาวไร่" (kind 1), "รหัสพ่อค้า" (2), "รหัสพนักงาน" (3),
// "รหัสรายงาน" (4), "รหัสสินค้า" (5): `POPCODE(1, kind, "")`. Opens the table in a workspace
// of its own, shows the browser with the buttons the signed-in user's level for the table
// allows, and closes every table when it closes. `extras` are the kind's guard before a
// deletion mark and its editor's record buttons. The caller has made the rights check.
void runCodeTable(int kind, app::Services& services, const TableExtras& extras = {});

// `POPCODE` in picker mode (see CodePicker::POPCODE): a code that exists is accepted without
// a window; otherwise the browser opens near what was typed for the user to choose, add
// (rights permitting) and accept a row, or to give up. The level for the table's buttons is
// the signed-in user's.
bool POPCODE(yard::TableSession& context, int kind, std::string& target, std::string_view returnAlias,
             const std::function<void()>& redraw = {});

// The picker the desktop program gives to other screens' controllers.
class QtCodePicker final : public yard::CodePicker {
 public:
  // `context` must outlive the picker.
  explicit QtCodePicker(yard::TableSession& context) : m_context(context) {}
  bool POPCODE(int kind, std::string& target, std::string_view returnAlias,
               const std::function<void()>& redraw = {}) override {
    return codes::POPCODE(m_context, kind, target, returnAlias, redraw);
  }

 private:
  yard::TableSession& m_context;
};

// The browser window over an opened browser (CodeBrowser::open answered Browse); returns when
// it has closed. For runCodeTable and POPCODE, and for tests that drive the window.
void showBrowser(CodeBrowser& browser);

}  // namespace vemba::codes
