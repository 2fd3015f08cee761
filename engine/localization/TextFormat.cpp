/*
 * Copies the pattern in one pass from left to right and replaces numbered placeholders on the way.
 * Inserted arguments are not scanned again, so braces inside them stay as they are.
 */
#include "engine/localization/TextFormat.h"

#include <charconv>

namespace qf {

std::string TextFormat::Format(std::string_view pattern, const std::vector<std::string>& args,
                               int* unresolved) {
  std::string out;
  out.reserve(pattern.size() + 16);
  int missing = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and uses no argument.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const size_t close = pattern.find('}', i + 1);
    // An opening brace that is never closed: the rest is copied unchanged and counts as one
    // unresolved placeholder.
    if (close == std::string_view::npos) {
      out.append(pattern.substr(i));
      ++missing;
      break;
    }
    const std::string_view inner = pattern.substr(i + 1, close - i - 1);
    size_t index = 0;
    auto [end, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
    // from_chars stops at the first non-digit, so "{1x}" parses as 1; comparing `end` rejects it.
    if (ec == std::errc() && end == inner.data() + inner.size() && !inner.empty() &&
        index < args.size()) {
      out += args[index];
    } else {
      out.append(pattern.substr(i, close - i + 1));
      ++missing;
    }
    i = close;
  }
  if (unresolved) *unresolved = missing;
  return out;
}

}  // namespace qf
