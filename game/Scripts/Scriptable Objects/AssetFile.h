#pragma once
#include <string>

// Reads a whole data asset file into `text`; false, with "<path>: <what>: the file cannot be read"
// in `error`, when it cannot be opened.
bool ReadAssetFile(const std::string& path, const std::string& what, std::string& text,
                   std::string& error);

// Reads the asset at `path` and hands its text to `parse`; every error it gives names the file.
template <class Asset, class Parse>
bool LoadAssetFile(const std::string& path, const std::string& what, Asset& out, std::string& error,
                   Parse parse) {
  std::string text;
  if (!ReadAssetFile(path, what, text, error)) return false;
  if (parse(text, out, error)) return true;
  error = path + ": " + error;
  return false;
}
