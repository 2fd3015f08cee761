// `quillfen --stats`: measures every frame the engine runs and, when the app ends, logs one line
// with the frame time (mean and 99th percentile, from the frame's start until it was drawn) and
// the draw calls per second of play.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"

namespace qf::app {
namespace {

using Clock = std::chrono::steady_clock;

struct Stats {
  std::optional<Event<>::Subscription> began, drawn;
  Clock::time_point start;
  bool inFrame = false;
  std::vector<float> frameMs;
  int64_t drawCalls = 0;
  double seconds = 0.0;  // the frames' own time (the simulated clock headless)
};

Stats& TheStats() {
  static Stats stats;
  return stats;
}

bool StartStats(Engine& engine, const PlayOptions& options) {
  if (!options.stats) return true;
  Stats& s = TheStats();
  s = Stats{};
  s.began = engine.beginFrame.Subscribe([] {
    Stats& st = TheStats();
    st.start = Clock::now();
    st.inFrame = true;
  });
  // Subscribed after the display's world renderer, so the frame has been drawn and presented.
  s.drawn = engine.render.Subscribe([] {
    Stats& st = TheStats();
    if (!st.inFrame) return;
    st.inFrame = false;
    st.frameMs.push_back(std::chrono::duration<float, std::milli>(Clock::now() - st.start).count());
    if (const Display* d = Display::Main()) st.drawCalls += d->DrawCalls();
    st.seconds += Time::UnscaledDeltaTime();
  });
  return true;
}

std::string StatsLine(std::vector<float> ms, int64_t drawCalls, double seconds) {
  if (ms.empty()) return "Stats: no frame was played";
  double sum = 0.0;
  for (float m : ms) sum += m;
  const size_t p99 = std::min(ms.size() - 1, ms.size() * 99 / 100);
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(p99), ms.end());
  char line[256];
  std::snprintf(line, sizeof line,
                "Stats: %zu frames, %.1f s of play: frame time mean %.2f ms, p99 %.2f ms; %.0f "
                "draw calls per second (%.1f per frame)",
                ms.size(), seconds, sum / static_cast<double>(ms.size()), ms[p99],
                seconds > 0.0 ? static_cast<double>(drawCalls) / seconds : 0.0,
                static_cast<double>(drawCalls) / static_cast<double>(ms.size()));
  return line;
}

void StopStats(Engine&, const PlayOptions& options) {
  if (!options.stats) return;
  Stats& s = TheStats();
  s.began.reset();
  s.drawn.reset();
  Log::Info(StatsLine(std::move(s.frameMs), s.drawCalls, s.seconds));
  s = Stats{};
}

}  // namespace

AppHook StatsHook() { return {"stats", StartStats, StopStats, {}}; }

}  // namespace qf::app
