#pragma once
// Small text helpers the tests share: a whole file as a string, and counting a text in another.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qftest {

// The whole file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// How often `what` stands in `text`, counting non-overlapping places.
inline int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

}  // namespace qftest
