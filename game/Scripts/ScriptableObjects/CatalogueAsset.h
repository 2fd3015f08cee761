#pragma once
#include <string>
#include <vector>

#include "_Base/GameTypes.h"
#include "_Base/SerializableDate.h"

// The catalogue's packets as authored in assets/catalogue.json, before their art is attached.
// `art` names the look in the art kit: a skin's index or an environment's index.
struct PacketRecord {
  int id = 0;
  std::string nameEntry;         // entry of the "Catalogue" localisation table
  std::string descriptionEntry;  // entry of the "Catalogue" localisation table
  PacketType packetType = PacketType::player;
  int price = 0;
  Currency currency = Currency::coins;
  bool isTimeLimited = false;
  int sortingPriority = 0;
  int art = 0;
};

// A packet named by its type and id ({"skin": 4} or {"environment": 2} in the file).
struct PacketRef {
  PacketType type = PacketType::player;
  int id = 0;
};

struct PackRecord {
  std::string id;                // how the schedules and the special offers name the pack
  std::string nameEntry;         // "Catalogue" table
  std::string descriptionEntry;  // "Catalogue" table
  std::vector<PacketRef> packets;
  RewardType additional1 = RewardType::coins;
  int ammount1 = 0;
  RewardType additional2 = RewardType::coins;
  int ammount2 = 0;
  // What buying the whole pack costs. Unwritten, the currency is its first packet's and the
  // price the sum of its packets' prices in that currency.
  int price = 0;
  Currency currency = Currency::coins;
};

struct PlannedOffersRecord {
  std::vector<PacketRef> packets;
  SerializableDate endDate;
};

struct PlannedPackRecord {
  std::string pack;
  SerializableDate endDate;
};

// The whole catalogue file:
//   { "randomSkin": id, "randomEnvironment": id, "skins": [packet], "environments": [packet],
//     "packs": [{ "id", "name", "description", "packets": [ref], "bonuses": [
//        {"reward": "coins|gems|booster|magnet|doubleCoins", "ammount": n} ×2 ],
//        "price": n, "currency": "coins|gems" }] (price and currency optional),
//     "emergencyOffer": skin id, "emergencyPack": pack id, "specialOfferPacks": [pack id],
//     "plannedShopPacks": [{ "pack": pack id, "endDate": "yyyy-mm-dd" }],
//     "plannedShopOffers": [{ "packets": [ref], "endDate": "yyyy-mm-dd" }] }
// where a packet is { "id", "name", "description", "price", "currency": "coins|gems",
// "isTimeLimited", "sortingPriority", "art" }.
struct CatalogueAsset {
  std::vector<PacketRecord> skins;
  std::vector<PacketRecord> environments;
  int randomSkinId = -1;         // id of the skin that stands for "a random owned skin"
  int randomEnvironmentId = -1;  // likewise for environments
  std::vector<PackRecord> packs;
  int emergencyOfferId = -1;  // a skin: the limited offer when no planned period is live
  std::string emergencyPack;  // the featured pack when no planned period is live
  std::vector<std::string> specialOfferPacks;
  std::vector<PlannedPackRecord> plannedShopPacks;
  std::vector<PlannedOffersRecord> plannedShopOffers;

  // Reads and checks the asset. On any fault (unreadable file, bad JSON, a missing field, ids out
  // of range or repeated, no id 0, a random packet that is id 0 or unknown, an art index the art
  // kit lacks, a pack without packets or naming an unknown packet, a reference to an unknown
  // pack, a schedule whose end dates do not ascend) returns false with a one-line reason in
  // `error` (Load's starts with the path) and leaves `out` untouched.
  static bool Load(const std::string& path, CatalogueAsset& out, std::string& error);
  static bool Parse(const std::string& jsonText, CatalogueAsset& out, std::string& error);
  // catalogue.json in the assets folder (engine/platform/AssetPaths.h).
  static std::string DefaultPath();
};
