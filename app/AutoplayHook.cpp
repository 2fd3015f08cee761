// `quillfen --autoplay`: the autopilot plays, takes the respawn offer, closes each ad once it has
// run out (a rewarded one once its reward is earned) and starts a fresh run after each death
// screen.
#include <memory>
#include <string>

#include "Autoplay/DropperAutopilot.h"
#include "Autoplay/JumperAutopilot.h"
#include "Managers/GameManagers/GameManager.h"
#include "app/AppHooks.h"
#include "app/ScriptVerbs.h"
#include "engine/platform/Input.h"

namespace qf::app {
namespace {

std::unique_ptr<JumperAutopilot>& Pilot() {
  static std::unique_ptr<JumperAutopilot> pilot;
  return pilot;
}

// The mode scene that is up decides which autopilot steers; the jumper's steers when none is.
std::unique_ptr<DropperAutopilot>& DropperPilot() {
  static std::unique_ptr<DropperAutopilot> pilot;
  return pilot;
}

bool InDropper() {
  return GameManager::instance && GameManager::CurrentGameMode() == GameMode::dropper;
}

// A script's `autoplay on|off` hands only the tilt to the autopilot; the script keeps working
// the screens itself.
void ScriptAutoplay(const std::string& word) {
  if (word == "on") {
    Pilot() = std::make_unique<JumperAutopilot>();
    DropperPilot() = std::make_unique<DropperAutopilot>();
    JumperAutopilot* pilot = Pilot().get();
    DropperAutopilot* dropper = DropperPilot().get();
    Input::SetTiltProvider(
        [pilot, dropper] { return InDropper() ? dropper->ComputeTilt() : pilot->ComputeTilt(); });
  } else {
    Input::ClearScriptedTilt();
    Pilot().reset();
    DropperPilot().reset();
  }
}

bool StartAutoplay(Engine&, const PlayOptions& options) {
  if (!options.autoplay) return true;
  JumperAutopilot::Policy policy;
  policy.acceptRespawn = true;
  policy.restartAfterDeath = true;
  policy.closeFinishedAds = true;
  Pilot() = std::make_unique<JumperAutopilot>(policy);
  DropperAutopilot::Policy dropperPolicy;
  dropperPolicy.acceptRespawn = true;
  dropperPolicy.restartAfterDeath = true;
  dropperPolicy.closeFinishedAds = true;
  DropperPilot() = std::make_unique<DropperAutopilot>(dropperPolicy);
  JumperAutopilot* pilot = Pilot().get();
  DropperAutopilot* dropper = DropperPilot().get();
  Input::SetTiltProvider(
      [pilot, dropper] { return InDropper() ? dropper->Step() : pilot->Step(); });
  return true;
}

void StopAutoplay(Engine&, const PlayOptions&) {
  Input::ClearScriptedTilt();
  Pilot().reset();
  DropperPilot().reset();
}

}  // namespace

AppHook AutoplayHook() {
  return {"autoplay", StartAutoplay, StopAutoplay, {{"autoplay", {"on", "off"}, ScriptAutoplay}}};
}

}  // namespace qf::app
