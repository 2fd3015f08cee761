#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/localization/Locale.h"
#include "engine/render/Sprite.h"
#include "engine/routine/AsyncOperation.h"

namespace qf {

// The game's languages and their string tables. Locales come from locales.json in the tables
// folder (index 0 Polish, index 1 English); every other *.json there is a table named after its
// file. InitializationOperation() reads everything at once and completes on the next frame of the
// running engine (at once without an engine); reading a text before then starts it implicitly.
// A missing entry reads as its key (logged once), so nothing blank reaches the screen. The selected
// locale starts from the device language (Polish → 0, anything else → English) until the game
// selects one. Main thread only.
class LocalizationSettings {
 public:
  static AsyncOperationPtr InitializationOperation();
  static bool IsInitialized();

  static const std::vector<Locale>& AvailableLocales();
  static int SelectedLocaleIndex();
  static const Locale& SelectedLocale();
  // Out-of-range indices are logged and ignored. Raises OnSelectedLocaleChanged when it changes.
  static void SetSelectedLocale(int index);
  static Event<const Locale&>& OnSelectedLocaleChanged();

  // The entry's text in the selected locale, with {0}, {1}, … filled from `args`. Falls back to
  // another locale's text when the selected one has none.
  static std::string GetLocalizedString(const std::string& table, const std::string& entry,
                                        const std::vector<std::string>& args = {});
  static bool HasEntry(const std::string& table, const std::string& entry);
  // The entry's image in the selected locale, through the sprite resolver (nullptr if unknown).
  static SpritePtr GetLocalizedSprite(const std::string& table, const std::string& entry);
  // Maps sprite names used in the tables' "images" to sprites (the game's art kit installs it).
  static void SetSpriteResolver(std::function<SpritePtr(const std::string&)> resolver);

  // The folder of locales.json and the tables; takes effect at the next initialisation.
  static void SetTablesDirectory(std::string dir);
  static std::string TablesDirectory();
  // Reads locales.json and the tables again from the tables folder, keeping the selected locale
  // when it still exists, and raises OnSelectedLocaleChanged so shown texts refresh. Nothing
  // happens before the first read. The caller checks the files first: a table that no longer
  // reads is skipped (and logged), as at start.
  static void ReloadTables();
  // Forgets tables, locales and the operation (tests).
  static void Reset();
};

}  // namespace qf
