/*
 * Turns random bytes and SHA-256 digests into lowercase hex, and checks whether text is strict hex
 * or base64. Both hex makers fill a raw buffer and pass it through one shared encoder, while the
 * base64 check works out a decoded size without decoding anything. Nothing here keeps state
 * between calls, so the functions may run in any order.
 */
#include "server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace qfs {
namespace {

std::string Hex(const unsigned char* p, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    out[2 * i] = digits[p[i] >> 4];
    out[2 * i + 1] = digits[p[i] & 15];
  }
  return out;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  size_t got = 0;
  // getrandom may give fewer bytes than asked for, or be interrupted by a signal before giving
  // any, so the loop runs until the buffer is full.
  while (got < bytes) {
    const ssize_t n = getrandom(buf.data() + got, bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random source failed");
    }
    got += static_cast<size_t>(n);
  }
  return Hex(buf.data(), bytes);
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return Hex(digest, sizeof digest);
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsHex(std::string_view s, size_t length) {
  if (s.size() != length) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

std::optional<size_t> Base64DecodedSize(std::string_view s) {
  if (s.size() % 4 != 0) return std::nullopt;
  size_t pad = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '=') {
      if (i + 2 < s.size()) return std::nullopt;  // padding only in the last two places
      ++pad;
      continue;
    }
    if (pad || Base64Value(s[i]) < 0) return std::nullopt;
  }
  if (pad > 2) return std::nullopt;
  if (pad) {
    // The bits the padding stands in for must be zero (one spelling per byte string).
    const int last = Base64Value(s[s.size() - pad - 1]);
    // One `=` leaves two spare bits in the last digit, two leave four. "QQ==" ends in Q = 16,
    // whose low four bits are 0, and gives 4 / 4 * 3 - 2 = 1 byte; "QR==" ends in R = 17 and is
    // refused.
    if ((pad == 1 && (last & 3)) || (pad == 2 && (last & 15))) return std::nullopt;
  }
  return s.size() / 4 * 3 - pad;
}

}  // namespace qfs
