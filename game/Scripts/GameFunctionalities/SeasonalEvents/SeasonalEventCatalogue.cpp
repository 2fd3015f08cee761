/*
 * Turns the text of the seasonal event list into checked records, and the records into the shared
 * event objects the game runs on. Small readers check one field each and hand the first fault up
 * through the event parser to Parse, which fills a fresh catalogue and gives it to the caller only
 * when the whole text passed. Successful reads of the shipped file are kept in one process-wide
 * store, whose last entry is the one Default hands out. Whether the main rewards exist in the
 * packet catalogue is a separate check, made on an already parsed catalogue.
 */
#include "GameFunctionalities/SeasonalEvents/SeasonalEventCatalogue.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Scenes/JumperTuning.h"
#include "ScriptableObjects/AssetFile.h"
#include "ScriptableObjects/CatalogueAsset.h"
#include "engine/platform/AssetPaths.h"

using json = nlohmann::json;

namespace {

// A missing optional key succeeds and leaves `out` as it was, which is how
// participationCoinsReward keeps its default of 500. A key that is present must pass the checks
// even when it is optional.
bool Int(const json& j, const char* key, int& out, const std::string& where, std::string& error,
         bool required = true) {
  if (!j.contains(key)) {
    if (!required) return true;
    error = where + ": \"" + key + "\" is missing";
    return false;
  }
  const auto& v = j[key];
  // The range is tested on the 64-bit value before the cast, so 3000000000 is refused instead of
  // wrapping to a negative int. A number written with a fraction, such as 5.0, is no integer here
  // and is refused too.
  if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
    error = where + ": \"" + key + "\" must be a 32-bit integer";
    return false;
  }
  out = static_cast<int>(v.get<int64_t>());
  return true;
}

// A missing key, a value of another type and an empty text all give the same message, and `out` is
// written only on success.
bool Str(const json& j, const char* key, std::string& out, const std::string& where,
         std::string& error) {
  if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
    error = where + ": \"" + key + "\" must be a non-empty text";
    return false;
  }
  out = j[key].get<std::string>();
  return true;
}

bool Date(const json& j, const char* key, SerializableDate& out, const std::string& where,
          std::string& error) {
  // A missing key or a value that is no text becomes an empty string, which then fails the length
  // test below with the ordinary format message.
  const std::string s = j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
  auto digits = [&s](size_t from, size_t n) {
    for (size_t i = from; i < from + n; ++i)
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
  };
  // The length test has to come first: the later tests index up to s[9] and rely on the short
  // circuit for a shorter text. With ten characters, "2024-05-10" has its dashes at 4 and 7 and
  // its digits at 0..3, 5..6 and 8..9.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !digits(0, 4) || !digits(5, 2) ||
      !digits(8, 2)) {
    error = where + ": \"" + key + "\" must be a date written yyyy-mm-dd";
    return false;
  }
  out.year = std::stoi(s.substr(0, 4));
  out.month = std::stoi(s.substr(5, 2));
  out.day = std::stoi(s.substr(8, 2));
  // Four digits without a sign can't be negative, so this refuses exactly the year "0000".
  if (out.year < 1) {
    error = where + ": \"" + key + "\" " + s + " lies before year 1";
    return false;
  }
  return true;
}

bool ParseReward(const json& j, const std::string& where, SerializableReward& out,
                 std::string& error) {
  // The position in this list is cast to Reward below, so the order must match the enum's values:
  // "booster" gives 2. A new reward needs its name here, the loop bound raised and the error text
  // extended.
  static const char* const Names[] = {"coins", "gems", "booster", "magnet", "doubleCoins"};
  if (!j.is_object() || !j.contains("reward") || !j["reward"].is_string()) {
    error = where + ": needs \"reward\" (coins, gems, booster, magnet or doubleCoins)";
    return false;
  }
  const std::string name = j["reward"].get<std::string>();
  int kind = -1;
  for (int i = 0; i < 5; ++i)
    if (name == Names[i]) kind = i;
  if (kind < 0) {
    error = where + ": \"reward\" is not a known reward: \"" + name + "\"";
    return false;
  }
  out.reward = static_cast<Reward>(kind);
  if (!Int(j, "ammount", out.ammount, where, error)) return false;
  // The amount is required, unlike the participation coins, and zero is refused as well as
  // negative amounts.
  if (out.ammount <= 0) {
    error = where + ": \"ammount\" must be positive";
    return false;
  }
  return true;
}

// Fills `r` field by field and stops at the first fault, so after a false return `r` may be half
// filled and must be dropped, as Parse does.
bool ParseEvent(const json& j, const std::string& where, SeasonalEventRecord& r,
                std::string& error) {
  if (!j.is_object()) {
    error = where + ": must be an object";
    return false;
  }
  // The chain short-circuits, so `error` holds the first fault in this order and no later field
  // overwrites it.
  if (!Str(j, "id", r.id, where, error) || !Str(j, "title", r.titleEntry, where, error) ||
      !Date(j, "startDate", r.startDate, where, error) ||
      !Date(j, "endDate", r.endDate, where, error) ||
      !Str(j, "titleSprite", r.titleSprite, where, error) ||
      !Str(j, "eventSprite", r.eventSprite, where, error) ||
      !Str(j, "tokenSprite", r.tokenSprite, where, error) ||
      !Int(j, "participationCoinsReward", r.participationCoinsReward, where, error, false))
    return false;
  // Equal dates pass: such an event lasts one day.
  if (r.startDate.Peek() > r.endDate.Peek()) {
    error = where + ": \"startDate\" lies after \"endDate\"";
    return false;
  }
  if (r.participationCoinsReward < 0) {
    error = where + ": \"participationCoinsReward\" must not be negative";
    return false;
  }
  // Tiers 1 to 29 read elements 0 to 28 of this list, so a shorter one would leave a tier without
  // a reward.
  if (!j.contains("regularRewards") || !j["regularRewards"].is_array() ||
      j["regularRewards"].size() < 29) {
    error = where + ": \"regularRewards\" must list at least 29 rewards (tiers 1 to 29)";
    return false;
  }
  for (size_t k = 0; k < j["regularRewards"].size(); ++k) {
    SerializableReward reward;
    // The element's index goes into the location text, so a fault in the third reward is reported
    // at regularRewards[2].
    if (!ParseReward(j["regularRewards"][k], where + " regularRewards[" + std::to_string(k) + "]",
                     reward, error))
      return false;
    r.regularRewards.push_back(reward);
  }
  // An absent "mainReward" becomes a null value, which is no object and so fails both tests below.
  const json main = j.value("mainReward", json());
  // The size test makes the two forms exclude each other: {"skin": 4, "environment": 2} matches
  // neither and is refused, so the type chosen below is never ambiguous.
  const bool skin = main.is_object() && main.size() == 1 && main.contains("skin");
  const bool env = main.is_object() && main.size() == 1 && main.contains("environment");
  if (!skin && !env) {
    error = where + ": \"mainReward\" must be {\"skin\": id} or {\"environment\": id}";
    return false;
  }
  r.mainReward.type = skin ? PacketType::player : PacketType::environment;
  return Int(main, skin ? "skin" : "environment", r.mainReward.id, where + " mainReward", error);
}

}  // namespace

bool SeasonalEventCatalogue::Parse(const std::string& text, SeasonalEventCatalogue& out,
                                   std::string& error) {
  // With exceptions switched off, malformed text yields a discarded value instead of a throw, so
  // it is reported through `error` like the other faults.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "seasonal events: the file is not a JSON object";
    return false;
  }
  // All work goes into this local catalogue. `out` is assigned only after the last event passed,
  // so a failing reload can't leave a caller with half a list.
  SeasonalEventCatalogue fresh;
  std::string why;
  if (!Int(doc, "skipTierPricePerMissingToken", fresh.skipTierPricePerMissingToken,
           "seasonal events", why)) {
    error = why;
    return false;
  }
  if (fresh.skipTierPricePerMissingToken <= 0) {
    error = "seasonal events: \"skipTierPricePerMissingToken\" must be positive";
    return false;
  }
  if (!doc.contains("events") || !doc["events"].is_array()) {
    error = "seasonal events: \"events\" must be a list";
    return false;
  }
  std::set<std::string> ids;
  for (size_t i = 0; i < doc["events"].size(); ++i) {
    SeasonalEventRecord r;
    if (!ParseEvent(doc["events"][i], "seasonal events: events[" + std::to_string(i) + "]", r,
                    why)) {
      error = why;
      return false;
    }
    // Insert reports false for an id already in the set. Ids must be unique because the save
    // record keeps an event by its id alone, and a lookup returns the first match.
    if (!ids.insert(r.id).second) {
      error = "seasonal events: the id \"" + r.id + "\" is used twice";
      return false;
    }
    fresh.events.push_back(std::move(r));
  }
  out = std::move(fresh);
  return true;
}

bool SeasonalEventCatalogue::Load(const std::string& path, SeasonalEventCatalogue& out,
                                  std::string& error) {
  return LoadAssetFile(path, "seasonal events", out, error, &SeasonalEventCatalogue::Parse);
}

std::string SeasonalEventCatalogue::DefaultPath() {
  return qf::AssetPaths::Path("seasonal_events.json");
}

namespace {

// Every read of the shipped file, the current one last. A reload adds one and keeps the older
// ones alive: a caller may still hold a reference to one.
struct DefaultReads {
  std::vector<std::unique_ptr<const SeasonalEventCatalogue>> all;
  std::string error;  // of the first read, when it failed
};

// The first call reads the file and later calls return the same store, even if that read failed. A
// failure leaves `all` empty and `error` filled, the state Default tests for.
DefaultReads& Reads() {
  static DefaultReads reads = [] {
    DefaultReads r;
    auto first = std::make_unique<SeasonalEventCatalogue>();
    // An empty error is what marks success two lines further on, so a failed load without a
    // message is given one here; otherwise its empty catalogue would be kept as a good read.
    if (!SeasonalEventCatalogue::Load(SeasonalEventCatalogue::DefaultPath(), *first, r.error) &&
        r.error.empty())
      r.error = "seasonal events: error";
    if (r.error.empty()) r.all.push_back(std::move(first));
    return r;
  }();
  return reads;
}

}  // namespace

// The reference stays valid when a reload adds an entry: the vector may move its pointers, but not
// the catalogues they own.
const SeasonalEventCatalogue& SeasonalEventCatalogue::Default() {
  DefaultReads& reads = Reads();
  // The app checks its shipped assets before it starts, so this fires only when the file
  // broke while the app ran.
  if (reads.all.empty()) throw AssetError(reads.error);
  return *reads.all.back();
}

bool SeasonalEventCatalogue::ReloadDefault(std::string& error) {
  auto fresh = std::make_unique<SeasonalEventCatalogue>();
  // The new read is completed before the store is touched, so a fault returns with the last good
  // catalogue still in place.
  if (!Load(DefaultPath(), *fresh, error)) return false;
  DefaultReads& reads = Reads();
  reads.all.push_back(std::move(fresh));
  // After a failed first read, a good reload gives Default something to return, and the old
  // message no longer applies.
  reads.error.clear();
  return true;
}

// Stops at the first event whose main packet fails. Run it on a parsed catalogue before relying on
// its main rewards, since Parse checks only that the id is an integer.
bool SeasonalEventCatalogue::CheckPackets(const CatalogueAsset& catalogue,
                                          std::string& error) const {
  for (const SeasonalEventRecord& r : events) {
    // Skins and environments are searched separately, so the same number in the other list doesn't
    // count as a match.
    const auto& list =
        r.mainReward.type == PacketType::player ? catalogue.skins : catalogue.environments;
    const PacketRecord* found = nullptr;
    for (const PacketRecord& p : list)
      if (p.id == r.mainReward.id) found = &p;
    const std::string what =
        std::string(r.mainReward.type == PacketType::player ? "skin" : "environment") + " " +
        std::to_string(r.mainReward.id);
    if (!found) {
      error =
          "seasonal events: \"" + r.id + "\": the main reward " + what + " is not in the catalogue";
      return false;
    }
    if (!found->isTimeLimited) {
      error = "seasonal events: \"" + r.id + "\": the main reward " + what +
              " is not time-limited in the catalogue";
      return false;
    }
  }
  return true;
}

// Each call makes new event objects, so two builds never share pointers; code that swaps lists has
// to match events by id.
std::vector<std::shared_ptr<const SeasonalEventSO>> SeasonalEventCatalogue::Build() const {
  std::vector<std::shared_ptr<const SeasonalEventSO>> built;
  for (const SeasonalEventRecord& r : events) {
    auto ev = std::make_shared<SeasonalEventSO>();
    ev->id = r.id;
    ev->title = {Table, r.titleEntry, {}};
    ev->startDate = r.startDate;
    ev->endDate = r.endDate;
    ev->titleSprite = {Table, r.titleSprite};
    // Only the names of the event and token sprites are copied. SeasonalEventSO looks the images
    // up on first read, so building needs no art.
    ev->eventSpriteName = r.eventSprite;
    ev->tokenSpriteName = r.tokenSprite;
    ev->participationCoinsReward = r.participationCoinsReward;
    ev->regularRewards = r.regularRewards;
    ev->mainReward = r.mainReward;
    built.push_back(std::move(ev));
  }
  return built;
}

// Gives one (table, entry) pair per event for its title, in file order; the localized title images
// are not listed.
std::vector<std::pair<std::string, std::string>> SeasonalEventCatalogue::TextEntries() const {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const SeasonalEventRecord& r : events) entries.emplace_back(Table, r.titleEntry);
  return entries;
}
