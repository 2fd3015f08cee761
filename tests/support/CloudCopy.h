#pragma once
// A saved game as the local game services keep it in a cloud folder (<name>.savedgame: JSON with
// the metadata and the bytes in hex), read the way another phone or support would look at it.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/TextFiles.h"

namespace qftest {

struct CloudCopy {
  bool readable = false;  // the file exists and holds a saved game
  std::string text;       // the bytes, as text
  double played = 0.0;
  uint64_t revision = 0;
};

inline CloudCopy ReadCloudCopy(const std::filesystem::path& cloudDir, const std::string& name) {
  CloudCopy copy;
  const nlohmann::json j =
      nlohmann::json::parse(ReadFile(cloudDir / (name + ".savedgame")), nullptr, false);
  if (!j.is_object() || !j.contains("data") || !j["data"].is_string()) return copy;
  const std::string hex = j["data"].get<std::string>();
  if (hex.size() % 2) return copy;
  for (size_t i = 0; i < hex.size(); i += 2)
    copy.text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  copy.played = j.value("played", 0.0);
  copy.revision = j.value("revision", uint64_t{0});
  copy.readable = true;
  return copy;
}

}  // namespace qftest
