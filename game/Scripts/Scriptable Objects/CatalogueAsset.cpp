/*
 * Turns the catalogue JSON into checked packet records. Parse fills a local result, reading the
 * skins and then the environments through ReadPackets, and checks the two random ids last because
 * they must refer to records already read. The caller's object is replaced only once all of that
 * has passed. Load wraps the same parser with the file reading.
 */
#include "Scriptable Objects/CatalogueAsset.h"
#include "Scriptable Objects/AssetFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/AssetPaths.h"

namespace {

using nlohmann::json;

// Appends record by record, so a fault midway leaves the earlier ones in `out`; Parse passes lists
// of its local result, which is dropped then. `maxId` is itself allowed. A missing id or name
// throws through to Parse's catch.
bool ReadPackets(const json& list, PacketType type, int maxId, std::vector<PacketRecord>& out,
                 std::string& error) {
  const char* kind = type == PacketType::player ? "skin" : "environment";
  if (!list.is_array() || list.empty()) {
    error = std::string("catalogue: the ") + kind + " list is missing or empty";
    return false;
  }
  std::set<int> ids;
  for (const json& p : list) {
    PacketRecord r;
    r.packetType = type;
    r.id = p.at("id").get<int>();
    r.nameEntry = p.at("name").get<std::string>();
    // value() falls back only when the key is absent; a present value of an unusable type, such as
    // null, still throws.
    r.descriptionEntry = p.value("description", std::string());
    r.price = p.value("price", 0);
    std::string currency = p.value("currency", std::string("coins"));
    if (currency == "coins")
      r.currency = Currency::coins;
    else if (currency == "gems")
      r.currency = Currency::gems;
    else {
      error = "catalogue: unknown currency \"" + currency + "\" of " + kind + " " +
              std::to_string(r.id);
      return false;
    }
    r.isTimeLimited = p.value("isTimeLimited", false);
    r.sortingPriority = p.value("sortingPriority", 0);
    r.art = p.value("art", 0);
    if (r.id < 0 || r.id > maxId) {
      error =
          std::string("catalogue: ") + kind + " id " + std::to_string(r.id) + " is out of range";
      return false;
    }
    // insert() reports false in `second` when the id is already in the set.
    if (!ids.insert(r.id).second) {
      error = std::string("catalogue: ") + kind + " id " + std::to_string(r.id) + " is repeated";
      return false;
    }
    if (r.price < 0) {
      error =
          std::string("catalogue: ") + kind + " " + std::to_string(r.id) + " has a negative price";
      return false;
    }
    out.push_back(r);
  }
  // Since Parse also wants a random packet other than id 0, a list that passes holds at least two
  // records.
  if (!ids.count(0)) {
    error = std::string("catalogue: no ") + kind + " with id 0";
    return false;
  }
  return true;
}

}  // namespace

bool CatalogueAsset::Parse(const std::string& jsonText, CatalogueAsset& out, std::string& error) {
  CatalogueAsset result;
  try {
    json doc = json::parse(jsonText);
    if (!ReadPackets(doc.at("skins"), PacketType::player, 63, result.skins, error)) return false;
    if (!ReadPackets(doc.at("environments"), PacketType::environment, 31, result.environments,
                     error))
      return false;
    result.randomSkinId = doc.at("randomSkin").get<int>();
    result.randomEnvironmentId = doc.at("randomEnvironment").get<int>();
  } catch (const std::exception& e) {
    // Bad JSON, a missing key and a value of the wrong type all arrive here as exceptions;
    // ReadPackets' own checks have already set `error` and returned.
    error = std::string("catalogue: ") + e.what();
    return false;
  }
  auto has = [](const std::vector<PacketRecord>& v, int id) {
    for (auto& r : v)
      if (r.id == id) return true;
    return false;
  };
  if (result.randomSkinId == 0 || !has(result.skins, result.randomSkinId)) {
    error = "catalogue: the random skin must be a listed skin other than id 0";
    return false;
  }
  if (result.randomEnvironmentId == 0 || !has(result.environments, result.randomEnvironmentId)) {
    error = "catalogue: the random environment must be a listed environment other than id 0";
    return false;
  }
  out = std::move(result);
  return true;
}

bool CatalogueAsset::Load(const std::string& path, CatalogueAsset& out, std::string& error) {
  return LoadAssetFile(path, "catalogue", out, error, &CatalogueAsset::Parse);
}

std::string CatalogueAsset::DefaultPath() { return qf::AssetPaths::Path("catalogue.json"); }
