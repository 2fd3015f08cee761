#include "Scenes/JumperTuning.h"
#include "Scriptable Objects/AssetFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"

using nlohmann::json;

const JumperTuning::PickUpValues& JumperTuning::Values(PickUpType type) const {
  static const PickUpValues none;
  auto it = pickups.find(type);
  return it == pickups.end() ? none : it->second;
}

bool JumperTuning::Parse(const std::string& jsonText, JumperTuning& out, std::string& error) {
  JumperTuning t;
  try {
    json doc = json::parse(jsonText);
    const json& physics = doc.at("physics");
    t.gravity = physics.at("gravity").get<float>();
    t.playerMass = physics.at("playerMass").get<float>();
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
      for (int i = 0; i <= static_cast<int>(PickUpType::seasonalToken); ++i)
        if (name == PickUpTypeName(static_cast<PickUpType>(i))) {
          type = static_cast<PickUpType>(i);
          known = true;
        }
      if (!known) {
        error = "jumper tuning: unknown pickup \"" + name + "\"";
        return false;
      }
      t.pickups[type] = {v.at("strength").get<float>(), v.at("duration").get<float>()};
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
      e.left = s.at("left").get<float>();
      e.right = s.at("right").get<float>();
      e.top = s.at("top").get<float>();
      for (const json& p : s.at("platforms")) {
        StructurePlatform sp;
        sp.x = p.at("x").get<float>();
        sp.y = p.at("y").get<float>();
        if (p.contains("moveDown")) {
          sp.vertical = true;
          sp.moveDown = p.at("moveDown").get<float>();
          sp.moveUp = p.at("moveUp").get<float>();
        }
        e.platforms.push_back(sp);
      }
      const json& bee = s.at("bee");
      e.beeY = bee.at("y").get<float>();
      e.beeLeft = bee.at("left").get<float>();
      e.beeRight = bee.at("right").get<float>();
      if (e.right < e.left || e.beeRight < e.beeLeft) {
        error = "jumper tuning: structure " + e.name + " has its edges the wrong way round";
        return false;
      }
      t.enemyStructures.push_back(std::move(e));
    }
    for (const json& f : doc.at("coinFields")) {
      CoinField c;
      c.name = f.at("name").get<std::string>();
      c.spacing = f.value("spacing", 0.45f);
      c.rows = f.at("rows").get<std::vector<std::string>>();
      if (c.rows.empty() || !(c.spacing > 0.f)) {
        error = "jumper tuning: coin field " + c.name + " is empty";
        return false;
      }
      t.coinFields.push_back(std::move(c));
    }
  } catch (const std::exception& e) {
    error = std::string("jumper tuning: ") + e.what();
    return false;
  }
  out = std::move(t);
  return true;
}

bool JumperTuning::Load(const std::string& path, JumperTuning& out, std::string& error) {
  return LoadAssetFile(path, "jumper tuning", out, error, &JumperTuning::Parse);
}

std::string JumperTuning::DefaultPath() { return qf::AssetPaths::Path("jumper.json"); }

namespace {
struct LoadedTuning {
  JumperTuning tuning;
  std::string error;
  bool ok = false;
};
// Loaded on first use; the designers' reload replaces its contents in place, so references
// handed out by Default() stay valid.
LoadedTuning& DefaultSlot() {
  static LoadedTuning loaded = [] {
    LoadedTuning l;
    l.ok = JumperTuning::Load(JumperTuning::DefaultPath(), l.tuning, l.error);
    return l;
  }();
  return loaded;
}
}  // namespace

const JumperTuning& JumperTuning::Default() {
  const LoadedTuning& loaded = DefaultSlot();
  // The app checks its shipped assets before it starts, so this only fires when the file broke
  // while the app ran; playing on with made-up values would be worse than stopping.
  if (!loaded.ok) throw AssetError(loaded.error);
  return loaded.tuning;
}

bool JumperTuning::ReloadDefault(std::string& error) {
  LoadedTuning& slot = DefaultSlot();
  JumperTuning fresh;
  if (!Load(DefaultPath(), fresh, error)) return false;
  slot.tuning = std::move(fresh);
  slot.ok = true;
  slot.error.clear();
  return true;
}
