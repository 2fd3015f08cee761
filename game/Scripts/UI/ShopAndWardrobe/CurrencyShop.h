#pragma once
#include "UI/Misc/SimplePopupUI.h"
#include "engine/core/Event.h"

namespace qf {
class ScrollRect;
class Text;
}  // namespace qf
class SaveManager;
class TimeManager;
class VaultManager;

// The coins shop or the gems shop. The game sells no currency for money: the screen shows both
// balances and the ways to earn its currency in the game, each leading to its screen where one
// exists (bound by the scene builder). Balances follow the vault while it shows. The wheel's row
// offers its button only while today's spin is free; on a day already used it says so instead,
// and with the date unknown it offers nothing (the wheel would refuse either way). Made with the
// managers it reads, which outlive it.
class CurrencyShop : public SimplePopupUI {
 public:
  CurrencyShop(VaultManager& vault, SaveManager& save, TimeManager& time)
      : vault(vault), save(save), time(time) {}

  qf::Ref<qf::ScrollRect> scrollRect;
  qf::Ref<qf::Text> coinsText, gemsText;
  qf::Ref<qf::GameObject> wheelButton, wheelUsedText;

  void Show() override;
  void UpdateCoins(int coins);
  void UpdateGems(int gems);

  void Update() override;
  void OnDestroy() override;

 protected:
  void OnHide() override;

 private:
  VaultManager& vault;
  SaveManager& save;
  TimeManager& time;
  void AttachListeners();
  void UpdateWheelRow();
  void RemoveListeners();
  // Subscriptions, so that a vault gone first at the scene's end is left alone.
  qf::Event<int>::Subscription coinsListener, gemsListener;
  double nextWheelCheck = 0.0;  // real time of the next look at the wheel's day
};
