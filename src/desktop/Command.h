#pragma once
// The routines the main window's entries start, named as the rest of the program knows them,
// and how one entry (a menu item, a button of the bar, an area of the picture) is described.

#include <optional>
#include <string>

namespace vemba::desktop {

enum class Command {
  TRKPROC1, TRKPROC2, TRKPROC3, TRKPROC4, TRKPROC5, TRKPROC6,  // weighing kinds 1-6
  MNPROC1, MNPROC2,  // deposits, withdrawals
  STKPROC,           // stock adjustment
  COMSTATUS,         // merchant balances, with the level of right 10
  REPORT,
  AUDITLIST,         // the audit trail, with the level of right 12
  // POPCODE(1, kind, ""): the code tables by code kind.
  POPCODE_FARMER, POPCODE_MERCHANT, POPCODE_EMPLOYEE, POPCODE_REPORT, POPCODE_PRODUCT,
  CLOSECALC,         // the period summary with its dialog
  FGINDEX,
  FILESERVER1, FILECLIENT1,  // modem transfer
  FILESERVER2, FILECLIENT2,  // cable transfer
  DISKSERVER, DISKCLIENT,
  FGBACKUP1, FGBACKUP2, FGDELETE, FGRESTORE1, FGRESTORE2,
  VARSET,
  PRINTERSETUP,
  FONTSEL1, FONTSEL2, FONTSEL3, FONTSEL4, FONTSEL5, FONTSEL6,
  NOTEPAD,  // the desktop's text editor
  CALC,     // the desktop's calculator
  EXIT,     // close the main window (after the exit question)
};

// The routine's name as the error log shows it ("TRKPROC1", "POPCODE_EMPLOYEE" …).
const char* commandName(Command command);

// One entry of the main window.
struct CommandEntry {
  std::string caption;  // CP874: what the entry shows (menu caption or tooltip)
  int right = 0;        // checked with AUTHCHK(right, 1) first; 0 = not guarded
  Command command = Command::EXIT;
  // On a client station ([Misc] Server other than "Y") this one runs instead.
  std::optional<Command> clientCommand;
};

}  // namespace vemba::desktop
