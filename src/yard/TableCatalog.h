#pragma once
// Every table the yard's data folders hold: file name, fields, index files and keys. One place,
// so that `vembactl init`, `vembactl check`, the screens and the maintenance all agree.
// docs/tables.md shows the same definitions as tables for people.

#include <string>
#include <string_view>
#include <vector>

#include "storage/DbfHeader.h"

namespace vemba::yard {

// Which configured folder a table lives in.
enum class Folder {
  Tables,  // `CDRV1`: code tables and the counter table
  Data,    // `CDRV2`: transaction tables, `status`, `Audit`
};

struct IndexDef {
  std::string file;  // without ".NTX"
  std::string key;   // the key expression
};

struct TableDef {
  std::string name;         // the file name without ".DBF", also the default alias
  Folder folder = Folder::Data;
  // CP874, the name file maintenance shows. A transaction screen names its table by the file
  // name instead; the code tables and `Audit` use this name everywhere.
  std::string displayName;
  std::vector<storage::FieldSpec> fields;
  std::vector<IndexDef> indexes;  // opened in this order
};

// The weighing tables `Wdata1`..`Wdata6` (kind 1-6), the money tables `Money1`/`Money2`
// (7, 8) and `Stock` (9). REQUIRES: 1 <= kind <= 9.
const TableDef& transactionTable(int kind);
const TableDef& statusTable();
const TableDef& auditTable();
const TableDef& counterTable();

// The code tables by code-table kind: 1 `Farmer`, 2 `Company`, 3 `Employee`, 4 `RepList`,
// 5 `Product`. REQUIRES: 1 <= kind <= 5.
const TableDef& codeTable(int kind);

// Every table above, code tables and counters first.
const std::vector<TableDef>& allTables();

// The table whose name equals `name` without regard to case, or nullptr.
const TableDef* findTable(std::string_view name);

// The widths of the fields whose widths the data model leaves open: chosen so that every
// value the display masks (999,999,999.999) and the record seal allow fits.
inline constexpr int kMoneyWidth = 16;    // money and quantity columns: sign, 10 digits, 4 decimals
inline constexpr int kMoneyDecimals = 4;
inline constexpr int kSealWidth = 10;     // DATA1-DATA3

}  // namespace vemba::yard
