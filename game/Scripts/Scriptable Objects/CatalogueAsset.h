#pragma once
#include <string>
#include <vector>

#include "_Base/GameTypes.h"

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

struct CatalogueAsset {
  std::vector<PacketRecord> skins;
  std::vector<PacketRecord> environments;
  int randomSkinId = -1;         // id of the skin that stands for "a random owned skin"
  int randomEnvironmentId = -1;  // likewise for environments

  // Reads and checks the asset. On any fault (unreadable file, bad JSON, a missing field, ids out
  // of range or repeated, no id 0, a random packet that is id 0 or unknown) returns false with
  // a one-line reason in `error` (Load's starts with the path) and leaves `out` untouched.
  static bool Load(const std::string& path, CatalogueAsset& out, std::string& error);
  static bool Parse(const std::string& jsonText, CatalogueAsset& out, std::string& error);
  // catalogue.json in the assets folder (engine/platform/AssetPaths.h).
  static std::string DefaultPath();
};
