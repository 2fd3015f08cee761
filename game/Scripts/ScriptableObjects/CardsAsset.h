#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ScriptableObjects/CardSO.h"
#include "_Base/GameTypes.h"
#include "engine/core/Math.h"

// One card as authored: texts are entries of the "Cards" localisation table.
struct CardRecord {
  int id = 0;
  std::string nameEntry;
  std::string descriptionEntry;
  CardRarity rarity = CardRarity::Common;
};

struct ChestRecord {
  std::string nameEntry;         // "Cards" table
  std::string descriptionEntry;  // "Cards" table
  Currency currency = Currency::coins;
  int price = 0;
  std::array<float, CardRarityCount> chances{};  // Common..Legendary
};

// Tape speed factor over the opening time: points (t, value) with t ascending from 0 to 1,
// linear between them.
struct SpeedCurve {
  std::vector<std::pair<float, float>> points;
  float Evaluate(float t) const;
  // The area under the curve from 0 to t (t clamped to 0..1), exact for the linear pieces.
  float Integral(float t) const;
};

// assets/cards.json:
//   { "rarities": { "Common": { "color": "#rrggbb", "sellPrice": n }, … all four },
//     "cards": [{ "id", "name", "description", "rarity" }],
//     "chests": [{ "name", "description", "currency": "coins|gems", "price", "chances": {…} }],
//     "keyChest": { "name", "description", "chances": { "Common": w, … } },
//     "opening": { "maxSpeed", "minOpenTime", "maxOpenTime", "speedCurve": [[t, v], …] } }
// A chances object may leave out a rarity (weight 0).
struct CardsAsset {
  std::array<qf::Color, CardRarityCount> colors{};
  std::array<int, CardRarityCount> sellPrices{};
  std::vector<CardRecord> cards;
  std::vector<ChestRecord> chests;
  ChestRecord keyChest;
  float maxSpeed = 10.f;
  float minOpenTime = 8.f;
  float maxOpenTime = 11.f;
  SpeedCurve speedCurve;

  // Reads and checks the asset: ids distinct and within 0..31, known rarities and currencies,
  // weights not negative and not all 0 in any chest, a card of every rarity any chest (the key
  // chest too) draws with a non-zero weight, a Common card, non-negative prices, open times with
  // 0 < min <= max, and a speed curve from t 0 to t 1 with ascending t and an end value above 0.
  // On a fault returns false with a one-line reason (Load's starts with the path), `out` untouched.
  static bool Load(const std::string& path, CardsAsset& out, std::string& error);
  static bool Parse(const std::string& jsonText, CardsAsset& out, std::string& error);
  static std::string DefaultPath();
  // Every localisation entry the asset names (cards, chests, key chest).
  std::vector<std::string> TextEntries() const;
};
