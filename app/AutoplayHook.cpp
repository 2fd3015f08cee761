// `quillfen --autoplay`: the autopilot plays, takes the respawn offer and starts a fresh run
// after each death screen.
#include <memory>

#include "Autoplay/JumperAutopilot.h"
#include "app/AppHooks.h"

namespace qf::app {
namespace {

std::unique_ptr<JumperAutopilot>& Pilot() {
    static std::unique_ptr<JumperAutopilot> pilot;
    return pilot;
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

void StopAutoplay(Engine&, const PlayOptions&) { Pilot().reset(); }

AppHookRegistrar registrar(StartAutoplay, StopAutoplay);

}  // namespace
}  // namespace qf::app
