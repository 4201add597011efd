#include "codes/ui/CodeScreens.h"

#include "storage/SharedAccess.h"
#include "storage/Workspace.h"
#include "yard/ExprKeyCompiler.h"

namespace vemba::codes {

void runCodeTable(int kind, users::UserServices& services) {
  storage::Workspace workspace;
  yard::ExprKeyCompiler keys(&workspace);
  storage::TableOptions options;
  options.clock = services.clock;
  storage::SharedAccess access(workspace, services.messages, services.files, keys, options);
  CodeContext context{services, workspace, access};
  CodeBrowser browser(context, CodeBrowser::Mode::Menu, kind, "",
                      codeTableLevel(services.settings, kind));
  if (browser.open() == CodeBrowser::Opening::Failed) return;
  showBrowser(browser);
  (void)browser.finish();
}

bool POPCODE(CodeContext& context, int kind, std::string& target, std::string_view returnAlias,
             const std::function<void()>& redraw) {
  return pickCode(context, kind, target, returnAlias, redraw, &showBrowser);
}

}  // namespace vemba::codes
