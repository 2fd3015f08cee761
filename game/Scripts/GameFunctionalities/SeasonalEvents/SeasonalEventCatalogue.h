#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameFunctionalities/SeasonalEvents/SeasonalEventSO.h"

struct CatalogueAsset;

// One event as authored in assets/seasonal_events.json, before its art is attached.
struct SeasonalEventRecord {
  std::string id;
  std::string titleEntry;  // entry of the "SeasonalEvents" table
  SerializableDate startDate, endDate;
  std::string titleSprite;  // entry of the table's localized images
  std::string eventSprite;  // UI sprite name (Art::UiSprite)
  std::string tokenSprite;  // world sprite name (Art::Sprite)
  int participationCoinsReward = 500;
  std::vector<SerializableReward> regularRewards;
  PacketRef mainReward;
};

// The file:
//   { "skipTierPricePerMissingToken": n, "events": [ { "id", "title", "startDate": "yyyy-mm-dd",
//     "endDate": "yyyy-mm-dd", "titleSprite", "eventSprite", "tokenSprite",
//     "participationCoinsReward", "regularRewards": [{"reward": "coins|gems|booster|magnet|
//     doubleCoins", "ammount": n} ×29 or more], "mainReward": {"skin": id} | {"environment": id} }
//     ] }
struct SeasonalEventCatalogue {
  static constexpr const char* Table = "SeasonalEvents";
  int skipTierPricePerMissingToken = 0;
  std::vector<SeasonalEventRecord> events;

  // Parses and checks (unique non-empty ids, dates written yyyy-mm-dd with a year of at least 1,
  // start not after end, at least 29 regular rewards with positive amounts, a positive skip
  // price, participation coins not negative). False with the fault in `error` (Load's starts
  // with the path); `out` is untouched then.
  static bool Parse(const std::string& text, SeasonalEventCatalogue& out, std::string& error);
  static bool Load(const std::string& path, SeasonalEventCatalogue& out, std::string& error);
  static std::string DefaultPath();
  // The shipped events, loaded once; throws AssetError when they cannot be read or checked.
  static const SeasonalEventCatalogue& Default();
  // Reads the shipped file again (the designers' reload); on a fault Default stays as it was.
  // References from earlier reads stay valid.
  static bool ReloadDefault(std::string& error);
  // Every event's main packet exists in `catalogue` and is time-limited there.
  bool CheckPackets(const CatalogueAsset& catalogue, std::string& error) const;
  // The events with their art attached, in file order.
  std::vector<std::shared_ptr<const SeasonalEventSO>> Build() const;
  std::vector<std::pair<std::string, std::string>> TextEntries() const;
};
