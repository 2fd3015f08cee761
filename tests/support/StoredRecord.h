#pragma once
// The app's record as the end-to-end tests read and edit it: the XML text the app keeps in its
// data folder's prefs.json.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace qftest {

// The text of `element` in the record, "" when the record lacks it or holds it empty.
inline std::string StoredValue(const std::string& prefs, const std::string& element) {
  std::smatch m;
  if (std::regex_search(prefs, m, std::regex("<" + element + ">([^<]*)</" + element + ">")))
    return m[1];
  return "";
}

// Sets the text of each element (also of one stored empty, <name />); fails naming the first
// element the record lacks, leaving `prefs` part-edited.
// The stored number of `element`, or `fallback` when the record lacks it or it is no number.
inline int StoredInt(const std::string& prefs, const std::string& element, int fallback = -1) {
  const std::string v = StoredValue(prefs, element);
  if (v.empty()) return fallback;
  try {
    return std::stoi(v);
  } catch (...) {
    return fallback;
  }
}

inline ::testing::AssertionResult SetStoredValues(
    std::string& prefs, const std::map<std::string, std::string>& values) {
  for (const auto& [k, v] : values) {
    const std::regex field("<" + k + ">[^<]*</" + k + ">|<" + k + " />");
    if (!std::regex_search(prefs, field))
      return ::testing::AssertionFailure() << "the record has no <" << k << ">";
    prefs = std::regex_replace(prefs, field, "<" + k + ">" + v + "</" + k + ">");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qftest
