#pragma once
// The five code table kinds as their screens know them: the table, the right that guards its
// maintenance, the browser's title and grid headings, and the editor's titles. Kinds are
// numbered 1 farmer, 2 merchant, 3 employee, 4 report, 5 product; the rights follow another
// order (13 farmers, 14 merchants, 15 products, 16 employees, 17 reports).

#include <string>

#include "yard/TableCatalog.h"

namespace vemba::codes {

inline constexpr int kFarmer = 1;
inline constexpr int kMerchant = 2;
inline constexpr int kEmployee = 3;
inline constexpr int kReport = 4;
inline constexpr int kProduct = 5;

struct CodeKind {
  int kind = 0;
  int right = 0;             // the right whose level gates the table's screens
  std::string browserTitle;  // CP874, two leading blanks included
  std::string codeHeading;   // grid column headings, CP874
  std::string nameHeading;
  std::string addTitle;   // the editor's title for a new record
  std::string editTitle;  // and for a stored one
};

// REQUIRES: 1 <= kind <= 5.
const CodeKind& codeKind(int kind);

// Whether `kind` names a code table.
constexpr bool isCodeKind(int kind) { return kind >= kFarmer && kind <= kProduct; }

}  // namespace vemba::codes
