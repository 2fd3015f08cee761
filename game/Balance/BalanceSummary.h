#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Autoplay/SimulationRun.h"

// The figures of `quillfen balance`'s summary.json, made from the played runs. Every figure is a
// function of the runs in run order only, so the same runs give the same bytes however many
// processes played them. Figures are rounded as the page shows them (seconds to the
// millisecond, means to three decimals, the mean score to one).
class BalanceSummary {
 public:
  static constexpr const char* Tool = "quillfen balance";
  static constexpr int Version = 1;

  struct Options {
    uint64_t runs = 0;
    uint64_t seed = 0;
    int runsPerPlayer = 50;
    std::vector<std::string> modes;  // "jumper", "dropper", in that order
    double maxSeconds = 600.0;
    std::string date;               // empty: none
    std::vector<std::string> sets;  // the --set files as given
  };

  // A run's entry in a mode's "runs": player p plays runs p*L .. p*L+L-1 of the mode.
  static nlohmann::ordered_json Run(const SimulationRun& run, int player, int indexInPlayer);

  // The run whose score is the median (the lower of the two middle ones; the first in run order
  // among equal scores). `runs` must not be empty.
  static size_t MedianRun(const std::vector<SimulationRun>& runs);

  // One mode's part, from its runs in run order (not empty) played `runsPerPlayer` to a player;
  // `timeline` is the median run's.
  static nlohmann::ordered_json Mode(const std::vector<SimulationRun>& runs, int runsPerPlayer,
                                     const std::vector<SimulationSample>& timeline);

  // The whole document; `modes` holds the parts of the modes played, by name.
  static nlohmann::ordered_json Document(const Options& options, double wallSeconds, int workers,
                                         const nlohmann::ordered_json& modes);
};
