#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace qf {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qf

// Building blocks of the game's screens in the art kit's look, for the scene builders. Every
// element is a child with a RectTransform; texts read from the "Screens" localisation table
// where an entry is given.
namespace ScreenKit {

inline constexpr const char* Table = "Screens";

// Colours of the screens.
inline constexpr qf::Color Ink{0.24f, 0.17f, 0.2f, 1.f};  // text on light panels
inline constexpr qf::Color Cream{1.f, 0.97f, 0.9f, 1.f};
inline constexpr qf::Color Gold{1.f, 0.83f, 0.3f, 1.f};
inline constexpr qf::Color Dim{0.05f, 0.03f, 0.1f, 0.62f};  // popup backgrounds

// Installs the art kit's pieces as the UI theme (once per display).
void ApplyTheme();
qf::SpritePtr Ui(const std::string& name);

// Places an element: anchors and pivot at `anchor`, offset `position`, size `size`.
void Put(qf::GameObject* element, qf::Vector2 anchor, qf::Vector2 position, qf::Vector2 size);
void Fill(qf::GameObject* element, float inset = 0.f);

// A white label with a soft shadow (readable over the world), or ink-coloured on panels.
qf::Text* Label(qf::GameObject* parent, const std::string& name, const std::string& text, int size,
                qf::Color color = qf::Color::White(), bool bold = false);
// A label showing an entry of the "Screens" table.
qf::Text* LocalizedLabel(qf::GameObject* parent, const std::string& name, const std::string& entry,
                         int size, qf::Color color = qf::Color::White(), bool bold = false);
// A button with a localized label (no label for an empty entry) that runs `onClick`.
qf::Button* MakeButton(qf::GameObject* parent, const std::string& name, const std::string& entry,
                       const std::string& sprite, std::function<void()> onClick);
// MakeButton, then Put.
qf::Button* PlacedButton(qf::GameObject* parent, const std::string& name, const std::string& entry,
                         const std::string& sprite, std::function<void()> onClick,
                         qf::Vector2 anchor, qf::Vector2 position, qf::Vector2 size);
// A placed button that calls `operation(*target)` while the target exists.
template <class T, class Operation>
qf::Button* ActionButton(qf::GameObject* parent, const std::string& name, const std::string& entry,
                         const std::string& sprite, T* target, Operation operation,
                         qf::Vector2 anchor, qf::Vector2 position, qf::Vector2 size) {
  qf::Ref<T> ref(target);
  return PlacedButton(
      parent, name, entry, sprite,
      [ref, operation] {
        if (T* t = ref.Get()) operation(*t);
      },
      anchor, position, size);
}
// A round icon button with a symbol in it.
qf::Button* MakeRoundButton(qf::GameObject* parent, const std::string& name,
                            const std::string& symbol, std::function<void()> onClick);
qf::Image* Picture(qf::GameObject* parent, const std::string& name, qf::SpritePtr sprite,
                   qf::Color color = qf::Color::White());
// An icon and an amount side by side ("CoinsText" style counters); returns the amount label.
qf::Text* Counter(qf::GameObject* parent, const std::string& name, const std::string& icon,
                  qf::Vector2 anchor, qf::Vector2 position, int size = 60);

}  // namespace ScreenKit
