#pragma once
// The spoken weight in Thai: which number-word recordings say a weight, in what order. The
// words are the files "Number" + two digits + ".wav" of the sounds folder.

#include <string>
#include <vector>

namespace vemba::app {

// The number words, by the number of their file.
namespace word {
inline constexpr int kZero = 0;       // ศูนย์; the digits one to nine are 1 to 9
inline constexpr int kTen = 10;       // สิบ
inline constexpr int kHundred = 11;   // ร้อย
inline constexpr int kThousand = 12;  // พัน
inline constexpr int kTenThousand = 13;      // หมื่น
inline constexpr int kHundredThousand = 14;  // แสน
inline constexpr int kMillion = 15;   // ล้าน
inline constexpr int kEt = 16;        // เอ็ด: one in the units after a ten
inline constexpr int kClosing = 21;   // กิโลกรัม, said after the weight
inline constexpr int kYi = 22;        // ยี่: the two of twenty
}  // namespace word

// The words that speak `weight`, by file number, in order (the spoken weight `NSOUND`). The
// weight is read as whole units, rounded to two decimals first; decimals are never spoken. A
// weight not above 0, or below one unit, is said as zero. A weight of a thousand million or more
// does not fit the nine places read and is left out. With `second` 0 the closing word follows.
std::vector<int> spokenWeight(double weight, int second = 0);

// "Number" + the number in two digits + ".wav".
std::string numberFileName(int number);

// The Thai word of a number-word file, in CP874 ("หนึ่ง" for 1); empty for a number that is no
// word.
std::string numberWordText(int number);

}  // namespace vemba::app
