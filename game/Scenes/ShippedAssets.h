#pragma once
#include <string>
#include <vector>

// The data assets the app reads at start. The app checks them all before it builds its first
// scene, so a missing or malformed shipped file stops it with one error line (naming the file and
// the fault) instead of letting it play on with made-up values; nothing is saved before that.
struct ShippedAssetPaths {
  std::string jumper;          // jumper tuning (JumperTuning::DefaultPath())
  std::string dropper;         // dropper tuning (DropperTuning::DefaultPath())
  std::string catalogue;       // CatalogueAsset::DefaultPath()
  std::string ads;             // AdsAsset::DefaultPath()
  std::string daily;           // DailyAsset::DefaultPath()
  std::string cards;           // CardsAsset::DefaultPath()
  std::string quests;          // both modes' quest lines (QuestCatalogue::DefaultPath())
  std::string seasonalEvents;  // the dated events (SeasonalEventCatalogue::DefaultPath())
  std::string localization;    // folder of locales.json and the tables
  std::string ui;              // folder of theme.json and the screen files (ScreenFiles::All())
  // Localisation tables the game reads its texts from; each must be present.
  std::vector<std::string> requiredTables;

  // Where the app reads them from.
  static ShippedAssetPaths Default();
};

// Reads and checks every asset of `paths` as the game will read it. On the first fault answers
// false with one line in `error` that starts with the file's path and says what is wrong.
bool CheckShippedAssets(const ShippedAssetPaths& paths, std::string& error);
