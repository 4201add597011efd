#pragma once
// What the weighing, money and stock screens do to their stored records besides saving:
// delete-marking and unmarking (`PDELETE`), abandoning the open step (`PCANCEL`), moving in the
// browsing order and picking a record from a list (`PROCMOVE`), and the lock-date refusal they
// share with the edit. All work on the table open as "wdata" and leave it selected.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/RowSource.h"
#include "weighing/WeighingContext.h"

namespace vemba::weighing {

// True when the current wdata record may be changed under the lock date ([Date] Lock,
// `CLOCKAC`): kinds 1-6 a waiting record always, a completed one when its weigh-out date is
// not before the lock date; kinds 7-9 when the document date is not before it. Otherwise shows
// "ห้ามแก้ไขข้อมูลก่อนหน้า " + the lock date, titled "  ส่วนควบคุมการคำนวณ", and is false.
bool mayChangeUnderLock(WeighingContext& context, int kind);

// `PDELETE(kind)`, kind 1-9, on the current wdata record: the lock-date refusal; the question
// ("ยกเลิกการสั่งลบข้อมูลนี้" for a marked record, "สั่งทำเครื่องหมายลบข้อมูลนี้" otherwise,
// No the default); then the mark set or removed under the record lock and committed, and the
// record's posting reversed (mark) or made again (unmark) when it counts in `status` (kinds
// 7-9, completed weighings). The mark is read again under the lock: when another station
// changed it meanwhile, nothing is changed and nothing posted. True when the mark changed.
bool PDELETE(WeighingContext& context, int kind);

// `PCANCEL`: sound cue 11, back to the remembered record (`cPos`; the last record when none),
// step 0. Nothing was written, so nothing is undone; the caller redisplays.
void PCANCEL(WeighingContext& context);

// The pick list of `PROCMOVE` 5 and 6, titled "  กรุณาเลือกข้อมูลที่ท่านต้องการ": shown over
// the rows, which start on the current record and move the table with the highlight; true when
// the list was closed with a choice (the table then stands on it).
using RecordChooser = std::function<bool(grid::RowSource& rows)>;

// The cells of the pick list's rows for `mode` 5 (ticket, weigh-in date and time, plate,
// weigh-in weight "99,999") or 6 (number, date, time, merchant code and name, amount with the
// [Format] Amount picture) of the current wdata record.
std::vector<std::string> pickListCells(WeighingContext& context, int mode);

// The pick list's find: from the row after the current one, the first row whose cells, joined
// and upper-cased, contain `wanted` (trimmed, upper-cased). None: back on the row the find
// started from and "ไม่พบข้อความที่ระบุ", titled "  ส่วนค้นหาข้อมูล". True when found.
bool findRow(grid::RowSource& rows, std::string_view wanted, Messages& messages);

// `PROCMOVE(mode)` in wdata's browsing order: 1 next (stays on the last), 2 previous (stays on
// the first), 3 last, 4 first; 5 (weighing tickets) and 6 (money and stock documents) the
// pick list through `choose`, whose choice becomes the current record. False when the table
// could not be moved (a read failure), or the list was closed without a choice.
bool PROCMOVE(WeighingContext& context, int mode, const RecordChooser& choose = {});

}  // namespace vemba::weighing
