/*
 * Reads the ads' settings from JSON and refuses values outside their ranges. Parse collects
 * everything in a local asset and hands it over only at the end, so a fault in the last unit id
 * discards the rest too. Default and ReloadDefault go through the one slot of this type, which
 * loads the file when first used.
 */
#include "ScriptableObjects/AdsAsset.h"

#include <nlohmann/json.hpp>

#include "Scenes/JumperTuning.h"
#include "ScriptableObjects/AssetFile.h"
#include "ScriptableObjects/AssetJson.h"
#include "engine/platform/AssetPaths.h"

using nlohmann::json;

namespace {

// Each row pairs a JSON key with the field it fills, so the key also serves as the slot's name in
// the error.
bool ReadUnits(const json& units, const char* platform, AdsAsset::Units& out, std::string& error) {
  const json& p = units.at(platform);
  const std::pair<const char*, std::string*> slots[] = {{"interstitial", &out.interstitial},
                                                        {"respawn", &out.respawn},
                                                        {"coins", &out.coins},
                                                        {"wheel", &out.wheel}};
  for (const auto& [slot, id] : slots) {
    *id = p.at(slot).get<std::string>();
    // get() accepts an empty string, so it has to be refused separately.
    if (id->empty()) {
      error = std::string("ads: the ") + platform + " " + slot + " unit id is empty";
      return false;
    }
  }
  return true;
}

}  // namespace

bool AdsAsset::Parse(const std::string& jsonText, AdsAsset& out, std::string& error) {
  AdsAsset a;
  try {
    const json doc = json::parse(jsonText);
    a.adChance = AssetJson::FloatAt(doc, "adChance");
    // Written so that NaN fails too.
    if (!(a.adChance >= 0.f && a.adChance <= 1.f)) {
      error = "ads: adChance must be between 0 and 1";
      return false;
    }
    a.adCoinReward = AssetJson::IntAt(doc, "adCoinReward");
    if (a.adCoinReward <= 0) {
      error = "ads: adCoinReward must be positive";
      return false;
    }
    const json& units = doc.at("units");
    if (!ReadUnits(units, "android", a.android, error) || !ReadUnits(units, "iOS", a.iOS, error))
      return false;
  } catch (const std::exception& e) {
    // json's exceptions and the AssetError of the AssetJson readers both derive from
    // std::exception, so one handler covers them.
    error = std::string("ads: ") + e.what();
    return false;
  }
  out = std::move(a);
  return true;
}

bool AdsAsset::Load(const std::string& path, AdsAsset& out, std::string& error) {
  return LoadAssetFile(path, "ads", out, error, &AdsAsset::Parse);
}

std::string AdsAsset::DefaultPath() { return qf::AssetPaths::Path("ads.json"); }

// After a failed first load every call throws the stored reason, until a reload succeeds.
const AdsAsset& AdsAsset::Default() { return DefaultSlotOf<AdsAsset>().Get(); }

// If this is the slot's first use, the file is read twice: once to build the slot and once to
// reload it.
bool AdsAsset::ReloadDefault(std::string& error) { return DefaultSlotOf<AdsAsset>().Reload(error); }
