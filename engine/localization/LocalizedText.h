#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/localization/LocalizedString.h"

namespace qf {

class Text;

// Keeps the Text on its object showing a localized entry: written when enabled, when the string or
// its arguments change and whenever the selected locale changes, always with the arguments given
// last (by the constructor, SetString or SetArguments). A direct Text::SetText on that text is
// overwritten at its next enable or locale change: write such a text through ShowLocalized.
class LocalizedText : public Component {
 public:
  LocalizedText() = default;
  explicit LocalizedText(LocalizedString s) : string(std::move(s)) {}

  const LocalizedString& String() const { return string; }
  void SetString(LocalizedString s);
  void SetArguments(std::vector<std::string> args);
  void RefreshString();

  void OnEnable() override;
  void OnDisable() override;

 private:
  LocalizedString string;
  ListenerId listener = 0;
};

// Shows `s` on `text` from now on, through the LocalizedText on the text's object (added when it
// has none): the text keeps these arguments when it is enabled again and follows every locale
// change. An empty `s` empties the text. Returns that LocalizedText; nullptr for a null text.
LocalizedText* ShowLocalized(Text* text, LocalizedString s);

// Keeps the Image on its object showing a localized sprite.
class LocalizedImage : public Component {
 public:
  LocalizedImage() = default;
  explicit LocalizedImage(LocalizedSprite s) : sprite(std::move(s)) {}
  void SetSprite(LocalizedSprite s);
  void Refresh();
  void OnEnable() override;
  void OnDisable() override;

 private:
  LocalizedSprite sprite;
  ListenerId listener = 0;
};

}  // namespace qf
