/*
 * Turns the catalogue's JSON text into a checked CatalogueAsset or a one-line error. Parse fills a
 * local result in order of dependency: skins and environments, the two random ids, the packs, then
 * the schedules, since later steps look up ids that earlier ones stored. The helpers report a
 * broken rule by filling `error` and returning false, while malformed JSON or a missing field
 * throws and is caught in Parse. Either way the first fault ends the reading.
 */
#include "ScriptableObjects/CatalogueAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>

#include "Art/Art.h"
#include "ScriptableObjects/AssetFile.h"
#include "ScriptableObjects/AssetJson.h"
#include "engine/platform/AssetPaths.h"

namespace {

using nlohmann::json;

const char* KindName(PacketType type) {
  return type == PacketType::player ? "skin" : "environment";
}

// Appends one record per element of `list` to `out` and stops at the first fault. Ids may run from
// 0 to maxId inclusive, art indexes from 0 to artCount - 1. Parse passes an empty vector, which
// the numbering in the messages relies on.
bool ReadPackets(const json& list, PacketType type, int maxId, int artCount,
                 std::vector<PacketRecord>& out, std::string& error) {
  const char* kind = KindName(type);
  if (!list.is_array() || list.empty()) {
    error = std::string("catalogue: the ") + kind + " list is missing or empty";
    return false;
  }
  std::set<int> ids;
  for (const json& p : list) {
    // Each accepted element adds one record, so out.size() is the position of the current one: the
    // third skin is reported as "skin 2".
    const std::string where = std::string(kind) + " " + std::to_string(out.size());
    PacketRecord r;
    r.packetType = type;
    r.id = AssetJson::IntAt(p, "id", where);
    r.nameEntry = p.at("name").get<std::string>();
    r.descriptionEntry = p.value("description", std::string());
    r.price = AssetJson::IntOr(p, "price", 0, where);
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
    r.isTimeLimited = AssetJson::BoolOr(p, "isTimeLimited", false, where);
    r.sortingPriority = AssetJson::IntOr(p, "sortingPriority", 0, where);
    r.art = AssetJson::IntOr(p, "art", 0, where);
    if (r.id < 0 || r.id > maxId) {
      error =
          std::string("catalogue: ") + kind + " id " + std::to_string(r.id) + " is out of range";
      return false;
    }
    // insert().second is false when the id is already in the set. Ids must be unique within a kind
    // because FindRecord returns the first match; a skin and an environment may share an id.
    if (!ids.insert(r.id).second) {
      error = std::string("catalogue: ") + kind + " id " + std::to_string(r.id) + " is repeated";
      return false;
    }
    if (r.price < 0) {
      error =
          std::string("catalogue: ") + kind + " " + std::to_string(r.id) + " has a negative price";
      return false;
    }
    // With an artCount of 12 the valid indexes are 0 to 11. A packet that writes no art gets 0 and
    // goes through the same test.
    if (r.art < 0 || r.art >= artCount) {
      error = std::string("catalogue: ") + kind + " " + std::to_string(r.id) + " has art " +
              std::to_string(r.art) + ", which the art kit lacks (0.." +
              std::to_string(artCount - 1) + ")";
      return false;
    }
    out.push_back(r);
  }
  // Checked after the loop because id 0 may stand anywhere in the list.
  if (!ids.count(0)) {
    error = std::string("catalogue: no ") + kind + " with id 0";
    return false;
  }
  return true;
}

bool Has(const std::vector<PacketRecord>& v, int id) {
  return std::any_of(v.begin(), v.end(), [id](const PacketRecord& r) { return r.id == id; });
}

// Reads one reference and confirms that the packet exists, so the skins and environments of `c`
// must be filled before any call. `out` is written before the lookup, so its content counts only
// when this returns true.
bool ReadRef(const json& j, const CatalogueAsset& c, const std::string& where, PacketRef& out,
             std::string& error) {
  // Exactly one key is required: it makes the kind unambiguous and lets j.begin() below stand for
  // that key's value, so {"skin": 4} yields type player and id 4.
  if (j.is_object() && j.size() == 1 && (j.contains("skin") || j.contains("environment"))) {
    out.type = j.contains("skin") ? PacketType::player : PacketType::environment;
    out.id = AssetJson::Int(*j.begin(), where + ": the packet id");
    const auto& list = out.type == PacketType::player ? c.skins : c.environments;
    if (Has(list, out.id)) return true;
    error = "catalogue: " + where + " names " + KindName(out.type) + " " + std::to_string(out.id) +
            ", which the catalogue lacks";
    return false;
  }
  error = "catalogue: " + where + ": a packet is written {\"skin\": id} or {\"environment\": id}";
  return false;
}

// Refuses an empty list, and ReadPackPrice depends on that. On a bad reference `out` keeps those
// read before it; the callers pass the vector of a local record that they then drop.
bool ReadRefs(const json& list, const CatalogueAsset& c, const std::string& where,
              std::vector<PacketRef>& out, std::string& error) {
  if (!list.is_array() || list.empty()) {
    error = "catalogue: " + where + " has no packets";
    return false;
  }
  for (const json& j : list) {
    PacketRef r;
    if (!ReadRef(j, c, where, r, error)) return false;
    out.push_back(r);
  }
  return true;
}

// `ammount` is stored before the checks and `type` only after them, so both are valid only on
// true. An amount of 0 is accepted. The JSON key has the same spelling as the field, so changing
// it here would reject existing files.
bool ReadReward(const json& j, const std::string& where, RewardType& type, int& ammount,
                std::string& error) {
  static const std::pair<const char*, RewardType> names[] = {
      {"coins", RewardType::coins},
      {"gems", RewardType::gems},
      {"booster", RewardType::booster},
      {"magnet", RewardType::magnet},
      {"doubleCoins", RewardType::doubleCoins}};
  const std::string name = j.at("reward").get<std::string>();
  ammount = AssetJson::IntAt(j, "ammount", where);
  auto it = std::find_if(std::begin(names), std::end(names),
                         [&name](const auto& n) { return name == n.first; });
  if (it == std::end(names)) {
    error = "catalogue: " + where + ": unknown reward \"" + name + "\"";
    return false;
  }
  if (ammount < 0) {
    error = "catalogue: " + where + ": a bonus amount is negative";
    return false;
  }
  type = it->second;
  return true;
}

// "yyyy-mm-dd", digits only. The day itself may be impossible (31 April): it is corrected when
// read, as every designer date is.
bool ReadDate(const json& j, const std::string& where, SerializableDate& out, std::string& error) {
  // A value that is not a string becomes an empty one, which fails the length test below and gets
  // the message about the format instead of a type exception.
  const std::string s = j.is_string() ? j.get<std::string>() : std::string();
  auto digits = [&s](size_t from, size_t n) {
    // isdigit is undefined for negative values, and bytes of non-ASCII text can be negative where
    // char is signed, hence the cast.
    for (size_t i = from; i < from + n; ++i)
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
  };
  // The length test must stay first: the short circuit keeps s[4], s[7] and the digit ranges
  // inside the string. Digits alone in the three parts also mean that stoi below cannot throw.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !digits(0, 4) || !digits(5, 2) ||
      !digits(8, 2)) {
    error = "catalogue: " + where + ": the end date must be written yyyy-mm-dd";
    return false;
  }
  out.year = std::stoi(s.substr(0, 4));
  out.month = std::stoi(s.substr(5, 2));
  out.day = std::stoi(s.substr(8, 2));
  // The digit tests let a year of 0000 through, so the resulting date is tested as well.
  if (out.Peek() == DateTimeMinValue) {
    error = "catalogue: " + where + ": the end date " + s + " is before year 1";
    return false;
  }
  return true;
}

// Works for both schedule records through their endDate. Equal dates fail too, since a period
// starts the day after the previous one ends and would have no days left. Lists of zero or one
// period pass because the loop starts at 1, and the message names the later period of the pair.
template <class Record>
bool Ascending(const std::vector<Record>& periods, const char* what, std::string& error) {
  for (size_t i = 1; i < periods.size(); ++i)
    if (periods[i].endDate.Peek() <= periods[i - 1].endDate.Peek()) {
      error = std::string("catalogue: ") + what + " period " + std::to_string(i) +
              " does not end after the period before it";
      return false;
    }
  return true;
}

// Sees just the packs stored so far. ReadPacks uses that to find repeated ids, and ReadSchedules
// calls it once the list is complete.
bool KnownPack(const CatalogueAsset& c, const std::string& id) {
  return std::any_of(c.packs.begin(), c.packs.end(),
                     [&id](const PackRecord& p) { return p.id == id; });
}

// The pointer leads into the vector held by `c` and stays valid until that vector changes. Null
// means that no packet of that kind has the id.
const PacketRecord* FindRecord(const CatalogueAsset& c, const PacketRef& ref) {
  const std::vector<PacketRecord>& list = ref.type == PacketType::player ? c.skins : c.environments;
  for (const PacketRecord& r : list)
    if (r.id == ref.id) return &r;
  return nullptr;
}

// The pack's own price; unwritten, its first packet's currency and the sum of its packets'
// prices in that currency.
bool ReadPackPrice(const json& p, const CatalogueAsset& c, const std::string& where, PackRecord& r,
                   std::string& error) {
  // front() needs at least one packet; ReadRefs has already refused an empty list.
  const PacketRecord* first = FindRecord(c, r.packets.front());
  const std::string currency = p.value(
      "currency", std::string(first && first->currency == Currency::gems ? "gems" : "coins"));
  if (currency == "coins")
    r.currency = Currency::coins;
  else if (currency == "gems")
    r.currency = Currency::gems;
  else {
    error = "catalogue: " + where + ": unknown currency \"" + currency + "\"";
    return false;
  }
  // Packets sold in the other currency add nothing. For packets at 100 coins, 5 gems and 250 coins
  // with nothing written, the currency is coins and the sum 350; with "gems" written the sum is 5.
  int sum = 0;
  for (const PacketRef& ref : r.packets)
    if (const PacketRecord* packet = FindRecord(c, ref); packet && packet->currency == r.currency)
      sum += packet->price;
  // A written price replaces the sum, even when it is 0.
  r.price = AssetJson::IntOr(p, "price", sum, where);
  if (r.price < 0) {
    error = "catalogue: " + where + " has a negative price";
    return false;
  }
  return true;
}

bool ReadPacks(const json& doc, CatalogueAsset& c, std::string& error) {
  const json& list = doc.at("packs");
  if (!list.is_array() || list.empty()) {
    error = "catalogue: the pack list is missing or empty";
    return false;
  }
  for (const json& p : list) {
    PackRecord r;
    r.id = p.at("id").get<std::string>();
    const std::string where = "pack \"" + r.id + "\"";
    // The pack is stored at the end of the loop body, so this compares it with earlier packs and
    // not with itself.
    if (r.id.empty() || KnownPack(c, r.id)) {
      error = "catalogue: " + where + " is repeated or has no id";
      return false;
    }
    r.nameEntry = p.at("name").get<std::string>();
    r.descriptionEntry = p.value("description", std::string());
    if (!ReadRefs(p.at("packets"), c, where, r.packets, error)) return false;
    const json& bonuses = p.at("bonuses");
    // PackRecord has two fixed pairs of bonus fields, so the count must match exactly.
    if (!bonuses.is_array() || bonuses.size() != 2) {
      error = "catalogue: " + where + " needs two bonuses";
      return false;
    }
    if (!ReadReward(bonuses[0], where, r.additional1, r.ammount1, error) ||
        !ReadReward(bonuses[1], where, r.additional2, r.ammount2, error))
      return false;
    // Must follow ReadRefs, because the default currency and price come from r.packets.
    if (!ReadPackPrice(p, c, where, r, error)) return false;
    c.packs.push_back(std::move(r));
  }
  return true;
}

// Runs after ReadPacks, since every pack name here is checked against the stored packs. The
// special offers and both schedules may be left out of the file and then stay empty; the two
// emergency entries are required.
bool ReadSchedules(const json& doc, CatalogueAsset& c, std::string& error) {
  c.emergencyOfferId = AssetJson::IntAt(doc, "emergencyOffer");
  if (!Has(c.skins, c.emergencyOfferId)) {
    error = "catalogue: the emergency offer must be a listed skin";
    return false;
  }
  c.emergencyPack = doc.at("emergencyPack").get<std::string>();
  if (!KnownPack(c, c.emergencyPack)) {
    error = "catalogue: the emergency pack \"" + c.emergencyPack + "\" is not a listed pack";
    return false;
  }
  for (const json& id : doc.value("specialOfferPacks", json::array())) {
    std::string name = id.get<std::string>();
    if (!KnownPack(c, name)) {
      error = "catalogue: the special offer \"" + name + "\" is not a listed pack";
      return false;
    }
    c.specialOfferPacks.push_back(name);
  }
  int i = 0;
  for (const json& p : doc.value("plannedShopPacks", json::array())) {
    PlannedPackRecord r;
    const std::string where = "featured pack period " + std::to_string(i++);
    r.pack = p.at("pack").get<std::string>();
    if (!KnownPack(c, r.pack)) {
      error = "catalogue: " + where + " names the unknown pack \"" + r.pack + "\"";
      return false;
    }
    if (!ReadDate(p.at("endDate"), where, r.endDate, error)) return false;
    c.plannedShopPacks.push_back(r);
  }
  // Restarts the count so that the messages number this schedule's periods from 0 as well.
  i = 0;
  for (const json& p : doc.value("plannedShopOffers", json::array())) {
    PlannedOffersRecord r;
    const std::string where = "limited offer period " + std::to_string(i++);
    if (!ReadRefs(p.at("packets"), c, where, r.packets, error)) return false;
    if (!ReadDate(p.at("endDate"), where, r.endDate, error)) return false;
    c.plannedShopOffers.push_back(r);
  }
  return Ascending(c.plannedShopPacks, "featured pack", error) &&
         Ascending(c.plannedShopOffers, "limited offer", error);
}

}  // namespace

bool CatalogueAsset::Parse(const std::string& jsonText, CatalogueAsset& out, std::string& error) {
  // Filled instead of `out`, so a failure at any step leaves the caller's object as it was.
  CatalogueAsset result;
  try {
    json doc = json::parse(jsonText);
    if (!ReadPackets(doc.at("skins"), PacketType::player, 63, Art::SkinCount(), result.skins,
                     error))
      return false;
    if (!ReadPackets(doc.at("environments"), PacketType::environment, 31, Art::EnvironmentCount(),
                     result.environments, error))
      return false;
    result.randomSkinId = AssetJson::IntAt(doc, "randomSkin");
    result.randomEnvironmentId = AssetJson::IntAt(doc, "randomEnvironment");
    if (result.randomSkinId == 0 || !Has(result.skins, result.randomSkinId)) {
      error = "catalogue: the random skin must be a listed skin other than id 0";
      return false;
    }
    if (result.randomEnvironmentId == 0 || !Has(result.environments, result.randomEnvironmentId)) {
      error = "catalogue: the random environment must be a listed environment other than id 0";
      return false;
    }
    // The short circuit keeps the order: the schedules are not read unless all packs passed.
    if (!ReadPacks(doc, result, error) || !ReadSchedules(doc, result, error)) return false;
  } catch (const std::exception& e) {
    error = std::string("catalogue: ") + e.what();
    return false;
  }
  out = std::move(result);
  return true;
}

// Hands Parse to the shared loader as a function pointer, as DailyAsset::Load does with its own.
bool CatalogueAsset::Load(const std::string& path, CatalogueAsset& out, std::string& error) {
  return LoadAssetFile(path, "catalogue", out, error, &CatalogueAsset::Parse);
}

std::string CatalogueAsset::DefaultPath() { return qf::AssetPaths::Path("catalogue.json"); }
