#pragma once
#include <string>

// Reads a whole data asset file into `text`; false, with "<what>: cannot read <path>" in `error`,
// when it cannot be opened.
bool ReadAssetFile(const std::string& path, const std::string& what, std::string& text, std::string& error);
