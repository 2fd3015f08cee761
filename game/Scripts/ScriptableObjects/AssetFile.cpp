/*
 * Reads a data asset under the size limit for design files and turns each outcome of the read into
 * success or a one-line reason.
 */
#include "ScriptableObjects/AssetFile.h"

#include "engine/platform/LimitedRead.h"

bool ReadAssetFile(const std::string& path, const std::string& what, std::string& text,
                   std::string& error) {
  std::string why;
  switch (qf::ReadFileWithLimit(path, qf::ReadLimit::DesignFile, text, why)) {
    case qf::ReadOutcome::Read:
      return true;
    case qf::ReadOutcome::TooLarge:
      error = path + ": " + what + ": the file is larger than the " +
              qf::DescribeSize(qf::ReadLimit::DesignFile) + " a data asset may hold";
      return false;
    // Both outcomes leave the switch for the shared message below.
    case qf::ReadOutcome::Missing:
    case qf::ReadOutcome::Failed:
      break;
  }
  error = path + ": " + what + ": the file cannot be read";
  return false;
}
