#pragma once
// Values as the error log shows them (ShownValue in ErrorSink.h), for arguments of an error and
// for the values a routine has in use.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "errors/ErrorSink.h"
#include "base/Date.h"

namespace vemba::errors {

ShownValue showValue(std::string_view text);  // C, in double quotes
inline ShownValue showValue(const std::string& text) { return showValue(std::string_view(text)); }
inline ShownValue showValue(const char* text) { return showValue(std::string_view(text ? text : "")); }
ShownValue showValue(double number);          // N
inline ShownValue showValue(int number) { return showValue(static_cast<double>(number)); }
inline ShownValue showValue(long number) { return showValue(static_cast<double>(number)); }
inline ShownValue showValue(long long number) { return showValue(static_cast<double>(number)); }
inline ShownValue showValue(unsigned number) { return showValue(static_cast<double>(number)); }
inline ShownValue showValue(unsigned long number) { return showValue(static_cast<double>(number)); }
ShownValue showValue(bool logical);           // L
ShownValue showValue(Date date);              // D
ShownValue showObject(std::string_view className);  // O
ShownValue showArray(std::size_t length);           // A

template <typename T>
ShownValue showValue(const std::vector<T>& array) {
  return showArray(array.size());
}

}  // namespace vemba::errors
