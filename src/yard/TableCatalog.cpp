/*
 * Builds the yard's fixed catalogue of tables once and looks tables up in it. Small helpers make
 * character, numeric, date and money field specs. weighingTable and moneyTable build the repeated
 * transaction layouts. makeTables lists every table with its folder, display name, fields and
 * indexes, and every lookup goes through findTable over that one static list.
 */
#include "yard/TableCatalog.h"

#include <string>

#include "base/Cp874.h"

namespace vemba::yard {
namespace {

using storage::FieldSpec;

// Character fields carry no decimals, and the width is narrowed to 16 bits.
FieldSpec c(const char* name, int width) { return {name, 'C', static_cast<std::uint16_t>(width), 0}; }
FieldSpec n(const char* name, int width, int decimals = 0) {
  return {name, 'N', static_cast<std::uint16_t>(width), static_cast<std::uint8_t>(decimals)};
}
// Date fields are always 8 wide.
FieldSpec d(const char* name) { return {name, 'D', 8, 0}; }
FieldSpec money(const char* name) { return n(name, kMoneyWidth, kMoneyDecimals); }

// Expects kind 1 to 6, since index 0 of the display names is an empty placeholder.
TableDef weighingTable(int kind) {
  const std::string k = std::to_string(kind);
  const std::string name = "Wdata" + k;
  static const char* const kNames[] = {"",
                                       "ข้อมูลการชั่งรับเข้า",
                                       "ข้อมูลการชั่งตักออก",
                                       "ข้อมูลการชั่งขายโอน",
                                       "ข้อมูลการชั่งจ้างตาก",
                                       "ข้อมูลการชั่งเทรวม",
                                       "ข้อมูลการรับจ้างชั่ง"};
  // The first index file shares the table's name, and the others add 2 and 3 to the lower-case
  // name. So kind 3 gives Wdata3, wdata32 and wdata33.
  return TableDef{
      name,
      Folder::Data,
      text::th(kNames[kind]),
      {c("STAT", 1), c("TICKET", 6), c("TRUCK", 20), c("COMPANY", 10), c("FARMER", 10),
       c("FMNAME", 40), c("PRODUCT", 10), c("REMARK1", 40), c("REMARK2", 40), c("REMARK3", 40),
       d("DAYIN"), c("TMIN", 8), n("WIN", 6), d("DAYOUT"), c("TMOUT", 8), n("WOUT", 6),
       n("ADJ_W", 15, 4), n("PRICE", 14, 4), n("ADJ_M", 15, 4), n("MOVE", 15, 4),
       n("SCALE", 15, 4), c("STAFF", 6), n("DATA1", kSealWidth), n("DATA2", kSealWidth),
       n("DATA3", kSealWidth), n("PRINT1", 2), n("PRINT2", 2)},
      {{name, "stat+truck"},
       {"wdata" + k + "2", "dtos(dayin)+tmin+ticket"},
       {"wdata" + k + "3", "stat+dtos(dayout)+tmout"}}};
}

// Money1, Money2 and Stock share this layout and differ only in name and display name. Each has
// one index on date, time and ticket.
TableDef moneyTable(const char* name, const char* display) {
  return TableDef{name,
                  Folder::Data,
                  text::th(display),
                  {c("TICKET", 6), c("COMPANY", 10), c("PRODUCT", 10), c("REMARK1", 50),
                   c("REMARK2", 50), d("DATE"), c("TIME", 8), money("AMOUNT"), c("STAFF", 6),
                   n("PRINT", 2)},
                  {{name, "dtos(date)+time+Ticket"}}};
}

std::vector<TableDef> makeTables() {
  // The order only matters when iterating allTables; lookups go by name.
  std::vector<TableDef> t;
  // Code tables (kinds 1-5), keyed on their code.
  t.push_back({"Farmer", Folder::Tables, text::th("ตารางรหัสชาวนาชาวไร่"),
               {c("CODE", 10), c("NAME", 30), c("ADDR1", 40), c("ADDR2", 40), c("ADDR3", 40)},
               {{"Farmer", "code"}}});
  t.push_back({"Company", Folder::Tables, text::th("ตารางรหัสพ่อค้า"),
               {c("CODE", 10), c("NAME", 40), c("ADDR1", 40), c("ADDR2", 40), c("ADDR3", 40),
                c("ATTENTION", 30), c("TELEPHONE", 20), c("PASSWORD", 10), n("CREDIT", 12),
                c("LOCK", 1), n("SERVICE", 10, 2), c("SERVAR", 1), n("LEVEL1", 12),
                n("LEVEL2", 12), n("LEVEL3", 12), n("LEVEL4", 12), n("INT_R1", 7, 3),
                n("INT_R2", 7, 3), n("INT_R3", 7, 3), n("INT_R4", 7, 3), n("INT_R5", 7, 3),
                c("LEVELC", 1)},
               {{"Company", "code"}}});
  t.push_back({"Employee", Folder::Tables, text::th("ตารางรหัสพนักงาน"),
               {c("CODE", 15), c("NAME", 40), c("PASS_W", 6), c("TRUSTEE", 30)},
               {{"Employee", "code"}}});
  t.push_back({"RepList", Folder::Tables, text::th("ตารางรหัสรายงาน"),
               {c("CODE", 10), c("NAME", 60)},
               {{"RepList", "code"}}});
  t.push_back({"Product", Folder::Tables, text::th("ตารางรหัสสินค้า"),
               {c("CODE", 10), c("NAME", 40), n("PRICE", 14, 4), c("REMARK1", 40),
                c("REMARK2", 40), c("REMARK3", 40)},
               {{"Product", "code"}}});
  // The counter table: nine records, one per transaction kind.
  t.push_back({"consec", Folder::Tables, text::th("แฟ้มเลขใบชั่ง"), {c("CODE", 6)}, {}});
  // Transaction tables, kinds 1-9.
  for (int kind = 1; kind <= 6; ++kind) t.push_back(weighingTable(kind));
  // In transactionTable, kinds 7, 8 and 9 are these three tables, after the six weighing kinds.
  t.push_back(moneyTable("Money1", "ข้อมูลบันทึกการรับเงิน"));
  t.push_back(moneyTable("Money2", "ข้อมูลบันทึกการถอนเงิน"));
  t.push_back(moneyTable("Stock", "ข้อมูลบันทึกปรับปรุง"));
  // The daily merchant ledger.
  TableDef status{"status", Folder::Data, text::th("ข้อมูลบันทึกยอดบัญชี"),
                  {d("DATE"), c("CODE", 10), c("TIME", 8)},
                  {{"status", "dtos(date)+code"}}};
  // These are the same 17 columns that StatusColumns holds, all with the money width and decimals.
  for (const char* f : {"M_BEG", "M_IN", "M_OUT", "M_BUY", "M_MOV", "M_TRN", "M_SCL", "M_OTH",
                        "M_SER", "M_INT", "P_BEG", "P_IN", "P_OUT", "P_TRN", "P_MOV", "P_INC",
                        "P_ADJ"}) {
    status.fields.push_back(money(f));
  }
  // The Q_ columns are whole numbers six wide, unlike the money columns before them.
  for (const char* f : {"Q_W1", "Q_W2", "Q_W3", "Q_W4", "Q_W5", "Q_W6", "Q_R1", "Q_R2", "Q_SK"}) {
    status.fields.push_back(n(f, 6));
  }
  t.push_back(std::move(status));
  // The audit trail.
  t.push_back({"Audit", Folder::Data, text::th("บันทึกการแก้ไข"),
               {d("DATE"), c("TIME", 8), c("TICKET", 8), c("STAFF", 15), c("DESCRIP", 20),
                c("OLDDATA", 40), c("NEWDATA", 40)},
               {{"Audit", "dtos(date)+time"}}});
  return t;
}

}  // namespace

const std::vector<TableDef>& allTables() {
  // The list is built on the first call, and every later call returns that same list. So the
  // pointers and references handed out stay valid for the life of the program.
  static const std::vector<TableDef> tables = makeTables();
  return tables;
}

// A linear search ignoring case, so status, STATUS and Status all find the ledger. Returns nullptr
// when no table matches.
const TableDef* findTable(std::string_view name) {
  for (const auto& t : allTables()) {
    if (text::equalsIgnoreCase(t.name, name)) return &t;
  }
  return nullptr;
}

// Expects kind 1 to 5, and dereferences the lookup without a null test.
const TableDef& codeTable(int kind) {
  static const char* const kNames[] = {"", "Farmer", "Company", "Employee", "RepList", "Product"};
  return *findTable(kNames[kind]);
}

// Kinds 1-6 are the weighing tables, 7 and 8 are Money1 and Money2, and 9 is Stock. Expects kind 1
// to 9.
const TableDef& transactionTable(int kind) {
  static const char* const kNames[] = {"",       "Wdata1", "Wdata2", "Wdata3", "Wdata4",
                                       "Wdata5", "Wdata6", "Money1", "Money2", "Stock"};
  return *findTable(kNames[kind]);
}

// Each of these names is in makeTables' list, so the lookup finds it.
const TableDef& statusTable() { return *findTable("status"); }
const TableDef& auditTable() { return *findTable("Audit"); }
const TableDef& counterTable() { return *findTable("consec"); }

}  // namespace vemba::yard
