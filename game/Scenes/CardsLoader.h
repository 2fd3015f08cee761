#pragma once

#include <memory>
#include <vector>

class CardsManager;
struct CardSO;
struct CardsAsset;

// Fills the cards manager (catalogue, rarity colours and sell prices) from assets/cards.json, read
// once per process; false (logged) when it cannot be read, leaving the manager as it was.
bool LoadCards(CardsManager& cards);
// The catalogue the last LoadCards handed to its manager (empty before one).
const std::vector<std::shared_ptr<CardSO>>& LoadedCards();
// The asset LoadCards read (chests, key chest, opening tuning), or nullptr before a good read.
const CardsAsset* LoadedCardsAsset();
