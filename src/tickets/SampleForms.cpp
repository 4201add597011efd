/*
 * Builds the sample ticket forms as text and writes them to a folder. Sheet collects form lines in
 * UTF-8; each "H" line is laid out in fixed columns (section, command, row, column, expression)
 * and the finished text is converted to CP874 with CR LF ends. weighingForm turns one Kind row
 * into the weigh-in or weigh-out form, receiptForm builds the three receipt forms, and sampleForms
 * gathers them in order for writeSampleForms, which never overwrites an existing file.
 */
#include "tickets/SampleForms.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/Cp874.h"

namespace vemba::tickets {
namespace {

// Positions in hundredths of an inch on 9.5 × 5.5 in paper: two columns, each with its
// labels and its figures ending at a common right edge.
constexpr int kLeft = 30, kLeftValue = 185, kLeftEnd = 460;
// The columns do not overlap: the left one ends at 460, before the right one starts at 490; the
// right edge 920 leaves a 30 margin on 950-wide paper, matching the left margin of 30.
constexpr int kRight = 490, kRightValue = 640, kRightEnd = 920;
// Half of the 950 paper width.
constexpr int kCentre = 475;

// The form under construction, in UTF-8 until it is finished.
class Sheet {
 public:
  // Comment lines start with "*", which is not a section letter, so they are never printed.
  void comment(const std::string& text) { m_lines.push_back("* " + text); }
  void raw(const std::string& line) { m_lines.push_back(line); }
  // A text command ("FONT1", "SAYL1" …) at (row, column).
  void say(const char* command, int row, int column, const std::string& expression) {
    char head[32];
    // Pads the command to five characters and the numbers to five digits, so the fields land in
    // columns 3-7, 9-13 and 15-19 and the expression starts at column 21: say("SAYL1", 100, 500,
    // "x") gives "H SAYL1 00100 00500 x".
    std::snprintf(head, sizeof head, "H %-5s %05d %05d ", command, row, column);
    m_lines.push_back(head + expression);
  }
  void line(int pen, int row1, int column1, int row2, int column2) {
    char buf[64];
    // Same layout with the second point in columns 21-25 and 27-31: line(1, 129, 30, 129, 920)
    // gives "H LINE1 00129 00030 00129 00920".
    std::snprintf(buf, sizeof buf, "H LINE%d %05d %05d %05d %05d", pen, row1, column1, row2,
                  column2);
    m_lines.push_back(buf);
  }
  // A label and a value beginning at the value column.
  void field(int row, bool right, const std::string& label, const std::string& expression) {
    say("FONT1", row, right ? kRight : kLeft, quoted(label));
    say("FONT1", row, right ? kRightValue : kLeftValue, expression);
  }
  // A label and a figure ending at the column's right edge.
  void figure(int row, bool right, const std::string& label, const std::string& expression) {
    say("FONT1", row, right ? kRight : kLeft, quoted(label));
    // SAYL ends the text at the column, so every figure in a column lines up on kLeftEnd or
    // kRightEnd.
    say("SAYL1", row, right ? kRightEnd : kLeftEnd, expression);
  }
  static std::string quoted(const std::string& text) { return "\"" + text + "\""; }

  std::string finish() const {
    // Each line, the last included, ends in CR LF.
    std::string all;
    for (const auto& l : m_lines) all += l + "\r\n";
    // When the text cannot be converted to CP874 the form comes out empty.
    return text::fromUtf8(all).value_or(std::string());
  }

 private:
  std::vector<std::string> m_lines;
};

// Writes the explanatory comment lines that open each form, ending with a ruler whose numbers mark
// where each field starts and ends, and one commented example line.
void explainColumns(Sheet& s, const std::string& name, const std::string& what) {
  s.comment("แบบฟอร์ม " + name + ": " + what + " กระดาษต่อเนื่อง 9.5 x 5.5 นิ้ว");
  s.comment("บรรทัดที่ขึ้นต้นด้วยอักษรอื่นที่ไม่ใช่ H เป็นหมายเหตุ ไม่พิมพ์ (ตำแหน่งที่ 1 คือส่วนของบรรทัด)");
  s.comment("ตำแหน่ง 3-7 คำสั่ง: FONTn/SAYRn ข้อความชิดซ้ายที่คอลัมน์, SAYLn ชิดขวา (จบที่คอลัมน์), SAYCn กึ่งกลาง");
  s.comment("   n คือฟอนต์: 1 = ฟอนต์ 4, 2 = ฟอนต์ 5, อื่น ๆ = ฟอนต์ 6 (ตั้งในหน้าตั้งค่าระบบ)");
  s.comment("   LINE1-LINE3 เส้นด้วยปากกา 1-3, IMAGE รูปภาพ, PSIZE ขนาดกระดาษ (กว้าง ยาว), SUMnn รวมยอด");
  s.comment("ตำแหน่ง 9-13 แถว และ 15-19 คอลัมน์: หน่วย 1/100 นิ้ว จากขอบบนและขอบซ้าย");
  s.comment("ตำแหน่ง 21-25 แถวที่สอง และ 27-31 คอลัมน์ที่สอง: ปลายเส้นของ LINE, ความสูงและความกว้างของ IMAGE");
  s.comment("ตำแหน่ง 21-200: นิพจน์ของข้อความ เช่น wdata->truck, tran(cNet,\"999,999\"), baht(cAmount)");
  s.comment("ตำแหน่ง 33 เป็นต้นไป: ชื่อแฟ้มรูปของ IMAGE (ในโฟลเดอร์แฟ้มข้อมูลหลัก)");
  s.comment("ค่าที่ใช้ได้: wdata->เขตข้อมูล, cNet cQty cAmount cTotal cComName cProName, CHLINE CHADDR1-CHADDR3");
  s.raw("*.3...7.9..13.15.19.21.25.27.31.33");
  s.raw("* SAYL1 00100 00500 wdata->truck     <- ตัวอย่าง: ทะเบียนรถ ลงมา 1 นิ้ว จบที่ 5 นิ้วจากซ้าย");
}

// Rows, a line of the ticket fonts apart: the yard's name and address, the title, five rows
// of who, what and when, five rows of weights and money, the amount in words, the signatures.
constexpr int kRowName = 3, kRowAddress1 = 40, kRowAddress2 = 68, kRowTitle = 98;
// Each rule sits 5 above the rows it separates: the top rule at 129 over the first info row at
// 134, the middle rule at 285 over the figures at 290.
constexpr int kRuleTop = 129, kRowInfo = 134, kRuleMiddle = 285, kRowFigures = 290;
constexpr int kRowWords = 440, kRowSign = 500, kStep = 30;

// Five info rows end at infoRow(4) = 134 + 4 × 30 = 254, above the middle rule at 285; five figure
// rows end at figureRow(4) = 410, above the amount in words at 440.
int infoRow(int n) { return kRowInfo + n * kStep; }
int figureRow(int n) { return kRowFigures + n * kStep; }

void header(Sheet& s, const std::string& title) {
  // Paper 950 by 550 hundredths of an inch, the 9.5 × 5.5 inch ticket.
  s.raw("H PSIZE 00950 00550");
  s.say("SAYC2", kRowName, kCentre, "alltrim(CHLINE)");
  s.say("SAYC1", kRowAddress1, kCentre, "alltrim(CHADDR1)");
  s.say("SAYC1", kRowAddress2, kCentre, "alltrim(CHADDR2)+\" \"+alltrim(CHADDR3)");
  s.say("FONT1", kRowTitle, kLeft, Sheet::quoted(title));
  s.say("SAYL1", kRowTitle, kRightEnd, "\"เลขที่ \"+wdata->ticket");
  s.line(1, kRuleTop, kLeft, kRuleTop, kRightEnd);
}

// The staff, the count this print makes (the counter moves once the ticket is printed and
// stops at 99) and the signature lines.
void footer(Sheet& s, const std::string& staffLabel, const std::string& otherLabel,
            const std::string& counter) {
  // Signature lines are drawn 3 above the signature row; the right one runs from 620 to 920, so
  // the label centred at 770 sits under its middle.
  s.line(1, kRowSign - 3, kLeft, kRowSign - 3, 300);
  s.line(1, kRowSign - 3, 620, kRowSign - 3, kRightEnd);
  s.say("FONT1", kRowSign, kLeft, "\"" + staffLabel + " \"+alltrim(wdata->staff)");
  // Shows the counter plus one, held at 99: a counter of 0 prints "1", one of 99 prints "99";
  // str(…,2) makes two characters and ltrim drops the leading blank.
  s.say("SAYC1", kRowSign, kCentre,
        "\"พิมพ์ครั้งที่ \"+ltrim(str(iif(" + counter + "<99," + counter + "+1,99),2))");
  s.say("SAYC1", kRowSign, 770, Sheet::quoted(otherLabel));
}

// How a weighing kind is laid out.
struct Kind {
  int number;
  const char* title;
  const char* merchant;      // the label of COMPANY
  const char* seller;        // the label of FARMER/FMNAME; null when the kind has none
  bool product;
  std::vector<const char*> remarks;  // labels of REMARK1-REMARK3
  enum Money { Amount, Fees, ScaleFee } money;
  const char* otherDeduction;
  const char* total;
};

// One row per weighing kind 1-6; an empty remark label prints that remark's value with no label,
// and kind 6 leaves its deduction and total labels empty because its ScaleFee layout uses neither.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {1, "ชั่งรับซื้อเข้า", "พ่อค้า", "ผู้ขาย", true, {"ความชื้น", "สิ่งเจือปน", "หมายเหตุ"},
       Kind::Amount, "หักเงินอื่น", "เงินคงเหลือ"},
      {2, "ชั่งพ่อค้าตักออก", "พ่อค้า", nullptr, true, {"หมายเหตุ", ""}, Kind::Fees,
       "หักเงินอื่น", "รวมเงิน"},
      {3, "ชั่งขายโอนระหว่างพ่อค้า", "ผู้ซื้อ", "ผู้ขาย", true,
       {"ความชื้น", "สิ่งเจือปน", "หมายเหตุ"}, Kind::Amount, "หักเงินอื่น", "เงินคงเหลือ"},
      {4, "ชั่งรับจ้างตาก", "ผู้จ้าง", nullptr, true, {"หมายเหตุ", ""}, Kind::Fees, "ค่าตาก",
       "รวมเงิน"},
      {5, "ชั่งพ่อค้าเทรวมกอง", "พ่อค้า", nullptr, true, {"หมายเหตุ", ""}, Kind::Fees,
       "หักเงินอื่น", "รวมเงิน"},
      {6, "รับจ้างชั่งรถ", "ผู้จ้าง", nullptr, false, {"หมายเหตุ"}, Kind::ScaleFee, "", ""},
  };
  return all;
}

const char* kWeight = "\"999,999\"";
const char* kMoney = "\"999,999,999.99\"";

// Wraps an expression in a whole-number picture with a unit after it, e.g. weight("cNet") gives
// tran(cNet,"999,999") and the unit.
std::string weight(const std::string& expression) {
  return "tran(" + expression + "," + kWeight + ")+\" กก.\"";
}
std::string amount(const std::string& expression) {
  return "tran(" + expression + "," + kMoney + ")+\" บาท\"";
}

SampleForm weighingForm(const Kind& k, int state) {
  // Kind 2, state 2 gives "Ticket22".
  const std::string name = "Ticket" + std::to_string(k.number) + std::to_string(state);
  const std::string title =
      std::string("ใบชั่งน้ำหนัก ") + k.title + (state == 1 ? " (ชั่งเข้า)" : " (ชั่งออก)");
  Sheet s;
  explainColumns(s, name, title);
  header(s, title);

  s.field(infoRow(0), false, "ทะเบียนรถ", "alltrim(wdata->truck)");
  if (k.product) {
    s.field(infoRow(0), true, "สินค้า", "alltrim(wdata->product)+\" \"+alltrim(cProName)");
  }
  s.field(infoRow(1), false, k.merchant, "alltrim(wdata->company)+\" \"+alltrim(cComName)");
  if (k.seller) {
    s.field(infoRow(1), true, k.seller, "alltrim(wdata->farmer)+\" \"+alltrim(wdata->fmname)");
  }
  // Remarks 1 and 2 side by side, remark 3 below the first.
  for (std::size_t i = 0; i < k.remarks.size(); ++i) {
    const std::string field = "alltrim(wdata->remark" + std::to_string(i + 1) + ")";
    const int row = infoRow(i < 2 ? 2 : 3);
    const bool right = i == 1;
    if (*k.remarks[i] != '\0') {
      s.field(row, right, k.remarks[i], field);
    } else {
      s.say("FONT1", row, right ? kRightValue : kLeftValue, field);
    }
  }
  if (k.money == Kind::Amount) {
    s.figure(infoRow(3), true, "ราคา/1,000 กก.", "tran(wdata->price,\"999,999.99\")");
  }
  s.field(infoRow(4), false, "เวลาเข้า", "dtoc(wdata->dayin)+\" \"+left(wdata->tmin,5)");
  if (state == 2) {
    s.field(infoRow(4), true, "เวลาออก", "dtoc(wdata->dayout)+\" \"+left(wdata->tmout,5)");
  }
  s.line(1, kRuleMiddle, kLeft, kRuleMiddle, kRightEnd);

  s.figure(figureRow(0), false, "ชั่งเข้า", weight("wdata->win"));
  // A weigh-in form shows only the first weight and a waiting note; net weight, deductions, money
  // and the amount in words appear only in state 2.
  if (state == 1) {
    s.say("FONT1", figureRow(1), kLeft, Sheet::quoted("รอชั่งออก"));
  } else {
    s.figure(figureRow(1), false, "ชั่งออก", weight("wdata->wout"));
    s.figure(figureRow(2), false, "น้ำหนักสุทธิ", weight("cNet"));
    if (k.money != Kind::ScaleFee) {
      s.figure(figureRow(3), false, "หักน้ำหนัก", weight("wdata->adj_w"));
      s.figure(figureRow(4), false, "คงเหลือสุทธิ", weight("cQty"));
    }
    std::vector<std::pair<std::string, std::string>> money;
    std::string words;
    // Money lines fill the right column from figureRow(0): Amount kinds use five rows, up to 410,
    // Fees four, ScaleFee one.
    if (k.money == Kind::Amount) {
      money = {{"จำนวนเงิน", amount("cAmount")},
               {"ค่าลง", amount("wdata->move")},
               {"ค่าชั่ง", amount("wdata->scale")},
               {k.otherDeduction, amount("wdata->adj_m")},
               {k.total, amount("cTotal")}};
      words = "cTotal";
    } else if (k.money == Kind::Fees) {
      money = {{"ค่าลง", amount("wdata->move")},
               {"ค่าชั่ง", amount("wdata->scale")},
               {k.otherDeduction, amount("wdata->adj_m")},
               {k.total, amount("cTotal")}};
      words = "cTotal";
    } else {
      money = {{"ค่าชั่ง", amount("wdata->scale")}};
      // Kinds with only a scale fee have no total, so the words spell the fee itself.
      words = "wdata->scale";
    }
    for (std::size_t i = 0; i < money.size(); ++i) {
      s.figure(figureRow(static_cast<int>(i)), true, money[i].first, money[i].second);
    }
    s.say("FONT1", kRowWords, kLeft, "\"ตัวอักษร \"+baht(" + words + ")");
  }
  // State 1 counts in wdata->print1, state 2 in wdata->print2, matching ticketFormFor.
  footer(s, "ผู้ชั่ง", "ผู้ขับรถ", "wdata->print" + std::to_string(state));
  return {name, s.finish()};
}

SampleForm receiptForm(int kind) {
  const char* titles[] = {"ใบรับฝากเงิน", "ใบถอนเงิน", "ใบปรับปรุงสินค้า"};
  // Expects kind 7, 8 or 9: 7 takes titles[0], 9 takes titles[2].
  const std::string title = titles[kind - 7];
  const std::string name = "Ticket" + std::to_string(kind);
  Sheet s;
  explainColumns(s, name, title);
  header(s, title);
  s.field(infoRow(0), false, "วันที่", "dtoc(wdata->date)+\" \"+left(wdata->time,5)");
  s.field(infoRow(1), false, "ลูกค้า", "alltrim(wdata->company)+\" \"+alltrim(cComName)");
  if (kind == 9) {
    s.field(infoRow(2), false, "สินค้า", "alltrim(wdata->product)+\" \"+alltrim(cProName)");
  }
  s.field(infoRow(3), false, "หมายเหตุ", "alltrim(wdata->remark1)");
  s.say("FONT1", infoRow(4), kLeftValue, "alltrim(wdata->remark2)");
  s.line(1, kRuleMiddle, kLeft, kRuleMiddle, kRightEnd);
  // Kind 9 adjusts stock, so its amount prints as a weight with no words; kinds 7 and 8 print it
  // as money followed by the words.
  if (kind == 9) {
    s.figure(figureRow(0), false, "ปริมาณ", weight("wdata->amount"));
  } else {
    s.figure(figureRow(0), false, "จำนวนเงิน", amount("wdata->amount"));
    s.say("FONT1", figureRow(1), kLeft, "\"ตัวอักษร \"+baht(wdata->amount)");
  }
  footer(s, "ผู้บันทึก", kind == 8 ? "ผู้รับเงิน" : kind == 7 ? "ผู้ฝากเงิน" : "ลูกค้า",
         "wdata->print");
  return {name, s.finish()};
}

}  // namespace

// Twelve weighing forms, Ticket11, Ticket12 … Ticket62, then Ticket7, Ticket8 and Ticket9: fifteen
// in all.
std::vector<SampleForm> sampleForms() {
  std::vector<SampleForm> forms;
  for (const Kind& k : kinds()) {
    forms.push_back(weighingForm(k, 1));
    forms.push_back(weighingForm(k, 2));
  }
  for (int kind = 7; kind <= 9; ++kind) forms.push_back(receiptForm(kind));
  return forms;
}

Result<int> writeSampleForms(const std::filesystem::path& folder) {
  int written = 0;
  for (const auto& form : sampleForms()) {
    const auto file = folder / (form.name + ".txt");
    std::error_code ec;
    // An existing file is skipped and not counted; if the check itself fails it reports false and
    // the form is written.
    if (std::filesystem::exists(file, ec)) continue;
    // Binary mode keeps the CR LF ends and CP874 bytes exactly as built.
    std::ofstream out(file, std::ios::binary);
    out << form.lines;
    out.close();
    // Checked after close so that a failed flush also counts; the first failure stops the loop,
    // and forms already written stay.
    if (!out) return Status::error(StatusCode::IoError, "cannot write " + file.string());
    ++written;
  }
  return written;
}

}  // namespace vemba::tickets
