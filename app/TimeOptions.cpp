/*
 * Reads the `time` arguments from left to right, finds each option's value in the same word or the
 * next, and stops at the first bad one. What was read before it stays in the caller's struct.
 */
#include "app/TimeOptions.h"

#include "engine/core/Printable.h"

#include <charconv>
#include <string_view>

namespace qf::app {
namespace {

bool IsWebAddress(const std::string& url) {
  // Strictly longer than the prefix, so a bare scheme with nothing after it is refused.
  auto starts = [&](std::string_view p) {
    return url.size() > p.size() && url.compare(0, p.size(), p) == 0;
  };
  return starts("http://") || starts("https://");
}

std::optional<std::string> Parse(const std::vector<std::string>& args, TimeOptions& parsed) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits at the first equals sign only, so one inside an address's query stays in the value.
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (name != "--url" && name != "--timeout-ms") return "unknown argument '" + args[i] + "'";
    // `--url=` counts as having a value, an empty one, so it does not swallow the next word.
    if (!value) {
      if (i + 1 >= args.size()) return name + " needs a value";
      value = args[++i];
    }
    if (name == "--url") {
      if (!IsWebAddress(*value))
        return "--url needs an http:// or https:// address, got '" + *value + "'";
      parsed.urls.push_back(*value);
    } else {
      long long ms = 0;
      auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), ms);
      // Overflow shows in ec, and `500ms` fails because end stops at the m. A minus sign parses,
      // so the range check has to refuse it.
      if (ec != std::errc{} || end != value->data() + value->size() || ms <= 0 || ms > MaxTimeoutMs)
        return "--timeout-ms needs a whole number of milliseconds from 1 to " +
               std::to_string(MaxTimeoutMs) + ", got '" + *value + "'";
      parsed.timeoutMs = ms;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseTimeOptions(const std::vector<std::string>& args,
                                            TimeOptions& parsed) {
  std::optional<std::string> error = Parse(args, parsed);
  if (error) *error = Printable(*error);  // an argument quoted in it may hold a line break
  return error;
}

}  // namespace qf::app
