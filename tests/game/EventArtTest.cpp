/*
 * Checks event art from two sides: the sprite names in the shipped json files must be ones the art
 * code accepts, with none shared between events, and the bitmaps drawn for the events must differ
 * measurably. The json is read from the source tree, and the event list is parsed once and shared
 * through a static. Two pixel helpers give the look-alike test its numbers. The last test is a
 * table that checks the world name, the UI name and the icon mapping separately, since one string
 * can pass one check and fail another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Art/Art.h"
#include "Art/EventArt.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using qf::Bitmap;

// The mean difference of two equally sized bitmaps over all four channels, 0..255.
double MeanDifference(const Bitmap& a, const Bitmap& b) {
  // EXPECT, not ASSERT: gtest's fatal macros return without a value, so they cannot stand in a
  // function that returns a double.
  EXPECT_EQ(a.Width(), b.Width());
  EXPECT_EQ(a.Height(), b.Height());
  double sum = 0.0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const auto p = a.Get(x, y), q = b.Get(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
  // Four channels per pixel, so a difference of 48 in a single channel of each pixel averages 48 /
  // 4 = 12. An empty bitmap would divide by zero; the caller asserts a width above 0 first.
  return sum / (4.0 * a.Width() * a.Height());
}

// The share of pixels whose alpha is above 128, so faint edge pixels do not count as covered.
double Coverage(const Bitmap& b) {
  int opaque = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) opaque += b.Get(x, y).a > 128;
  return double(opaque) / (b.Width() * b.Height());
}

const json& ShippedEvents() {
  // Parsed on the first call and kept for the whole run, so the reference returned stays valid
  // between tests.
  static const json events =
      json::parse(qftest::ReadFile(fs::path(QF_SOURCE_DIR) / "assets/seasonal_events.json"));
  return events["events"];
}

TEST(EventArt, EveryShippedEventHasItsOwnTitleIconAndToken) {
  const json titles = json::parse(
      qftest::ReadFile(fs::path(QF_SOURCE_DIR) / "assets/localization/SeasonalEvents.json"));
  std::set<std::string> icons, tokens, titleArt;
  for (const json& e : ShippedEvents()) {
    const std::string id = e["id"];
    const std::string icon = e["eventSprite"], token = e["tokenSprite"];
    EXPECT_TRUE(Art::IsUiSpriteName(icon)) << id << " " << icon;
    EXPECT_TRUE(Art::IsItemSpriteName(token)) << id << " " << token;
    // A token is also shown in the UI, so the icon name derived from it must be a UI sprite too.
    EXPECT_TRUE(Art::IsUiSpriteName(Art::IconNameFor(token))) << id << " " << token;
    // insert().second is false when the name is already in the set, so the message carries the id
    // of the later event of the two.
    EXPECT_TRUE(icons.insert(icon).second) << id << " shares its icon " << icon;
    EXPECT_TRUE(tokens.insert(token).second) << id << " shares its token " << token;
    // The title sprite's entry maps locales to sprites. Locales that share a picture collapse into
    // one set entry, which is why the count below is compared with events and not with locales.
    for (auto& [locale, sprite] : titles["images"][e["titleSprite"].get<std::string>()].items()) {
      EXPECT_TRUE(Art::IsUiSpriteName(sprite)) << id << " " << locale << " " << sprite;
      titleArt.insert(sprite);
    }
  }
  EXPECT_EQ(icons.size(), ShippedEvents().size());
  EXPECT_EQ(titleArt.size(), ShippedEvents().size());
}

// Each kind of art, drawn for every event, differs from every other event's: colours, emblem and
// outline are the event's own, so no two are near copies. Tokens also fill their square well.
TEST(EventArt, NoTwoEventsLookAlike) {
  const std::vector<std::string>& names = EventArt::Names();
  // Without a minimum, an empty name list would let the loops below pass with nothing drawn.
  ASSERT_GE(names.size(), 9u);
  struct Kind {
    const char* what;
    Bitmap (*draw)(const std::string&);
  };
  const Kind kinds[] = {
      {"token", [](const std::string& n) { return EventArt::Token(n, 1.f, 64.f); }},
      {"icon", [](const std::string& n) { return EventArt::Icon(n, 1.f, 64.f); }},
      {"title", [](const std::string& n) { return EventArt::Title(n, 1.f, 48.f); }}};
  for (const Kind& k : kinds) {
    std::vector<Bitmap> art;
    for (const std::string& n : names) {
      art.push_back(k.draw(n));
      ASSERT_GT(art.back().Width(), 0) << k.what << " " << n;
      EXPECT_GT(Coverage(art.back()), 0.35) << k.what << " " << n;
    }
    // Each unordered pair once: nine names give 36 comparisons for each kind.
    for (size_t i = 0; i < art.size(); ++i)
      for (size_t j = i + 1; j < art.size(); ++j)
        EXPECT_GT(MeanDifference(art[i], art[j]), 12.0)
            << k.what << " of " << names[i] << " vs " << names[j];
  }
  // An unknown name yields a bitmap of width 0, the same sign the loop above asserts against.
  EXPECT_EQ(EventArt::Token("noSuchEvent", 1.f, 64.f).Width(), 0);
}

TEST(EventArt, KitNamesForEventsAndTheirIcons) {
  struct Case {
    const char* name;
    bool world, ui;
    const char* icon;
  };
  // The icon name is built from the form of the name alone: an unknown event still maps to
  // eventToken_noSuchEvent although neither check accepts it. A missing id, as in event//token,
  // gives an empty string.
  const Case cases[] = {
      {"event/winterTale2026/token", true, false, "eventToken_winterTale2026"},
      {"event/noSuchEvent/token", false, false, "eventToken_noSuchEvent"},
      {"event//token", false, false, ""},
      {"event/winterTale2026", false, false, ""},
      {"item/token", true, false, "icon_token"},
      {"item/noSuchItem", false, false, "icon_noSuchItem"},
      {"eventIcon_pumpkinNight2028", false, true, ""},
      {"eventTitle_heartsDay2027", false, true, ""},
      {"eventToken_sunnyDays2028", false, true, ""},
      {"eventTitle_", false, false, ""},
      {"cloud", false, false, ""},  // a world sprite, but none a pickup wears
      {"eventIcon_noSuchEvent", false, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Art::IsItemSpriteName(c.name), c.world) << c.name;
    EXPECT_EQ(Art::IsUiSpriteName(c.name), c.ui) << c.name;
    EXPECT_EQ(Art::IconNameFor(c.name), c.icon) << c.name;
  }
}

}  // namespace
