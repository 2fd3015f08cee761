// libFuzzer target of how the network clock reads a site's answer: the status, whether the
// transfer completed, and the response headers (as a peer may send them: any names, any case,
// repeats, odd bytes). Properties checked:
//   a date is taken only from a succeeded request (completed, status 1..399);
//   it is the first header named "date" in any letter case, read by the Date header reader;
//   a missing or unreadable header gives "unknown"; nothing crashes or throws.
// Input: byte 0 = completed flag (bit 0), bytes 1..2 = status (big-endian, 0..65535), the rest
// header lines "name: value" separated by '\n' (a line without ':' is a header with no value).

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Managers/TimeManager.h"
#include "engine/platform/HttpClient.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "network clock answer handling broken: %s\n", what);
  std::abort();
}

bool IsDateName(std::string_view name) {
  if (name.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != "date"[i]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "UTC0", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  qf::HttpResponse answer;
  answer.completed = data[0] & 1;
  answer.status = (static_cast<long>(data[1]) << 8) | data[2];
  std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t colon = line.find(':');
    std::string_view name = line.substr(0, colon);
    std::string_view value =
        colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    answer.headers.emplace_back(std::string(name), std::string(value));
  }

  const DateTime got = TimeManager::DateFromResponse(answer);
  const bool succeeded = answer.completed && answer.status > 0 && answer.status < 400;
  DateTime expected = DateTimeMinValue;
  if (succeeded) {
    for (const auto& [name, value] : answer.headers) {
      if (!IsDateName(name)) continue;
      expected = TimeManager::ParseDateTimeFromPing(value);
      break;
    }
  }
  if (got != expected)
    Broken(succeeded ? "the date is not the first date header's" : "a failed request gave a date");
  return 0;
}
