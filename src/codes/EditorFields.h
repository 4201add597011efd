#pragma once
// The fields of each code table's editor, in the order the dialog shows them: the table field,
// its label (empty: the field continues the labelled line above), its picture, its kind of
// value and its check. The merchant's fields carry the tab page they stand on.

#include <string>
#include <vector>

namespace vemba::codes {

struct EditorField {
  enum class Type { Text, Number, Choice };
  enum class Check {
    None,
    Code,  // not empty, and not the code of another record (CODCHK)
    Name,  // not empty
    NotBelowMinusOne,
    NotNegative,
    Chosen,  // one of the choices
  };

  std::string name;   // the table's field
  std::string label;  // CP874, "&" marking the accelerator
  std::string mask;   // the picture; see `priceMask`
  Type type = Type::Text;
  Check check = Check::None;
  std::vector<std::string> choices;  // for Type::Choice
  int page = 1;                      // the merchant's tab page
  bool priceMask = false;            // the picture is the price picture `FMPRICE`
  std::string note;                  // CP874, shown after the field
};

// REQUIRES: 1 <= kind <= 5.
const std::vector<EditorField>& editorFields(int kind);

// The merchant editor's tab pages, "&ข้อมูลทั่วไป" and "เ&งื่อนไขการคำนวณ" (CP874).
const std::vector<std::string>& merchantPages();

}  // namespace vemba::codes
