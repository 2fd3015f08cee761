#pragma once
#include <functional>

#include "engine/core/Component.h"

// The ad slots as the run screens reach them. No ad network is bound on this build: a
// rewarded ad counts as watched at once and no interstitial is ever due.
class AdManager : public qf::Component {
public:
    static AdManager* instance;

    // True when the restart may go on at once; false when an interstitial was due but none was ready.
    bool ShowDeathAd();
    // Runs onSuccess when the player earned the reward.
    void ShowRespawnAd(std::function<void()> onSuccess);

    // Tests and the simulator: whether the next rewarded ad pays out.
    bool rewardedAdsPay = true;

    void Awake() override;
    void OnDestroy() override;
};
