#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A designer's tuning overlay for the balance report: a JSON object whose keys are shipped asset
// file names (paths under the assets folder: "jumper.json", "ui/theme.json") and whose values are
// merged onto those files: objects key by key, arrays and scalars replaced whole. An overlay only
// changes values: a key the shipped file does not have, or a value of another JSON type than the
// shipped one, is refused naming its key path. An element of a replacing array is checked
// against every element of the shipped array (so it may carry any key that one of them has).
// Overlays are applied to a private copy of the assets folder; the shipped files are never
// written.
class AssetOverlay {
 public:
  // The shipped files, by asset file name, as they read now (an earlier overlay's changes
  // included).
  using Files = std::map<std::string, nlohmann::ordered_json>;

  // Reads the text of an overlay file. False with one line in `error`, "not valid JSON (…)"
  // naming the place, for text that is not JSON (a number past a double included).
  static bool Read(const std::string& text, nlohmann::json& overlay, std::string& error);

  // Every JSON file under `assetsDir`, by asset file name ('/'-separated, sorted).
  static std::vector<std::string> ListFiles(const std::string& assetsDir);

  // Checks `overlay` (the parsed overlay file) against the shipped files of `assetsDir` and
  // merges it onto `files`, reading each shipped file it names on first use. On the first fault
  // answers false, leaves `files` unchanged and sets `error` to one line, "FILE: KEY.PATH: what"
  // (no key path when the fault is the file name or the overlay's shape).
  static bool Apply(const nlohmann::json& overlay, const std::string& assetsDir, Files& files,
                    std::string& error);

  // Checks `value` against `shipped` and merges it onto `target`; `path` names `value` in
  // messages ("" at a file's root). False (and `target` unchanged) with "PATH: what" in `error`.
  static bool Merge(nlohmann::ordered_json& target, const nlohmann::ordered_json& shipped,
                    const nlohmann::json& value, const std::string& path, std::string& error);

  // Copies the folder `from` to `to` (which must not exist yet) and writes `files` over their
  // copies. False with `error` on a file system fault.
  static bool WriteCopy(const std::string& from, const std::string& to, const Files& files,
                        std::string& error);
};
