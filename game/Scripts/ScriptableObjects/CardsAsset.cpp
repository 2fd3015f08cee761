/*
 * Turns the cards JSON into a checked CardsAsset and evaluates its speed curve. Parse opens the
 * document and hands it to ParseInto, which works through rarities, cards, chests, the key chest
 * and the opening. That order matters: the cards establish which rarities exist, and the chests'
 * chances are then checked against them. A fault comes back as false with a reason, or as an
 * exception that Parse turns into one. SpeedCurve's methods rely on the ascending points that
 * ParseInto enforces.
 */
#include "ScriptableObjects/CardsAsset.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <set>

#include "ScriptableObjects/AssetFile.h"
#include "ScriptableObjects/AssetJson.h"
#include "engine/platform/AssetPaths.h"

namespace {

using nlohmann::json;

// Indexed by the value of CardRarity, so the order must follow the enum; RarityOf casts the index
// straight back. Names match case-sensitively.
constexpr const char* RarityNames[CardRarityCount] = {"Common", "Rare", "Epic", "Legendary"};

bool RarityOf(const std::string& name, CardRarity& out) {
  for (int i = 0; i < CardRarityCount; ++i)
    if (name == RarityNames[i]) {
      out = static_cast<CardRarity>(i);
      return true;
    }
  return false;
}

// Gives -1 for a character that is no hex digit.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hex digits make one channel, and alpha stays 1 when only six are given: "#ff8000" becomes
// about (1, 0.502, 0, 1), as 0x80 is 128 and 128 / 255 is 0.502. `out` is written only on success.
bool ColorOf(const std::string& s, qf::Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float c[4] = {1, 1, 1, 1};
  // The lengths 7 and 9 leave an even number of digits after the '#', so s[i + 1] exists and k
  // stays within 0..3.
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const int hi = Hex(s[i]), lo = Hex(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    c[k] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// With `priced` false, currency and price keep their defaults and the keys are not looked at.
// Rarities left out of the chances keep the 0 that a new ChestRecord starts with.
bool ReadChest(const json& j, const std::string& what, bool priced, ChestRecord& out,
               std::string& error) {
  if (!j.is_object()) {
    error = "cards: " + what + " must be an object";
    return false;
  }
  out.nameEntry = j.at("name").get<std::string>();
  out.descriptionEntry = j.at("description").get<std::string>();
  if (priced) {
    const std::string currency = j.at("currency").get<std::string>();
    if (currency == "coins")
      out.currency = Currency::coins;
    else if (currency == "gems")
      out.currency = Currency::gems;
    else {
      error = "cards: " + what + " has the unknown currency \"" + currency + "\"";
      return false;
    }
    out.price = AssetJson::IntAt(j, "price");
    if (out.price < 0) {
      error = "cards: " + what + " has a negative price";
      return false;
    }
  }
  const json& chances = j.at("chances");
  if (!chances.is_object()) {
    error = "cards: " + what + ": \"chances\" must be an object";
    return false;
  }
  float total = 0.f;
  for (const auto& [name, weight] : chances.items()) {
    CardRarity r;
    if (!RarityOf(name, r)) {
      error = "cards: " + what + " names the unknown rarity \"" + name + "\"";
      return false;
    }
    const float w = AssetJson::Float(weight, what + ": the chance of " + name);
    if (!(w >= 0.f)) {
      error = "cards: " + what + " has a negative chance for " + name;
      return false;
    }
    out.chances[static_cast<int>(r)] = w;
    total += w;
  }
  // The weights need not add up to 1: 3 for Common and 1 for Rare pass. Only a chest whose weights
  // are all 0 is refused.
  if (total <= 0.f) {
    error = "cards: " + what + " has no chance above 0";
    return false;
  }
  return true;
}

// Expects `doc` to be an object, which Parse has checked. It writes into `a` as it reads, so after
// a fault `a` is partly filled and must be thrown away.
bool ParseInto(const json& doc, CardsAsset& a, std::string& error) {
  const json& rarities = doc.at("rarities");
  // contains() is also false on a value that is no object, so a malformed "rarities" is reported
  // as a missing Common.
  for (int i = 0; i < CardRarityCount; ++i) {
    if (!rarities.contains(RarityNames[i])) {
      error = std::string("cards: the rarity ") + RarityNames[i] + " is missing";
      return false;
    }
    const json& r = rarities.at(RarityNames[i]);
    if (!ColorOf(r.at("color").get<std::string>(), a.colors[i])) {
      error =
          std::string("cards: the colour of ") + RarityNames[i] + " must read #rrggbb or #rrggbbaa";
      return false;
    }
    a.sellPrices[i] = AssetJson::IntAt(r, "sellPrice");
    if (a.sellPrices[i] < 0) {
      error = std::string("cards: the sell price of ") + RarityNames[i] + " is negative";
      return false;
    }
  }
  const json& cards = doc.at("cards");
  if (!cards.is_array() || cards.empty()) {
    error = "cards: the card list is missing or empty";
    return false;
  }
  std::set<int> ids;
  std::array<bool, CardRarityCount> present{};
  for (const json& c : cards) {
    CardRecord r;
    r.id = AssetJson::IntAt(c, "id");
    if (r.id < 0 || r.id > 31) {
      error = "cards: card id " + std::to_string(r.id) + " is outside 0..31";
      return false;
    }
    if (!ids.insert(r.id).second) {
      error = "cards: card id " + std::to_string(r.id) + " is repeated";
      return false;
    }
    r.nameEntry = c.at("name").get<std::string>();
    r.descriptionEntry = c.at("description").get<std::string>();
    const std::string rarity = c.at("rarity").get<std::string>();
    if (!RarityOf(rarity, r.rarity)) {
      error = "cards: card " + std::to_string(r.id) + " has the unknown rarity \"" + rarity + "\"";
      return false;
    }
    present[static_cast<int>(r.rarity)] = true;
    a.cards.push_back(r);
  }
  if (!present[0]) {
    error = "cards: no card is Common";
    return false;
  }
  const json& chests = doc.at("chests");
  if (!chests.is_array() || chests.empty()) {
    error = "cards: the chest list is missing or empty";
    return false;
  }
  for (size_t i = 0; i < chests.size(); ++i) {
    ChestRecord r;
    if (!ReadChest(chests[i], "chest " + std::to_string(i), true, r, error)) return false;
    a.chests.push_back(r);
  }
  if (!ReadChest(doc.at("keyChest"), "the key chest", false, a.keyChest, error)) return false;
  // Holds pointers into a.chests, so it is built only after the last chest was added; a later
  // push_back could move the records.
  std::vector<std::pair<std::string, const ChestRecord*>> all;
  for (size_t i = 0; i < a.chests.size(); ++i)
    all.push_back({"chest " + std::to_string(i), &a.chests[i]});
  all.push_back({"the key chest", &a.keyChest});
  // Only a weight above 0 needs a matching card: a chest may list Legendary with 0 while no card
  // is Legendary.
  for (const auto& [what, chest] : all)
    for (int i = 0; i < CardRarityCount; ++i)
      if (chest->chances[i] > 0.f && !present[i]) {
        error =
            "cards: " + what + " can draw " + RarityNames[i] + ", but no card is " + RarityNames[i];
        return false;
      }
  const json& opening = doc.at("opening");
  a.maxSpeed = AssetJson::FloatAt(opening, "maxSpeed");
  a.minOpenTime = AssetJson::FloatAt(opening, "minOpenTime");
  a.maxOpenTime = AssetJson::FloatAt(opening, "maxOpenTime");
  if (!(a.maxSpeed > 0.f)) {
    error = "cards: the opening's maxSpeed must be above 0";
    return false;
  }
  // Equal times are allowed and give a fixed opening time.
  if (!(a.minOpenTime > 0.f) || !(a.maxOpenTime >= a.minOpenTime)) {
    error = "cards: the opening times need 0 < minOpenTime <= maxOpenTime";
    return false;
  }
  const json& curve = opening.at("speedCurve");
  if (!curve.is_array() || curve.size() < 2) {
    error = "cards: the speed curve needs at least two points";
    return false;
  }
  for (const json& p : curve) {
    if (!p.is_array() || p.size() != 2) {
      error = "cards: every speed curve point reads [t, value]";
      return false;
    }
    const float t = AssetJson::Float(p[0], "a speed curve point's t"),
                v = AssetJson::Float(p[1], "a speed curve point's value");
    // Equal t values are refused as well, because Evaluate divides by the distance between
    // neighbouring points.
    if (!a.speedCurve.points.empty() && !(t > a.speedCurve.points.back().first)) {
      error = "cards: the speed curve's t must ascend";
      return false;
    }
    if (!(v >= 0.f)) {
      error = "cards: the speed curve has a negative value";
      return false;
    }
    a.speedCurve.points.push_back({t, v});
  }
  // Exact comparison is fine, as 0 and 1 have exact float values. Together with the ascending
  // order it keeps every point within 0..1.
  if (a.speedCurve.points.front().first != 0.f || a.speedCurve.points.back().first != 1.f) {
    error = "cards: the speed curve must run from t 0 to t 1";
    return false;
  }
  if (!(a.speedCurve.points.back().second > 0.f)) {
    error =
        "cards: the speed curve must end above 0, or a tape stopped between two tiles "
        "would never reach one";
    return false;
  }
  return true;
}

}  // namespace

// Finds the first point at or beyond t and interpolates from the one before it. With points (0,
// 1), (0.5, 3), (1, 1), t 0.25 gives 1 + 2 * 0.25 / 0.5 = 2. Outside the points the nearest end
// value holds, and an empty curve counts as a constant 1.
float SpeedCurve::Evaluate(float t) const {
  if (points.empty()) return 1.f;
  if (t <= points.front().first) return points.front().second;
  for (size_t i = 1; i < points.size(); ++i)
    if (t <= points[i].first) {
      const auto [t0, v0] = points[i - 1];
      const auto [t1, v1] = points[i];
      return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    }
  return points.back().second;
}

// For points (0, 1), (0.5, 3), (1, 1) and t 0.75, the piece up to 0.5 adds (1 + 3) / 2 * 0.5 = 1
// and the piece up to 0.75 adds (3 + 2) / 2 * 0.25 = 0.625, so the area is 1.625.
float SpeedCurve::Integral(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  // Matches Evaluate's constant 1 for an empty curve, whose area up to t is t.
  if (points.empty()) return t;
  // Trapezoids between the points: exact for a curve that is linear between them and flat
  // before the first point and after the last one.
  float area = 0.f;
  float from = 0.f;
  float fromValue = Evaluate(0.f);
  const auto piece = [&](float to) {
    // Skips pieces without width, such as the one ending at the first point when that lies at t 0.
    if (to <= from) return;
    const float toValue = Evaluate(to);
    area += (fromValue + toValue) * 0.5f * (to - from);
    from = to;
    fromValue = toValue;
  };
  for (const auto& [pt, value] : points) {
    if (pt >= t) break;
    piece(pt);
  }
  // Closes the area with the part between the last point before t and t itself.
  piece(t);
  return area;
}

bool CardsAsset::Parse(const std::string& jsonText, CardsAsset& out, std::string& error) {
  // The false turns parse exceptions off: broken text yields a discarded value, which the next
  // check catches together with a document that is no object.
  json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "cards: not a valid JSON object";
    return false;
  }
  CardsAsset a;
  try {
    if (!ParseInto(doc, a, error)) return false;
  } catch (const json::exception& e) {
    error = std::string("cards: a field is missing or of the wrong type (") + e.what() + ")";
    return false;
  } catch (const AssetError& e) {
    // An AssetError already names the field and what is wrong with it, so it needs only the
    // prefix, unlike the library's message above.
    error = std::string("cards: ") + e.what();
    return false;
  }
  out = std::move(a);
  return true;
}

bool CardsAsset::Load(const std::string& path, CardsAsset& out, std::string& error) {
  return LoadAssetFile(path, "cards", out, error, &CardsAsset::Parse);
}

std::string CardsAsset::DefaultPath() { return qf::AssetPaths::Path("cards.json"); }

// Each record gives its name and then its description. Entries shared by several records appear
// repeatedly.
std::vector<std::string> CardsAsset::TextEntries() const {
  std::vector<std::string> out;
  for (const CardRecord& c : cards) {
    out.push_back(c.nameEntry);
    out.push_back(c.descriptionEntry);
  }
  for (const ChestRecord& c : chests) {
    out.push_back(c.nameEntry);
    out.push_back(c.descriptionEntry);
  }
  out.push_back(keyChest.nameEntry);
  out.push_back(keyChest.descriptionEntry);
  return out;
}
