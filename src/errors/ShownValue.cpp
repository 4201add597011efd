/*
 * Turns a program value into a one-letter type code and the text the error log shows: text in
 * double quotes, numbers formatted with an empty picture, .T. or .F., toDmy dates, class names and
 * array lengths.
 */
#include "errors/ShownValue.h"

#include "base/Picture.h"

namespace vemba::errors {

ShownValue showValue(std::string_view text) { return {'C', "\"" + std::string(text) + "\""}; }

ShownValue showValue(double number) { return {'N', picture::formatNumber(number, "")}; }

ShownValue showValue(bool logical) { return {'L', logical ? ".T." : ".F."}; }

ShownValue showValue(Date date) { return {'D', date.toDmy()}; }

ShownValue showObject(std::string_view className) {
  return {'O', "Class: " + std::string(className)};
}

ShownValue showArray(std::size_t length) { return {'A', "Len: " + std::to_string(length)}; }

}  // namespace vemba::errors
