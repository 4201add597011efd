#pragma once
// The record seal read from a weighing table's current record: the sealed fields and whether
// the stored DATA1-DATA3 still belong to them.

#include "base/Status.h"
#include "storage/Table.h"
#include "yard/RecordSeal.h"

namespace vemba::yard {

// The nine sealed fields of the current record. NotFound when the table lacks one of them.
Result<SealedFields> sealedFieldsOf(storage::Table& table);

// True when the current record's DATA1-DATA3 hold for its sealed fields. NotFound when the
// table lacks a sealed field or DATA1-DATA3.
Result<bool> recordSealHolds(storage::Table& table);

}  // namespace vemba::yard
