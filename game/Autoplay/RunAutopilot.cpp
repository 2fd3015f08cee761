#include "Autoplay/RunAutopilot.h"

#include "Managers/GameManagers/GameManager.h"
#include "Player/PlayerController.h"
#include "UI/Game/DeathUI.h"
#include "UI/Game/RespawnUI.h"
#include "engine/platform/Input.h"

using namespace qf;

RunAutopilot::~RunAutopilot() { Uninstall(); }

void RunAutopilot::Install() {
  installed = true;
  Input::SetTiltProvider([this] { return Step(); });
}

void RunAutopilot::Uninstall() {
  if (!installed) return;
  installed = false;
  Input::ClearScriptedTilt();
}

float RunAutopilot::Step() {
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
      if (policy.restartAfterDeath && framesInState == policy.deathDelayFrames && gm->deathUI &&
          gm->deathUI->Showing())
        gm->Restart();
      return 0.f;
    default:
      break;
  }
  return ComputeTilt();
}
