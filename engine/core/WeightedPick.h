#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>

#include "engine/core/Random.h"

namespace qf {

// One index of a list of weights, picked by chance: a number r is drawn, then the weights are
// walked in index order, summing, and the first index whose running sum reaches r (sum >= r) is
// the pick; none when the walk ends below r. Every weighted draw of the game goes through here.
//
// How r is drawn and how empty weights are treated are the caller's to choose, and neither may
// be changed for a table that is already tuned: a seed reproduces a run only while each draw
// takes the same numbers from the source in the same order.
namespace WeightedPick {

// How r is drawn. Each kind takes exactly one number from the source, except WholeUpToTotal when
// there is no total to draw from.
enum class Draw {
  Chance,          // Value(): a float in [0, 1], for chances meant to add up to 1
  WholePercent,    // Range(1, 101) / 100: a whole percent as a float, 0.01 to 1
  WholeUpToTotal,  // Range(1, total + 1): a whole number 1..total; nothing drawn when total <= 0
  UpToTotal,       // Range(0.f, total): a float in [0, total], both ends possible
};

// Which weights take part in the walk.
enum class Walk {
  // Every weight is summed as it stands (a negative one lowers the sum). A draw of exactly 0
  // picks the first index whatever its weight; otherwise a zero weight is never picked.
  AsGiven,
  // A weight that is not positive counts as 0 and is never picked, whatever the draw.
  PositiveOnly,
};

// The type of the weights that `weightOf` reads from the items of `R`.
template <class R, class Proj>
using WeightOf =
    std::remove_cvref_t<std::invoke_result_t<Proj&, std::ranges::range_reference_t<const R>>>;

// The sum of the positive weights, in index order: what the *UpToTotal draws reach.
template <std::ranges::input_range R, class Proj = std::identity>
WeightOf<R, Proj> PositiveTotal(const R& items, Proj weightOf = {}) {
  using W = WeightOf<R, Proj>;
  W total{};
  for (const auto& item : items) {
    const W w = std::invoke(weightOf, item);
    if (w > W{}) total += w;
  }
  return total;
}

// Draws r from `rnd` as `draw` says; `total` is used by the *UpToTotal kinds only. None when
// nothing is drawn: WholeUpToTotal with total <= 0, or a kind that does not suit the weights'
// type (WholeUpToTotal draws whole numbers, the others floats).
template <class W>
std::optional<W> DrawValue(Random& rnd, Draw draw, W total) {
  if constexpr (std::is_floating_point_v<W>) {
    switch (draw) {
      case Draw::Chance:
        return static_cast<W>(rnd.Value());
      case Draw::WholePercent:
        return static_cast<W>(rnd.Range(1, 101)) / static_cast<W>(100);
      case Draw::UpToTotal:
        return static_cast<W>(rnd.Range(0.f, static_cast<float>(total)));
      case Draw::WholeUpToTotal:
        break;
    }
  } else {
    if (draw == Draw::WholeUpToTotal && total > W{})
      return static_cast<W>(rnd.Range(1, static_cast<int>(total) + 1));
  }
  return std::nullopt;
}

// The first index whose running sum reaches r, or none. Draws nothing.
template <std::ranges::input_range R, class Proj = std::identity>
std::optional<std::size_t> IndexFor(const R& items, WeightOf<R, Proj> r, Walk walk,
                                    Proj weightOf = {}) {
  using W = WeightOf<R, Proj>;
  W sum{};
  std::size_t i = 0;
  for (const auto& item : items) {
    W w = std::invoke(weightOf, item);
    if (walk == Walk::PositiveOnly && !(w > W{})) w = W{};
    sum += w;
    if (sum >= r && (walk == Walk::AsGiven || w != W{})) return i;
    ++i;
  }
  return std::nullopt;
}

// Draws r (against PositiveTotal for the *UpToTotal kinds) and answers IndexFor(r); none when
// nothing was drawn or the walk ended below r.
template <std::ranges::input_range R, class Proj = std::identity>
std::optional<std::size_t> Pick(const R& items, Random& rnd, Draw draw, Walk walk = Walk::AsGiven,
                                Proj weightOf = {}) {
  using W = WeightOf<R, Proj>;
  const bool needsTotal = draw == Draw::WholeUpToTotal || draw == Draw::UpToTotal;
  const W total = needsTotal ? PositiveTotal(items, weightOf) : W{};
  const std::optional<W> r = DrawValue(rnd, draw, total);
  if (!r) return std::nullopt;
  return IndexFor(items, *r, walk, weightOf);
}

}  // namespace WeightedPick
}  // namespace qf
