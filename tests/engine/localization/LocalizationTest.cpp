/*
 * Runs the process-wide LocalizationSettings against JSON tables written to a scratch folder and
 * checks lookup, arguments, locale switches, images and reloading. The settings are static, so
 * they are reset around a test and then pointed at that test's folder. Files are read on first
 * need, which lets a test replace one in its body before its first lookup. Labels are bound
 * through LocalizedText, which writes the resolved words into the Text on the same object and does
 * so again when the locale or the arguments change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace {

using namespace qf;
namespace fs = std::filesystem;

// The order in locales.json gives the indexes used below: pl is 0 and en is 1.
class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    Write("locales.json",
          R"({"locales": [{"code": "pl", "name": "Polski"}, {"code": "en", "name": "English"}]})");
    // "onlyPl" has no en text on purpose: it drives the fallback case in the argument table.
    Write("Cards.json", R"({"strings": {
        "sell": {"pl": "Sprzedaj za {0}", "en": "Sell for {0}"},
        "keys": {"pl": "Klucze: {0}/{1}", "en": "Keys: {0}/{1}"},
        "onlyPl": {"pl": "Żółw"}},
      "images": {"banner": {"pl": "banner_pl", "en": "banner_en"}}})");
    // Present in the tests of this fixture, so loading has to get past one unreadable table and
    // still offer Cards.
    Write("Broken.json", "{ not json");
    // Reset comes before the folder is set, so that tables and the selected locale of an earlier
    // test do not carry over.
    LocalizationSettings::Reset();
    LocalizationSettings::SetTablesDirectory(dir.string());
  }
  ~LocalizationTest() override {
    // A destructor body runs before the members go, so the settings let go of the scratch folder
    // while it still exists.
    LocalizationSettings::Reset();
    // The image test installs a lambda that captures its locals by reference; clearing it keeps
    // later lookups from calling into a finished test.
    LocalizationSettings::SetSpriteResolver(nullptr);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line runs. An existing file is replaced, not appended to.
  void Write(const char* name, const char* text) { std::ofstream(dir / name) << text; }
  qftest::TempDir dir;
};

TEST_F(LocalizationTest, InitialisationCompletesOnTheNextFrame) {
  Engine engine(EngineOptions{.headless = true, .persistPreferences = false});
  LogCapture log;
  auto op = LocalizationSettings::InitializationOperation();
  EXPECT_FALSE(op->IsDone());
  // Asking again gives the same operation, so several callers can wait on one initialisation.
  EXPECT_EQ(LocalizationSettings::InitializationOperation(), op);
  bool raised = false;
  // Added before the frame that completes the operation, so the event is still to come.
  op->completed.Add([&] { raised = true; });
  engine.Frame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(raised);
  // Stops here on a wrong count, since the next lines index the list.
  ASSERT_EQ(LocalizationSettings::AvailableLocales().size(), 2u);
  EXPECT_EQ(LocalizationSettings::AvailableLocales()[0].code, "pl");
  EXPECT_EQ(LocalizationSettings::AvailableLocales()[1].code, "en");
  EXPECT_TRUE(log.Contains("Broken.json skipped"));
}

// A code or name of another type than text is skipped like a locale without a code; it used to
// throw out of the first text lookup.
TEST_F(LocalizationTest, ALocaleWhoseCodeIsNotTextIsSkipped) {
  LogCapture log;
  // Replaces the fixture's file before anything has been looked up, so the first read sees this
  // version.
  Write("locales.json",
        R"({"locales": [{"code": 5, "name": "Five"}, {"code": "en", "name": ["English"]}]})");
  // Dropping the entry with the numeric code moves en from index 1 to index 0.
  ASSERT_EQ(LocalizationSettings::AvailableLocales().size(), 1u);
  EXPECT_EQ(LocalizationSettings::AvailableLocales()[0].code, "en");
  // A bad name costs just the name; the locale itself stays usable.
  EXPECT_EQ(LocalizationSettings::AvailableLocales()[0].name, "");
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Cards", "sell", {"3"}), "Sell for 3");
}

// One lookup in the Cards table: args[0] fills {0}, args[1] fills {1}.
struct ArgCase {
  int locale;
  const char* entry;
  std::vector<std::string> args;
  const char* expected;
};

class LocalizedArguments : public LocalizationTest,
                           public ::testing::WithParamInterface<ArgCase> {};

TEST_P(LocalizedArguments, ResolveInTheSelectedLocale) {
  LogCapture log;
  LocalizationSettings::SetSelectedLocale(GetParam().locale);
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Cards", GetParam().entry, GetParam().args),
            GetParam().expected);
}

// For example, "keys" in locale 0 has the pattern "Klucze: {0}/{1}", and the arguments 2 and 3
// make it "Klucze: 2/3".
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizedArguments,
    ::testing::Values(ArgCase{0, "sell", {"150"}, "Sprzedaj za 150"},
                      ArgCase{1, "sell", {"150"}, "Sell for 150"},
                      ArgCase{0, "keys", {"2", "3"}, "Klucze: 2/3"},
                      ArgCase{1, "keys", {"3", "3"}, "Keys: 3/3"},
                      ArgCase{1, "onlyPl", {}, "Żółw"},        // falls back to Polish
                      ArgCase{0, "missing", {}, "missing"}));  // the key, not a blank

TEST_F(LocalizationTest, MissingTextIsLoggedOnce) {
  LogCapture log;
  LocalizationSettings::GetLocalizedString("Cards", "nope");
  LocalizationSettings::GetLocalizedString("Cards", "nope");
  LocalizationSettings::GetLocalizedString("NoSuchTable", "x");
  // The key was looked up twice, yet the message may appear once, so a label refreshed often does
  // not flood the log.
  EXPECT_EQ(log.Count("no text for \"nope\""), 1);
  EXPECT_TRUE(log.Contains("no table \"NoSuchTable\""));
}

TEST_F(LocalizationTest, SwitchingLocaleNotifiesAndUpdatesBoundTexts) {
  Engine engine(EngineOptions{.headless = true, .persistPreferences = false});
  LocalizationSettings::SetSelectedLocale(0);
  Scene& scene = engine.Scenes().CreateScene("Test");
  GameObject* label = scene.CreateGameObject("SellLabel");
  label->AddComponent<RectTransform>();
  auto* text = label->AddComponent<Text>();
  auto* loc = label->AddComponent<LocalizedText>(LocalizedString{"Cards", "sell", {"40"}});
  // No frame has run yet: adding the component is enough to fill the text.
  EXPECT_EQ(text->GetText(), "Sprzedaj za 40");
  std::vector<std::string> seen;
  const ListenerId id = LocalizationSettings::OnSelectedLocaleChanged().Add(
      [&](const Locale& l) { seen.push_back(l.code); });
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(text->GetText(), "Sell for 40");
  LocalizationSettings::SetSelectedLocale(1);  // no change, no notification
  // New arguments are applied at once, in the locale selected at that moment.
  loc->SetArguments({"75"});
  EXPECT_EQ(text->GetText(), "Sell for 75");
  {
    LogCapture log;
    LocalizationSettings::SetSelectedLocale(2);
    EXPECT_TRUE(log.Contains("no locale at index 2"));
  }
  // The refused index 2 leaves the earlier choice in place.
  EXPECT_EQ(LocalizationSettings::SelectedLocaleIndex(), 1);
  // Three calls were made since the listener was added, but just the first changed the locale: the
  // second repeated it and the third was refused.
  EXPECT_EQ(seen, (std::vector<std::string>{"en"}));
  // The listener writes to a local vector, so it must be gone before the test ends.
  LocalizationSettings::OnSelectedLocaleChanged().Remove(id);
  label->SetActive(false);
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(text->GetText(), "Sell for 75");  // hidden labels are refreshed when shown again
  label->SetActive(true);
  EXPECT_EQ(text->GetText(), "Sprzedaj za 75");
}

// A label built with a designer's argument, shown later with its own: enabling it and switching
// the language keep the arguments given last; a text without a LocalizedText gets one.
TEST_F(LocalizationTest, ShownTextsKeepTheirArgumentsWhenEnabledAndOnASwitch) {
  Engine engine(EngineOptions{.headless = true, .persistPreferences = false});
  LocalizationSettings::SetSelectedLocale(1);
  Scene& scene = engine.Scenes().CreateScene("Test");
  GameObject* button = scene.CreateGameObject("SellButton");
  GameObject* label = button->CreateChild("Label");
  auto* text = label->AddComponent<Text>();
  label->AddComponent<LocalizedText>(LocalizedString{"Cards", "sell", {"0"}});
  // Hiding the parent makes the label inactive too, so the next call works on a text that is not
  // on screen.
  button->SetActive(false);
  ShowLocalized(text, {"Cards", "sell", {"40"}});
  EXPECT_EQ(text->GetText(), "Sell for 40");
  button->SetActive(true);
  // Had ShowLocalized changed the Text alone, enabling would bring back the component's first
  // argument and show "Sell for 0".
  EXPECT_EQ(text->GetText(), "Sell for 40");
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(text->GetText(), "Sprzedaj za 40");
  // The component already there is reused; a second one would compete for the same Text.
  EXPECT_EQ(label->GetComponents<LocalizedText>().size(), 1u);

  auto* plain = scene.CreateGameObject("Plain")->AddComponent<Text>();
  ShowLocalized(plain, {"Cards", "keys", {"1", "3"}});
  EXPECT_EQ(plain->GetText(), "Klucze: 1/3");
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(plain->GetText(), "Keys: 1/3");
  // An empty reference has to unbind as well as blank the text, or the locale switch below would
  // bring the keys line back.
  ShowLocalized(plain, {});
  EXPECT_EQ(plain->GetText(), "");
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(plain->GetText(), "");
  EXPECT_EQ(ShowLocalized(nullptr, {"Cards", "sell", {"1"}}), nullptr);
}

TEST_F(LocalizationTest, LocalizedImagesResolvePerLocale) {
  auto pl = std::make_shared<Sprite>();
  pl->name = "banner_pl";
  auto en = std::make_shared<Sprite>();
  en->name = "banner_en";
  LocalizationSettings::SetSpriteResolver([&](const std::string& name) -> SpritePtr {
    return name == "banner_pl" ? pl : name == "banner_en" ? en : nullptr;
  });
  LocalizationSettings::SetSelectedLocale(0);
  // Compares pointers, so it must be the very sprite the resolver returned for the name in the
  // table.
  EXPECT_EQ(LocalizedSprite({"Cards", "banner"}).Get(), pl);
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(LocalizedSprite({"Cards", "banner"}).Get(), en);
  LogCapture log;
  EXPECT_EQ(LocalizedSprite({"Cards", "nothing"}).Get(), nullptr);
}

TEST(LocalizationAssets, ShippedTablesLoadForBothLocales) {
  // This test has no fixture, so it does its own reset; that way the shipped tables are read and
  // not a scratch folder.
  LocalizationSettings::Reset();
  LogCapture log;
  LocalizationSettings::SetSelectedLocale(0);
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Demo", "tapCount", {"3"}), "Dotknięto: 3");
  LocalizationSettings::SetSelectedLocale(1);
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Demo", "tapCount", {"3"}), "Tapped: 3");
  // The capture began before the first read, so errors logged while loading count too.
  EXPECT_FALSE(log.HasErrors());
  LocalizationSettings::Reset();
}

}  // namespace

namespace {

// The designers' reload: edited tables are read again, the chosen language stays and texts on
// screen show the new words; before the first read it does nothing (the first read takes the
// files as they are then).
TEST_F(LocalizationTest, ReloadTablesReadsTheFilesAgainKeepingTheLanguageAndRefreshingTexts) {
  Engine engine(EngineOptions{.headless = true, .persistPreferences = false});
  LogCapture log;
  LocalizationSettings::ReloadTables();  // nothing read yet
  LocalizationSettings::SetSelectedLocale(1);
  Scene& scene = engine.Scenes().CreateScene("Texts");
  GameObject* go = scene.CreateGameObject("Label");
  go->AddComponent<RectTransform>();
  Text* text = go->AddComponent<Text>();
  go->AddComponent<LocalizedText>(LocalizedString{"Cards", "sell", {"3"}});
  engine.Frame();
  EXPECT_EQ(text->GetText(), "Sell for 3");

  // This version changes "sell" and leaves out "keys", to tell a replaced table from a merged one.
  Write("Cards.json", R"({"strings": {"sell": {"pl": "Sprzedaj", "en": "Trade for {0}"}}})");
  Write("Extra.json", R"({"strings": {"hello": {"pl": "Cześć", "en": "Hello"}}})");
  LocalizationSettings::ReloadTables();
  EXPECT_EQ(LocalizationSettings::SelectedLocaleIndex(), 1);
  EXPECT_EQ(LocalizationSettings::GetLocalizedString("Extra", "hello"), "Hello");
  EXPECT_FALSE(LocalizationSettings::HasEntry("Cards", "keys"));
  engine.Frame();
  // The binding kept its argument 3 across the reload and filled the new pattern "Trade for {0}".
  EXPECT_EQ(text->GetText(), "Trade for 3");
}

}  // namespace
