// What no value of the formula language may be: a number past the range of a double, a text
// longer than the longest text, a date outside 01/01/0001 … 31/12/9999.

#include <cmath>

#include "expr/Nodes.h"
#include "expr/Numbers.h"

namespace vemba::expr {
namespace {

const std::int32_t kFirstDay = Date::fromYmd(1, 1, 1)->dayNumber();
const std::int32_t kLastDay = Date::fromYmd(9999, 12, 31)->dayNumber();

}  // namespace

bool checkResult(const Frame& frame, Span at, const Value& value) {
  if (value.isNumber() && !std::isfinite(value.number())) {
    return frame.fail(at, ErrorKind::BadArgument, "numeric overflow");
  }
  if (value.isText() && value.text().size() > kMaxTextLength) {
    return frame.fail(at, ErrorKind::BadArgument,
                      "text longer than " + std::to_string(kMaxTextLength) + " characters");
  }
  if (value.isDate() && !value.date().isEmpty() &&
      (value.date().dayNumber() < kFirstDay || value.date().dayNumber() > kLastDay)) {
    return frame.fail(at, ErrorKind::BadArgument, "date out of range (01/01/0001 to 31/12/9999)");
  }
  return true;
}

bool shiftDate(const Frame& frame, Span at, Date date, double days, Value& out) {
  if (date.isEmpty()) {
    out.setDate(date);  // the empty date stays empty
    return true;
  }
  const double target = static_cast<double>(date.dayNumber()) + wholePart(days);
  if (!(target >= kFirstDay && target <= kLastDay)) {
    return frame.fail(at, ErrorKind::BadArgument, "date out of range (01/01/0001 to 31/12/9999)");
  }
  out.setDate(date.addDays(static_cast<std::int64_t>(target) - date.dayNumber()));
  return true;
}

}  // namespace vemba::expr
