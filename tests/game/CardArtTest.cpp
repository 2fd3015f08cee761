#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Art/Art.h"
#include "Art/CardArt.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using qf::Bitmap;

uint64_t Hash(const Bitmap& b) {
  uint64_t h = 1469598103934665603ull;
  const uint8_t* d = b.Data();
  for (size_t i = 0; i < size_t(b.Width()) * size_t(b.Height()) * 4; ++i)
    h = (h ^ d[i]) * 1099511628211ull;
  return h;
}

// The picture's drawing without its colours: where the outlines and dark details lie.
std::vector<bool> Lines(const Bitmap& b) {
  std::vector<bool> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const auto p = b.Get(x, y);
      out.push_back(p.a > 128 && 0.3 * p.r + 0.59 * p.g + 0.11 * p.b < 90);
    }
  return out;
}

double LinesApart(const std::vector<bool>& a, const std::vector<bool>& b) {
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  return double(differ) / double(a.size());
}

// At the gallery's size every card is a picture of its own: no two share their pixels, and no
// two share their drawing (the outlines differ, not only the colours), drawn the same every time.
TEST(CardArt, EveryCardHasAPictureOfItsOwnAtGallerySize) {
  const float galleryPixels = 72.f;
  std::vector<Bitmap> art;
  std::set<uint64_t> hashes;
  for (int id = 0; id < CardArt::Count; ++id) {
    art.push_back(CardArt::Draw(id, 1.f, galleryPixels));
    hashes.insert(Hash(art.back()));
    EXPECT_EQ(Hash(CardArt::Draw(id, 1.f, galleryPixels)), Hash(art.back())) << "card " << id;
  }
  EXPECT_EQ(hashes.size(), size_t(CardArt::Count));
  std::vector<std::vector<bool>> lines;
  for (const Bitmap& b : art) lines.push_back(Lines(b));
  for (int i = 0; i < CardArt::Count; ++i)
    for (int j = i + 1; j < CardArt::Count; ++j)
      EXPECT_GT(LinesApart(lines[size_t(i)], lines[size_t(j)]), 0.04)
          << "cards " << i << " and " << j << " are drawn alike";
}

TEST(CardArt, TheFrameIsOpenInsideAndTheChestsDiffer) {
  const Bitmap frame = CardArt::Frame(1.f, 64.f);
  EXPECT_EQ(frame.Get(32, 32).a, 0) << "the picture shows through the frame";
  EXPECT_GT(frame.Get(1, 32).a, 200);
  EXPECT_EQ(frame.Get(1, 32).r, frame.Get(1, 32).g) << "white, for the rarity's tint";
  std::set<uint64_t> chests;
  for (int c = 0; c <= CardArt::ChestCount; ++c) chests.insert(Hash(CardArt::Chest(c, 1.f, 64.f)));
  EXPECT_EQ(chests.size(), size_t(CardArt::ChestCount + 1));
}

// Every chest the gallery shows from the shipped cards has its picture in the kit, as has the key
// chest and the frame.
TEST(CardArt, TheKitNamesAPictureForEveryShippedChest) {
  const auto cards =
      nlohmann::json::parse(qftest::ReadFile(fs::path(QF_SOURCE_DIR) / "assets/cards.json"));
  ASSERT_GE(cards["chests"].size(), 1u);
  for (size_t i = 0; i < cards["chests"].size() && i < size_t(CardArt::ChestCount); ++i)
    EXPECT_TRUE(Art::IsUiSpriteName("chest_" + std::to_string(i))) << i;
  EXPECT_TRUE(Art::IsUiSpriteName("chest_key"));
  EXPECT_TRUE(Art::IsUiSpriteName("cardFrame"));
  EXPECT_FALSE(Art::IsUiSpriteName("chest_" + std::to_string(CardArt::ChestCount)));
}

}  // namespace
