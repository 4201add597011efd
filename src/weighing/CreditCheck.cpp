/*
 * Decides whether a transaction may take a merchant past the credit line. findMerchant reads
 * CREDIT and LOCK from the company table's record for cCompany. CRCHECK adds this screen's amount
 * to the balance last shown and compares the sum with the line.
 */
#include "weighing/CreditCheck.h"

#include "base/Cp874.h"
#include "weighing/FieldRead.h"
#include "weighing/WeighCalc.h"

namespace vemba::weighing {
namespace {

// The merchant's credit line and lock flag, or nothing when the code is not in the table.
struct Merchant {
  double credit = 0;
  bool locked = false;
};

std::optional<Merchant> findMerchant(storage::Workspace& workspace, const std::string& code) {
  storage::Table* company = workspace.find("Company");
  if (company == nullptr || text::trimView(code).empty()) return std::nullopt;
  // The code is padded to the stored key's width, or to 10 when the table has no CODE field, so
  // that the seek compares like with like.
  const std::size_t width = fieldWidth(*company, "CODE", 10);
  if (Status s = company->seek(text::padRight(code, width)); !s || !company->found()) {
    return std::nullopt;
  }
  return Merchant{numberOf(*company, "CREDIT"),
                  text::upper(text::trimView(textOf(*company, "LOCK"))) == "Y"};
}

}  // namespace

bool CRCHECK(WeighingContext& c) {
  const WorkingValues& v = c.values;
  storage::Table* wdata = c.workspace.find(kWdata);
  const bool completed = wdata != nullptr && text::trimView(textOf(*wdata, "STAT")) == "2";
  const bool editing = v.cStep == Step::Edit;
  if (v.cStep == Step::WeighIn || (editing && !completed)) return true;
  const auto merchant = findMerchant(c.workspace, v.cCompany);
  c.workspace.select(kWdata);
  if (!merchant || merchant->credit < 0) return true;

  // Worked example: cAmount 5000, cMoney −8000 and CREDIT 10000 give −13000, which is below
  // −10000, so the warning shows. When a completed record is edited, its stored amount is added
  // back, so only the difference counts.
  double change = -v.cAmount;
  if (editing && completed) {
    const double quantity = netWeight(numberOf(*wdata, "WIN"), numberOf(*wdata, "WOUT")) -
                            numberOf(*wdata, "ADJ_W");
    change += weighingAmount(quantity, numberOf(*wdata, "PRICE"), amountRules(c.settings));
  }
  if (v.cMoney + change < -merchant->credit) {
    c.messages.alert(text::th("ยอดเงินคงค้างเกินวงเงิน"), text::th("  ส่วนควบคุมวงเงิน"));
    return !merchant->locked;
  }
  return true;
}

}  // namespace vemba::weighing
