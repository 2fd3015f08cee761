#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The byte form of the save text in the cloud saved game: 7-bit ASCII, one byte per character.
// Lossy for anything outside ASCII (only seasonal event ids can hold such characters).
class CloudSaveBytes {
 public:
  // One byte per character of the UTF-8 `text`: ASCII as itself, every other character (and
  // every byte of a malformed UTF-8 sequence) as '?'.
  static std::vector<uint8_t> FromText(std::string_view text);

  // Bytes 0x00..0x7F as those characters, every byte 0x80..0xFF as '?'.
  static std::string ToText(std::span<const uint8_t> bytes);
};
