/*
 * Forwards each reference to LocalizationSettings at the moment it is read and caches nothing, so
 * the same reference gives another result after a locale change.
 */
#include "engine/localization/LocalizedString.h"

#include "engine/localization/LocalizationSettings.h"

namespace qf {

std::string LocalizedString::GetLocalizedString() const {
  return LocalizationSettings::GetLocalizedString(table, entry, arguments);
}

std::string LocalizedString::GetLocalizedString(const std::vector<std::string>& args) const {
  return LocalizationSettings::GetLocalizedString(table, entry, args);
}

SpritePtr LocalizedSprite::Get() const {
  return LocalizationSettings::GetLocalizedSprite(table, entry);
}

}  // namespace qf
