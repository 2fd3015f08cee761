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

// Colours of the elements still built in code (the ad overlay); screens built from files take
// the theme's ("gold", "dim").
inline constexpr qf::Color Gold{1.f, 0.83f, 0.3f, 1.f};
inline constexpr qf::Color Dim{0.05f, 0.03f, 0.1f, 0.62f};  // popup backgrounds

// Installs the theme's looks and colours (assets/ui/theme.json) as UiBuilder's defaults (once
// per display).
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
// A round icon button with a symbol in it.
qf::Button* MakeRoundButton(qf::GameObject* parent, const std::string& name,
                            const std::string& symbol, std::function<void()> onClick);
qf::Image* Picture(qf::GameObject* parent, const std::string& name, qf::SpritePtr sprite,
                   qf::Color color = qf::Color::White());

}  // namespace ScreenKit
