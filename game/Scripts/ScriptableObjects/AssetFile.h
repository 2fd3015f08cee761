#pragma once
#include <stdexcept>
#include <string>
#include <utility>

// A shipped data asset that is missing or malformed; the message names the file and the fault.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a whole data asset file into `text`; false, with "<path>: <what>: the file cannot be read"
// in `error`, when it cannot be opened, and a line naming the limit when it holds more than
// qf::ReadLimit::DesignFile (then it is not read).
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

// The default file of a data asset, read on first use. Reload reads it again and replaces the
// contents in place, so references Get() handed out stay valid; on a fault it keeps what it held.
template <class Asset>
class DefaultAsset {
 public:
  using Loader = bool (*)(const std::string& path, Asset& out, std::string& error);
  using PathOf = std::string (*)();
  DefaultAsset(Loader load, PathOf path) : load(load), path(path) {
    ok = load(path(), asset, error);
  }

  // The app checks its shipped assets before it starts, so this only throws when the file broke
  // while the app ran; playing on with made-up values would be worse than stopping.
  const Asset& Get() const {
    if (!ok) throw AssetError(error);
    return asset;
  }
  bool Reload(std::string& why) {
    Asset fresh;
    if (!load(path(), fresh, why)) return false;
    asset = std::move(fresh);
    ok = true;
    error.clear();
    return true;
  }

 private:
  Loader load;
  PathOf path;
  Asset asset;
  std::string error;
  bool ok = false;
};

// The default-file slot of an asset type with static Load(path, out, error) and DefaultPath().
template <class Asset>
DefaultAsset<Asset>& DefaultSlotOf() {
  static DefaultAsset<Asset> slot(&Asset::Load, &Asset::DefaultPath);
  return slot;
}
