#pragma once
// The program-wide settings: one member per key of the configuration file, named as the rest
// of the program knows them, plus the state start-up and sign-in set. One Settings object is
// made at start-up and passed to whoever needs it.

#include <string>
#include <vector>

#include "app/ConfigFile.h"
#include "base/Date.h"
#include "base/Status.h"

namespace vemba::app {

struct Settings {
  // [Data]
  std::string CHLINE, CHADDR1, CHADDR2, CHADDR3, CHTAXID, CHBRANCH;
  // [Font] heights: negative = character height; fonts 1-3 reports, 4-6 tickets.
  std::string CFONT0, CWIDTH0, CHEIGHT0;
  std::string CFONT1, CFONT2, CFONT3, CWIDTH1, CWIDTH2, CWIDTH3, CHEIGHT1, CHEIGHT2, CHEIGHT3;
  std::string CFONT4, CFONT5, CFONT6, CWIDTH4, CWIDTH5, CWIDTH6, CHEIGHT4, CHEIGHT5, CHEIGHT6;
  std::string CPEN1, CPEN2, CPEN3;
  double NFONTRATIO = 1;  // 1 to 2
  // [Path], each ending in "\"
  std::string CDRV1, CDRV2, CDRV3, CDRV4;
  // [Comm]
  std::string CCPORT1, CCPORT2, CCPORT3, CCPORT4, CCPORT, TMPORT, TPORT;
  std::string CIOADDR, CIOADD1, CIOADD2, CIOADD3, CIOADD4, CPPORT, CPLENGHT;
  std::string CWREAD, CMINUS, CSTABLE, NINTERV, CTLDST, CZEROW, CWZEROA;
  // [Misc]
  std::string CSYSSOUND, CPAGEL, CAUDITR, CPRINTER;
  double CPRNFAC = 1;  // at least 1
  std::string CSERVER, CUSERSER;
  double CAMTFIX = 0, CPRCDEC = 0;
  std::string CCUTTM, CWEDIT, CCLOCK;
  // [Calc]
  double CSERVICE = 0;
  std::string CLEVELC;
  double CLEVEL1 = 0, CLEVEL2 = 0, CLEVEL3 = 0, CLEVEL4 = 0;
  double CINT_R1 = 0, CINT_R2 = 0, CINT_R3 = 0, CINT_R4 = 0, CINT_R5 = 0;
  double CVARPRC = 0;
  std::string CDECCOR, CCALCBSER, CCSERIO;
  // [Format]
  std::string FMPRICE, FMADJ_W, FMADJ_M, FMMOVE, FMSCALE, FMQTY, FMAMOUNT, FMTOTAL;
  // [Date]
  Date CLOCKAC, CLASTAC;

  // Not in the file.
  std::string VARFILE;   // the configuration path in use, as given
  // Values of the file that did not read (a date setting that is no date, which turns the
  // day lock off), one line each, for start-up to report once.
  std::vector<std::string> unreadValues;
};

// Start-up's reading of the configuration: every key in the order of settingKeys() through
// the file's GET (defaults written back; [Date] defaults are `today`), the font check, the
// conversions (a text that is no number gives 0, one that is no date the empty date), the
// whole file written by SAVEINI when it still does not exist, then CSTABLE
// below 2 → "2", NFONTRATIO = |value| clamped to 1..2, CPRNFAC at least 1.
// Writes that fail are left in file.writeStatus(); the settings are complete regardless.
Settings readSettings(ConfigFile& file, Date today);

// The font check: a height of fonts 1-3 whose absolute value is below 16 becomes "-16", one
// of fonts 4-6 below 30 becomes "-30". Font 0 is not checked.
void CHKFONT(Settings& settings);

// Runs the font check, then writes the saved keys, section by section in their fixed order,
// in one replacement of the file: texts as they are, numbers in their ordinary text form,
// the lock date as "dd/mm/yyyy". Keys it does not write stay as they are in the file.
Status SAVEINI(Settings& settings, ConfigFile& file);

// Sets CLASTAC and writes it at once as [Date] Active ("dd/mm/yyyy"), the one [Date] key the
// save routine leaves alone.
Status saveActiveDate(Settings& settings, ConfigFile& file, Date active);

}  // namespace vemba::app
