/*
 * Builds the merchant balance line and the weigh button's tooltip from the status row of the
 * current status day. SHOWSTAT works out the day from the clock and the cut-off time, seeks the
 * row for cCompany, reads its columns into the working values and hands the tooltip to the screen
 * hooks. balanceTooltip formats the same figures with the yard's number pictures.
 */
#include "weighing/BalanceLine.h"

#include "base/Cp874.h"
#include "base/Picture.h"
#include "storage/WorkingDay.h"
#include "weighing/StatusRow.h"
#include "yard/Balances.h"

namespace vemba::weighing {
namespace {

using text::th;

// A picture pads the number out to the mask's width; trimming drops that padding so the figure
// sits tight inside the Thai text.
std::string shown(double value, const std::string& mask) {
  return text::trim(picture::formatNumber(value, mask));
}

}  // namespace

std::string balanceTooltip(const app::Settings& s, const WorkingValues& v, Date statusDay) {
  std::string tip = th("เงินคงเหลือ = ") + shown(v.cMoney, s.FMTOTAL) + th(" บาท");
  // cStock is in kilograms, as the balance line shows it, and is divided by 1000 for tonnes, so
  // 12500 gives 12.5.
  tip += "\r\n" + th("จำนวนคงเหลือ = ") + shown(v.cStock / 1000, s.FMQTY) + th(" ตัน");
  tip += "\r\n" + th("ราคาซื้อเฉลี่ย = ") + shown(v.cAver, s.FMPRICE) + th(" บาท/ตัน");
  if (v.cAver2 > 0) {
    tip += "\r\n" + th("ราคาโอนเฉลี่ย = ") + shown(v.cAver2, s.FMPRICE) + th(" บาท/ตัน");
  }
  tip += "\r\n" + th("สถานะวันที่ ") + statusDay.toDmy();
  return tip;
}

bool SHOWSTAT(WeighingContext& c) {
  WorkingValues& v = c.values;
  const DateTime now = c.clock.now();
  const Date day = storage::CUTDAY(c.settings.CCUTTM, now.date, now.timeText());
  std::optional<yard::StatusColumns> columns;
  if (storage::Table* status = c.workspace.find(kStatus)) {
    auto found = seekStatusRow(*status, day, v.cCompany);
    // Both the seek must succeed and the row must be there; a failed seek, a missing row or a
    // failed column read all leave columns empty.
    if (found && *found) {
      auto read = readStatusColumns(*status);
      if (read) columns = *read;
    }
  }
  std::string tooltip;
  if (columns) {
    v.cMoney = yard::moneyBalance(*columns);
    v.cStock = yard::stockBalance(*columns);
    v.cAver = yard::averagePurchasePrice(*columns);
    v.cAver2 = yard::averageTransferPrice(*columns);
    v.cSayStat = th("คงเหลือ ") + shown(v.cMoney, c.settings.FMTOTAL) + th(" บาท ") +
                 shown(v.cStock, c.settings.FMQTY) + th(" กก.");
    tooltip = balanceTooltip(c.settings, v, day);
  } else {
    // All four are zeroed so that figures left from an earlier merchant or day are not shown or
    // used by later checks.
    v.cMoney = v.cStock = v.cAver = v.cAver2 = 0;
    v.cSayStat = th("คุณยังคำนวณไม่ถึงวันที่ ") + now.date.toDmy();
  }
  if (c.hooks != nullptr) {
    c.hooks->setWeighTooltip(tooltip);
    c.hooks->redrawBalance();
  }
  // The status table was used above; selecting wdata again leaves the screen's own table current
  // for the caller.
  c.workspace.select(kWdata);
  return true;
}

}  // namespace vemba::weighing
