#pragma once
// Small date, number and text helpers of the program, callable from C++ and, by the same
// names, from expressions in ticket forms and report layouts. Years on documents are in the
// Buddhist era (common-era year + 543); month names are Thai. All texts are CP874.

#include <string>
#include <string_view>

#include "expr/Value.h"
#include "base/Date.h"
#include "base/Status.h"

namespace vemba::expr {

// The whole part of `value` with leading zeros, exactly `width` characters; a number with more
// digits keeps its rightmost `width`. (A negative number keeps its "-" where it falls:
// ZERO(-5, 4) is "00-5".) Width 0 or less gives "".
std::string ZERO(double value, int width);

// The Thai name of month 1-12, trimmed; "" for any other number.
std::string MONTHNAME(int month);

// "วันที่  dd  <month name>  พ.ศ.yyyy" with the Buddhist-era year; "" for the empty date.
std::string BCYEAR(Date date);

// "dd/mm/yyyy" with the Buddhist-era year; "  /  /    " for the empty date.
std::string BDYEAR(Date date);

// The first and the last day of the date's month; the empty date stays empty.
Date FIRSTDAY(Date date);
Date LASTDAY(Date date);

// The n-th (1-based) field of a list separated by `separator` (an empty separator means ",").
// With type "N" (either case) the field as a number: trimmed, only the characters of
// "0123456789.+-" kept, read as VAL reads them (0 when none). Otherwise the field as it stands,
// blanks kept. A list with fewer fields gives an empty field.
Value SPLIT(std::string_view text, int n, std::string_view separator = ",",
            std::string_view type = "N");

// 255 (red) for true, 0 (black) for false: the colour of a record that carries the deletion mark.
double SELCOLOR(bool deleted);

// An amount of money in Thai words, for its absolute value rounded to satang:
// "(" + baht + "บาท" + satang + "สตางค์)", or "ถ้วน)" in place of the satang when there are none
// ("(สองพันห้าร้อยบาทยี่สิบห้าสตางค์)", "(ห้าบาทถ้วน)"); less than one baht has no "บาท"
// ("(ห้าสิบสตางค์)"). An amount that rounds to zero gives "". The last digit of a group reads
// "เอ็ด" only after a tens digit (11 "สิบเอ็ด", 101 "หนึ่งร้อยหนึ่ง"). From 1,000,000,000 on
// the count of millions is read the same way before "ล้าน" (1,234,000,000 "หนึ่งพันสองร้อย
// สามสิบสี่ล้าน", 10^12 "หนึ่งล้านล้าน"). Amounts from 10^13 on, and values that are no finite
// number, cannot be read to the satang and are refused (Invalid) rather than shortened.
Result<std::string> BAHT(double amount);

}  // namespace vemba::expr
