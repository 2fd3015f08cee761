/*
 * Copies a data asset's whole content into a string through a stream, opened in binary mode so the
 * bytes arrive unchanged.
 */
#include "Scriptable Objects/AssetFile.h"

#include <fstream>
#include <sstream>

bool ReadAssetFile(const std::string& path, const std::string& what, std::string& text,
                   std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + what + ": the file cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}
