#pragma once
// The pick list of the transaction screens (`PROCMOVE` 5 for tickets, 6 for money and stock
// documents), titled "  กรุณาเลือกข้อมูลที่ท่านต้องการ": the rows in the given columns, "&ตกลง",
// "&บนสุด", "&ล่างสุด", "&ค้นหา" with its search text.

#include <vector>

#include "base/Messages.h"
#include "grid/RowSource.h"
#include "ui/GridModel.h"

namespace vemba::weighing {

// What differs between the lists: the object names tests find them by, the columns and the
// grid's least width.
struct RecordList {
  const char* name;      // the dialog's object name
  const char* gridName;  // the grid's object name
  std::vector<ui::GridColumn> columns;
  int minimumWidth = 0;
};

// True when closed with a row chosen (Enter, a double click or "&ตกลง"); the rows then stand on it.
bool chooseRecord(grid::RowSource& rows, Messages& messages, const RecordList& list);

}  // namespace vemba::weighing
