/*
 * Implements the grid routines over a storage::Table, a GridView and Messages. Each routine that
 * moves the table only to look (CODCHK's seek, BROWADJ's backward count, a find that fails in
 * SACTION) saves the position in a TablePlace and restores it, so the highlight stays on its
 * record. The expression form of SACTION wraps the expression in a RecordText and calls the
 * callback form.
 */
#include "grid/GridRoutines.h"

#include <algorithm>

#include "expr/Expression.h"
#include "base/Cp874.h"
#include "grid/TablePlace.h"

namespace vemba::grid {

using text::th;

std::string fullKey(storage::Table& table, std::string_view key, int order) {
  return text::padRight(key, table.index(order).header().keySize);
}

bool CODCHK(storage::Table& table, Messages& messages, std::string_view oldKey,
            std::string_view newKey) {
  // Without an index there is nothing to seek in, so every key is accepted.
  if (table.orderCount() < 1) return true;  // nothing to compare with
  const std::string wanted = fullKey(table, newKey);
  // Both keys are padded to the key width before comparing, so "A1" and "A1  " count as unchanged
  // and no seek runs.
  if (wanted == fullKey(table, oldKey)) return true;

  TablePlace place(table);
  const int active = table.order();
  bool found = false;
  // The check always seeks in order 1, whatever order the grid uses; the order is switched back
  // before the place is restored.
  if (active != 1) (void)table.setOrder(1);
  // A seek that itself fails leaves found false, so the new key is accepted.
  if (table.seek(wanted)) found = table.found();
  if (active != 1) (void)table.setOrder(active);
  (void)place.restore();
  if (found) messages.alert(th("รหัสนี้มีในตารางข้อมูลแล้ว !"), th("คำเตือน"));
  return !found;
}

void BROWADJ(GridView& grid, storage::Table& table) {
  // At least one row, even if the grid reports none.
  const int rows = std::max(1, grid.NROWCOUNT());
  int count = 1;
  if (!table.eof()) {
    TablePlace place(table);
    while (count < rows) {
      // Stops at the top of the order. Example: the current record is third in the order and the
      // grid has 10 rows; two skips reach the first record (count 3), the third skip lands on bof,
      // so the highlight goes to row 3.
      if (!table.skip(-1) || table.bof()) break;
      ++count;
    }
    (void)place.restore();
  }
  grid.REFRESH();
  grid.NROWPOS(count);
}

bool SACTION(GridView& grid, storage::Table& table, Messages& messages, int action,
             std::string_view text, const RecordText& value) {
  switch (action) {
    case 1:
      grid.GOTOP();
      break;
    case 2:
      grid.GOBOTTOM();
      break;
    case 3: {
      const std::string wanted = text::upper(text::trim(text));
      TablePlace place(table);
      bool found = false;
      // The first skip comes before any test, so the current record itself is never matched; the
      // loop ends on a failed skip or at eof.
      for (Status s = table.skip(); s && !table.eof(); s = table.skip()) {
        if (text::upper(value()).find(wanted) != std::string::npos) {
          found = true;
          break;
        }
      }
      if (!found) {
        (void)place.restore();
        messages.info(th("ไม่พบข้อความที่ระบุ"), th("  ส่วนค้นหาข้อมูล"));
      }
      grid.REFRESH();
      break;
    }
    default:
      grid.REFRESH();
      break;
  }
  grid.SETFOCUS();
  return true;
}

bool SACTION(GridView& grid, storage::Table& table, Messages& messages, int action,
             std::string_view text, const expr::Expression& expression) {
  expr::Value value;
  // value is captured by reference and reused, so every record's evaluation overwrites one buffer.
  return SACTION(grid, table, messages, action, text, [&]() -> std::string {
    if (!expression.evaluate(value) || !value.isText()) return {};
    return value.text();
  });
}

bool toggleDeleteMark(storage::SharedAccess& access, storage::Table& table, Messages& messages,
                      GridView& grid) {
  if (table.eof()) return false;
  auto marked = table.deleted();
  // No answer from deleted() means the mark cannot be read, and nothing is asked.
  if (!marked) return false;
  const std::string question = *marked ? th("ยกเลิกเครื่องหมายลบ") : th("สั่งทำเครื่องหมายลบ");
  if (!messages.noYes(question, th("กรุณายืนยันการทำงาน"))) return false;
  if (!access.REC_LOCK(0)) {
    reportWriteFailure(messages, th("กรุณายืนยันการทำงาน"));
    return false;
  }
  // Another station may have changed the mark meanwhile: the lock re-read the record, so the
  // question's answer is applied to the mark as it was when asked.
  Status s = *marked ? table.recall() : table.deleteRecord();
  if (s) s = table.commit();
  // Unlock runs even after a failed recall, delete or commit, so this path does not leave the
  // record locked.
  Status unlocked = table.unlock();
  if (!s || !unlocked) {
    reportWriteFailure(messages, th("กรุณายืนยันการทำงาน"));
    // The grid is redrawn after a failure too, since the lock re-read the record.
    grid.REFRESH();
    return false;
  }
  grid.REFRESH();
  return true;
}

void reportWriteFailure(Messages& messages, std::string_view title) {
  messages.alert(th("ไม่สามารถบันทึกข้อมูลได้"), title);
}

}  // namespace vemba::grid
