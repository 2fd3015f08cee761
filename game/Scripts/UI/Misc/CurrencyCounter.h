#pragma once
#include <vector>

#include "_Base/GameTypes.h"
#include "engine/core/Component.h"

namespace qf {
class Text;
}

// Marks a text that shows the balance of one currency (the menu's, the shops', the wardrobe's),
// so a reward's flight knows where to land. The text's owner keeps writing it as before.
class CurrencyCounter : public qf::Component {
 public:
  Currency currency = Currency::coins;

  // Adds a counter to `text`'s object (nothing for a null text).
  static void Mark(qf::Text* text, Currency currency);
  // The first counter of `currency` that is visible, in drawing order from the top, or null.
  static CurrencyCounter* TopmostVisible(Currency currency);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
