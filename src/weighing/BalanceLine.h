#pragma once
// The merchant balance line of every transaction screen (`SHOWSTAT`): what the merchant
// `cCompany` has left in money and stock on the current status day, so the operator sees it
// before buying, loading out or paying.

#include <string>

#include "weighing/WeighingContext.h"

namespace vemba::weighing {

// Looks up the `status` row of the current status day (today and the time now, by the cut-off
// [Misc] TimeCut) and `cCompany`. Found: cMoney, cStock, cAver, cAver2 from its columns,
// cSayStat = "คงเหลือ " money " บาท " stock " กก." (pictures [Format] Total and Qty, trimmed),
// and the weigh button's tooltip (balanceTooltip). Not found: the four figures 0, cSayStat =
// "คุณยังคำนวณไม่ถึงวันที่ " + today (dd/mm/yyyy), no tooltip. Asks the screen to redraw the
// line, selects wdata again and returns true, so it can end a field check. A table that
// cannot be read counts as no row.
bool SHOWSTAT(WeighingContext& context);

// The tooltip lines, separated by CR LF: money ([Format] Total), stock in tonnes ([Format]
// Qty), average purchase price ([Format] Price), the average transfer price only when above
// 0, and the status day of the row.
std::string balanceTooltip(const app::Settings& settings, const WorkingValues& values,
                           Date statusDay);

}  // namespace vemba::weighing
