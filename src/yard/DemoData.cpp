/*
 * Fills the code tables of a freshly made yard. append opens one table exclusively, keeps its
 * first index current, and appends records field by field; the other methods only build those
 * records. addDemoCodes writes farmers, merchants, products and one employee in that order, then
 * the sign-in notice. It stops at the first failure, and the tables already written keep their
 * records.
 */
#include "yard/DemoData.h"

#include <fstream>

#include "base/Cp874.h"
#include "platform/TextCipher.h"
#include "storage/Table.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/TableCatalog.h"

namespace vemba::yard {
namespace {

using text::th;

}  // namespace

Status DemoWriter::append(std::string_view table, const std::vector<Record>& records) {
  // A table name maps to <name>.DBF in the folder. findTable then matches that name ignoring case.
  const std::string path = (m_folder / (std::string(table) + ".DBF")).string();
  auto opened = storage::Table::open(m_files, path, {.clock = m_clock, .exclusive = true});
  if (!opened) return opened.status();
  storage::Table& t = **opened;
  // The code index was built when the table was made: keep it up to date while appending.
  if (const TableDef* def = findTable(table); def != nullptr && !def->indexes.empty()) {
    ExprKeyCompiler keys;
    // Only the first index of the definition is kept current. For the code tables that is the one
    // keyed on code.
    const std::string index = (m_folder / (def->indexes[0].file + ".NTX")).string();
    if (auto opened = t.openIndex(index, keys); !opened) return opened.status();
  }
  for (const auto& record : records) {
    // Each record gets a blank row first. Its fields are then put in the order listed, so a field
    // named twice ends with its later value.
    if (Status s = t.append(); !s) return s;
    for (const auto& [name, value] : record) {
      const auto field = t.fieldIndex(name);
      if (!field) {
        return Status::error(StatusCode::Invalid, std::string(table) + " has no field " + name);
      }
      // isNumber alone chooses the put, so the text of a numeric Value is ignored, and the number
      // of a text Value is ignored too.
      Status s = value.isNumber ? t.putNumber(*field, value.number) : t.putText(*field, value.text);
      // Errors carry the table and field in front of the engine's message, as in Company.CREDIT:
      // followed by that message.
      if (!s) return Status::error(s.code(), std::string(table) + "." + name + ": " + s.message());
    }
  }
  // Nothing is committed until every record of the batch has been put. A failure above returns
  // before the commit is reached.
  if (Status s = t.commit(); !s) return s;
  return t.close();
}

Status DemoWriter::addEmployee(std::string_view code, std::string_view name,
                               std::string_view password, std::string_view rights) {
  const std::string sealed =
      platform::ENCRYPT(text::padRight(text::upper(password), 6));
  // The code is stored upper-cased, like the password.
  return append("Employee", {{{"CODE", {text::upper(code)}},
                              {"NAME", {std::string(name)}},
                              {"PASS_W", {sealed}},
                              {"TRUSTEE", {std::string(rights)}}}});
}

DemoWriter::Record DemoWriter::merchant(const char* code, const char* name, const char* addr1,
                                        const char* addr2, double credit, const char* lock,
                                        const char* levelc) const {
  // A number carries an empty text with isNumber set. A Value written as plain braces around a
  // string gives text only.
  auto num = [](double v) { return Value{{}, v, true}; };
  const auto& s = m_settings;
  // The interest levels and rates come from the settings, so each merchant built here starts with
  // the yard's configured terms. The service charge starts at 0 and SERVAR at N.
  return {{"CODE", {code}},
          {"NAME", {th(name)}},
          {"ADDR1", {th(addr1)}},
          {"ADDR2", {th(addr2)}},
          {"CREDIT", num(credit)},
          {"LOCK", {lock}},
          {"SERVICE", num(0)},
          {"SERVAR", {"N"}},
          {"LEVEL1", num(s.CLEVEL1)},
          {"LEVEL2", num(s.CLEVEL2)},
          {"LEVEL3", num(s.CLEVEL3)},
          {"LEVEL4", num(s.CLEVEL4)},
          {"INT_R1", num(s.CINT_R1)},
          {"INT_R2", num(s.CINT_R2)},
          {"INT_R3", num(s.CINT_R3)},
          {"INT_R4", num(s.CINT_R4)},
          {"INT_R5", num(s.CINT_R5)},
          {"LEVELC", {levelc}}};
}

Status DemoWriter::addDemoCodes() {
  auto num = [](double v) { return Value{{}, v, true}; };
  auto farmer = [](const char* code, const char* name, const char* addr1, const char* addr2) {
    return Record{{"CODE", {code}}, {"NAME", {th(name)}}, {"ADDR1", {th(addr1)}},
                  {"ADDR2", {th(addr2)}}, {"ADDR3", {th("จ.นครสวรรค์")}}};
  };
  if (Status s = append("Farmer",
                        {farmer("F001", "นายสมชาย ใจดี", "12 หมู่ 3 ต.หนองบัว", "อ.หนองบัว"),
                         farmer("F002", "นางสาวมาลี ศรีสุข", "45 หมู่ 7 ต.ท่าตะโก", "อ.ท่าตะโก"),
                         farmer("F003", "นายประเสริฐ ทองคำ", "8 หมู่ 2 ต.ไพศาลี", "อ.ไพศาลี"),
                         farmer("F004", "นายบุญมี รักนา", "101 หมู่ 5 ต.บางมะฝ่อ", "อ.โกรกพระ"),
                         farmer("F005", "นางสมศรี มั่นคง", "23 หมู่ 9 ต.พยุหะ", "อ.พยุหะคีรี")});
      !s) {
    return s;
  }

  Record thong = merchant("C001", "บริษัท ข้าวทองการค้า จำกัด", "99/1 ถ.สวรรค์วิถี",
                          "อ.เมือง จ.นครสวรรค์", 500000, "Y", "-");
  // Pairs pushed after merchant()'s fields are put later, so they add fields that merchant()
  // leaves out.
  thong.push_back({"ATTENTION", {th("คุณวิชัย")}});
  thong.push_back({"TELEPHONE", {"056-221234"}});
  thong.push_back({"PASSWORD", {"THONG"}});
  Record charoen = merchant("C002", "ห้างหุ้นส่วนจำกัด เจริญพืชผล", "15 ถ.พหลโยธิน",
                            "อ.ตาคลี จ.นครสวรรค์", -1, "N", "S");
  // SERVAR and SERVICE already come from merchant(). These later pairs are put last and so
  // overwrite them with Y and 15.
  charoen.push_back({"SERVAR", {"Y"}});
  charoen.push_back({"SERVICE", num(15)});
  charoen.push_back({"PASSWORD", {"CHAROEN"}});
  Record somboon = merchant("C003", "ร้านสมบูรณ์พาณิชย์", "7 ตลาดสด", "อ.บรรพตพิสัย จ.นครสวรรค์",
                            0, "N", "F");
  Record mill = merchant("C004", "โรงสีไฟศรีนคร", "250 หมู่ 4 ต.บ้านแก่ง",
                         "อ.เมือง จ.นครสวรรค์", 1000000, "N", "-");
  if (Status s = append("Company", {thong, charoen, somboon, mill}); !s) return s;

  auto product = [&](const char* code, const char* name, double price) {
    return Record{{"CODE", {code}}, {"NAME", {th(name)}}, {"PRICE", num(price)}};
  };
  if (Status s = append("Product", {product("P01", "ข้าวเปลือกหอมมะลิ", 12500),
                                    product("P02", "ข้าวเปลือกเจ้า", 9800),
                                    product("P03", "ข้าวโพดเลี้ยงสัตว์", 8200),
                                    product("P04", "มันสำปะหลัง", 2600)});
      !s) {
    return s;
  }

  // An operator: weighs (rights 1-6 at level 3), prints deposits, withdrawals and stock
  // adjustments (7-9 at level 2) and reports (11 at level 2); nothing else.
  if (Status s = addEmployee("SOMPONG", th("นายสมพงษ์ ชั่งตรง"), "1234",
                             "333333222020000000000000000000");
      !s) {
    return s;
  }

  // The file is opened in binary, so the CRLF line ends are written exactly as given.
  std::ofstream notice(m_folder / "DocFile.TXT", std::ios::binary);
  notice << th("ประกาศ\r\n\r\nลานชั่งตัวอย่างสำหรับทดลองใช้งานโปรแกรม\r\n"
               "ข้อมูลรหัสทั้งหมดเป็นข้อมูลสมมติ\r\n");
  // The stream state after the write covers both a failed open and a failed write.
  if (!notice) return Status::error(StatusCode::IoError, "cannot write DocFile.TXT");
  return Status::ok();
}

}  // namespace vemba::yard
