/*
 * Checks designer-written JSON against the asset files of a folder and merges it over their
 * values. Read turns text into JSON, Apply finds each named file, reads its shipped content and
 * passes both through Merge, and WriteCopy puts the merged results into a copied folder. The
 * caller's Files map carries the result of one Apply into the next, so later overlays stack on
 * earlier ones. In Merge the check runs over the whole value before the first change, which is why
 * a refusal leaves the target as it was.
 */
#include "Balance/AssetOverlay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A template because overlays are plain json while shipped files are ordered_json; both share one
// value_t. Check compares these words, so 3 may stand in for 2.5, but "3" may not.
template <class J>
const char* Kind(const J& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "true or false";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    case json::value_t::binary:
    case json::value_t::discarded:
      return "not a JSON value";
    default:
      return "a number";  // integer, unsigned or float: JSON knows one kind of number
  }
}

std::string Prefix(const std::string& path) { return path.empty() ? "" : path + ": "; }

std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

// The shipped values a value at one key path may be compared with: at a file's root the file
// itself; inside a list, every element of the shipped list(s) at that place.
using Shipped = std::vector<const ordered_json*>;

// Walks the value down in step with the shipped candidates for the same place. With a shipped list
// [{"a":1},{"b":2}] under "list", the element {"a":3,"b":4} passes, while {"c":1} stops at
// "list[0].c: no such key".
bool Check(const json& value, const Shipped& shipped, const std::string& path, std::string& error) {
  if (shipped.empty()) return true;  // an empty shipped list: nothing to compare an element with
  const bool kindKnown = std::any_of(shipped.begin(), shipped.end(), [&](const ordered_json* s) {
    return std::string(Kind(*s)) == Kind(value);
  });
  if (!kindKnown) {
    error = Prefix(path) + Kind(value) + ", but the shipped " + (path.empty() ? "file" : "value") +
            " is " + Kind(*shipped.front());
    return false;
  }
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      Shipped under;
      for (const ordered_json* s : shipped)
        if (s->is_object())
          if (auto found = s->find(it.key()); found != s->end()) under.push_back(&*found);
      const std::string at = Join(path, it.key());
      if (under.empty()) {
        error = at + ": no such key";
        return false;
      }
      if (!Check(it.value(), under, at, error)) return false;
    }
  } else if (value.is_array()) {
    Shipped elements;
    for (const ordered_json* s : shipped)
      if (s->is_array())
        for (const ordered_json& e : *s) elements.push_back(&e);
    for (size_t i = 0; i < value.size(); ++i)
      if (!Check(value[i], elements, path + "[" + std::to_string(i) + "]", error)) return false;
  }
  return true;
}

// Expects a value that Check has passed: operator[] on the target would add a key that is not
// there. An empty object merges nothing, while an empty list replaces the whole list.
void MergeInto(ordered_json& target, const json& value) {
  if (value.is_object() && target.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) MergeInto(target[it.key()], it.value());
    return;
  }
  target = value;
}

bool ReadShipped(const fs::path& path, ordered_json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "the shipped file cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so bad text comes back as a discarded value and is
  // reported through `error`.
  out = ordered_json::parse(text.str(), nullptr, false);
  if (out.is_discarded()) {
    error = "the shipped file is not valid JSON";
    return false;
  }
  return true;
}

}  // namespace

bool AssetOverlay::Read(const std::string& text, json& overlay, std::string& error) {
  try {
    overlay = json::parse(text);
  } catch (const json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 4: …": keep the place.
    std::string what = e.what();
    if (const size_t at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
    error = "not valid JSON (" + what + ")";
    return false;
  }
  return true;
}

std::vector<std::string> AssetOverlay::ListFiles(const std::string& assetsDir) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code overloads do not throw: a folder that cannot be opened gives an empty list, and
  // a fault midway ends the walk with the names found so far.
  for (fs::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      names.push_back(it->path().lexically_relative(assetsDir).generic_string());
  // Apply's binary search depends on this order.
  std::sort(names.begin(), names.end());
  return names;
}

bool AssetOverlay::Merge(ordered_json& target, const ordered_json& shipped, const json& value,
                         const std::string& path, std::string& error) {
  if (!Check(value, Shipped{&shipped}, path, error)) return false;
  MergeInto(target, value);
  return true;
}

bool AssetOverlay::Apply(const json& overlay, const std::string& assetsDir, Files& files,
                         std::string& error) {
  if (!overlay.is_object()) {
    error = "must be a JSON object whose keys are asset file names (such as \"jumper.json\")";
    return false;
  }
  const std::vector<std::string> known = ListFiles(assetsDir);
  // Work happens on a copy, so a fault in the third file also drops the merges of the first two.
  Files changed = files;
  for (auto it = overlay.begin(); it != overlay.end(); ++it) {
    const std::string& name = it.key();
    // Only names of files that are there: an overlay never reaches outside the assets folder.
    if (!std::binary_search(known.begin(), known.end(), name)) {
      error = name + ": no such asset file in " + assetsDir;
      return false;
    }
    ordered_json shipped;
    std::string why;
    if (!ReadShipped(fs::path(assetsDir) / name, shipped, why)) {
      error = name + ": " + why;
      return false;
    }
    auto current = changed.find(name);
    // Merges onto the current content but checks against the shipped one, so a list shortened by
    // an earlier overlay does not narrow what a later one may set.
    ordered_json merged = current == changed.end() ? shipped : current->second;
    if (!Merge(merged, shipped, it.value(), "", why)) {
      error = name + ": " + why;
      return false;
    }
    changed[name] = std::move(merged);
  }
  files = std::move(changed);
  return true;
}

bool AssetOverlay::WriteCopy(const std::string& from, const std::string& to, const Files& files,
                             std::string& error) {
  std::error_code ec;
  fs::copy(from, to, fs::copy_options::recursive, ec);
  if (ec) {
    error = "cannot copy the assets from " + from + " to " + to + ": " + ec.message();
    return false;
  }
  for (const auto& [name, content] : files) {
    const fs::path path = fs::path(to) / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content.dump(2) << '\n';
    // Flushed before the test, because a full disk may show up only when the buffered text is
    // written out.
    out.flush();
    if (!out) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}
