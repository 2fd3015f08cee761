/*
 * Works a run's controls through the tilt provider: once installed, Step runs when the input asks
 * for tilt, sorts the run into one of four states and counts the frames spent in it. Menu, respawn
 * offer and death screen are answered by policy and give zero tilt; only a running game reaches
 * ComputeTilt.
 */
#include "Autoplay/RunAutopilot.h"

#include "Managers/GameManagers/GameManager.h"
#include "Player/PlayerController.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/RespawnUI.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"

using namespace qf;

RunAutopilot::~RunAutopilot() { Uninstall(); }

void RunAutopilot::Install() {
  installed = true;
  Input::SetTiltProvider([this] { return Step(); });
}

void RunAutopilot::Uninstall() {
  // Without this guard, destroying an autopilot that was not installed would clear a tilt source
  // set by someone else.
  if (!installed) return;
  installed = false;
  Input::ClearScriptedTilt();
}

bool RunAutopilot::CloseFinishedAd() {
  if (!ui::FindVisible("AdView")) return false;
  // Read off the screen: an interstitial's close control appears once it has run out, with its
  // countdown cleared; a rewarded ad's is there from the start and its countdown says when the
  // reward is earned (closing before that forfeits the reward).
  GameObject* close = ui::FindVisible("AdCloseButton");
  if (!close) return true;
  const GameObject* countdown = ui::FindActive("AdCountdownText");
  const std::string shown = countdown ? ui::TextOf(*countdown) : std::string();
  if (shown.empty() ||
      shown == LocalizedString{"Screens", "adRewardEarned", {}}.GetLocalizedString())
    ui::Tap(*close);
  return true;
}

float RunAutopilot::Step() {
  // An ad on screen holds the tilt at 0 and leaves the state counter as it was, so waits resume
  // where they stopped.
  if (policy.closeFinishedAds && CloseFinishedAd()) return 0.f;
  GameManager* gm = GameManager::instance;
  if (!gm || !IsOwnMode(*gm) || !PlayerController::instance) {
    state = 0;
    framesInState = 0;
    return 0.f;
  }
  int now = !gm->Started()                                ? 0
            : !gm->dead                                   ? 1
            : (gm->respawnUI && gm->respawnUI->Showing()) ? 2
                                                          : 3;
  if (now != state) {
    state = now;
    framesInState = 0;
  }
  ++framesInState;
  switch (state) {
    case 0:
      if (framesInState >= policy.menuFrames && !gm->Started() && gm->player) gm->StartGame();
      return 0.f;
    case 2:
      // framesInState is already 1 on the first frame of the offer, so declining happens at once,
      // while accepting waits respawnDelayFrames.
      if (framesInState >= (policy.acceptRespawn ? policy.respawnDelayFrames : 1)) {
        if (RespawnUI* r = gm->respawnUI.Get()) {
          if (policy.acceptRespawn)
            r->Respawn();
          else
            r->Decline();
        }
      }
      return 0.f;
    case 3:
      // Equality instead of >= makes this a single press per stay on the death screen.
      if (policy.restartAfterDeath && framesInState == policy.deathDelayFrames && gm->deathUI &&
          gm->deathUI->Showing())
        gm->Restart();
      return 0.f;
    default:
      break;
  }
  return ComputeTilt();
}
