#pragma once
// Field values to and from their bytes in a record: numbers right-aligned with a fixed count
// of decimals, dates as yyyymmdd, logicals as T/F. Also the Str() form that numeric index
// keys are built from.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Date.h"
#include "base/Status.h"

namespace vemba::storage::codec {

// The value rounded half away from zero to `decimals` places and written right-aligned in
// exactly `width` characters, "-" before the first digit of a negative value, "." as the point.
// A value that rounds to zero is written without a sign. Writes into out[0..width). Returns
// false, leaving `out` unspecified, when the value does not fit (never asterisks) or is not
// a finite number.
bool formatNumber(double value, int width, int decimals, char* out);
// The same, as a string; Invalid when it does not fit.
Result<std::string> numberText(double value, int width, int decimals);

// A numeric field's bytes as a number. Blanks read as 0; a field that is not a number (such
// as the asterisks some writers leave) reads as 0 too.
double parseNumber(std::string_view bytes);

// A date field's bytes: the empty date for blanks or anything that is not a real yyyymmdd.
Date parseDate(std::string_view bytes);
// Writes a date as yyyymmdd (eight blanks for the empty date) into out[0..8).
void formatDate(Date date, char* out);

// T, t, Y and y read as true; everything else (blank, F, "?") as false.
inline bool parseLogical(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }

}  // namespace vemba::storage::codec
