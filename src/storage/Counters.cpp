/*
 * Reads and advances the document counters held in consec.DBF, and creates that table. CONSEC
 * finds the file ignoring case and opens it exclusively, waiting for other stations. It reads CODE
 * from record `counter`; in write mode it stores the next value, commits, unlocks and closes.
 * Every failure becomes one alert and "000000".
 */
#include "storage/Counters.h"

#include <cstdio>

#include "base/Cp874.h"
#include "storage/FieldCodec.h"
#include "storage/SharedAccess.h"

namespace vemba::storage {
namespace {

std::string sixDigits(long long value) {
  char out[8];
  // The double modulo keeps the result in 0..999999: -1 gives 999999, 1000000 gives 0; eight bytes
  // hold six digits and the terminator.
  std::snprintf(out, sizeof out, "%06lld", ((value % 1000000) + 1000000) % 1000000);
  return out;
}

}  // namespace

std::string CONSEC(FileSystem& fs, Messages& messages, std::string_view cdrv1,
                   std::string_view mode, int counter, const TableOptions& options,
                   int waitSeconds) {
  auto failed = [&] {
    messages.alert(text::th("แฟ้มเลขใบชั่งไม่สามารถเปิดได้"), text::th("  ส่วนกำหนดเลขใบชั่ง"));
    return std::string("000000");
  };
  const auto path = fs.findIgnoringCase(joinPath(cdrv1, "consec") + ".DBF");
  if (!path) return failed();
  TableOptions exclusive = options;
  exclusive.exclusive = true;
  auto opened = openWaiting(fs, *path, exclusive, waitSeconds);
  if (!opened) return failed();
  Table& table = **opened;
  const auto code = table.fieldIndex("CODE");
  // counter < 1 is rejected before the cast, so a negative number cannot wrap into a huge record
  // number.
  if (!code || counter < 1 || !table.goTo(static_cast<std::uint32_t>(counter)) || table.eof()) {
    return failed();
  }
  auto text = table.text(*code);
  if (!text) return failed();
  const auto value = static_cast<long long>(codec::parseNumber(text::trimView(*text)));
  const std::string result = sixDigits(value);
  // The caller gets the number read before advancing: CODE "000041" returns "000041" and stores
  // "000042".
  if (mode == "W" || mode == "w") {
    // Each step runs only if the previous one succeeded; the first failure skips the rest and
    // reports.
    Status s = table.lockRecord();
    if (s) s = table.putText(*code, sixDigits(value + 1));
    if (s) s = table.commit();
    if (s) s = table.unlock();
    if (s) s = table.close();
    if (!s) return failed();
  }
  return result;
}

Status createCounterTable(FileSystem& fs, std::string_view folder, const platform::Clock& clock,
                          int counters, int first) {
  const std::string path = joinPath(folder, "consec.DBF");
  if (Status s = Table::create(fs, path, {{"CODE", 'C', 6, 0}}, clock); !s) return s;
  auto table = Table::open(fs, path, {.clock = clock, .exclusive = true});
  if (!table) return table.status();
  for (int i = 0; i < counters; ++i) {
    if (Status s = (*table)->append(); !s) return s;
    // Field 0 is CODE, the table's only field, in the record just appended.
    if (Status s = (*table)->putText(0, sixDigits(first)); !s) return s;
  }
  if (Status s = (*table)->commit(); !s) return s;
  return (*table)->close();
}

}  // namespace vemba::storage
