#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// Where the game's read-only data (the assets folder: JSON data, localization tables, fonts)
// is found. The folders are tried in this order and the first one that exists is used:
//   1. <folder of the executable>/../share/quillfen/assets   what `cmake --install` lays out:
//                                                            <prefix>/bin/quillfen and
//                                                            <prefix>/share/quillfen/assets/
//   2. $QF_ASSETS_DIR                                         when set and not empty
//   3. <source tree>/assets                                   a build run from its own tree
// Every lookup of an asset goes through here.
class AssetPaths {
 public:
  // The folders to try, in order, for this process.
  static std::vector<std::string> Candidates();
  // The same from explicit inputs; any of them may be null (unknown or unset). `executableDir`
  // ends with a separator or not.
  static std::vector<std::string> Candidates(const char* executableDir, const char* envDir,
                                             const char* sourceDir);
  // The first existing folder of `candidates`; nothing when none exists.
  static std::optional<std::string> FirstExisting(const std::vector<std::string>& candidates);
  // "no assets folder found; looked in: A, B, C" (or the same without candidates).
  static std::string NotFoundMessage(const std::vector<std::string>& candidates);

  // The assets folder of this process; nothing (and the places looked at are logged, once) when
  // none exists.
  static std::optional<std::string> Directory();
  // `relative` inside the assets folder. When there is none, the path it would have in the last
  // candidate, so that the caller's own "cannot read" names a real place; the miss is logged.
  static std::string Path(std::string_view relative);
};

}  // namespace qf
