// Text functions: trimming, cutting, searching, padding and case.

#include <algorithm>

#include "expr/Functions.h"
#include "expr/Numbers.h"
#include "base/Cp874.h"

namespace vemba::expr {
namespace {

// Fails the call with BadArgument and answers true when size exceeds kMaxTextLength; a size
// exactly at the limit passes.
bool tooLong(Call& c, long long size) {
  if (size <= static_cast<long long>(kMaxTextLength)) return false;
  c.fail(ErrorKind::BadArgument, std::string(c.name()) + " would build a text longer than " +
                                     std::to_string(kMaxTextLength) + " characters");
  return true;
}

// f(text) -> text
template <std::string (*F)(std::string_view)>
bool textToText(Call& c) {
  // When c.text answers false, the function answers false and leaves the result untouched.
  const std::string* s = nullptr;
  if (!c.text(0, s)) return false;
  c.result().setText(F(*s));
  return true;
}

// SUBSTR(text, start[, length]): start counts from 1; a negative start counts from the end.
bool substr(Call& c) {
  const std::string* s = nullptr;
  long long start = 0;
  if (!c.text(0, s) || !c.whole(1, start)) return false;
  const auto size = static_cast<long long>(s->size());
  // Maps the 1-based or negative start to a 0-based offset. With size 5: start 2 gives 1; start -2
  // gives 3 (the last two bytes); start -9 gives 0; start 0 gives 0, the same as start 1.
  long long from = start > 0 ? start - 1 : (start < 0 ? std::max(0LL, size + start) : 0);
  long long length = size;
  // Without a length the rest of the text is taken; a length past the end is cut by substr.
  if (c.has(2) && !c.whole(2, length)) return false;
  // Needed before substr: an offset past the end would throw, and a negative length cast to size_t
  // would take the whole rest instead of nothing.
  if (from >= size || length <= 0) {
    c.result().setText("");
    return true;
  }
  c.result().setText(std::string_view(*s).substr(static_cast<std::size_t>(from),
                                                 static_cast<std::size_t>(length)));
  return true;
}

bool left(Call& c) {
  const std::string* s = nullptr;
  long long n = 0;
  if (!c.text(0, s) || !c.whole(1, n)) return false;
  // A negative count gives an empty text; a count past the end gives the whole text.
  c.result().setText(std::string_view(*s).substr(0, static_cast<std::size_t>(std::max(0LL, n))));
  return true;
}

bool right(Call& c) {
  const std::string* s = nullptr;
  long long n = 0;
  if (!c.text(0, s) || !c.whole(1, n)) return false;
  // The clamp keeps keep within the size, so the subtraction below cannot wrap. RIGHT("abcde", 2)
  // keeps 2 and takes substr(3), "de".
  const auto keep = static_cast<std::size_t>(std::clamp(n, 0LL, static_cast<long long>(s->size())));
  c.result().setText(std::string_view(*s).substr(s->size() - keep));
  return true;
}

bool len(Call& c) {
  const std::string* s = nullptr;
  if (!c.text(0, s)) return false;
  // Counts bytes; each CP874 character is one byte.
  c.result().setNumber(static_cast<double>(s->size()));
  return true;
}

// AT(needle, haystack) / RAT: the 1-based position of the first / last occurrence, 0 if none.
template <bool Last>
bool at(Call& c) {
  const std::string* needle = nullptr;
  const std::string* hay = nullptr;
  if (!c.text(0, needle) || !c.text(1, hay)) return false;
  std::size_t pos = std::string::npos;
  // An empty needle answers 0; without this guard find would answer position 1 and rfind the
  // text's length plus one.
  if (!needle->empty()) pos = Last ? hay->rfind(*needle) : hay->find(*needle);
  // Converts to 1-based: AT("c", "abc") finds offset 2 and answers 3.
  c.result().setNumber(pos == std::string::npos ? 0 : static_cast<double>(pos + 1));
  return true;
}

bool space(Call& c) {
  long long n = 0;
  // Counts outside plus or minus kMaxWidth fail the call; negative counts inside the range give an
  // empty text.
  if (!c.whole(0, n, -kMaxWidth, kMaxWidth)) return false;
  c.result().textBuffer().assign(static_cast<std::size_t>(std::max(0LL, n)), ' ');
  return true;
}

bool replicate(Call& c) {
  const std::string* s = nullptr;
  long long n = 0;
  if (!c.text(0, s) || !c.whole(1, n)) return false;
  // An empty text gives an empty result for any count, which also keeps the division below from
  // dividing by zero.
  n = s->empty() ? 0 : std::max(0LL, n);
  // Compared by division: the product of a huge count and the length would overflow.
  if (n > 0 && n > static_cast<long long>(kMaxTextLength / s->size())) {
    // Passes a size over the limit so tooLong always reports the failure; its answer is not
    // needed.
    tooLong(c, static_cast<long long>(kMaxTextLength) + 1);
    return false;
  }
  std::string& out = c.result().textBuffer();
  for (long long i = 0; i < n; ++i) out += *s;
  return true;
}

// PADL / PADR / PADC(value, width[, fill]): numbers and dates are padded as they display.
enum class Pad { Left, Right, Centre };
template <Pad Side>
bool pad(Call& c) {
  long long width = 0;
  // The width is checked before argument 0 is converted to text.
  if (!c.whole(1, width, -kMaxWidth, kMaxWidth)) return false;
  const std::string value = c.arg(0).isText() ? c.arg(0).text() : displayText(c.arg(0));
  char fill = ' ';
  if (c.has(2)) {
    const std::string* f = nullptr;
    if (!c.text(2, f)) return false;
    // Only the first byte of the fill text is used; an empty fill text keeps the blank.
    if (!f->empty()) fill = (*f)[0];
  }
  // A negative width acts as zero and gives an empty text.
  const auto w = static_cast<std::size_t>(std::max(0LL, width));
  std::string& out = c.result().textBuffer();
  // A value at least as long as the width keeps its first w bytes, whatever the side.
  if (value.size() >= w) {
    out.assign(value, 0, w);
    return true;
  }
  const std::size_t gap = w - value.size();
  // PADC puts the odd fill byte on the right: PADC("ab", 7) has gap 5, 2 before and 3 after.
  const std::size_t before = Side == Pad::Left ? gap : (Side == Pad::Right ? 0 : gap / 2);
  out.assign(before, fill);
  out += value;
  out.append(gap - before, fill);
  return true;
}

// STRTRAN(text, search[, replacement[, first occurrence replaced[, how many]]])
bool strtran(Call& c) {
  const std::string* s = nullptr;
  const std::string* search = nullptr;
  const std::string* replacement = nullptr;
  // Static, so the pointer stays valid; an omitted replacement deletes each match.
  static const std::string kNothing;
  if (!c.text(0, s) || !c.text(1, search)) return false;
  if (c.has(2) && !c.text(2, replacement)) return false;
  if (replacement == nullptr) replacement = &kNothing;
  long long first = 1;
  // A count of -1 means no limit on how many matches are replaced.
  long long count = -1;
  if ((c.has(3) && !c.whole(3, first)) || (c.has(4) && !c.whole(4, count))) return false;
  std::string out;
  std::size_t pos = 0;
  long long seen = 0;
  long long done = 0;
  // An empty search skips the loop, and the text is copied unchanged.
  while (!search->empty()) {
    const auto hit = s->find(*search, pos);
    if (hit == std::string::npos) break;
    out.append(*s, pos, hit - pos);
    // seen counts every match, replaced or not. STRTRAN("aaaa", "a", "b", 2, 2) skips the first
    // match, replaces the next two and keeps the last: "abba".
    const bool replace = ++seen >= first && (count < 0 || done < count);
    out += replace ? *replacement : *search;
    done += replace ? 1 : 0;
    // Searching resumes after the match, so matches never overlap: "aa" is found once in "aaa".
    pos = hit + search->size();
    // Checked after each match, so a growing result stops at the first excess instead of being
    // built in full.
    if (tooLong(c, static_cast<long long>(out.size()))) return false;
  }
  out.append(*s, std::min(pos, s->size()));
  c.result().setText(out);
  return true;
}

// STUFF(text, start, delete, insert)
bool stuff(Call& c) {
  const std::string* s = nullptr;
  const std::string* insert = nullptr;
  long long start = 0;
  long long remove = 0;
  if (!c.text(0, s) || !c.whole(1, start) || !c.whole(2, remove) || !c.text(3, insert)) {
    return false;
  }
  const auto size = static_cast<long long>(s->size());
  // Start is 1-based and clamped: start 0 or less inserts at the front, a start past the end
  // appends. STUFF("abcdef", 2, 3, "XY") takes from 1 and to 4, giving "aXYef".
  const long long from = std::clamp(start - 1, 0LL, size);
  // A negative delete count removes nothing; deletion stops at the end of the text.
  const long long to = std::clamp(from + std::max(0LL, remove), from, size);
  std::string out = s->substr(0, static_cast<std::size_t>(from));
  out += *insert;
  out.append(*s, static_cast<std::size_t>(to));
  c.result().setText(out);
  return true;
}

bool chr(Call& c) {
  long long n = 0;
  if (!c.whole(0, n)) return false;
  // Only the low 8 bits count: CHR(321) gives byte 65, and CHR(-1) gives byte 255.
  c.result().textBuffer().assign(1, static_cast<char>(static_cast<unsigned char>(n & 0xFF)));
  return true;
}

bool asc(Call& c) {
  const std::string* s = nullptr;
  if (!c.text(0, s)) return false;
  // The byte is read as unsigned, so bytes above 127 give 128 to 255 rather than negative numbers;
  // an empty text gives 0.
  c.result().setNumber(s->empty() ? 0 : static_cast<unsigned char>((*s)[0]));
  return true;
}

// ISDIGIT / ISALPHA / ISUPPER / ISLOWER of the first character (ASCII letters and digits).
template <char From, char To, char From2 = From, char To2 = To>
bool firstIs(Call& c) {
  const std::string* s = nullptr;
  if (!c.text(0, s)) return false;
  // An empty text tests '\0', which lies in no range, so each of these functions answers false.
  const char ch = s->empty() ? '\0' : (*s)[0];
  // The second range defaults to the first, so a single-range use tests the same range twice.
  c.result().setLogical((ch >= From && ch <= To) || (ch >= From2 && ch <= To2));
  return true;
}

// Adapts the text:: helpers to the std::string(std::string_view) shape that textToText's template
// parameter requires.
std::string trimBoth(std::string_view s) { return text::trim(s); }
std::string trimStart(std::string_view s) { return text::trimLeft(s); }
std::string trimEnd(std::string_view s) { return text::trimRight(s); }
std::string toUpper(std::string_view s) { return text::upper(s); }
std::string toLower(std::string_view s) { return text::lower(s); }

}  // namespace

// Each entry gives the fewest and most arguments accepted; TRIM is the same function as RTRIM.
void addTextFunctions(FunctionRegistry& r) {
  r.add("ALLTRIM", 1, 1, textToText<trimBoth>);
  r.add("LTRIM", 1, 1, textToText<trimStart>);
  r.add("RTRIM", 1, 1, textToText<trimEnd>);
  r.add("TRIM", 1, 1, textToText<trimEnd>);
  r.add("UPPER", 1, 1, textToText<toUpper>);
  r.add("LOWER", 1, 1, textToText<toLower>);
  r.add("SUBSTR", 2, 3, substr);
  r.add("LEFT", 2, 2, left);
  r.add("RIGHT", 2, 2, right);
  r.add("LEN", 1, 1, len);
  r.add("AT", 2, 2, at<false>);
  r.add("RAT", 2, 2, at<true>);
  r.add("SPACE", 1, 1, space);
  r.add("REPLICATE", 2, 2, replicate);
  r.add("PADL", 2, 3, pad<Pad::Left>);
  r.add("PADR", 2, 3, pad<Pad::Right>);
  r.add("PADC", 2, 3, pad<Pad::Centre>);
  r.add("STRTRAN", 2, 5, strtran);
  r.add("STUFF", 4, 4, stuff);
  r.add("CHR", 1, 1, chr);
  r.add("ASC", 1, 1, asc);
  r.add("ISDIGIT", 1, 1, firstIs<'0', '9'>);
  r.add("ISALPHA", 1, 1, firstIs<'A', 'Z', 'a', 'z'>);
  r.add("ISUPPER", 1, 1, firstIs<'A', 'Z'>);
  r.add("ISLOWER", 1, 1, firstIs<'a', 'z'>);
}

}  // namespace vemba::expr
