// libFuzzer target of the network clock's reading of a Date header value. Properties checked:
//   a text that parses is exactly the IMF-fixdate of the instant it parses to (the reader accepts
//   one spelling per instant and nothing else), and every value is a real calendar instant;
//   any other text gives the "unknown" value, and nothing crashes or throws.
// The device zone is fixed to UTC so that the local reading is the instant itself.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <date/date.h>

#include "Managers/TimeManager.h"

namespace {

[[noreturn]] void Broken(const char* what, std::string_view input, const std::string& detail) {
  std::fprintf(stderr, "http date reading broken: %s\n--- input ---\n%.*s\n--- detail ---\n%s\n",
               what, static_cast<int>(input.size()), input.data(), detail.c_str());
  std::abort();
}

std::string Format(DateTime t) {
  // The fixdate of a local time read as UTC (the zone is UTC here).
  return date::format("%a, %d %b %Y %H:%M:%S GMT",
                      date::floor<std::chrono::seconds>(
                          date::sys_time<std::chrono::microseconds>{t.time_since_epoch()}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "UTC0", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const DateTime parsed = TimeManager::ParseDateTimeFromPing(input);
  if (parsed == DateTimeMinValue) return 0;
  const auto day = date::floor<date::days>(parsed);
  const date::year_month_day ymd{day};
  if (!ymd.ok() || static_cast<int>(ymd.year()) < 1 || static_cast<int>(ymd.year()) > 9999)
    Broken("not a calendar date of years 1..9999", input, date::format("%F", day));
  if (parsed - day >= date::days{1} || parsed < day)
    Broken("time of day outside the day", input, "");
  const std::string again = Format(parsed);
  if (again != input) Broken("accepted a spelling other than the instant's own", input, again);
  return 0;
}
