/*
 * Both entry points reach the same browser window: runCodeTable builds a menu-mode browser at the
 * signed-in user's level, while POPCODE hands showBrowser to pickCode to open when needed.
 */
#include "codes/ui/CodeScreens.h"

#include "yard/TableSession.h"

namespace vemba::codes {

void runCodeTable(int kind, app::Services& services, const TableExtras& extras) {
  yard::TableSession tables(services);
  CodeBrowser browser(tables, CodeBrowser::Mode::Menu, kind, "",
                      codeTableLevel(services.session, kind));
  browser.setExtras(extras);
  // A failed opening shows no window and skips finish.
  if (browser.open() == CodeBrowser::Opening::Failed) return;
  showBrowser(browser);
  (void)browser.finish();
}

bool POPCODE(yard::TableSession& context, int kind, std::string& target, std::string_view returnAlias,
             const std::function<void()>& redraw) {
  return pickCode(context, kind, target, returnAlias, redraw, &showBrowser);
}

}  // namespace vemba::codes
