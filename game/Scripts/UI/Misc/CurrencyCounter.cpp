/*
 * Keeps a registry of the enabled counters and searches it for the one the player can see.
 * Counters enter it in OnEnable and leave it in OnDisable or OnDestroy.
 */
#include "UI/Misc/CurrencyCounter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

using namespace qf;

void CurrencyCounter::Mark(Text* text, Currency currency) {
  if (!text) return;
  // Marking a text again changes its currency instead of adding a second counter.
  auto* c = text->gameObject()->GetComponent<CurrencyCounter>();
  if (!c) c = text->gameObject()->AddComponent<CurrencyCounter>();
  c->currency = currency;
}

CurrencyCounter* CurrencyCounter::TopmostVisible(Currency currency) {
  CurrencyCounter* found = nullptr;
  int foundOrder = 0;
  for (CurrencyCounter* c : RegistryOf<CurrencyCounter>()) {
    if (c->currency != currency || !UiTree::IsVisible(*c->gameObject())) continue;
    const Canvas* canvas = c->GetComponentInParent<Canvas>();
    const int order = canvas ? canvas->SortingOrder() : 0;
    // On equal orders the later entry wins: with orders 0, 10, 10 the third is returned. No canvas
    // counts as order 0.
    if (!found || order >= foundOrder) {
      found = c;
      foundOrder = order;
    }
  }
  return found;
}

void CurrencyCounter::OnEnable() {
  auto& all = RegistryOf<CurrencyCounter>();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void CurrencyCounter::OnDisable() { std::erase(RegistryOf<CurrencyCounter>(), this); }

// Erasing an absent entry does nothing, so this can safely follow OnDisable.
void CurrencyCounter::OnDestroy() { std::erase(RegistryOf<CurrencyCounter>(), this); }
