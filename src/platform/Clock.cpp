/*
 * Builds DateTime values either from the local wall clock or from pinned text, and chooses between
 * a fixed and a system clock by the environment.
 */
#include "platform/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace vemba::platform {

DateTime SystemClock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  DateTime dt;
  // A date that fromYmd rejects becomes a default Date rather than a failure.
  dt.date = Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(Date());
  dt.secondsOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return dt;
}

std::optional<DateTime> parseMoment(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const std::string str(text);
  const int n = std::sscanf(str.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  // Only 3 or 6 converted fields are accepted, so a date with an incomplete time is rejected; any
  // text after the sixth field is ignored.
  if (n != 3 && n != 6) return std::nullopt;
  const auto date = Date::fromYmd(y, mo, d);
  if (!date || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return DateTime{*date, h * 3600 + mi * 60 + s};
}

std::unique_ptr<Clock> clockFromEnvironment() {
  if (const char* pinned = std::getenv("VEMBA_NOW"); pinned != nullptr && *pinned != '\0') {
    // A VEMBA_NOW that cannot be parsed falls through to the system clock without any message.
    if (auto at = parseMoment(pinned)) return std::make_unique<FixedClock>(*at);
  }
  return std::make_unique<SystemClock>();
}

}  // namespace vemba::platform
