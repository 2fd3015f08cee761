// `quillfen --autoplay`: the autopilot plays, takes the respawn offer and starts a fresh run
// after each death screen.
#include <memory>

#include "Autoplay/JumperAutopilot.h"
#include "app/AppHooks.h"
#include "engine/platform/Input.h"
#include "engine/ui/ScriptRunner.h"

namespace qf::app {
namespace {

std::unique_ptr<JumperAutopilot>& Pilot() {
    static std::unique_ptr<JumperAutopilot> pilot;
    return pilot;
}

bool StartAutoplay(Engine&, const PlayOptions& options) {
    // A script's `autoplay on|off` hands only the tilt to the autopilot; the script keeps
    // working the screens itself.
    ScriptRunner::SetAutoplayHandler([](bool on) {
        if (on) {
            Pilot() = std::make_unique<JumperAutopilot>();
            JumperAutopilot* pilot = Pilot().get();
            Input::SetTiltProvider([pilot] { return pilot->ComputeTilt(); });
        } else {
            Input::ClearScriptedTilt();
            Pilot().reset();
        }
    });
    if (!options.autoplay) return true;
    JumperAutopilot::Policy policy;
    policy.acceptRespawn = true;
    policy.restartAfterDeath = true;
    Pilot() = std::make_unique<JumperAutopilot>(policy);
    Pilot()->Install();
    return true;
}

void StopAutoplay(Engine&, const PlayOptions&) {
    ScriptRunner::SetAutoplayHandler(nullptr);
    Input::ClearScriptedTilt();
    Pilot().reset();
}

AppHookRegistrar registrar(StartAutoplay, StopAutoplay);

}  // namespace
}  // namespace qf::app
