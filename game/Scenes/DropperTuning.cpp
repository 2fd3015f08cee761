/*
 * Reads the dropper mode's tuning from JSON, checks it and copies it into the run manager. Load
 * passes Parse to the shared asset loader, while Default and ReloadDefault work on one shared slot
 * for this type. Parse fills a local object and moves it to the caller only after every check has
 * passed, so a refused text leaves the caller's tuning as it was. The physics, pickups and
 * platformDistances sections are required; generator is optional.
 */
#include "Scenes/DropperTuning.h"
#include "ScriptableObjects/AssetFile.h"
#include "ScriptableObjects/AssetJson.h"

#include <nlohmann/json.hpp>

#include "Managers/GameManagers/DropperGameManager.h"
#include "Scenes/GeneratorFields.h"
#include "engine/platform/AssetPaths.h"

using nlohmann::json;

using GeneratorFields::Refused;

// A type with no entry yields a shared default value, which is static so that the returned
// reference stays valid. The big coin is not found here, since it is kept in its own field.
const DropperTuning::PickUpValues& DropperTuning::Values(PickUpType type) const {
  static const PickUpValues none;
  auto it = pickups.find(type);
  return it == pickups.end() ? none : it->second;
}

// Returns false with a prefixed message in `error` for broken JSON, a missing key or a refused
// value. The JSON library's own exceptions, such as the one at() throws for an absent key, end in
// the second handler.
bool DropperTuning::Parse(const std::string& jsonText, DropperTuning& out, std::string& error) {
  DropperTuning t;
  try {
    json doc = json::parse(jsonText);
    const json& physics = doc.at("physics");
    t.gravity = AssetJson::FloatAt(physics, "gravity");
    t.playerMass = AssetJson::FloatAt(physics, "playerMass");
    // The checks are written as negated comparisons so that a NaN, which fails every comparison,
    // is refused as well.
    if (!(t.playerMass > 0.f)) throw Refused("playerMass must be positive");
    if (!(t.gravity < 0.f)) throw Refused("gravity must point down (negative)");
    for (auto& [name, v] : doc.at("pickups").items()) {
      if (name == "bigCoin") {
        // Handled before the search below because bigCoin is not a PickUpType and would otherwise
        // be refused as unknown.
        t.bigCoin = {AssetJson::FloatAt(v, "strength"), AssetJson::FloatAt(v, "duration")};
        continue;
      }
      bool known = false;
      // Finds the type by comparing names from value 0 up to seasonalToken, so it relies on the
      // enum having no gaps and on seasonalToken being last. A type added after it would be
      // refused as unknown until this bound moves.
      for (int i = 0; i <= static_cast<int>(PickUpType::seasonalToken); ++i)
        if (name == PickUpTypeName(static_cast<PickUpType>(i))) {
          t.pickups[static_cast<PickUpType>(i)] = {AssetJson::FloatAt(v, "strength"),
                                                   AssetJson::FloatAt(v, "duration")};
          known = true;
        }
      // An unknown name stops the load, so a misspelt pickup is reported by name instead of being
      // dropped.
      if (!known) throw Refused("unknown pickup \"" + name + "\"");
    }
    // The loop above accepts any known type; this one makes sure that those the dropper mode needs
    // are present.
    for (PickUpType required : DropperPickUps)
      if (!t.pickups.contains(required))
        throw Refused(std::string("pickup \"") + PickUpTypeName(required) + "\" is missing");
    if (!doc.at("pickups").contains("bigCoin")) throw Refused("pickup \"bigCoin\" is missing");

    const json& distances = doc.at("platformDistances");
    // The array test comes first because size() of a JSON object counts its keys. Something that
    // is not an array is reported as holding 0 entries.
    if (!distances.is_array() || distances.size() != 4)
      throw Refused("platformDistances must hold one entry per sector (4), not " +
                    std::to_string(distances.is_array() ? distances.size() : 0));
    for (size_t i = 0; i < 4; ++i) {
      const json& d = distances.at(i);
      DropperGameManager::PlatformDistanceData& e = t.generator.platformDistances[i];
      e.lowerRangeChance = AssetJson::FloatAt(d, "lowerRangeChance");
      e.lowerRangeMin = AssetJson::FloatAt(d, "lowerRangeMin");
      e.lowerRangeMax = AssetJson::FloatAt(d, "lowerRangeMax");
      e.upperRangeMin = AssetJson::FloatAt(d, "upperRangeMin");
      e.upperRangeMax = AssetJson::FloatAt(d, "upperRangeMax");
      const std::string at = "platformDistances[" + std::to_string(i) + "]";
      if (!(e.lowerRangeChance >= 0.f && e.lowerRangeChance <= 1.f))
        throw Refused(at + ": lowerRangeChance must lie in [0, 1]");
      // Equal ends are allowed and give a fixed distance.
      if (e.lowerRangeMin > e.lowerRangeMax || e.upperRangeMin > e.upperRangeMax)
        throw Refused(at + ": a range has its ends the wrong way round");
      // Checking the lower ends is enough, since the test above has shown that the upper ends are
      // no smaller. In the message to_string writes six decimals and substr keeps four characters,
      // so 1.5 would read 1.50.
      if (e.lowerRangeMin < MinGap || e.upperRangeMin < MinGap)
        throw Refused(at + ": a gap below " + std::to_string(MinGap).substr(0, 4) +
                      " leaves the character no room between platforms");
    }

    // Without this section the generator keeps its built-in defaults, apart from the platform
    // distances already read above.
    if (doc.contains("generator")) {
      using namespace GeneratorFields;
      const json& g = doc.at("generator");
      const char* platformNames[4] = {"startPlatformChances", "easyPlatformChances",
                                      "normalPlatformChances", "hardPlatformChances"};
      const char* pickUpNames[4] = {"startPickUpChances", "easyPickUpChances",
                                    "normalPickUpChances", "hardPickUpChances"};
      // The list names the same keys as the reads below, so a key added in one place belongs in
      // the other too.
      CheckSection(g, {"sectorScores",
                       "startingCameraSpeed",
                       "targetSlowAccelerationCameraSpeed",
                       "fastCameraAcceerationScore",
                       "targetFastAccelerationCameraSpeed",
                       "noCameraAcceerationScore",
                       "startingHoleSize",
                       "targetHoleSize",
                       "targetHoleSizeScore",
                       "platformMaxCoins",
                       "platformBigCoinChance",
                       "pickUpChance",
                       "enemyChances",
                       "blockerChances",
                       platformNames[0],
                       platformNames[1],
                       platformNames[2],
                       platformNames[3],
                       pickUpNames[0],
                       pickUpNames[1],
                       pickUpNames[2],
                       pickUpNames[3]});
      Generator& gen = t.generator;
      ReadSectorScores(g, t.sectorScores);
      ReadNumber(g, "startingCameraSpeed", gen.startingCameraSpeed);
      ReadNumber(g, "targetSlowAccelerationCameraSpeed", gen.targetSlowAccelerationCameraSpeed);
      ReadInt(g, "fastCameraAcceerationScore", gen.fastCameraAcceerationScore);
      ReadNumber(g, "targetFastAccelerationCameraSpeed", gen.targetFastAccelerationCameraSpeed);
      ReadInt(g, "noCameraAcceerationScore", gen.noCameraAcceerationScore);
      ReadNumber(g, "startingHoleSize", gen.startingHoleSize);
      ReadNumber(g, "targetHoleSize", gen.targetHoleSize);
      ReadInt(g, "targetHoleSizeScore", gen.targetHoleSizeScore);
      ReadInt(g, "platformMaxCoins", gen.platformMaxCoins);
      ReadNumber(g, "platformBigCoinChance", gen.platformBigCoinChance);
      ReadNumber(g, "pickUpChance", gen.pickUpChance);
      ReadChances(g, "enemyChances", gen.enemyChances);
      ReadChances(g, "blockerChances", gen.blockerChances);
      // The name arrays are matched by index with the chance tables: entry 0 is the start table
      // and entry 3 the hard one.
      for (size_t i = 0; i < 4; ++i) {
        ReadChances(g, platformNames[i], gen.platformChances[i]);
        ReadChances(g, pickUpNames[i], gen.pickUpChances[i]);
      }
    }
    // These checks stand outside the optional section, so they cover the defaults too, and any mix
    // of defaults and values from the file.
    const Generator& gen = t.generator;
    // The hole's and the speed's interpolations divide by these.
    if (gen.targetHoleSizeScore <= 0) throw Refused("targetHoleSizeScore must be positive");
    if (gen.fastCameraAcceerationScore <= 0)
      throw Refused("fastCameraAcceerationScore must be positive");
    // Equal scores are refused as well: 500 and 500 would leave a span of 0 between them.
    if (gen.noCameraAcceerationScore <= gen.fastCameraAcceerationScore)
      throw Refused("noCameraAcceerationScore must lie above fastCameraAcceerationScore");
    // Only the sign is checked, not the order, so a target hole wider than the starting one is
    // accepted.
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

// Copies the generator's values and sets the current speed to the starting one, so calling it
// during a run would reset the speed. Gravity, mass and pickup values are not passed on here; the
// scene builder and the templates read those from the tuning themselves.
void DropperTuning::Apply(DropperGameManager& gm) const {
  gm.tuning = generator;
  gm.speed = generator.startingCameraSpeed;
  gm.sectorScores = sectorScores;
}

bool DropperTuning::Load(const std::string& path, DropperTuning& out, std::string& error) {
  return LoadAssetFile(path, "dropper tuning", out, error, &DropperTuning::Parse);
}

std::string DropperTuning::DefaultPath() { return qf::AssetPaths::Path("dropper.json"); }

const DropperTuning& DropperTuning::Default() { return DefaultSlotOf<DropperTuning>().Get(); }

// Reloads the same slot that Default reads. A manager already filled by Apply holds its own
// copies, so it sees new values only when Apply runs again.
bool DropperTuning::ReloadDefault(std::string& error) {
  return DefaultSlotOf<DropperTuning>().Reload(error);
}
