/*
 * Loads the shipped data assets and checks the references between them, stopping at the first
 * fault with one line of error text. CheckShippedAssets sets the order: tuning, catalogue, ads and
 * daily assets first, then the localisation folder, then cards, quests and seasonal events with
 * the texts and pictures they name, and last the screen files. The loaded catalogue is kept
 * through the run, because both its own texts and the seasonal events are checked against it. The
 * helpers share no state: each one that looks up texts reads locales.json again and answers false
 * with the error filled in.
 */
#include "Scenes/ShippedAssets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "Art/Art.h"
#include "GameFunctionalities/Quests/QuestCatalogue.h"
#include "GameFunctionalities/SeasonalEvents/SeasonalEventCatalogue.h"
#include "Scenes/DropperTuning.h"
#include "Scenes/JumperTuning.h"
#include "Scenes/ScreenFiles.h"
#include "Scenes/ScreenKit.h"
#include "ScriptableObjects/AdsAsset.h"
#include "ScriptableObjects/CardsAsset.h"
#include "ScriptableObjects/CatalogueAsset.h"
#include "ScriptableObjects/DailyAsset.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/StringTable.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/LimitedRead.h"

namespace fs = std::filesystem;

namespace {

// A file larger than a data asset may hold is not read, as one that cannot be opened.
bool ReadText(const fs::path& path, std::string& out) {
  // The reader's own message is dropped: callers get only true or false and word the fault
  // themselves, with the path in front.
  std::string error;
  return qf::ReadFileWithLimit(path, qf::ReadLimit::DesignFile, out, error) ==
         qf::ReadOutcome::Read;
}

// locales.json: { "locales": [ { "code": "pl", "name": "Polski" }, … ] }: the other language, then
// English, as the save's language flag and the settings' language list select them.
bool ReadLocales(const fs::path& path, std::vector<qf::Locale>& locales, std::string& error) {
  // Appends in file order, so callers pass an empty vector. A locale's position here is the index
  // later given to FindString and FindImage: 0 for the other language, 1 for English. After a
  // false answer the vector may still hold the entries read before the fault.
  std::string text;
  if (!ReadText(path, text)) {
    error = path.string() + ": localisation: the file cannot be read";
    return false;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
  // before anything else is asked of the document.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = path.string() + ": localisation: not valid JSON";
    return false;
  }
  // The order of the tests matters: the short circuit means the key is indexed only once the
  // document is known to be an object that holds it.
  if (!doc.is_object() || !doc.contains("locales") || !doc["locales"].is_array() ||
      doc["locales"].empty()) {
    error = path.string() + ": localisation: \"locales\" must be a non-empty list";
    return false;
  }
  for (const auto& l : doc["locales"]) {
    if (!l.is_object() || !l.contains("code") || !l["code"].is_string() ||
        l["code"].get<std::string>().empty()) {
      error = path.string() + ": localisation: every locale needs a \"code\"";
      return false;
    }
    // A locale without a name is still accepted, with an empty one; only the code is required.
    locales.push_back({l["code"].get<std::string>(), l.value("name", std::string())});
  }
  // Counted after the loop, so a faulty entry is reported before a short list. A file with one
  // valid locale fails here with a message ending in 1.
  if (locales.size() < 2) {
    error = path.string() +
            ": localisation: the language setting needs two locales, the other language first "
            "and English second; the file lists " +
            std::to_string(locales.size());
    return false;
  }
  return true;
}

bool CheckLocalization(const ShippedAssetPaths& paths, std::string& error) {
  // Works in two passes: first every table in the folder is loaded, required or not, so a
  // malformed extra table fails the check too; then the names found are compared with the required
  // ones.
  const fs::path dir = paths.localization;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = dir.string() + ": localisation: the tables folder is missing";
    return false;
  }
  std::vector<qf::Locale> locales;
  if (!ReadLocales(dir / "locales.json", locales, error)) return false;
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& f = entry.path();
    // A table takes its name from the file, so Shop.json becomes the table "Shop". Files with
    // another extension are passed over, and subfolders are not searched.
    if (f.extension() != ".json" || f.filename() == "locales.json") continue;
    std::string text;
    qf::StringTable table(f.stem().string(), locales);
    std::string why;
    if (!ReadText(f, text)) {
      error = f.string() + ": localisation: the file cannot be read";
      return false;
    }
    if (!table.Load(text, &why)) {
      error = f.string() + ": localisation: " + (why.empty() ? "malformed table" : why);
      return false;
    }
    found.push_back(f.stem().string());
  }
  // A folder that cannot be opened gives an empty loop and sets ec. Testing it before the required
  // names reports the folder itself instead of the first table as missing.
  if (ec) {
    error = dir.string() + ": localisation: the tables folder cannot be read";
    return false;
  }
  // The comparison is exact, including case: a file named shop.json does not satisfy a required
  // "Shop".
  for (const std::string& name : paths.requiredTables)
    if (std::find(found.begin(), found.end(), name) == found.end()) {
      error = (dir / (name + ".json")).string() + ": localisation: the table is missing";
      return false;
    }
  return true;
}

// Every name and description the catalogue names is an entry of its table in every locale.
bool CheckCatalogueTexts(const ShippedAssetPaths& paths, const CatalogueAsset& catalogue,
                         std::string& error) {
  const fs::path dir = paths.localization;
  std::vector<qf::Locale> locales;
  if (!ReadLocales(dir / "locales.json", locales, error)) return false;
  const fs::path file = dir / "Catalogue.json";
  std::string text;
  qf::StringTable table("Catalogue", locales);
  // No reason is asked of Load here, as CheckLocalization has already loaded the folder's tables
  // and reported why one is malformed.
  if (!ReadText(file, text) || !table.Load(text)) {
    error = file.string() + ": localisation: the catalogue's table cannot be read";
    return false;
  }
  // Collects the names and descriptions of skins, environments and packs into one list, so that a
  // single loop can look them all up.
  std::vector<std::string> entries;
  for (const auto* list : {&catalogue.skins, &catalogue.environments})
    for (const PacketRecord& r : *list) {
      entries.push_back(r.nameEntry);
      entries.push_back(r.descriptionEntry);
    }
  for (const PackRecord& r : catalogue.packs) {
    entries.push_back(r.nameEntry);
    entries.push_back(r.descriptionEntry);
  }
  // Each entry is tried in each locale, and the first gap is reported with that locale's code.
  // With two locales, three records give six entries and up to twelve lookups.
  for (const std::string& entry : entries)
    for (size_t l = 0; l < locales.size(); ++l)
      if (!table.FindString(entry, l)) {
        error = file.string() + ": localisation: the catalogue's text \"" + entry + "\" has no " +
                locales[l].code + " text";
        return false;
      }
  return true;
}

// Every card and chest text of the cards asset is an entry of the "Cards" table in every locale.
bool CheckCardTexts(const ShippedAssetPaths& paths, const CardsAsset& cards, std::string& error) {
  const fs::path dir = paths.localization;
  std::vector<qf::Locale> locales;
  if (!ReadLocales(dir / "locales.json", locales, error)) return false;
  const fs::path file = dir / "Cards.json";
  std::string text;
  qf::StringTable table("Cards", locales);
  if (!ReadText(file, text) || !table.Load(text)) {
    error = file.string() + ": localisation: the cards' table cannot be read";
    return false;
  }
  // The asset itself lists the texts it uses, so a text it leaves out of TextEntries is not
  // checked here.
  for (const std::string& entry : cards.TextEntries())
    for (size_t l = 0; l < locales.size(); ++l)
      if (!table.FindString(entry, l)) {
        error = file.string() + ": localisation: the cards' text \"" + entry + "\" has no " +
                locales[l].code + " text";
        return false;
      }
  return true;
}

// Every quest text is an entry of its table in every locale, and every image is in the art kit.
bool CheckQuestAssets(const ShippedAssetPaths& paths, const QuestCatalogue& quests,
                      std::string& error) {
  // The pictures need no file to be read, so they are tested before the locales and tables.
  for (const std::string& sprite : quests.SpriteNames())
    if (!Art::IsUiSpriteName(sprite)) {
      error = paths.quests + ": quests: the image \"" + sprite + "\" is not in the art kit";
      return false;
    }
  const fs::path dir = paths.localization;
  std::vector<qf::Locale> locales;
  if (!ReadLocales(dir / "locales.json", locales, error)) return false;
  // Each entry carries its own table name, so the table is opened inside the loop; two entries of
  // one table mean it is read twice.
  for (const auto& [tableName, entry] : quests.TextEntries()) {
    const fs::path file = dir / (tableName + ".json");
    std::string text;
    qf::StringTable table(tableName, locales);
    if (!ReadText(file, text) || !table.Load(text)) {
      error = file.string() + ": localisation: the quests' table cannot be read";
      return false;
    }
    for (size_t l = 0; l < locales.size(); ++l)
      if (!table.FindString(entry, l)) {
        error = file.string() + ": localisation: the quest text \"" + entry + "\" has no " +
                locales[l].code + " text";
        return false;
      }
  }
  return true;
}

// Every event title and title artwork is in its table in every locale, every icon, token and
// title artwork is in the art kit and every main packet is a time-limited packet of the catalogue.
bool CheckSeasonalEventAssets(const ShippedAssetPaths& paths, const SeasonalEventCatalogue& events,
                              const CatalogueAsset& catalogue, std::string& error) {
  // CheckPackets needs the catalogue already loaded. Its message gets the events file's path put
  // in front here, to keep the rule that an error starts with a path.
  if (!events.CheckPackets(catalogue, error)) {
    error = paths.seasonalEvents + ": " + error;
    return false;
  }
  for (const SeasonalEventRecord& r : events.events) {
    // Icons and tokens are looked up in two separate sets of art kit names, so a valid icon name
    // is not thereby a valid token.
    if (!Art::IsUiSpriteName(r.eventSprite)) {
      error = paths.seasonalEvents + ": seasonal events: \"" + r.id + "\": the icon \"" +
              r.eventSprite + "\" is not in the art kit";
      return false;
    }
    if (!Art::IsItemSpriteName(r.tokenSprite)) {
      error = paths.seasonalEvents + ": seasonal events: \"" + r.id + "\": the token \"" +
              r.tokenSprite + "\" is not an item or event token of the art kit";
      return false;
    }
  }
  const fs::path dir = paths.localization;
  std::vector<qf::Locale> locales;
  if (!ReadLocales(dir / "locales.json", locales, error)) return false;
  const fs::path file = dir / (std::string(SeasonalEventCatalogue::Table) + ".json");
  std::string text;
  qf::StringTable table(SeasonalEventCatalogue::Table, locales);
  if (!ReadText(file, text) || !table.Load(text)) {
    error = file.string() + ": localisation: the seasonal events' table cannot be read";
    return false;
  }
  for (const auto& [tableName, entry] : events.TextEntries())
    for (size_t l = 0; l < locales.size(); ++l)
      if (!table.FindString(entry, l)) {
        error = file.string() + ": localisation: the event title \"" + entry + "\" has no " +
                locales[l].code + " text";
        return false;
      }
  for (const SeasonalEventRecord& r : events.events)
    for (size_t l = 0; l < locales.size(); ++l) {
      // A title artwork is found in two steps: titleSprite is a key of the table, which gives an
      // image name for each locale, and that name must then be in the art kit. A fault in either
      // step has its own message.
      const std::string* art = table.FindImage(r.titleSprite, l);
      if (!art) {
        error = file.string() + ": localisation: the event title artwork \"" + r.titleSprite +
                "\" has no " + locales[l].code + " image";
        return false;
      }
      if (!Art::IsUiSpriteName(*art)) {
        error = file.string() + ": localisation: the event title artwork \"" + r.titleSprite +
                "\" (" + locales[l].code + ") names \"" + *art + "\", which is not in the art kit";
        return false;
      }
    }
  return true;
}

}  // namespace

ShippedAssetPaths ShippedAssetPaths::Default() {
  ShippedAssetPaths p;
  p.jumper = JumperTuning::DefaultPath();
  p.dropper = DropperTuning::DefaultPath();
  p.catalogue = CatalogueAsset::DefaultPath();
  p.ads = AdsAsset::DefaultPath();
  p.daily = DailyAsset::DefaultPath();
  p.cards = CardsAsset::DefaultPath();
  p.localization = qf::LocalizationSettings::TablesDirectory();
  p.ui = qf::AssetPaths::Path("ui");
  // Names are written without .json, because CheckLocalization compares them with file stems. A
  // name added here makes the whole check fail until its table is in the folder.
  p.requiredTables = {ScreenKit::Table, "Catalogue", "Settings", "Shop", "Cards", "Quests"};
  p.quests = QuestCatalogue::DefaultPath();
  p.seasonalEvents = SeasonalEventCatalogue::DefaultPath();
  return p;
}

// The loaders fill in error themselves, so each failure is passed straight up. Some of the loaded
// objects, such as the tunings and the ads, are used for nothing more than proving that their
// files load.
bool CheckShippedAssets(const ShippedAssetPaths& paths, std::string& error) {
  JumperTuning tuning;
  if (!JumperTuning::Load(paths.jumper, tuning, error)) return false;
  DropperTuning dropper;
  if (!DropperTuning::Load(paths.dropper, dropper, error)) return false;
  CatalogueAsset catalogue;
  if (!CatalogueAsset::Load(paths.catalogue, catalogue, error)) return false;
  AdsAsset ads;
  if (!AdsAsset::Load(paths.ads, ads, error)) return false;
  DailyAsset daily;
  if (!DailyAsset::Load(paths.daily, daily, error)) return false;
  // Runs before the text checks so that an absent required table, say Cards.json, is reported as
  // missing rather than as one that cannot be read.
  if (!CheckLocalization(paths, error)) return false;
  if (!CheckCatalogueTexts(paths, catalogue, error)) return false;
  CardsAsset cards;
  if (!CardsAsset::Load(paths.cards, cards, error)) return false;
  if (!CheckCardTexts(paths, cards, error)) return false;
  QuestCatalogue quests;
  if (!QuestCatalogue::Load(paths.quests, quests, error)) return false;
  if (!CheckQuestAssets(paths, quests, error)) return false;
  SeasonalEventCatalogue events;
  if (!SeasonalEventCatalogue::Load(paths.seasonalEvents, events, error)) return false;
  if (!CheckSeasonalEventAssets(paths, events, catalogue, error)) return false;
  return ScreenFiles::Check(paths.ui, error);
}
