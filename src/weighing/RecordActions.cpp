/*
 * Implements the record actions on the wdata table, each starting by selecting it. PDELETE runs in
 * a fixed order: the lock-date check, the question, the record lock, a second read of the mark,
 * then the write and the posting through updateIfPosted. PROCMOVE moves the table itself for modes
 * 1-4; for any other mode it hands a TableRows view, filled by pickListCells, to the caller's
 * chooser.
 */
#include "weighing/RecordActions.h"

#include "base/Cp874.h"
#include "base/Picture.h"
#include "weighing/FieldRead.h"
#include "weighing/StatusPosting.h"
#include "grid/TableRows.h"

namespace vemba::weighing {
namespace {

// Every action calls this first, so wdata is the selected work area for the lock calls that
// follow; callers must check for null.
storage::Table* selectWdata(WeighingContext& c) {
  storage::Table* wdata = c.workspace.find(kWdata);
  c.workspace.select(kWdata);
  return wdata;
}

bool isCompleted(storage::Table& wdata) { return text::trimView(textOf(wdata, "STAT")) == "2"; }

}  // namespace

bool mayChangeUnderLock(WeighingContext& c, int kind) {
  storage::Table* wdata = selectWdata(c);
  if (wdata == nullptr || c.settings.CLOCKAC.isEmpty()) return true;
  Date booked;
  if (kind <= 6) {
    if (!isCompleted(*wdata)) return true;
    booked = dateOf(*wdata, "DAYOUT");
  } else {
    booked = dateOf(*wdata, "DATE");
  }
  // Only a date strictly before the lock is refused. With the lock on 01/03, a record of 28/02 is
  // refused and one of 01/03 passes; an empty date passes.
  if (booked.isEmpty() || !(booked < c.settings.CLOCKAC)) return true;
  c.messages.info(text::th("ห้ามแก้ไขข้อมูลก่อนหน้า ") + c.settings.CLOCKAC.toDmy(),
                  text::th("  ส่วนควบคุมการคำนวณ"));
  return false;
}

bool PDELETE(WeighingContext& c, int kind) {
  storage::Table* wdata = selectWdata(c);
  if (wdata == nullptr || wdata->eof()) return false;
  if (!mayChangeUnderLock(c, kind)) return false;
  const bool wasMarked = deletedOf(*wdata);
  const std::string question = wasMarked ? text::th("ยกเลิกการสั่งลบข้อมูลนี้")
                                         : text::th("สั่งทำเครื่องหมายลบข้อมูลนี้");
  // The question comes before the record lock, so the record is not held locked while the user
  // decides.
  if (!c.messages.noYes(question, text::th("  กรุณายืนยันการทำงาน"))) return false;
  if (!c.access.REC_LOCK(0)) return false;
  // Another station may have toggled the mark while the question was open: then its posting
  // already followed, and doing it again would post or reverse the record twice.
  if (deletedOf(*wdata) != wasMarked) {
    Status unlocked = wdata->unlock();
    (void)unlocked;
    c.workspace.select(kWdata);
    return false;
  }
  Status s = wasMarked ? wdata->recall() : wdata->deleteRecord();
  if (s) s = wdata->commit();
  Status unlocked = wdata->unlock();
  // A failed write or unlock returns before any posting, so status changes only after the mark is
  // committed.
  if (!s || !unlocked) return false;
  // Unmarking posts the record again (+1) and marking reverses it (-1); a posting failure does not
  // change the true result.
  Status posted = updateIfPosted(c, kind, wasMarked ? +1 : -1);
  (void)posted;  // reported by the posting to the error handler
  c.workspace.select(kWdata);
  return true;
}

void PCANCEL(WeighingContext& c) {
  if (c.sounds != nullptr) c.sounds->TSOUND(11);
  storage::Table* wdata = selectWdata(c);
  if (wdata != nullptr) {
    // A remembered position of 0 or less goes to the last record. A failed move is ignored, and
    // the step still returns to browsing.
    Status back = c.values.cPos > 0 ? wdata->goTo(static_cast<std::uint32_t>(c.values.cPos))
                                    : wdata->goBottom();
    (void)back;
  }
  c.values.cStep = Step::Browse;
}

std::vector<std::string> pickListCells(WeighingContext& c, int mode) {
  storage::Table& t = *c.workspace.find(kWdata);
  const auto dateText = [&t](const char* field) {
    return dateOf(t, field).toDmy();
  };
  if (mode == 5) {
    return {textOf(t, "TICKET"), dateText("DAYIN"), textOf(t, "TMIN"), textOf(t, "TRUCK"),
            picture::formatNumber(numberOf(t, "WIN"), "99,999")};
  }
  std::string name;
  // The name comes from whatever record the Company table is on, and is empty when that table is
  // not open.
  if (storage::Table* company = c.workspace.find("Company"); company != nullptr) {
    name = textOf(*company, "NAME");
  }
  return {textOf(t, "TICKET"),  dateText("DATE"), textOf(t, "TIME"),
          textOf(t, "COMPANY"), name,
          picture::formatNumber(numberOf(t, "AMOUNT"), c.settings.FMAMOUNT)};
}

bool findRow(grid::RowSource& rows, std::string_view wanted, Messages& messages) {
  const std::string needle = text::upper(text::trimView(wanted));
  const std::int64_t start = rows.position();
  const std::int64_t count = rows.rowCount();
  // The search runs from the row after the current one to the end without wrapping: from row 3 of
  // 10 it reads rows 4-9, so repeating the find moves on to the next match.
  for (std::int64_t n = start + 1; n < count; ++n) {
    std::string joined;
    // Cells are joined with no separator, so a text can match across two cells: "AB" and "CD"
    // match "BC".
    for (const std::string& cell : rows.readRow(n).cells) joined += cell;
    if (text::upper(joined).find(needle) != std::string::npos) {
      rows.goTo(n);
      return true;
    }
  }
  rows.goTo(start);
  messages.info(text::th("ไม่พบข้อความที่ระบุ"), text::th("  ส่วนค้นหาข้อมูล"));
  return false;
}

bool PROCMOVE(WeighingContext& c, int mode, const RecordChooser& choose) {
  storage::Table* wdata = selectWdata(c);
  if (wdata == nullptr) return false;
  Status s = Status::ok();
  switch (mode) {
    case 1:
      s = wdata->skip(1);
      // Skipping past the last record leaves the table at end of file; going to the bottom puts it
      // back on the last record.
      if (s && wdata->eof()) s = wdata->goBottom();
      break;
    case 2:
      s = wdata->skip(-1);  // stays on the first record at the top
      break;
    case 3:
      s = wdata->goBottom();
      break;
    case 4:
      s = wdata->goTop();
      break;
    default: {
      if (!choose) return false;
      const std::uint32_t remembered = wdata->recNo();
      const bool wasEof = wdata->eof();
      grid::TableRows rows(*wdata, [&c, mode](storage::Table&) { return pickListCells(c, mode); });
      const bool chosen = choose(rows);
      c.workspace.select(kWdata);
      if (!chosen) {
        // Closed without a choice: the table goes back where it stood, by goTo(0) when it was past
        // the end.
        Status back = wasEof ? wdata->goTo(0) : wdata->goTo(remembered);
        (void)back;
        return false;
      }
      if (wdata->eof()) s = wdata->goBottom();
      break;
    }
  }
  c.workspace.select(kWdata);
  return s.isOk();
}

}  // namespace vemba::weighing
