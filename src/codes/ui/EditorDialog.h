#pragma once
// The editor dialog of a code table record, over the browser it was opened from.

#include "codes/CodeBrowser.h"

namespace vemba::codes {

// Opens the kind's editor for a new record (`isNew`) or the browser's highlighted one, and
// redraws the browser's grid afterwards. True when the record was saved.
bool runEditor(CodeBrowser& browser, bool isNew);

}  // namespace vemba::codes
