// `quillfen --autoplay`: the autopilot plays, takes the respawn offer and starts a fresh run
// after each death screen.
#include <memory>
#include <string>

#include "Autoplay/JumperAutopilot.h"
#include "app/AppHooks.h"
#include "app/ScriptVerbs.h"
#include "engine/platform/Input.h"

namespace qf::app {
namespace {

std::unique_ptr<JumperAutopilot>& Pilot() {
  static std::unique_ptr<JumperAutopilot> pilot;
  return pilot;
}

// A script's `autoplay on|off` hands only the tilt to the autopilot; the script keeps working
// the screens itself.
void ScriptAutoplay(const std::string& word) {
  if (word == "on") {
    Pilot() = std::make_unique<JumperAutopilot>();
    JumperAutopilot* pilot = Pilot().get();
    Input::SetTiltProvider([pilot] { return pilot->ComputeTilt(); });
  } else {
    Input::ClearScriptedTilt();
    Pilot().reset();
  }
}

bool StartAutoplay(Engine&, const PlayOptions& options) {
  if (!options.autoplay) return true;
  JumperAutopilot::Policy policy;
  policy.acceptRespawn = true;
  policy.restartAfterDeath = true;
  Pilot() = std::make_unique<JumperAutopilot>(policy);
  Pilot()->Install();
  return true;
}

void StopAutoplay(Engine&, const PlayOptions&) {
  Input::ClearScriptedTilt();
  Pilot().reset();
}

AppHookRegistrar registrar(StartAutoplay, StopAutoplay);
ScriptVerbRegistrar verb("autoplay", {"on", "off"}, ScriptAutoplay);

}  // namespace
}  // namespace qf::app
