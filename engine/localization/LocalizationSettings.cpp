/*
 * Holds one shared state with the locale list, the tables and the selected index, and answers text
 * and image lookups from it. The functions that read or select call InitializationOperation first,
 * which loads everything on its first call and then hands back the same operation. A lookup tries
 * the selected locale, then the others in list order, and ends in the entry's key for a text or
 * nullptr for an image. Selecting another locale and reloading raise the same event, so listeners
 * need one handler for both.
 */
#include "engine/localization/LocalizationSettings.h"

#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/localization/StringTable.h"
#include "engine/localization/TextFormat.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/LimitedRead.h"

namespace qf {
namespace {

// `selected` and the text positions inside every table are indices into `locales`, so the list and
// the tables have to be replaced together.
struct State {
  std::string directory;
  bool directorySet = false;
  std::vector<Locale> locales;
  std::map<std::string, StringTable, std::less<>> tables;
  int selected = -1;  // -1: not chosen yet
  bool loaded = false;
  AsyncOperationPtr operation;
  Event<>::Subscription completion;
  Event<const Locale&> changed;
  std::function<SpritePtr(const std::string&)> spriteResolver;
  // Messages already logged; emptied by ReloadTables and Reset, after which a problem that
  // persists is logged once more.
  std::set<std::string> reported;
};

// A function-local static is built on first use, so the state is ready even for a caller that runs
// during static initialisation.
State& S() {
  static State s;
  return s;
}

// Stands in when locales.json cannot be read or yields no usable locale.
const std::vector<Locale>& DefaultLocales() {
  static const std::vector<Locale> locales = {{"pl", "Polski"}, {"en", "English"}};
  return locales;
}

// A file larger than a data asset may hold is not read, as one that cannot be opened.
bool ReadFile(const std::filesystem::path& p, std::string& out) {
  std::string error;
  return ReadFileWithLimit(p, ReadLimit::DesignFile, out, error) == ReadOutcome::Read;
}

// insert() answers true only for a text not yet in the set. The same lookup repeats at every
// refresh, so an unguarded error would fill the log.
void ReportOnce(const std::string& text) {
  if (S().reported.insert(text).second) Log::Error(text);
}

// The locale list has to be final before the tables are read, since each table sizes its entries
// by it. The selected index comes last because it depends on how many locales there are.
void LoadEverything() {
  State& s = S();
  if (s.loaded) return;
  // Set before the work, so a load that fails in part is not tried again by later lookups; only
  // ReloadTables and Reset clear it.
  s.loaded = true;
  namespace fs = std::filesystem;
  const fs::path dir = LocalizationSettings::TablesDirectory();
  s.locales = DefaultLocales();
  std::string text;
  if (ReadFile(dir / "locales.json", text)) {
    // With exceptions off, broken JSON comes back as a discarded value, which the checks below
    // turn into the default list.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    std::vector<Locale> read;
    if (!doc.is_discarded() && doc.is_object() && doc.contains("locales") &&
        doc["locales"].is_array()) {
      // value() throws on a code or name of another type; only texts are taken.
      auto text = [](const nlohmann::json& l, const char* key) {
        return l.contains(key) && l[key].is_string() ? l[key].get<std::string>() : std::string();
      };
      // An entry without a code is left out and the later ones move up: "pl", one without a code,
      // then "en" gives "en" index 1, not 2.
      for (auto& l : doc["locales"])
        if (l.is_object() && !text(l, "code").empty())
          read.push_back({text(l, "code"), text(l, "name")});
    }
    // An empty list counts as malformed too, which keeps at least one locale in the list for
    // SelectedLocale to return.
    if (read.empty()) {
      Log::Error("Localization: locales.json is malformed, using Polski and English");
    } else {
      s.locales = std::move(read);
    }
  }
  std::error_code ec;
  std::vector<fs::path> files;
  // Given `ec`, a folder that cannot be opened makes the loop run zero times instead of throwing;
  // the error is logged after it.
  for (auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json" &&
        entry.path().filename() != "locales.json")
      files.push_back(entry.path());
  if (ec) Log::Error("Localization: cannot read the tables folder " + dir.string());
  // Directory order is unspecified; sorting makes the tables load, and their errors appear, in the
  // same order on each run.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    StringTable table(f.stem().string(), s.locales);
    // Stays empty when the file itself could not be read, because Load is then not called; the
    // message below says "unreadable" in that case.
    std::string error;
    if (!ReadFile(f, text) || !table.Load(text, &error)) {
      Log::Error("Localization: table " + f.filename().string() +
                 " skipped: " + (error.empty() ? "unreadable" : error));
      continue;
    }
    // std::move is only a cast here: the key is copied from Name() before the assignment empties
    // `table`.
    s.tables[table.Name()] = std::move(table);
  }
  // A valid index survives a reload; -1 or one past the end is chosen again. With index 2 selected
  // and a new list of two locales, the device language decides between 0 and 1. A single locale is
  // always 0, as index 1 would not exist.
  if (s.selected < 0 || s.selected >= static_cast<int>(s.locales.size())) {
    // A null language is replaced before the std::string is built, which must not be given a null
    // pointer.
    const std::string lang = Application::SystemLanguage() ? Application::SystemLanguage() : "";
    s.selected = (lang == "Polish" || s.locales.size() < 2) ? 0 : 1;
  }
}

}  // namespace

void LocalizationSettings::SetTablesDirectory(std::string dir) {
  S().directory = std::move(dir);
  S().directorySet = true;
}

std::string LocalizationSettings::TablesDirectory() {
  if (S().directorySet) return S().directory;
  return AssetPaths::Path("localization");
}

// The files are read before this returns, so texts can be looked up straight away; only the
// completion waits for the next frame.
AsyncOperationPtr LocalizationSettings::InitializationOperation() {
  State& s = S();
  if (s.operation) return s.operation;
  s.operation = std::make_shared<AsyncOperation>();
  LoadEverything();
  s.operation->SetProgress(0.9f);
  if (Engine* engine = Engine::Get()) {
    // Completes at the start of the next frame, as a real start-up would.
    s.completion = engine->beginFrame.Subscribe([] {
      State& st = S();
      AsyncOperationPtr op = st.operation;
      st.completion = {};  // removes this listener; `op` keeps the operation alive
      if (op) op->Complete();
    });
  } else {
    s.operation->Complete();
  }
  return s.operation;
}

// Unlike the lookups, this does not start the loading.
bool LocalizationSettings::IsInitialized() { return S().operation && S().operation->IsDone(); }

const std::vector<Locale>& LocalizationSettings::AvailableLocales() {
  InitializationOperation();
  return S().locales;
}

int LocalizationSettings::SelectedLocaleIndex() {
  InitializationOperation();
  return S().selected;
}

const Locale& LocalizationSettings::SelectedLocale() {
  InitializationOperation();
  return S().locales.at(static_cast<size_t>(S().selected));
}

// Initialising first lets the device language make its choice before `index` is compared, so it
// cannot replace the game's choice later. Selecting the current locale again raises nothing.
void LocalizationSettings::SetSelectedLocale(int index) {
  InitializationOperation();
  State& s = S();
  if (index < 0 || index >= static_cast<int>(s.locales.size())) {
    Log::Error("Localization: no locale at index " + std::to_string(index));
    return;
  }
  if (index == s.selected) return;
  s.selected = index;
  s.changed.Raise(s.locales[static_cast<size_t>(index)]);
}

// Does not load anything, so listeners can be added before the tables folder is set.
Event<const Locale&>& LocalizationSettings::OnSelectedLocaleChanged() { return S().changed; }

// True as soon as the key exists, even if its texts are all empty; GetLocalizedString then still
// returns the key.
bool LocalizationSettings::HasEntry(const std::string& table, const std::string& entry) {
  InitializationOperation();
  auto it = S().tables.find(table);
  return it != S().tables.end() && it->second.HasString(entry);
}

std::string LocalizationSettings::GetLocalizedString(const std::string& table,
                                                     const std::string& entry,
                                                     const std::vector<std::string>& args) {
  InitializationOperation();
  State& s = S();
  auto it = s.tables.find(table);
  if (it == s.tables.end()) {
    ReportOnce("Localization: no table \"" + table + "\"");
    return entry;
  }
  const std::string* text = it->second.FindString(entry, static_cast<size_t>(s.selected));
  // Runs only while nothing was found. With locale 1 selected and no text there, index 0 is tried
  // next and its text is shown.
  for (size_t i = 0; !text && i < s.locales.size(); ++i) text = it->second.FindString(entry, i);
  if (!text) {
    ReportOnce("Localization: no text for \"" + entry + "\" in table \"" + table + "\"");
    return entry;
  }
  int unresolved = 0;
  std::string out = TextFormat::Format(*text, args, &unresolved);
  if (unresolved)
    ReportOnce("Localization: \"" + entry + "\" in \"" + table +
               "\" has placeholders without arguments");
  return out;
}

SpritePtr LocalizationSettings::GetLocalizedSprite(const std::string& table,
                                                   const std::string& entry) {
  InitializationOperation();
  State& s = S();
  auto it = s.tables.find(table);
  if (it == s.tables.end()) {
    ReportOnce("Localization: no table \"" + table + "\"");
    return nullptr;
  }
  const std::string* name = it->second.FindImage(entry, static_cast<size_t>(s.selected));
  for (size_t i = 0; !name && i < s.locales.size(); ++i) name = it->second.FindImage(entry, i);
  if (!name) {
    ReportOnce("Localization: no image for \"" + entry + "\" in table \"" + table + "\"");
    return nullptr;
  }
  // Without a resolver the image name cannot become a sprite, so the result is nullptr even for a
  // known entry.
  return s.spriteResolver ? s.spriteResolver(*name) : nullptr;
}

void LocalizationSettings::SetSpriteResolver(
    std::function<SpritePtr(const std::string&)> resolver) {
  S().spriteResolver = std::move(resolver);
}

// The operation is kept, so IsInitialized() does not change. Clearing the tables first drops those
// whose files are gone.
void LocalizationSettings::ReloadTables() {
  State& s = S();
  if (!s.loaded) return;
  s.loaded = false;
  s.tables.clear();
  s.reported.clear();
  LoadEverything();
  if (s.selected >= 0 && s.selected < static_cast<int>(s.locales.size()))
    s.changed.Raise(s.locales[static_cast<size_t>(s.selected)]);
}

// Ending the frame subscription first keeps a pending completion from finishing an operation
// started after the reset. The change listeners and the sprite resolver stay installed.
void LocalizationSettings::Reset() {
  State& s = S();
  s.completion = {};
  s.operation.reset();
  s.tables.clear();
  s.locales.clear();
  s.selected = -1;
  s.loaded = false;
  s.reported.clear();
  s.directorySet = false;
  s.directory.clear();
}

}  // namespace qf
