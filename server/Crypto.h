#pragma once
// Secrets and encodings of the services server.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qfs {

// `bytes` bytes from the operating system's CSPRNG, as lowercase hex. Throws when it fails.
std::string RandomHex(size_t bytes);
// SHA-256 of the bytes, as lowercase hex.
std::string Sha256Hex(std::string_view bytes);
// Compares two strings in time that depends only on their lengths.
bool ConstantTimeEqual(std::string_view a, std::string_view b);
// Whether `s` is exactly `length` lowercase or uppercase hex digits.
bool IsHex(std::string_view s, size_t length);
// The decoded size of strict base64 (standard alphabet, padded to a multiple of four), or nullopt
// when `s` is not that.
std::optional<size_t> Base64DecodedSize(std::string_view s);

}  // namespace qfs
