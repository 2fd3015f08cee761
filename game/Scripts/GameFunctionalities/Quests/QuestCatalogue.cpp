/*
 * Turns the quest JSON into two checked quest lines, one per game mode. Load hands the file's text
 * to Parse, which runs ParseLine on each mode; that reads the fields through small typed helpers
 * and ends with QuestLine::Check. The first fault stops the work, and its message gains the place
 * where it happened on the way up. Default keeps one loaded copy for the whole program. The end of
 * the code turns quests and rewards into texts, sprites and amounts.
 */
#include "GameFunctionalities/Quests/QuestCatalogue.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "Art/Art.h"
#include "Scenes/JumperTuning.h"
#include "ScriptableObjects/AssetFile.h"
#include "engine/platform/AssetPaths.h"

namespace {

constexpr const char* Table = "Quests";

// The position of a name is cast to QuestResourceType, so this list must keep the order of the
// enum; the two lists below are bound to their enums in the same way.
const char* const ResourceNames[] = {"score",     "coins",   "smallBoost",   "bigBoost",
                                     "jumpBoost", "shield",  "lavaLower",    "beeKill",
                                     "beeDie",    "respawn", "differentDog", "differentEnvironment",
                                     "playGame",  "crusher", "skipPlatform"};
const char* const DifficultyNames[] = {"easy", "normal", "hard"};
const char* const RequirementNames[] = {"greater", "equal", "less", "inBetween"};

// Finds the text under `key` in `names` and gives back its index, so "hard" in DifficultyNames
// gives 2. N comes from the array itself, so a longer list needs no other change. On failure `out`
// keeps its value.
template <size_t N>
bool Named(const nlohmann::json& j, const char* key, const char* const (&names)[N], int& out,
           const std::string& where, std::string& error) {
  if (!j.contains(key) || !j[key].is_string()) {
    error = where + ": \"" + key + "\" must be a name";
    return false;
  }
  const std::string v = j[key].get<std::string>();
  for (size_t i = 0; i < N; ++i)
    if (v == names[i]) {
      out = static_cast<int>(i);
      return true;
    }
  error = where + ": \"" + key + "\" is not a known name: \"" + v + "\"";
  return false;
}

// A missing key that is not required counts as success and leaves `out` as it was, so the caller's
// default stands.
bool Int(const nlohmann::json& j, const char* key, int& out, const std::string& where,
         std::string& error, bool required = true) {
  if (!j.contains(key)) {
    if (!required) return true;
    error = where + ": \"" + key + "\" is missing";
    return false;
  }
  const auto& v = j[key];
  // Numbers written with a fraction, even 4.0, are refused. The range is tested on the 64-bit
  // value, so 3000000000 gives an error instead of wrapping into an int.
  if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
    error = where + ": \"" + key + "\" must be a 32-bit integer";
    return false;
  }
  out = static_cast<int>(v.get<int64_t>());
  return true;
}

// Empty text is refused as well, because these values serve as sprite names and localisation
// entries, where an empty one would name nothing.
bool Str(const nlohmann::json& j, const char* key, std::string& out, const std::string& where,
         std::string& error) {
  if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
    error = where + ": \"" + key + "\" must be a non-empty text";
    return false;
  }
  out = j[key].get<std::string>();
  return true;
}

bool ParseReward(const nlohmann::json& j, const std::string& where, LevelReward& out,
                 std::string& error) {
  if (!j.is_object()) {
    error = where + ": must be an object";
    return false;
  }
  static const char* const Currencies[] = {"coins", "gems"};
  int currency = 0;
  // The chain stops at the first failure, so `error` holds that fault and no later one overwrites
  // it. The comma expression stores the currency and yields true, which keeps the chain going
  // whichever currency it is.
  return Str(j, "sprite", out.sprite, where, error) &&
         Named(j, "currency", Currencies, currency, where, error) &&
         (out.currency = static_cast<Currency>(currency), true) &&
         Int(j, "baseCurrency", out.baseCurrency, where, error) &&
         Int(j, "extraCurrency", out.extraCurrency, where, error);
}

// Fills `out` field by field, so after a failure it may be half filled; Parse therefore passes a
// line of a temporary catalogue.
bool ParseLine(const nlohmann::json& j, const std::string& mode, QuestLine& out,
               std::string& error) {
  if (!j.is_object()) {
    error = mode + ": must be an object";
    return false;
  }
  std::string coins, gems;
  if (!Int(j, "levelsForQuestline", out.levelsForQuestline, mode, error) ||
      !Int(j, "scoreInBetweenOneSideRange", out.scoreInBetweenOneSideRange, mode, error) ||
      !Int(j, "coinsInBetweenOneSideRange", out.coinsInBetweenOneSideRange, mode, error) ||
      !Int(j, "othersInBetweenOneSideRange", out.othersInBetweenOneSideRange, mode, error) ||
      !Str(j, "coinsRewardTitle", coins, mode, error) ||
      !Str(j, "gemsRewardTitle", gems, mode, error))
    return false;
  // The JSON holds entry names in the "Quests" table, not the shown text, which is looked up when
  // a title is asked for.
  out.coinsRewardTitle = {Table, coins, {}};
  out.gemsRewardTitle = {Table, gems, {}};
  // Pairs each JSON key with the field it fills, so one loop gives the four rewards the same
  // checks. A fault inside one is reported under a path such as "jumper.smallReward1".
  const std::pair<const char*, LevelReward*> rewards[] = {
      {"smallReward1", &out.smallReward1},
      {"smallReward2", &out.smallReward2},
      {"smallReward3", &out.smallReward3},
      {"mainLevelReward", &out.mainLevelReward}};
  for (const auto& [key, reward] : rewards) {
    if (!j.contains(key)) {
      error = mode + ": \"" + key + "\" is missing";
      return false;
    }
    if (!ParseReward(j[key], mode + "." + key, *reward, error)) return false;
  }
  if (!j.contains("allQuests") || !j["allQuests"].is_array()) {
    error = mode + ": \"allQuests\" must be a list";
    return false;
  }
  for (size_t k = 0; k < j["allQuests"].size(); ++k) {
    const auto& q = j["allQuests"][k];
    // Gives a message the exact quest, such as "dropper.allQuests[3]", counted from 0 like the
    // ids.
    const std::string where = mode + ".allQuests[" + std::to_string(k) + "]";
    if (!q.is_object()) {
      error = where + ": must be an object";
      return false;
    }
    QuestSO quest;
    // Named writes plain ints, so the enum values wait here and are cast only once all fields have
    // been read.
    int difficulty = 0, resource = 0, requirement = 0;
    std::string title, desc;
    if (!Int(q, "id", quest.id, where, error) ||
        !Named(q, "difficulty", DifficultyNames, difficulty, where, error) ||
        !Str(q, "title", title, where, error) || !Str(q, "description", desc, where, error) ||
        !Str(q, "sprite", quest.sprite, where, error) ||
        !Named(q, "questResourceType", ResourceNames, resource, where, error) ||
        !Named(q, "questAmmountRequirement", RequirementNames, requirement, where, error) ||
        !Int(q, "targetResourceAmmount", quest.targetResourceAmmount, where, error) ||
        !Int(q, "gamesInRow", quest.gamesInRow, where, error))
      return false;
    if (quest.gamesInRow < 0) {
      error = where + ": \"gamesInRow\" must not be negative";
      return false;
    }
    quest.difficulty = static_cast<QuestDifficulty>(difficulty);
    quest.questResourceType = static_cast<QuestResourceType>(resource);
    quest.questAmmountRequirement = static_cast<QuestAmmountRequirement>(requirement);
    quest.title = {Table, title, {}};
    quest.description = {Table, desc, {}};
    out.allQuests.push_back(std::move(quest));
  }
  std::string why;
  // Runs last because its rules concern the line as a whole, such as the number of quests compared
  // with the number of levels.
  if (!out.Check(why)) {
    error = mode + ": " + why;
    return false;
  }
  return true;
}

}  // namespace

// The reverse of the name lookup used when reading; a value outside the list gives "unknown"
// instead of reading past the array.
const char* QuestResourceTypeName(QuestResourceType type) {
  const int v = static_cast<int>(type);
  return v >= 0 && v < static_cast<int>(std::size(ResourceNames)) ? ResourceNames[v] : "unknown";
}

// Tests the size limits first, then the ids, then the difficulties, and reports only the first
// fault found.
bool QuestLine::Check(std::string& error) const {
  if (levelsForQuestline < 1 || levelsForQuestline > 4) {
    error = "\"levelsForQuestline\" must lie in 1..4 (one reward slot per level), not " +
            std::to_string(levelsForQuestline);
    return false;
  }
  // Together with the id rule below, this keeps ids within 0..63.
  if (allQuests.size() > 64) {
    error = "at most 64 quests fit the saved quest set; the line has " +
            std::to_string(allQuests.size());
    return false;
  }
  // Quests per level is a whole-number division: 3 quests over 4 levels would give 0, and the
  // quest manager would then level nothing up.
  if (allQuests.size() < static_cast<size_t>(levelsForQuestline)) {
    error = "the line needs at least \"levelsForQuestline\" (" +
            std::to_string(levelsForQuestline) + ") quests so that a level takes at least one; " +
            "it has " + std::to_string(allQuests.size());
    return false;
  }
  bool difficulty[3] = {false, false, false};
  for (size_t k = 0; k < allQuests.size(); ++k) {
    // The quest manager uses a saved id directly as an index into allQuests. This test also rules
    // out duplicate ids and gaps.
    if (allQuests[k].id != static_cast<int>(k)) {
      error = "quest " + std::to_string(k) + " has id " + std::to_string(allQuests[k].id) +
              "; every id must equal its index";
      return false;
    }
    const int d = static_cast<int>(allQuests[k].difficulty);
    // The bounds test protects the array; a difficulty outside 0..2 simply marks nothing.
    if (d >= 0 && d < 3) difficulty[d] = true;
  }
  for (int d = 0; d < 3; ++d)
    if (!difficulty[d]) {
      error = std::string("the line has no quest of difficulty \"") + DifficultyNames[d] + "\"";
      return false;
    }
  return true;
}

bool QuestCatalogue::Parse(const std::string& text, QuestCatalogue& out, std::string& error) {
  // The false turns off exceptions, so broken text comes back as a discarded value and is reported
  // through `error` like the other faults.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "quests: not valid JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("jumper") || !doc.contains("dropper")) {
    error = "quests: the file needs a \"jumper\" and a \"dropper\" quest line";
    return false;
  }
  // Both lines are read into a fresh catalogue and moved to `out` only when both pass, so a bad
  // "dropper" cannot leave a new "jumper" behind in the caller's copy.
  QuestCatalogue fresh;
  std::string why;
  if (!ParseLine(doc["jumper"], "jumper", fresh.jumper, why) ||
      !ParseLine(doc["dropper"], "dropper", fresh.dropper, why)) {
    error = "quests: " + why;
    return false;
  }
  out = std::move(fresh);
  return true;
}

bool QuestCatalogue::Load(const std::string& path, QuestCatalogue& out, std::string& error) {
  return LoadAssetFile(path, "quests", out, error, &QuestCatalogue::Parse);
}

std::string QuestCatalogue::DefaultPath() { return qf::AssetPaths::Path("quests.json"); }

const QuestCatalogue& QuestCatalogue::Default() {
  // Runs once, on the first call. The failure text is kept in the static and thrown outside the
  // initialiser; a throw inside it would make the next call load the file again, whereas now later
  // calls repeat the same error.
  static const auto loaded = [] {
    std::pair<QuestCatalogue, std::string> l;
    // The text is the only mark of failure kept, so a failed load with an empty message must be
    // given one.
    if (!Load(DefaultPath(), l.first, l.second) && l.second.empty()) l.second = "quests: error";
    return l;
  }();
  // The app checks its shipped assets before it starts, so this fires only when the file
  // broke while the app ran.
  if (!loaded.second.empty()) throw AssetError(loaded.second);
  return loaded.first;
}

// Lists both modes in turn, titles of the rewards first, then title and description per quest. An
// entry used twice appears twice.
std::vector<std::pair<std::string, std::string>> QuestCatalogue::TextEntries() const {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const QuestLine* line : {&jumper, &dropper}) {
    entries.emplace_back(line->coinsRewardTitle.table, line->coinsRewardTitle.entry);
    entries.emplace_back(line->gemsRewardTitle.table, line->gemsRewardTitle.entry);
    for (const QuestSO& q : line->allQuests) {
      entries.emplace_back(q.title.table, q.title.entry);
      entries.emplace_back(q.description.table, q.description.entry);
    }
  }
  return entries;
}

// Gathers reward and quest sprites of both modes; names shared between them are repeated.
std::vector<std::string> QuestCatalogue::SpriteNames() const {
  std::vector<std::string> names;
  for (const QuestLine* line : {&jumper, &dropper}) {
    for (const LevelReward* r :
         {&line->smallReward1, &line->smallReward2, &line->smallReward3, &line->mainLevelReward})
      names.push_back(r->sprite);
    for (const QuestSO& q : line->allQuests) names.push_back(q.sprite);
  }
  return names;
}

// ---- QuestSO, LevelReward ----

std::string QuestSO::Title() const {
  // The target amount is passed as the argument of the text, so one entry can serve quests with
  // different targets.
  return title.GetLocalizedString({std::to_string(targetResourceAmmount)});
}
std::string QuestSO::Desc() const {
  return description.GetLocalizedString({std::to_string(targetResourceAmmount)});
}
qf::SpritePtr QuestSO::Sprite() const { return sprite.empty() ? nullptr : Art::UiSprite(sprite); }

qf::SpritePtr LevelReward::Sprite() const {
  return sprite.empty() ? nullptr : Art::UiSprite(sprite);
}

std::pair<int, Currency> LevelReward::GetReward(int level, int levelsPerQuestline) const {
  // Counts the finished passes through the line. With 4 levels per line, levels 2..5 give 0, level
  // 6 gives 1 and level 10 gives 2. A line length of 0 or less gives 0 instead of dividing by it.
  const int lines = levelsPerQuestline > 0 ? (level - 2) / levelsPerQuestline : 0;
  // Unsigned arithmetic wraps, where a signed overflow would be undefined. With base 100 and extra
  // 50, level 6 of a 4-level line pays 150.
  const uint32_t amount = static_cast<uint32_t>(baseCurrency) +
                          static_cast<uint32_t>(extraCurrency) * static_cast<uint32_t>(lines);
  return {static_cast<int>(amount), currency};
}
