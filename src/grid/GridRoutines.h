#pragma once
// The routines that the code browser shares with the other grid screens (the balances screen,
// the record lists, the report picker): the duplicate-key check `CODCHK`, the highlight after an
// append `BROWADJ`, the grid navigation and find `SACTION`, and the delete-mark toggle.

#include <functional>
#include <string>
#include <string_view>

#include "base/Messages.h"
#include "grid/GridView.h"
#include "storage/SharedAccess.h"
#include "storage/Table.h"

namespace vemba::expr {
class Expression;
}

namespace vemba::grid {

// `key` padded with blanks (or cut) to the key width of the table's order `order`, so that a
// seek finds that key exactly and never a longer key that begins with it. REQUIRES: the order
// exists.
std::string fullKey(storage::Table& table, std::string_view key, int order = 1);

// `CODCHK`(old key, new key): true when the new key equals the old one (both at the full key
// width of the table's first index) or no record carries it in that index. Otherwise shows
// "รหัสนี้มีในตารางข้อมูลแล้ว !" titled "คำเตือน" and answers false. The table's record and
// active order are as they were afterwards. Deletion-marked records count: their keys are
// still in the index.
bool CODCHK(storage::Table& table, Messages& messages, std::string_view oldKey,
            std::string_view newKey);

// `BROWADJ`: after an append, shows the new (current) record at its true screen row when it
// lies within the first screenful of the order, else on the grid's bottom row: counts the
// records from it backwards, itself included, up to the grid's row count, redraws the grid and
// makes that count the highlight's screen row.
void BROWADJ(GridView& grid, storage::Table& table);

// The text of an expression on the table's current record, for SACTION's find.
using RecordText = std::function<std::string()>;

// `SACTION`(grid, action, text, expression): 1 first row, 2 last row, 3 find: from the record
// after the current one, steps forward until `value` upper-cased contains `text` trimmed and
// upper-cased (an empty text matches the next record); at the end of the table goes back to
// the starting record and shows "ไม่พบข้อความที่ระบุ" titled "  ส่วนค้นหาข้อมูล". In every case
// redraws the grid, gives it the focus and answers true.
bool SACTION(GridView& grid, storage::Table& table, Messages& messages, int action,
             std::string_view text, const RecordText& value);
// The same with a text expression of the formula language, evaluated on each record (a value
// that is not a text, or fails, reads as empty).
bool SACTION(GridView& grid, storage::Table& table, Messages& messages, int action,
             std::string_view text, const expr::Expression& expression);

// The delete-mark toggle on the current record: asks (No the default answer)
// "ยกเลิกเครื่องหมายลบ" for a marked record, else "สั่งทำเครื่องหมายลบ", titled
// "กรุณายืนยันการทำงาน"; on Yes locks the record (waiting as long as another station holds
// it), sets or clears the mark, commits, releases the lock and redraws the grid. Past the last
// record it does nothing. True when the mark changed; a lock or write that fails shows
// "ไม่สามารถบันทึกข้อมูลได้" and changes nothing.
// REQUIRES: `table` is the selected table of `access`'s workspace.
bool toggleDeleteMark(storage::SharedAccess& access, storage::Table& table, Messages& messages,
                      GridView& grid);

// The message of a record that could not be written: "ไม่สามารถบันทึกข้อมูลได้" with `title`.
void reportWriteFailure(Messages& messages, std::string_view title);

}  // namespace vemba::grid
