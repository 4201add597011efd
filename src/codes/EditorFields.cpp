/*
 * Builds once, in makeFields, the list of dialog fields for each code kind, indexed by kind minus
 * one in kFarmer..kProduct order. Each field carries its table field name, CP874 label (with "&"
 * marking its key), mask, type and check. The merchant list spreads over two pages, and
 * merchantPages gives their captions.
 */
#include "codes/EditorFields.h"

#include <array>

#include "base/Cp874.h"
#include "codes/CodeKinds.h"

namespace vemba::codes {
namespace {

using text::th;
using Type = EditorField::Type;
using Check = EditorField::Check;

EditorField field(const char* name, const char* label, std::string mask, Type type, Check check) {
  EditorField f;
  f.name = name;
  f.label = th(label);
  f.mask = std::move(mask);
  f.type = type;
  f.check = check;
  return f;
}

// Every kind's first two fields are CODE and NAME, with the Code and Name checks that
// CodeEditor::check applies.
EditorField code(const char* label) { return field("CODE", label, "@!", Type::Text, Check::Code); }
EditorField name(const char* label) { return field("NAME", label, {}, Type::Text, Check::Name); }
// A text without a check; the label stays empty for continuation lines such as ADDR2.
EditorField plain(const char* name, const char* label = "") {
  return field(name, label, {}, Type::Text, Check::None);
}

std::vector<EditorField> merchant() {
  auto page2 = [](EditorField f) {
    f.page = 2;
    return f;
  };
  // Merchant numbers and choices go on page 2; a choice gets the Chosen check, which accepts only
  // one of its listed values.
  auto number = [&](const char* name, const char* label, const char* mask,
                    Check check = Check::None) {
    return page2(field(name, label, mask, Type::Number, check));
  };
  auto choice = [&](const char* name, const char* label, std::vector<std::string> choices) {
    EditorField f = field(name, label, {}, Type::Choice, Check::Chosen);
    f.choices = std::move(choices);
    return page2(std::move(f));
  };
  std::vector<EditorField> f = {
      code("&รหัส"),
      name("&ชื่อ"),
      plain("ADDR1", "&ที่อยู่"),
      plain("ADDR2"),
      plain("ADDR3"),
      plain("ATTENTION", "&ผู้ติดต่อ"),
      plain("TELEPHONE", "โทร&ศัพท์"),
      field("PASSWORD", "รหั&สผ่าน", "@!", Type::Text, Check::None),
      number("CREDIT", "&วงเงินอนุมัติ", "999,999,999", Check::NotBelowMinusOne),
      choice("LOCK", "&Lock วงเงิน", {"Y", "N"}),
      number("SERVICE", "&อัตราค่าบริการ", "999,999.99"),
      choice("SERVAR", "&ค่าบริการเฉพาะ", {"Y", "N"}),
  };
  // Appends LEVEL1, INT_R1, LEVEL2, INT_R2 and so on, interleaved; INT_R5 follows band 4, so four
  // amount limits and five rates, matching the settings that applyNewDefaults copies.
  for (int band = 1; band <= 4; ++band) {
    f.push_back(number(("LEVEL" + std::to_string(band)).c_str(), "ยอดเงินไม่เกิน", "999,999,999"));
    f.push_back(number(("INT_R" + std::to_string(band)).c_str(), "อัตราดอกเบี้ย", "99.999"));
  }
  f.push_back(number("INT_R5", "อัตราดอกเบี้ย", "99.999"));
  // The choices include "-", the value load gives an empty method.
  EditorField method = choice("LEVELC", "คำนวณดอกเบี้ย", {"-", "F", "S"});
  method.note = th("( - เงื่อนไขปกติ , F อัตราคงที่ , S แบบขั้นบันได )");
  f.push_back(std::move(method));
  return f;
}

std::array<std::vector<EditorField>, 5> makeFields() {
  EditorField price = field("PRICE", "ราคา", {}, Type::Number, Check::NotNegative);
  // With priceMask set, CodeEditor::mask shows the settings' FMPRICE instead of this field's empty
  // mask.
  price.priceMask = true;
  return {{
      {code("&รหัส"), name("&ชื่อ"), plain("ADDR1", "&ที่อยู่"), plain("ADDR2"), plain("ADDR3")},
      merchant(),
      {code("&รหัสพนักงาน"), name("&ชื่อพนักงาน")},
      {code("&รหัสรายงาน"), name("&ชื่อรายงาน")},
      {code("รหัสสินค้า"), name("ชื่อสินค้า"), price, plain("REMARK1", "หมายเหตุ"), plain("REMARK2"),
       plain("REMARK3")},
  }};
}

}  // namespace

const std::vector<EditorField>& editorFields(int kind) {
  static const std::array<std::vector<EditorField>, 5> fields = makeFields();
  return fields[static_cast<std::size_t>(kind - 1)];
}

const std::vector<std::string>& merchantPages() {
  // The captions of the merchant dialog's two pages, page 1 then page 2.
  static const std::vector<std::string> pages = {th("&ข้อมูลทั่วไป"), th("เ&งื่อนไขการคำนวณ")};
  return pages;
}

}  // namespace vemba::codes
