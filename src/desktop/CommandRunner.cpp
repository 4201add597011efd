/*
 * Looks up, checks rights for and starts the routine behind a menu, button-bar or picture entry.
 * When a resolved command has no routine in the screen table, it shows the Thai "not available"
 * message instead.
 */
#include "desktop/CommandRunner.h"

#include "base/Cp874.h"
#include "errors/Trail.h"

namespace vemba::desktop {

const CommandAction* ScreenTable::find(Command command) const {
  const auto it = m_actions.find(command);
  // A command whose stored std::function is empty counts as absent, so run shows the "not
  // available" message rather than calling an empty function.
  return it != m_actions.end() && it->second ? &it->second : nullptr;
}

Command CommandRunner::resolve(const CommandEntry& entry) const {
  // The setting is trimmed before the comparison, so " Y " still counts as a server. Any other
  // value, including an empty one, picks the client routine.
  if (entry.clientCommand && text::trim(m_settings.CSERVER) != "Y") return *entry.clientCommand;
  return entry.command;
}

void CommandRunner::run(const CommandEntry& entry) {
  if (entry.right > 0 && !m_access.AUTHCHK(entry.right, 1)) return;
  const int level = entry.right > 0 ? m_access.level(entry.right) : 0;
  const Command command = resolve(entry);
  if (const CommandAction* action = m_screens.find(command)) {
    // The frame stays in scope for the whole routine, so anything it records carries the command's
    // name and level.
    errors::TrailFrame trail(commandName(command));
    trail.param("level", level);
    (*action)(level);
    return;
  }
  m_messages.info(text::th("ส่วนงานนี้ยังไม่พร้อมใช้งานในโปรแกรมรุ่นนี้"), "  " + entry.caption);
}

}  // namespace vemba::desktop
