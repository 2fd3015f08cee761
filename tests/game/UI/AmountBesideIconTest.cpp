// Amounts shown beside their coin, gem or token icon (the currency counters of the menu and the
// shops, the rewards and prices of the popups) stay clear of the icon however many digits they
// have: the text's box, which the amount is fitted into, starts right of the icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scenes/ScreenFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace qf;

const GameObject* Sibling(const GameObject& of, const std::string& name) {
  if (!of.Parent()) return nullptr;
  for (const auto& c : of.Parent()->Children())
    if (c->name == name) return c.get();
  return nullptr;
}

bool RightAligned(const GameObject& g) {
  const Text* t = g.GetComponent<Text>();
  if (!t) return false;
  const TextAnchor a = t->Alignment();
  return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
}

// Every amount: a right-aligned "<X>Text" with a sibling "<X>TextIcon" or "<X>Icon" on its left.
void Pairs(const GameObject& root,
           std::vector<std::pair<const GameObject*, const GameObject*>>& out) {
  const std::string& n = root.name;
  if (n.size() > 4 && n.ends_with("Text") && RightAligned(root)) {
    const std::string stem = n.substr(0, n.size() - 4);
    for (const std::string& icon : {n + "Icon", stem + "Icon"})
      if (const GameObject* i = Sibling(root, icon)) out.emplace_back(&root, i);
  }
  for (const auto& c : root.Children()) Pairs(*c, out);
}

TEST(AmountBesideIcon, NoAmountsBoxReachesIntoItsIcon) {
  Engine engine{EngineOptions{.headless = true, .seed = 1, .persistPreferences = false}};
  Scene& scene = engine.Scenes().CreateScene("Screens");
  GameObject* canvas = UiBuilder::Canvas(scene, "Canvas", 0);
  std::vector<std::pair<std::string, BuiltScreen>> screens;
  for (const ScreenFiles::Screen& s : ScreenFiles::All())
    screens.emplace_back(s.file, ScreenFiles::Build(canvas, s.file.substr(0, s.file.size() - 5)));
  engine.RunFrames(1);  // lays the screens out
  std::vector<std::string> faults;
  int checked = 0;
  for (const auto& [file, built] : screens) {
    std::vector<std::pair<const GameObject*, const GameObject*>> pairs;
    Pairs(*built.root, pairs);
    for (const auto& [text, icon] : pairs) {
      ++checked;
      const UiRect t = text->GetComponent<RectTransform>()->WorldRect();
      const UiRect i = icon->GetComponent<RectTransform>()->WorldRect();
      constexpr float e = 0.5f;
      const bool clear = i.x + i.width <= t.x + e || t.x + t.width <= i.x + e ||
                         i.y + i.height <= t.y + e || t.y + t.height <= i.y + e;
      if (!clear)
        faults.push_back(file + ": " + text->name + " [" + std::to_string(t.x) + ", " +
                         std::to_string(t.x + t.width) + "] reaches into " + icon->name + " [" +
                         std::to_string(i.x) + ", " + std::to_string(i.x + i.width) + "]");
    }
  }
  EXPECT_GE(checked, 10);  // the menu's and the shops' counters at least
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
