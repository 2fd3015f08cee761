/*
 * Reads the jumper's tuning from JSON, checks it and hands it to the run manager. Load gives the
 * file to Parse, which fills a local tuning section by section and leaves the optional generator
 * part to ReadGenerator. Faults are reported as text through `error`, and the caller's object
 * changes only when the whole document has passed. Default and ReloadDefault share one slot that
 * holds the mode's common tuning, and Apply copies the generator values into a JumperGameManager.
 */
#include "Scenes/JumperTuning.h"
#include "ScriptableObjects/AssetFile.h"
#include "ScriptableObjects/AssetJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "Managers/GameManagers/JumperGameManager.h"
#include "Scenes/GeneratorFields.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"

using nlohmann::json;

namespace {

// Both name lists run start, easy, normal, hard. The position is also the index into the
// generator's mixes, so the order must not change.
constexpr const char* PlatformMixNames[4] = {"startPlatformChances", "easyPlatformChances",
                                             "normalPlatformChances", "hardPlatformChances"};
constexpr const char* PickUpMixNames[4] = {"startPickUpChances", "easyPickUpChances",
                                           "normalPickUpChances", "hardPickUpChances"};

// A stream prints 0.95 as it is, where std::to_string would give 0.950000 and make the messages
// harder to read.
std::string Shown(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The platform and pickup draws walk a mix summing its chances until the sum reaches the draw,
// so a mix must add up to 1: short of it, the rest silently goes to the first kind; past it,
// the later kinds lose what was written for them.
void CheckMix(const std::array<float, 5>& mix, const char* name) {
  // The tolerance allows for float rounding: a sum of 0.9995 passes, while 0.95 is refused.
  float sum = 0.f;
  for (float c : mix) sum += c;
  if (std::fabs(sum - 1.f) > 1e-3f)
    throw GeneratorFields::Refused(GeneratorFields::Key(name) + " must add up to 1, not " +
                                   Shown(sum));
}

// Reads all fields first and compares them afterwards, because some checks need two lists at once.
// Refusals are thrown, and Parse calls this inside its try block.
void ReadGenerator(const json& g, JumperTuning& t) {
  JumperTuning::Generator& gen = t.generator;
  using namespace GeneratorFields;
  // Lists the keys of the section; a new generator field has to be added here as well as read
  // below.
  CheckSection(
      g, {"sectorScores", "startingGasSpeed", "targetGasSpeed", "pickUpChance", "coinSpawnRange",
          "minPlatformDistances", "maxPlatformDistances", "enemyChances", PlatformMixNames[0],
          PlatformMixNames[1], PlatformMixNames[2], PlatformMixNames[3], PickUpMixNames[0],
          PickUpMixNames[1], PickUpMixNames[2], PickUpMixNames[3]});
  ReadSectorScores(g, t.sectorScores);
  ReadNumber(g, "startingGasSpeed", gen.startingGasSpeed);
  ReadNumber(g, "targetGasSpeed", gen.targetGasSpeed);
  ReadNumber(g, "pickUpChance", gen.pickUpChance);
  ReadNumber(g, "coinSpawnRange", gen.coinSpawnRange);
  ReadList(g, "minPlatformDistances", gen.minPlatformDistances);
  ReadList(g, "maxPlatformDistances", gen.maxPlatformDistances);
  ReadChances(g, "enemyChances", gen.enemyChances);
  for (size_t i = 0; i < 4; ++i) {
    ReadChances(g, PlatformMixNames[i], gen.platformChances[i]);
    ReadChances(g, PickUpMixNames[i], gen.pickUpChances[i]);
  }

  // Written as a negated range so that NaN, for which every comparison is false, is refused too.
  if (!(gen.pickUpChance >= 0.f && gen.pickUpChance <= 1.f))
    throw Refused(Key("pickUpChance") + " must lie in [0, 1]");
  if (gen.coinSpawnRange < 0.f) throw Refused(Key("coinSpawnRange") + " must not be negative");
  for (size_t i = 0; i < 4; ++i) {
    const std::string at = "[" + std::to_string(i) + "]";
    const float lo = gen.minPlatformDistances[i], hi = gen.maxPlatformDistances[i];
    if (lo < 0.f) throw Refused(Key("minPlatformDistances") + at + " is a negative gap");
    // Equal bounds are allowed and give a fixed gap: 1.2 and 1.2 pass, 1.5 and 1.2 do not.
    if (hi < lo)
      throw Refused(Key("minPlatformDistances") + at + " (" + Shown(lo) +
                    ") lies above maxPlatformDistances" + at + " (" + Shown(hi) + ")");
    // A zero gap would stack every platform at one height, one more each frame.
    if (!(hi > 0.f)) throw Refused(Key("maxPlatformDistances") + at + " must be above 0");
    if (gen.enemyChances[i] > 1.f) throw Refused(Key("enemyChances") + at + " must lie in [0, 1]");
    CheckMix(gen.platformChances[i], PlatformMixNames[i]);
    CheckMix(gen.pickUpChances[i], PickUpMixNames[i]);
  }
}

}  // namespace

// A type without an entry yields a shared default value instead of an error. For a found type the
// reference points into the map, so it must not be kept beyond the life of this tuning.
const JumperTuning::PickUpValues& JumperTuning::Values(PickUpType type) const {
  static const PickUpValues none;
  auto it = pickups.find(type);
  return it == pickups.end() ? none : it->second;
}

// Returns false with a message in `error` at the first fault, and `out` then keeps its former
// content, so a failed reload cannot leave a half-read tuning.
bool JumperTuning::Parse(const std::string& jsonText, JumperTuning& out, std::string& error) {
  JumperTuning t;
  try {
    json doc = json::parse(jsonText);
    const json& physics = doc.at("physics");
    t.gravity = AssetJson::FloatAt(physics, "gravity");
    t.playerMass = AssetJson::FloatAt(physics, "playerMass");
    // The negated test refuses zero, negative numbers and NaN alike; the gravity check below works
    // the same way.
    if (!(t.playerMass > 0.f)) {
      error = "jumper tuning: playerMass must be positive";
      return false;
    }
    if (!(t.gravity < 0.f)) {
      error = "jumper tuning: gravity must point down (negative)";
      return false;
    }
    for (auto& [name, v] : doc.at("pickups").items()) {
      PickUpType type;
      bool known = false;
      // Finds the type by comparing the name with that of each enum value. The loop ends at
      // seasonalToken, so a type added after it would be reported as unknown.
      for (int i = 0; i <= static_cast<int>(PickUpType::seasonalToken); ++i)
        if (name == PickUpTypeName(static_cast<PickUpType>(i))) {
          type = static_cast<PickUpType>(i);
          known = true;
        }
      if (!known) {
        error = "jumper tuning: unknown pickup \"" + name + "\"";
        return false;
      }
      t.pickups[type] = {AssetJson::FloatAt(v, "strength"), AssetJson::FloatAt(v, "duration")};
    }
    // Every pickup of the mode is required: a missing one would silently be worth nothing.
    for (PickUpType required : JumperPickUps)
      if (!t.pickups.contains(required)) {
        error =
            std::string("jumper tuning: pickup \"") + PickUpTypeName(required) + "\" is missing";
        return false;
      }
    for (const json& s : doc.at("enemyStructures")) {
      EnemyStructure e;
      e.name = s.at("name").get<std::string>();
      e.left = AssetJson::FloatAt(s, "left");
      e.right = AssetJson::FloatAt(s, "right");
      e.top = AssetJson::FloatAt(s, "top");
      for (const json& p : s.at("platforms")) {
        StructurePlatform sp;
        sp.x = AssetJson::FloatAt(p, "x");
        sp.y = AssetJson::FloatAt(p, "y");
        // The presence of moveDown alone makes a platform slide; moveUp is then read as well. A
        // platform with only moveUp stays still.
        if (p.contains("moveDown")) {
          sp.vertical = true;
          sp.moveDown = AssetJson::FloatAt(p, "moveDown");
          sp.moveUp = AssetJson::FloatAt(p, "moveUp");
        }
        e.platforms.push_back(sp);
      }
      const json& bee = s.at("bee");
      e.beeY = AssetJson::FloatAt(bee, "y");
      e.beeLeft = AssetJson::FloatAt(bee, "left");
      e.beeRight = AssetJson::FloatAt(bee, "right");
      // Equal edges pass, so a structure or a patrol may have zero width.
      if (e.right < e.left || e.beeRight < e.beeLeft) {
        error = "jumper tuning: structure " + e.name + " has its edges the wrong way round";
        return false;
      }
      t.enemyStructures.push_back(std::move(e));
    }
    for (const json& f : doc.at("coinFields")) {
      CoinField c;
      c.name = f.at("name").get<std::string>();
      c.spacing = AssetJson::FloatOr(f, "spacing", 0.45f);
      c.rows = f.at("rows").get<std::vector<std::string>>();
      // Also refuses a spacing that is not positive, which would put the coins on top of each
      // other or mirror the field.
      if (c.rows.empty() || !(c.spacing > 0.f)) {
        error = "jumper tuning: coin field " + c.name + " is empty";
        return false;
      }
      t.coinFields.push_back(std::move(c));
    }
    // Without this section the generator keeps the defaults of a newly made JumperTuning.
    if (doc.contains("generator")) ReadGenerator(doc.at("generator"), t);
  } catch (const std::exception& e) {
    error = std::string("jumper tuning: ") + e.what();
    return false;
  }
  // Reached only when every check has passed.
  out = std::move(t);
  return true;
}

// The gas speed is set apart from the tuning because it is the manager's current value, which
// begins at the starting speed.
void JumperTuning::Apply(JumperGameManager& gm) const {
  gm.tuning = generator;
  gm.gasSpeed = generator.startingGasSpeed;
  gm.sectorScores = sectorScores;
}

bool JumperTuning::Load(const std::string& path, JumperTuning& out, std::string& error) {
  return LoadAssetFile(path, "jumper tuning", out, error, &JumperTuning::Parse);
}

std::string JumperTuning::DefaultPath() { return qf::AssetPaths::Path("jumper.json"); }

const JumperTuning& JumperTuning::Default() { return DefaultSlotOf<JumperTuning>().Get(); }

// Goes through the same slot as Default, with `error` carrying the reason for a failure.
bool JumperTuning::ReloadDefault(std::string& error) {
  return DefaultSlotOf<JumperTuning>().Reload(error);
}
