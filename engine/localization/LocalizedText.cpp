/*
 * Components that rewrite the Text or Image beside them from a stored reference. Each listens for
 * locale changes only while enabled and refreshes in OnEnable, which catches up on changes missed
 * while disabled. Setters store the new reference first and then refresh from it.
 */
#include "engine/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qf {

void LocalizedText::SetString(LocalizedString s) {
  string = std::move(s);
  RefreshString();
}

void LocalizedText::SetArguments(std::vector<std::string> args) {
  string.arguments = std::move(args);
  RefreshString();
}

// An empty reference leaves the Text as it is, so a component added without a string does not
// blank it.
void LocalizedText::RefreshString() {
  if (string.IsEmpty()) return;
  if (Text* t = GetComponent<Text>()) t->SetText(string.GetLocalizedString());
}

void LocalizedText::OnEnable() {
  listener = LocalizationSettings::OnSelectedLocaleChanged().Add(
      this, [this](const Locale&) { RefreshString(); });
  RefreshString();
}

void LocalizedText::OnDisable() {
  LocalizationSettings::OnSelectedLocaleChanged().Remove(listener);
  listener = 0;
}

LocalizedText* ShowLocalized(Text* text, LocalizedString s) {
  if (!text) return nullptr;
  // Read now, because `s` is moved from below.
  const bool empty = s.IsEmpty();
  LocalizedText* localized = text->GetComponent<LocalizedText>();
  if (localized)
    localized->SetString(std::move(s));
  else {
    localized = text->gameObject()->AddComponent<LocalizedText>(std::move(s));
    localized->RefreshString();  // also on an inactive object, so the text reads right at once
  }
  // RefreshString skips an empty reference, so the previous text has to be cleared here.
  if (empty) text->SetText("");
  return localized;
}

void LocalizedImage::SetSprite(LocalizedSprite s) {
  sprite = std::move(s);
  Refresh();
}

void LocalizedImage::Refresh() {
  if (sprite.IsEmpty()) return;
  if (Image* img = GetComponent<Image>()) img->SetSprite(sprite.Get());
}

void LocalizedImage::OnEnable() {
  listener = LocalizationSettings::OnSelectedLocaleChanged().Add(
      this, [this](const Locale&) { Refresh(); });
  Refresh();
}

void LocalizedImage::OnDisable() {
  LocalizationSettings::OnSelectedLocaleChanged().Remove(listener);
  listener = 0;
}

}  // namespace qf
