/*
 * Checks the easing curves by sampling qf::Evaluate at chosen times. One parameterised suite runs
 * the end and clamp checks over a range of Ease values, a second compares single points with known
 * results, and a plain test scans Back and Bounce for their extremes.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using qf::Ease;

class EaseEnds : public ::testing::TestWithParam<int> {};

TEST_P(EaseEnds, StartsAtZeroEndsAtOneAndClampsOutside) {
  const auto e = static_cast<Ease>(GetParam());
  EXPECT_NEAR(qf::Evaluate(e, 0.f), 0.f, 1e-5f);
  EXPECT_NEAR(qf::Evaluate(e, 1.f), 1.f, 1e-5f);
  EXPECT_NEAR(qf::Evaluate(e, -3.f), 0.f, 1e-5f);
  EXPECT_NEAR(qf::Evaluate(e, 7.f), 1.f, 1e-5f);
}

// Range leaves out its end, so the + 1 brings InOutBounce in. A new curve is covered when its
// enumerator lies between Linear and InOutBounce.
INSTANTIATE_TEST_SUITE_P(All, EaseEnds,
                         ::testing::Range(static_cast<int>(Ease::Linear),
                                          static_cast<int>(Ease::InOutBounce) + 1));

struct Midpoint {
  Ease ease;
  float t, expected;
};

class EaseShape : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EaseShape, HitsKnownPoint) {
  EXPECT_NEAR(qf::Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-4f);
}

// The points follow from the usual formulas: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and
// OutBounce first touches 1 at t = 1 / 2.75, where 7.5625 * t * t = 1.
INSTANTIATE_TEST_SUITE_P(Known, EaseShape,
                         ::testing::Values(Midpoint{Ease::Linear, 0.3f, 0.3f},
                                           Midpoint{Ease::InQuad, 0.5f, 0.25f},
                                           Midpoint{Ease::OutQuad, 0.5f, 0.75f},
                                           Midpoint{Ease::InCubic, 0.5f, 0.125f},
                                           Midpoint{Ease::InOutQuad, 0.5f, 0.5f},
                                           Midpoint{Ease::InOutCubic, 0.25f, 0.0625f},
                                           Midpoint{Ease::InOutSine, 0.5f, 0.5f},
                                           Midpoint{Ease::OutBounce, 1.f / 2.75f, 1.f}));

TEST(Ease, BackOvershootsAndBounceStaysInRange) {
  // Each extreme starts at the opposite end of 0..1, so samples have to move it before the
  // overshoot checks can pass.
  float lo = 1.f, hi = 0.f, bounceLo = 1.f, bounceHi = 0.f;
  for (int i = 0; i <= 100; ++i) {
    const float t = i / 100.f;
    lo = std::min(lo, qf::Evaluate(Ease::InBack, t));
    hi = std::max(hi, qf::Evaluate(Ease::OutBack, t));
    bounceLo = std::min(bounceLo, qf::Evaluate(Ease::OutBounce, t));
    bounceHi = std::max(bounceHi, qf::Evaluate(Ease::OutBounce, t));
  }
  EXPECT_LT(lo, -0.05f);
  EXPECT_GT(hi, 1.05f);
  EXPECT_GE(bounceLo, 0.f);
  EXPECT_LE(bounceHi, 1.f + 1e-5f);
}

}  // namespace
