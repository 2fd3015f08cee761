#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Font.h"

namespace {

using namespace qf;

// Only a few dozen faces stay open; a size used again after its face was closed measures and
// spaces lines exactly as it did.
TEST(Font, ASizeReopenedAfterManyOthersMeasuresAsBefore) {
  if (!Font::Available()) GTEST_SKIP() << "no DejaVu Sans here";
  struct Seen {
    float width, lineHeight;
  };
  std::vector<Seen> first;
  for (int size = 8; size < 8 + 80; ++size)
    for (bool bold : {false, true})
      first.push_back({Font::Measure("Coins 1234", size, bold), Font::LineHeight(size, bold)});
  size_t i = 0;
  for (int size = 8; size < 8 + 80; ++size)
    for (bool bold : {false, true}) {
      const Seen& s = first[i++];
      EXPECT_EQ(Font::Measure("Coins 1234", size, bold), s.width) << size << (bold ? " bold" : "");
      EXPECT_EQ(Font::LineHeight(size, bold), s.lineHeight) << size << (bold ? " bold" : "");
      EXPECT_GT(s.width, 0.f);
    }
}

}  // namespace
