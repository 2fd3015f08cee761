#include "Scenes/DropperTuning.h"
#include "Scriptable Objects/AssetFile.h"

#include <nlohmann/json.hpp>

#include "Managers/Game Managers/DropperGameManager.h"
#include "engine/platform/AssetPaths.h"

using nlohmann::json;

namespace {

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <size_t N>
void ReadTable(const json& g, const char* name, std::array<float, N>& out) {
  if (!g.contains(name)) return;
  const json& t = g.at(name);
  if (!t.is_array() || t.empty()) throw Refused(std::string(name) + " must be a non-empty list");
  if (t.size() != N)
    throw Refused(std::string(name) + " must hold " + std::to_string(N) + " values");
  for (size_t i = 0; i < N; ++i) {
    out[i] = t.at(i).get<float>();
    if (!(out[i] >= 0.f)) throw Refused(std::string(name) + " holds a negative chance");
  }
}

template <class T>
void ReadValue(const json& g, const char* name, T& out) {
  if (g.contains(name)) out = g.at(name).get<T>();
}

}  // namespace

const DropperTuning::PickUpValues& DropperTuning::Values(PickUpType type) const {
  static const PickUpValues none;
  auto it = pickups.find(type);
  return it == pickups.end() ? none : it->second;
}

bool DropperTuning::Parse(const std::string& jsonText, DropperTuning& out, std::string& error) {
  DropperTuning t;
  try {
    json doc = json::parse(jsonText);
    const json& physics = doc.at("physics");
    t.gravity = physics.at("gravity").get<float>();
    t.playerMass = physics.at("playerMass").get<float>();
    if (!(t.playerMass > 0.f)) throw Refused("playerMass must be positive");
    if (!(t.gravity < 0.f)) throw Refused("gravity must point down (negative)");
    for (auto& [name, v] : doc.at("pickups").items()) {
      if (name == "bigCoin") {
        t.bigCoin = {v.at("strength").get<float>(), v.at("duration").get<float>()};
        continue;
      }
      bool known = false;
      for (int i = 0; i <= static_cast<int>(PickUpType::seasonalToken); ++i)
        if (name == PickUpTypeName(static_cast<PickUpType>(i))) {
          t.pickups[static_cast<PickUpType>(i)] = {v.at("strength").get<float>(),
                                                   v.at("duration").get<float>()};
          known = true;
        }
      if (!known) throw Refused("unknown pickup \"" + name + "\"");
    }
    for (PickUpType required : DropperPickUps)
      if (!t.pickups.contains(required))
        throw Refused(std::string("pickup \"") + PickUpTypeName(required) + "\" is missing");
    if (!doc.at("pickups").contains("bigCoin")) throw Refused("pickup \"bigCoin\" is missing");

    const json& distances = doc.at("platformDistances");
    if (!distances.is_array() || distances.size() != 4)
      throw Refused("platformDistances must hold one entry per sector (4), not " +
                    std::to_string(distances.is_array() ? distances.size() : 0));
    for (size_t i = 0; i < 4; ++i) {
      const json& d = distances.at(i);
      Distance& e = t.platformDistances[i];
      e.lowerRangeChance = d.at("lowerRangeChance").get<float>();
      e.lowerRangeMin = d.at("lowerRangeMin").get<float>();
      e.lowerRangeMax = d.at("lowerRangeMax").get<float>();
      e.upperRangeMin = d.at("upperRangeMin").get<float>();
      e.upperRangeMax = d.at("upperRangeMax").get<float>();
      const std::string at = "platformDistances[" + std::to_string(i) + "]";
      if (!(e.lowerRangeChance >= 0.f && e.lowerRangeChance <= 1.f))
        throw Refused(at + ": lowerRangeChance must lie in [0, 1]");
      if (e.lowerRangeMin > e.lowerRangeMax || e.upperRangeMin > e.upperRangeMax)
        throw Refused(at + ": a range has its ends the wrong way round");
      if (e.lowerRangeMin < MinGap || e.upperRangeMin < MinGap)
        throw Refused(at + ": a gap below " + std::to_string(MinGap).substr(0, 4) +
                      " leaves the character no room between platforms");
    }

    if (doc.contains("generator")) {
      const json& g = doc.at("generator");
      Generator& gen = t.generator;
      ReadValue(g, "startingCameraSpeed", gen.startingCameraSpeed);
      ReadValue(g, "targetSlowAccelerationCameraSpeed", gen.targetSlowAccelerationCameraSpeed);
      ReadValue(g, "fastCameraAcceerationScore", gen.fastCameraAcceerationScore);
      ReadValue(g, "targetFastAccelerationCameraSpeed", gen.targetFastAccelerationCameraSpeed);
      ReadValue(g, "noCameraAcceerationScore", gen.noCameraAcceerationScore);
      ReadValue(g, "startingHoleSize", gen.startingHoleSize);
      ReadValue(g, "targetHoleSize", gen.targetHoleSize);
      ReadValue(g, "targetHoleSizeScore", gen.targetHoleSizeScore);
      ReadValue(g, "platformMaxCoins", gen.platformMaxCoins);
      ReadValue(g, "platformBigCoinChance", gen.platformBigCoinChance);
      ReadValue(g, "pickUpChance", gen.pickUpChance);
      ReadTable(g, "enemyChances", gen.enemyChances);
      ReadTable(g, "blockerChances", gen.blockerChances);
      const char* platformNames[4] = {"startPlatformChances", "easyPlatformChances",
                                      "normalPlatformChances", "hardPlatformChances"};
      const char* pickUpNames[4] = {"startPickUpChances", "easyPickUpChances",
                                    "normalPickUpChances", "hardPickUpChances"};
      for (size_t i = 0; i < 4; ++i) {
        ReadTable(g, platformNames[i], gen.platformChances[i]);
        ReadTable(g, pickUpNames[i], gen.pickUpChances[i]);
      }
    }
    const Generator& gen = t.generator;
    // The hole's and the speed's interpolations divide by these.
    if (gen.targetHoleSizeScore <= 0) throw Refused("targetHoleSizeScore must be positive");
    if (gen.fastCameraAcceerationScore <= 0)
      throw Refused("fastCameraAcceerationScore must be positive");
    if (gen.noCameraAcceerationScore <= gen.fastCameraAcceerationScore)
      throw Refused("noCameraAcceerationScore must lie above fastCameraAcceerationScore");
    if (!(gen.targetHoleSize > 0.f) || !(gen.startingHoleSize > 0.f))
      throw Refused("hole sizes must be positive");
    if (gen.platformMaxCoins < 0) throw Refused("platformMaxCoins must not be negative");
  } catch (const Refused& e) {
    error = std::string("dropper tuning: ") + e.what();
    return false;
  } catch (const std::exception& e) {
    error = std::string("dropper tuning: ") + e.what();
    return false;
  }
  out = std::move(t);
  return true;
}

void DropperTuning::Apply(DropperGameManager& gm) const {
  const Generator& g = generator;
  gm.startingCameraSpeed = g.startingCameraSpeed;
  gm.targetSlowAccelerationCameraSpeed = g.targetSlowAccelerationCameraSpeed;
  gm.fastCameraAcceerationScore = g.fastCameraAcceerationScore;
  gm.targetFastAccelerationCameraSpeed = g.targetFastAccelerationCameraSpeed;
  gm.noCameraAcceerationScore = g.noCameraAcceerationScore;
  gm.startingHoleSize = g.startingHoleSize;
  gm.targetHoleSize = g.targetHoleSize;
  gm.targetHoleSizeScore = g.targetHoleSizeScore;
  gm.platformMaxCoins = g.platformMaxCoins;
  gm.platformBigCoinChance = g.platformBigCoinChance;
  gm.pickUpChance = g.pickUpChance;
  gm.enemyChances = g.enemyChances;
  gm.blockerChances = g.blockerChances;
  gm.startPlatformChances = g.platformChances[0];
  gm.easyPlatformChances = g.platformChances[1];
  gm.normalPlatformChances = g.platformChances[2];
  gm.hardPlatformChances = g.platformChances[3];
  gm.startPickUpChances = g.pickUpChances[0];
  gm.easyPickUpChances = g.pickUpChances[1];
  gm.normalPickUpChances = g.pickUpChances[2];
  gm.hardPickUpChances = g.pickUpChances[3];
  gm.speed = g.startingCameraSpeed;
  for (size_t i = 0; i < 4; ++i) {
    const Distance& d = platformDistances[i];
    auto& e = gm.platformDistances[i];
    e.lowerRangeChance = d.lowerRangeChance;
    e.lowerRangeMin = d.lowerRangeMin;
    e.lowerRangeMax = d.lowerRangeMax;
    e.upperRangeMin = d.upperRangeMin;
    e.upperRangeMax = d.upperRangeMax;
  }
}

bool DropperTuning::Load(const std::string& path, DropperTuning& out, std::string& error) {
  return LoadAssetFile(path, "dropper tuning", out, error, &DropperTuning::Parse);
}

std::string DropperTuning::DefaultPath() { return qf::AssetPaths::Path("dropper.json"); }

const DropperTuning& DropperTuning::Default() {
  struct Loaded {
    DropperTuning tuning;
    std::string error;
    bool ok = false;
  };
  static const Loaded loaded = [] {
    Loaded l;
    l.ok = Load(DefaultPath(), l.tuning, l.error);
    return l;
  }();
  if (!loaded.ok) throw AssetError(loaded.error);
  return loaded.tuning;
}
