/*
 * Builds the table of every key that start-up reads, once, on first use, and converts between each
 * key's Settings member and its text. Each entry pairs a section and a key with the setting's
 * name, its default text and a pointer to the member. The member's type (text, number or date)
 * picks the conversion in settingText and assignSetting. Lookups ignore letter case and return the
 * first match in table order.
 */
#include "app/SettingKeys.h"

#include <type_traits>

#include "app/NumberText.h"
#include "base/Cp874.h"

namespace vemba::app {
namespace {

using S = Settings;

// The list order is the reading order: readSettings follows it, so default write-backs are queued
// in this order as well.
std::vector<SettingKey> buildKeys() {
  // These texts are shared defaults, each reused by several keys below.
  const std::string port = "09600,E,7,1,002,005,005";
  const std::string line = "COM2:9600,N,8,1";
  const std::string mask = "999,999,999.999";
  const std::string reportFont = "EucrosiaUPC";
  // Some key names appear in two sections ("Decimal" in Misc and Calc, "Price" in Calc and
  // Format); the section tells them apart.
  return {
      {"Data", "Name", "CHLINE", text::th("บริษัท ลานชั่งตัวอย่าง จำกัด"), &S::CHLINE},
      {"Data", "Address1", "CHADDR1", text::th("เลขที่ 99 หมู่ 1 ถนนพหลโยธิน"), &S::CHADDR1},
      {"Data", "Address2", "CHADDR2", text::th("ตำบลนครสวรรค์ตก อำเภอเมืองนครสวรรค์"), &S::CHADDR2},
      {"Data", "Address3", "CHADDR3", text::th("จังหวัดนครสวรรค์ 60000"), &S::CHADDR3},
      {"Data", "Tax ID", "CHTAXID", "000000000", &S::CHTAXID},
      {"Data", "Branch", "CHBRANCH", "000", &S::CHBRANCH},

      {"Font", "Font0", "CFONT0", "MS Sans Serif", &S::CFONT0},
      {"Font", "Width0", "CWIDTH0", "0", &S::CWIDTH0},
      {"Font", "Height0", "CHEIGHT0", "-10", &S::CHEIGHT0},
      {"Font", "Font1", "CFONT1", reportFont, &S::CFONT1},
      {"Font", "Font2", "CFONT2", reportFont, &S::CFONT2},
      {"Font", "Font3", "CFONT3", reportFont, &S::CFONT3},
      {"Font", "Width1", "CWIDTH1", "0", &S::CWIDTH1},
      {"Font", "Width2", "CWIDTH2", "0", &S::CWIDTH2},
      {"Font", "Width3", "CWIDTH3", "0", &S::CWIDTH3},
      {"Font", "Height1", "CHEIGHT1", "-10", &S::CHEIGHT1},
      {"Font", "Height2", "CHEIGHT2", "-10", &S::CHEIGHT2},
      {"Font", "Height3", "CHEIGHT3", "-10", &S::CHEIGHT3},
      {"Font", "Font4", "CFONT4", reportFont, &S::CFONT4},
      {"Font", "Font5", "CFONT5", reportFont, &S::CFONT5},
      {"Font", "Font6", "CFONT6", reportFont, &S::CFONT6},
      {"Font", "Width4", "CWIDTH4", "8", &S::CWIDTH4},
      {"Font", "Width5", "CWIDTH5", "16", &S::CWIDTH5},
      {"Font", "Width6", "CWIDTH6", "24", &S::CWIDTH6},
      {"Font", "Height4", "CHEIGHT4", "30", &S::CHEIGHT4},
      {"Font", "Height5", "CHEIGHT5", "50", &S::CHEIGHT5},
      {"Font", "Height6", "CHEIGHT6", "80", &S::CHEIGHT6},
      {"Font", "Pen1", "CPEN1", "1", &S::CPEN1},
      {"Font", "Pen2", "CPEN2", "3", &S::CPEN2},
      {"Font", "Pen3", "CPEN3", "6", &S::CPEN3},
      {"Font", "Ratio", "NFONTRATIO", "1", &S::NFONTRATIO},

      {"Path", "Table", "CDRV1", ".\\", &S::CDRV1},
      {"Path", "Exe", "CDRV2", ".\\", &S::CDRV2},
      {"Path", "BackUp", "CDRV3", "A:\\", &S::CDRV3},
      {"Path", "Work", "CDRV4", ".\\WORK\\", &S::CDRV4},

      {"Comm", "Port#1", "CCPORT1", port, &S::CCPORT1},
      {"Comm", "Port#2", "CCPORT2", port, &S::CCPORT2},
      {"Comm", "Port#3", "CCPORT3", port, &S::CCPORT3},
      {"Comm", "Port#4", "CCPORT4", port, &S::CCPORT4},
      {"Comm", "Default", "CCPORT", "1", &S::CCPORT},
      {"Comm", "Modem", "TMPORT", line, &S::TMPORT},
      {"Comm", "Connect", "TPORT", line, &S::TPORT},
      {"Comm", "I/O", "CIOADDR", "640", &S::CIOADDR},
      {"Comm", "Out#1", "CIOADD1", "002", &S::CIOADD1},
      {"Comm", "Out#2", "CIOADD2", "001", &S::CIOADD2},
      {"Comm", "Reset", "CIOADD3", "000", &S::CIOADD3},
      {"Comm", "Mode", "CIOADD4", "130", &S::CIOADD4},
      {"Comm", "LPT", "CPPORT", "111", &S::CPPORT},
      {"Comm", "Feed", "CPLENGHT", "5", &S::CPLENGHT},
      {"Comm", "W.Read", "CWREAD", "1", &S::CWREAD},
      {"Comm", "Minus", "CMINUS", "0", &S::CMINUS},
      {"Comm", "Stable", "CSTABLE", "3", &S::CSTABLE},
      {"Comm", "Timer", "NINTERV", "300", &S::NINTERV},
      {"Comm", "StatBit", "CTLDST", "3", &S::CTLDST},
      {"Comm", "Zero", "CZEROW", "0", &S::CZEROW},
      {"Comm", "ZeroA", "CWZEROA", "0", &S::CWZEROA},

      {"Misc", "Sound", "CSYSSOUND", "Y", &S::CSYSSOUND},
      {"Misc", "PageL", "CPAGEL", "60", &S::CPAGEL},
      {"Misc", "Audit", "CAUDITR", "N", &S::CAUDITR},
      {"Misc", "Printer", "CPRINTER", "Y", &S::CPRINTER},
      {"Misc", "Factor", "CPRNFAC", "2.0", &S::CPRNFAC},
      {"Misc", "Server", "CSERVER", "Y", &S::CSERVER},
      {"Misc", "User", "CUSERSER", "VEMBA84", &S::CUSERSER},
      {"Misc", "Decimal", "CAMTFIX", "2", &S::CAMTFIX},
      {"Misc", "PrcDec", "CPRCDEC", "3", &S::CPRCDEC},
      {"Misc", "TimeCut", "CCUTTM", "24:00:00", &S::CCUTTM},
      {"Misc", "Track", "CWEDIT", "0", &S::CWEDIT},
      {"Misc", "Fact", "CCLOCK", "0", &S::CCLOCK},

      {"Calc", "Service", "CSERVICE", "0.1", &S::CSERVICE},
      {"Calc", "Calc", "CLEVELC", "S", &S::CLEVELC},
      {"Calc", "Level1", "CLEVEL1", "100000", &S::CLEVEL1},
      {"Calc", "Level2", "CLEVEL2", "200000", &S::CLEVEL2},
      {"Calc", "Level3", "CLEVEL3", "500000", &S::CLEVEL3},
      {"Calc", "Level4", "CLEVEL4", "1000000", &S::CLEVEL4},
      {"Calc", "Rate1", "CINT_R1", "0.1", &S::CINT_R1},
      {"Calc", "Rate2", "CINT_R2", "0.2", &S::CINT_R2},
      {"Calc", "Rate3", "CINT_R3", "0.3", &S::CINT_R3},
      {"Calc", "Rate4", "CINT_R4", "0.4", &S::CINT_R4},
      {"Calc", "Rate5", "CINT_R5", "0.5", &S::CINT_R5},
      {"Calc", "Price", "CVARPRC", "4500", &S::CVARPRC},
      {"Calc", "Decimal", "CDECCOR", "Y", &S::CDECCOR},
      {"Calc", "Calc.Ser", "CCALCBSER", "1", &S::CCALCBSER},
      {"Calc", "I/O.Ser", "CCSERIO", "0", &S::CCSERIO},

      {"Format", "Price", "FMPRICE", mask, &S::FMPRICE},
      {"Format", "Adj_W", "FMADJ_W", mask, &S::FMADJ_W},
      {"Format", "Adj_M", "FMADJ_M", mask, &S::FMADJ_M},
      {"Format", "Move", "FMMOVE", mask, &S::FMMOVE},
      {"Format", "Scale", "FMSCALE", mask, &S::FMSCALE},
      {"Format", "Qty", "FMQTY", mask, &S::FMQTY},
      {"Format", "Amount", "FMAMOUNT", mask, &S::FMAMOUNT},
      {"Format", "Total", "FMTOTAL", mask, &S::FMTOTAL},

      {"Date", "Lock", "CLOCKAC", "", &S::CLOCKAC},
      {"Date", "Active", "CLASTAC", "", &S::CLASTAC},
  };
}

}  // namespace

const std::vector<SettingKey>& settingKeys() {
  // The table is built once on the first call, and the function-local static makes that
  // initialization safe across threads. The reference stays valid for the rest of the program.
  static const std::vector<SettingKey> keys = buildKeys();
  return keys;
}

const SettingKey* findSettingKey(std::string_view section, std::string_view key) {
  for (const auto& k : settingKeys()) {
    // Both section and key are compared without regard to case, so ("misc", "decimal") finds
    // CAMTFIX and not Calc's CDECCOR.
    if (text::equalsIgnoreCase(k.section, section) && text::equalsIgnoreCase(k.key, key)) return &k;
  }
  return nullptr;
}

std::string defaultText(const SettingKey& key, Date today) {
  // A Date member always defaults to today in dd/mm/yyyy, whatever its fallback holds; the [Date]
  // entries have an empty fallback.
  if (std::holds_alternative<Date Settings::*>(key.member)) return today.toDmy();
  return key.fallback;
}

std::string settingText(const Settings& settings, const SettingKey& key) {
  return std::visit(
      [&settings](auto member) -> std::string {
        const auto& value = settings.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<T, double>) {
          // A double prints in its ordinary form, so an NFONTRATIO of 1.0 is written as "1".
          return numberToText(value);
        } else {
          // The remaining alternative is the Date member.
          return value.toDmy();
        }
      },
      key.member);
}

bool assignSetting(Settings& settings, const SettingKey& key, std::string_view textRead) {
  return std::visit(
      [&settings, textRead](auto member) {
        auto& value = settings.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          // Text is stored untrimmed, exactly as read.
          value = std::string(textRead);
        } else if constexpr (std::is_same_v<T, double>) {
          // Text that is not a number stores 0: "abc" gives 0 and "2.0x" gives 2.
          value = textToNumber(textRead);
        } else {
          // Blanks around a date are trimmed before parsing. Text that is no date, such as "abc",
          // stores the empty Date and returns false.
          const auto date = Date::parseDmy(text::trim(textRead));
          value = date.value_or(Date());
          return date.has_value();
        }
        return true;
      },
      key.member);
}

}  // namespace vemba::app
