#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The card collection as the run summary reaches it: the key chest.
class CardsManager : public qf::Component {
 public:
  static CardsManager* instance;

  // Opens the chest paid with keys. Until the chest popup exists it only raises OnKeyChest.
  void OpenCaseOpeningPopupWithKeys();
  qf::Event<> OnKeyChest;

  void Awake() override;
  void OnDestroy() override;
};
