/*
 * Converts save text to and from single ASCII bytes, swapping whatever does not fit for '?'.
 * Encoding walks the text by UTF-8 sequence, decoding byte by byte.
 */
#include "Managers/Save/CloudSaveBytes.h"

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is malformed.
size_t SequenceLength(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  // Checks the bound first, so a sequence cut off at the end counts as malformed.
  auto cont = [&](size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
  unsigned char c = b(0);
  // C0 and C1 are left out, as they could only start overlong forms.
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
    if (c == 0xED && b(1) > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && b(1) < 0x90) return 0;  // overlong
    if (c == 0xF4 && b(1) > 0x8F) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

std::vector<uint8_t> CloudSaveBytes::FromText(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t n = SequenceLength(text.substr(i));
    out.push_back('?');
    // A valid sequence is skipped whole, a malformed one by a single byte: C3 A9 gives "?", but C3
    // 41 gives "?A".
    i += n ? n : 1;
  }
  return out;
}

std::string CloudSaveBytes::ToText(std::span<const uint8_t> bytes) {
  std::string out;
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i)
    out[i] = bytes[i] < 0x80 ? static_cast<char>(bytes[i]) : '?';
  return out;
}
