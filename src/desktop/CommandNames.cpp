/*
 * Gives each Command value a printable name that matches its enumerator's spelling. The command
 * runner uses the name to label the error-trail frame around the routine it starts.
 */
#include "desktop/Command.h"

namespace vemba::desktop {

// A single switch in which every listed case returns a string literal. The pointer therefore stays
// valid for the whole program, and callers must not free it.
const char* commandName(Command command) {
  switch (command) {
    case Command::TRKPROC1: return "TRKPROC1";
    case Command::TRKPROC2: return "TRKPROC2";
    case Command::TRKPROC3: return "TRKPROC3";
    case Command::TRKPROC4: return "TRKPROC4";
    case Command::TRKPROC5: return "TRKPROC5";
    case Command::TRKPROC6: return "TRKPROC6";
    case Command::MNPROC1: return "MNPROC1";
    case Command::MNPROC2: return "MNPROC2";
    case Command::STKPROC: return "STKPROC";
    case Command::COMSTATUS: return "COMSTATUS";
    case Command::REPORT: return "REPORT";
    case Command::AUDITLIST: return "AUDITLIST";
    case Command::POPCODE_FARMER: return "POPCODE_FARMER";
    case Command::POPCODE_MERCHANT: return "POPCODE_MERCHANT";
    case Command::POPCODE_EMPLOYEE: return "POPCODE_EMPLOYEE";
    case Command::POPCODE_REPORT: return "POPCODE_REPORT";
    case Command::POPCODE_PRODUCT: return "POPCODE_PRODUCT";
    case Command::CLOSECALC: return "CLOSECALC";
    case Command::FGINDEX: return "FGINDEX";
    case Command::FILESERVER1: return "FILESERVER1";
    case Command::FILECLIENT1: return "FILECLIENT1";
    case Command::FILESERVER2: return "FILESERVER2";
    case Command::FILECLIENT2: return "FILECLIENT2";
    case Command::DISKSERVER: return "DISKSERVER";
    case Command::DISKCLIENT: return "DISKCLIENT";
    case Command::FGBACKUP1: return "FGBACKUP1";
    case Command::FGBACKUP2: return "FGBACKUP2";
    case Command::FGDELETE: return "FGDELETE";
    case Command::FGRESTORE1: return "FGRESTORE1";
    case Command::FGRESTORE2: return "FGRESTORE2";
    case Command::VARSET: return "VARSET";
    case Command::PRINTERSETUP: return "PRINTERSETUP";
    case Command::FONTSEL1: return "FONTSEL1";
    case Command::FONTSEL2: return "FONTSEL2";
    case Command::FONTSEL3: return "FONTSEL3";
    case Command::FONTSEL4: return "FONTSEL4";
    case Command::FONTSEL5: return "FONTSEL5";
    case Command::FONTSEL6: return "FONTSEL6";
    case Command::NOTEPAD: return "NOTEPAD";
    case Command::CALC: return "CALC";
    case Command::EXIT: return "EXIT";
  }
  // Every listed case returns inside the switch, so this line is reached only by a Command value
  // outside those enumerators, for example one cast from an integer. Such a value is named "?"
  // rather than left with no return value.
  return "?";
}

}  // namespace vemba::desktop
