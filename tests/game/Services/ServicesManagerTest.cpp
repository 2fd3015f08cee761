/*
 * Tests the services manager's cloud save, sign-in and leaderboards, and the push token log,
 * against local services that keep their files in a temporary folder. CloudTest boots a small
 * scene that can be rebuilt like a restarted app, and counts the boots. Most tests boot, run
 * frames until the manager has settled, and then look at the save, the log and the files; a cloud
 * copy to be restored has to be in place before the boot that reads it. Later fixtures reuse this
 * setup for the boards and the leaderboard screen, and a table of cases checks how the screen
 * composes its lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "LeaderboardIds.h"
#include "Managers/Save/CloudSaveBytes.h"
#include "Managers/Save/Serializer.h"
#include "Managers/SaveManager.h"
#include "Services/LeaderboardScreen.h"
#include "Services/LeaderboardsButton.h"
#include "Services/NotificationsManager.h"
#include "Services/ServicesAlert.h"
#include "Services/ServicesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/services/LocalPresenters.h"
#include "engine/services/LocalProviders.h"
#include "engine/services/ServiceReports.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/CloudCopy.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

using namespace qf;
namespace fs = std::filesystem;

// A boot scene of its own: the save and the services manager, rebuilt by every ReloadApp.
class CloudTest : public ::testing::Test {
 protected:
  // Whether a restore has happened is remembered for the whole process, and tests may share one
  // process; without this reset a restore in one test would block the restore the next one
  // expects.
  CloudTest() { ServicesManager::ForgetRestoreForTests(); }
  ~CloudTest() override {
    // The engine goes first, while the services its components use and the temporary folder still
    // exist. Left to member order, the folder, declared after the engine, would be removed before
    // it.
    engine.reset();
    Services::Reset();
  }
  void Boot(ServicesConfig c = {}, float latency = 0.f) {
    // The latency argument replaces whatever the caller put in the config, as do the two folders.
    // The data folder stands for this phone, the cloud folder for the account shared between
    // phones.
    c.servicesLatency = latency;
    c.dataDir = (root / "data").string();
    c.cloudDir = (root / "cloud").string();
    Services::InstallLocal(c);
    // The builder runs at each load of the scene, so boots counts the first start, the restarts
    // after a restore and the relaunches made by the tests alike.
    SceneManager::RegisterScene("CloudBoot", [this](Scene& s) {
      ++boots;
      auto* save = s.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
      s.CreateGameObject("ServicesManager")
          ->AddComponent<ServicesManager>(*save, std::make_shared<BootLinks>());
    });
    SceneManager::LoadSceneAsync("CloudBoot", LoadSceneMode::Single);
    engine->RunFrames(1);
  }
  // Puts a cloud copy there as another phone on the account would.
  void CloudHolds(const std::string& text) {
    // A second service with a data folder of its own but the same cloud folder, so the copy comes
    // from a different device; one this device saved last would not be restored at launch.
    ServicesConfig c;
    c.servicesLatency = 0.f;
    c.dataDir = (root / "other").string();
    c.cloudDir = (root / "cloud").string();
    auto other = MakeLocalGameServices(c);
    other->Authenticate([](SignInStatus) {});
    engine->RunFrames(1);
    SavedGameMetadata opened;
    other->OpenWithAutomaticConflictResolution(
        ServicesManager::saveFileName, DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus, const SavedGameMetadata& m) { opened = m; });
    // The open has to answer before the commit, which needs the metadata it fills in; answers
    // arrive with the frames, hence one after each request.
    engine->RunFrames(1);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    other->CommitUpdate(opened, {}, bytes, [](SavedGameRequestStatus, const SavedGameMetadata&) {});
    engine->RunFrames(1);
  }
  std::string CloudText() {
    std::string text;
    auto& games = Services::Games();
    games.OpenWithAutomaticConflictResolution(
        ServicesManager::saveFileName, DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus, const SavedGameMetadata& m) {
          Services::Games().ReadBinaryData(m, [&](SavedGameRequestStatus, std::vector<uint8_t> b) {
            text.assign(b.begin(), b.end());
          });
        });
    // Three frames cover the open and the read nested in it when the services answer without
    // delay. Tests with a latency look at the folder through Cloud() instead.
    engine->RunFrames(3);
    return text;
  }
  // Uses the game's own serializer, so the text is a record the restore can read. The tutorial
  // flag matters because a save without it still considers the cloud copy at its next start.
  static std::string SaveText(int keys, bool tutorialDone) {
    SaveState s;
    s.keys = keys;
    s.tutorialDone = tutorialDone;
    return Serializer::Serialize(s);
  }
  // The cloud copy as it lies in the folder now, without a frame or a request.
  qftest::CloudCopy Cloud() const {
    return qftest::ReadCloudCopy(root / "cloud", ServicesManager::saveFileName);
  }
  fs::path CloudFile() const {
    return root / "cloud" / (std::string(ServicesManager::saveFileName) + ".savedgame");
  }
  // Waits at most 300 frames, five seconds at 60 a second; a manager that has not initialized by
  // then gives false.
  bool Settled() {
    return engine->RunUntil([] { return ServicesManager::Initialized(); }, 300);
  }

  LogCapture log;
  std::unique_ptr<Engine> engine =
      std::make_unique<Engine>(EngineOptions{.headless = true, .persistPreferences = false});
  qftest::TempDir root;
  int boots = 0;
};

TEST_F(CloudTest, AFreshInstallationRestoresTheCloudCopyAndRestartsIntoItOnce) {
  CloudHolds(SaveText(2, true));
  Boot();
  ASSERT_TRUE(Settled());
  engine->RunFrames(3);
  EXPECT_EQ(boots, 2);  // restarted once
  EXPECT_EQ(SaveManager::instance->Keys(), 2);
  EXPECT_TRUE(ServicesManager::RestoredThisProcess());
}

TEST_F(CloudTest, ACopyThatNeverFinishedTheTutorialIsRestoredOnlyOncePerProcess) {
  CloudHolds(SaveText(3, false));
  Boot();
  // Each start waits a second before its read, so 200 frames leave room for both boots and for a
  // third if the restored copy, still without the tutorial done, were restored again.
  engine->RunFrames(200);
  EXPECT_EQ(boots, 2);  // not once per restart for ever
  EXPECT_EQ(SaveManager::instance->Keys(), 3);
  EXPECT_TRUE(ServicesManager::Initialized());
  EXPECT_EQ(log.Count("The cloud save was restored"), 1);
}

TEST_F(CloudTest, AnUnreadableCloudCopyKeepsTheLocalSaveAndUnblocksTheUploads) {
  CloudHolds("this is not a save record");
  Boot();
  ASSERT_TRUE(Settled());
  engine->RunFrames(3);
  EXPECT_EQ(boots, 1);
  EXPECT_TRUE(log.Contains("Load Failed"));
  // A failed load must not leave uploads blocked: the next save replaces the unreadable text, and
  // the copy is read back to show it.
  SaveManager::instance->SetKeys(1);
  SaveManager::instance->Save(true);
  engine->RunFrames(90);  // one second of game time, then open and commit
  EXPECT_TRUE(log.Contains("Saved Successfully"));
  EXPECT_NE(CloudText().find("<keys>1</keys>"), std::string::npos);
}

TEST_F(CloudTest, ADamagedCloudCopyIsSetAsideAndTheUploadsGoOn) {
  fs::create_directories(root / "cloud");
  // Cut off in the middle of its JSON, so here the cloud file itself cannot be parsed; in the test
  // above the file was readable and only the text inside was no save.
  std::ofstream(CloudFile()) << "{\"revision\": 3, \"data\": \"zz";
  Boot();
  ASSERT_TRUE(Settled());
  engine->RunFrames(3);
  EXPECT_EQ(boots, 1);  // nothing to restore
  // Two uploads, because the first has to get past the damaged file and the second has to work
  // with the file left by the first. The single "could not be read" line shows the damage was met
  // once only.
  for (int keys : {6, 7}) {
    SaveManager::instance->SetKeys(keys);
    SaveManager::instance->Save(true);
    engine->RunFrames(90);
    EXPECT_NE(Cloud().text.find("<keys>" + std::to_string(keys) + "</keys>"), std::string::npos);
  }
  EXPECT_EQ(log.Count("Saved Successfully"), 2);
  EXPECT_EQ(log.Count("could not be read"), 1);
  EXPECT_EQ(qftest::ReadFile(CloudFile().string() + ".damaged"),
            "{\"revision\": 3, \"data\": \"zz");
}

TEST_F(CloudTest, GoingToTheBackgroundAndQuittingCommitTheUploadAtOnce) {
  Boot({}, 0.2f);  // every request answers a fifth of a second after it is made
  ASSERT_TRUE(Settled());
  engine->RunFrames(120);
  SaveManager::instance->AddCurrency(Currency::gems, 3);  // asks for an upload a second later
  // With a latency of 0.2 s an ordinary upload would need its second of waiting plus several
  // frames. The folder is read right after this call with no frame between, so the upload has to
  // be finished inside it.
  engine->NotifyPause(true);
  EXPECT_NE(Cloud().text.find("<gems>3</gems>"), std::string::npos) << Cloud().text;
  engine->NotifyPause(false);
  engine->RunFrames(120);
  // Music switched off just before quitting is off in the cloud too; no frame follows a quit.
  SaveManager::instance->SetMusic(false);
  engine->NotifyQuit();
  EXPECT_NE(Cloud().text.find("<music>false</music>"), std::string::npos) << Cloud().text;
  EXPECT_TRUE(log.Contains("Saved Successfully"));
}

TEST_F(CloudTest, TheCloudCopyCarriesThePlayedTimeOfTheRecordItRestores) {
  SaveState played;
  played.tutorialDone = true;
  played.playedSeconds = 500;
  CloudHolds(Serializer::Serialize(played));
  Boot();
  ASSERT_TRUE(Settled());
  engine->RunFrames(3);
  ASSERT_EQ(boots, 2);
  engine->RunFrames(60 * 4);
  EXPECT_GE(SaveManager::instance->PlayedSeconds(), 504);
  SaveManager::instance->Save(true);
  engine->RunFrames(90);
  const qftest::CloudCopy copy = Cloud();
  const SaveState uploaded = Serializer::Deserialize<SaveState>(copy.text);
  EXPECT_GE(uploaded.playedSeconds, 504);
  // Opens ask for UseLongestPlaytime, which goes by the metadata, so a time there that differed
  // from the record's could settle a conflict in favour of the wrong copy.
  EXPECT_EQ(copy.played, uploaded.playedSeconds);  // the metadata tells the record's own time
}

TEST_F(CloudTest, ANewLaunchBeforeTheTutorialDoesNotRestoreTheCopyThisDeviceSavedLast) {
  Boot();
  ASSERT_TRUE(Settled());
  // Keys 1 goes to the cloud and keys 2 stays on the phone. The tutorial is still not done, so the
  // next launch does consider the cloud copy; restoring it would bring back the older 1.
  SaveManager::instance->SetKeys(1);
  SaveManager::instance->Save(true);
  engine->RunFrames(90);
  ASSERT_TRUE(log.Contains("Saved Successfully"));
  SaveManager::instance->SetKeys(2);  // kept locally only
  SaveManager::instance->EnsureSave();
  // The next launch: a new process with the same data folder.
  ServicesManager::ForgetRestoreForTests();
  SceneManager::LoadSceneAsync("CloudBoot", LoadSceneMode::Single);
  engine->RunFrames(1);
  ASSERT_TRUE(Settled());
  engine->RunFrames(3);
  EXPECT_EQ(boots, 2);  // no restart into the older copy
  EXPECT_EQ(SaveManager::instance->Keys(), 2);
  EXPECT_FALSE(log.Contains("The cloud save was restored"));
  // Another device's version is restored as before.
  CloudHolds(SaveText(8, false));
  ServicesManager::ForgetRestoreForTests();
  SceneManager::LoadSceneAsync("CloudBoot", LoadSceneMode::Single);
  engine->RunFrames(1);
  ASSERT_TRUE(Settled());
  engine->RunFrames(3);
  EXPECT_EQ(SaveManager::instance->Keys(), 8);
  // And, once restored, it counts as this device's own at the launch after.
  ServicesManager::ForgetRestoreForTests();
  SceneManager::LoadSceneAsync("CloudBoot", LoadSceneMode::Single);
  engine->RunFrames(1);
  ASSERT_TRUE(Settled());
  engine->RunFrames(3);
  // One restore over the three relaunches: none for the device's own copy, one for the other
  // device's keys 8, and none again once that copy had become its own.
  EXPECT_EQ(log.Count("The cloud save was restored"), 1);
}

TEST_F(CloudTest, ARestoreAnsweredAfterLocalProgressRestoresNothing) {
  CloudHolds(SaveText(4, false));
  Boot();
  engine->RunFrames(2);  // signed in, the read waits its second
  ASSERT_FALSE(ServicesManager::Initialized());
  // Falls between the sign-in and the read's answer. From then on the local save holds progress a
  // restore would wipe out, so the answer must be ignored: one boot, the highscore kept, the
  // cloud's 4 keys not taken.
  SaveManager::instance->SetHighscore(GameMode::jumper, 120);  // asks for an upload too
  ASSERT_TRUE(Settled());
  engine->RunFrames(120);
  EXPECT_EQ(boots, 1);
  EXPECT_EQ(SaveManager::instance->GetHighscore(GameMode::jumper), 120);
  EXPECT_NE(SaveManager::instance->Keys(), 4);
}

TEST_F(CloudTest, AnUploadAskedForDuringAReadWaitsForTheReadAndTheCopyIsRestoredIntact) {
  const std::string cloud = SaveText(5, true);
  CloudHolds(cloud);
  Boot({}, 0.5f);         // every request answers half a second later
  engine->RunFrames(40);  // signed in; the read's open starts after its second
  ServicesManager::instance->initilized = true;    // as after a manual sign-in
  // By rough count, the sign-in answers near frame 30, so the read's open goes out near 90 and
  // answers near 120. This write is asked for near 41, waits its own second and opens near 101,
  // inside that gap; the 70 frames below stop near 111.
  ServicesManager::instance->OpenCloudSave(true);  // its open starts while the read's is out
  engine->RunFrames(70);
  // isSaving now says write while the read is still unanswered. If the read's answer went by this
  // flag, the new local save would be committed over the cloud copy instead of the copy being
  // restored.
  ASSERT_TRUE(ServicesManager::instance->isSaving);  // the open started last is a write
  engine->RunFrames(120);
  EXPECT_EQ(boots, 2);
  EXPECT_EQ(SaveManager::instance->Keys(), 5);
  EXPECT_FALSE(log.Contains("Saved Successfully"));  // the local save never went over it
}

TEST_F(CloudTest, SavesBeforeTheStartUpReadNeverReachTheCloudAndTwoSavesMakeTwoCommits) {
  Boot();
  SaveManager::instance->Save(true);  // before Initialized
  ASSERT_TRUE(Settled());
  engine->RunFrames(120);
  EXPECT_EQ(log.Count("Saved Successfully"), 0);
  // After Initialized each Save gives a commit of its own, even when the second comes 10 frames
  // after the first, well within the second an upload waits.
  SaveManager::instance->Save(true);
  engine->RunFrames(10);
  SaveManager::instance->Save(true);
  engine->RunFrames(120);
  EXPECT_EQ(log.Count("Saved Successfully"), 2);
}

TEST_F(CloudTest, WithoutSignInTheButtonOpensTheAlertWhoseManualSignInWorks) {
  ServicesConfig c;
  c.signIn = false;
  Boot(c);
  ASSERT_TRUE(Settled());
  Scene* scene = SceneManager::GetActiveScene();
  GameObject* alertRoot = scene->CreateGameObject("ServicesAlert");
  auto* alert = alertRoot->AddComponent<ServicesAlert>(*ServicesManager::instance);
  alert->popup = alertRoot->CreateChild("ServicesAlertPopup");
  alert->popup->SetActive(false);
  auto* button = scene->CreateGameObject("LeaderboardsButton")
                     ->AddComponent<LeaderboardsButton>(*ServicesManager::instance);
  button->servicesAlert = alert;
  engine->RunFrames(1);
  std::string shownBoard;
  // The presenter is shared state and this one holds a reference to a local string, so it is taken
  // out again before the test ends.
  LocalPresenters::Leaderboard() = [&](const std::string& b, const auto&, const auto&,
                                       const auto&) { shownBoard = b; };
  EXPECT_FALSE(ServicesManager::instance->connected);
  button->OpenLeaderboards();
  EXPECT_TRUE(alert->IsShowing());
  alert->ManualSignIn();
  engine->RunFrames(30);
  EXPECT_TRUE(ServicesManager::instance->connected);
  button->OpenLeaderboards();
  engine->RunFrames(2);
  LocalPresenters::Leaderboard() = nullptr;
  EXPECT_EQ(shownBoard, LeaderboardIds::jumper);
}

TEST_F(CloudTest, WithoutSignInItInitializesAtOnceAndSkipsTheCloud) {
  ServicesConfig c;
  c.signIn = false;
  Boot(c);
  ServicesManager* services = ServicesManager::instance;
  EXPECT_FALSE(ServicesManager::Initialized());
  engine->RunFrames(2);  // its first frame, then the sign-in's answer
  EXPECT_TRUE(ServicesManager::Initialized());
  EXPECT_FALSE(services->connected);
  EXPECT_FALSE(services->ShowLeaderboardUI());
  services->AddScoreToLeaderboard(420);
  EXPECT_EQ(services->LastReportedScore(), 420);
  SaveManager::instance->Save(true);
  engine->RunFrames(90);
  EXPECT_FALSE(fs::exists(root / "cloud" / "com.korvane.quillfen.save.savedgame"));
  EXPECT_EQ(ServicesManager::GetLeaderboardId(GameMode::jumper), LeaderboardIds::jumper);
  EXPECT_EQ(ServicesManager::GetLeaderboardId(GameMode::dropper), "quillfen_dropper_highscore");
  // A value outside the enum gives an empty id and does not fall back to one of the two boards.
  EXPECT_EQ(ServicesManager::GetLeaderboardId(static_cast<GameMode>(7)), "");
  // A second manager gives way to the first.
  SceneManager::GetActiveScene()->CreateGameObject("Second")->AddComponent<ServicesManager>(
      *SaveManager::instance, std::make_shared<BootLinks>());
  engine->RunFrames(1);
  EXPECT_EQ(ServicesManager::instance, services);
}

// A best made while signed out reaches the boards once a sign-in succeeds: at the next launch,
// or through the services alert's manual sign-in.
struct SignedOutBestCase {
  // Ends up as the suffix of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  bool manual;
};

class SignedOutBest : public CloudTest, public ::testing::WithParamInterface<SignedOutBestCase> {
 protected:
  std::vector<int64_t> Board(GameMode mode) const {
    std::vector<LeaderboardEntry> entries;
    std::string error;
    // Read straight from the data folder, so no sign-in or frame is needed. EXPECT is used because
    // ASSERT cannot leave a function that returns a value. A board without scores has to read as a
    // success with an empty list.
    EXPECT_TRUE(LocalLeaderboards::Read((root / "data").string(),
                                        ServicesManager::GetLeaderboardId(mode), entries, error))
        << error;
    std::vector<int64_t> scores;
    for (const LeaderboardEntry& e : entries) scores.push_back(e.score);
    return scores;
  }
  // As the app starts again on the same phone, signed in this time.
  void Relaunch() {
    ServicesConfig c;
    c.dataDir = (root / "data").string();
    c.cloudDir = (root / "cloud").string();
    c.servicesLatency = 0.f;
    // New services over the same folders: the save and the boards of the first launch are still
    // there. The scene builder registered by Boot is used again.
    Services::InstallLocal(c);
    SceneManager::LoadSceneAsync("CloudBoot", LoadSceneMode::Single);
    engine->RunFrames(4);
  }
};

TEST_P(SignedOutBest, ReachesTheBoardsAtTheNextSignIn) {
  ServicesConfig c;
  c.signIn = false;
  Boot(c);
  ASSERT_TRUE(Settled());
  // The run's report of its new best is refused while signed out; the dropper has no best.
  SaveManager::instance->SetHighscore(GameMode::jumper, 47);
  ServicesManager::instance->AddScoreToLeaderboard(47);
  engine->RunFrames(3);
  EXPECT_TRUE(Board(GameMode::jumper).empty());
  EXPECT_TRUE(log.Contains("The leaderboard did not take the score 47"));

  if (GetParam().manual) {
    ServicesManager::instance->ManuallyAuthenticate();
    engine->RunFrames(3);
  } else {
    Relaunch();
  }
  EXPECT_EQ(Board(GameMode::jumper), std::vector<int64_t>{47});
  EXPECT_TRUE(Board(GameMode::dropper).empty());

  // Every later sign-in reports the bests again; the boards keep one entry of each.
  SaveManager::instance->SetHighscore(GameMode::dropper, 12);
  Relaunch();
  Relaunch();
  EXPECT_EQ(Board(GameMode::jumper), std::vector<int64_t>{47});
  EXPECT_EQ(Board(GameMode::dropper), std::vector<int64_t>{12});
  EXPECT_FALSE(log.HasErrors());
}

INSTANTIATE_TEST_SUITE_P(SignIn, SignedOutBest,
                         ::testing::Values(SignedOutBestCase{"next_launch", false},
                                           SignedOutBestCase{"manual", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Game services whose board reports throw, as an SDK that is not ready may.
class ThrowingBoards : public GameServices {
 public:
  explicit ThrowingBoards(std::shared_ptr<GameServices> games) : inner(std::move(games)) {}
  void Activate() override { inner->Activate(); }
  void Authenticate(std::function<void(SignInStatus)> cb) override {
    inner->Authenticate(std::move(cb));
  }
  void ManuallyAuthenticate(std::function<void(SignInStatus)> cb) override {
    inner->ManuallyAuthenticate(std::move(cb));
  }
  bool IsAuthenticated() const override { return inner->IsAuthenticated(); }
  // The one call that is not passed on. Sign-in still succeeds through the inner service, so the
  // manager gets as far as reporting; the throw leaves the callback uncalled.
  void ReportScore(int64_t, const std::string&, std::function<void(bool)>) override {
    throw std::runtime_error("the boards are not ready");
  }
  void ShowLeaderboardUI(const std::string& board) override { inner->ShowLeaderboardUI(board); }
  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictResolutionStrategy strategy,
                                           OpenCallback cb) override {
    inner->OpenWithAutomaticConflictResolution(name, source, strategy, std::move(cb));
  }
  void ReadBinaryData(
      const SavedGameMetadata& game,
      std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> cb) override {
    inner->ReadBinaryData(game, std::move(cb));
  }
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& change,
                    std::vector<uint8_t> bytes, OpenCallback cb) override {
    inner->CommitUpdate(game, change, std::move(bytes), std::move(cb));
  }
  void FinishSavedGameRequests() override { inner->FinishSavedGameRequests(); }

 private:
  std::shared_ptr<GameServices> inner;
};

TEST_F(CloudTest, AScoreReportThatThrowsIsLoggedAndTheGameCarriesOn) {
  ServicesConfig c;
  c.signIn = false;
  Boot(c);
  ASSERT_TRUE(Settled());
  SaveManager::instance->SetHighscore(GameMode::jumper, 47);
  c.signIn = true;
  c.servicesLatency = 0.f;
  Services::Install({MakeLocalAdNetwork(c), MakeLocalConsent(c),
                     std::make_shared<ThrowingBoards>(MakeLocalGameServices(c)), MakeLocalPush(c)});
  ServicesManager* services = ServicesManager::instance;
  services->ManuallyAuthenticate();  // reports the stored best
  engine->RunFrames(3);
  EXPECT_TRUE(services->connected);
  services->AddScoreToLeaderboard(48);
  EXPECT_EQ(services->LastReportedScore(), 48);
  std::vector<std::string> errors;
  for (const Log::Line& l : log.Lines())
    if (l.error) errors.push_back(l.text);
  // Two errors in order: 47 from the sign-in and 48 from the direct report. The dropper has no
  // best and adds none, and the first throw has not kept the manager from becoming connected.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0],
            "The score 47 could not be reported to the leaderboard: the boards are not ready");
  EXPECT_EQ(errors[1],
            "The score 48 could not be reported to the leaderboard: the boards are not ready");
}

TEST_F(CloudTest, ThePushTokenIsLoggedOnlyByItsFirstCharacters) {
  Boot();
  SceneManager::GetActiveScene()->CreateGameObject("Push")->AddComponent<NotificationsManager>();
  engine->RunFrames(3);
  std::ifstream in(root / "data" / "push-token");
  std::string token;
  in >> token;
  // A full-length token gives the checks below their meaning: with six characters or fewer the
  // allowed prefix would be the whole token.
  ASSERT_EQ(token.size(), 64u);
  EXPECT_TRUE(log.Contains("Received Token: " + token.substr(0, 6)));
  EXPECT_FALSE(log.Contains(token));
}

}  // namespace

namespace {

// The leaderboard screen over the local boards: one tab per mode, each showing that mode's rows
// with the player's own highlighted.
class LeaderboardScreenTest : public CloudTest {
 protected:
  LeaderboardScreen* screen = nullptr;

  // Boot comes first because the screen needs the manager it creates. The local root declared
  // below hides the fixture's temporary folder for the rest of this method.
  void SetUp() override {
    Boot();
    ASSERT_TRUE(Settled());
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* root = scene->CreateGameObject("LeaderboardScreen");
    GameObject* bg = root->CreateChild("Background");
    bg->SetActive(false);
    GameObject* panel = root->CreateChild("Panel");
    panel->SetActive(false);
    screen = root->AddComponent<LeaderboardScreen>(*ServicesManager::instance);
    screen->background = bg;
    screen->popup = panel;
    GameObject* jumper = panel->CreateChild("JumperTab");
    GameObject* dropper = panel->CreateChild("DropperTab");
    screen->jumperTab = jumper->AddComponent<RectTransform>();
    screen->dropperTab = dropper->AddComponent<RectTransform>();
    screen->jumperTabImage = jumper->AddComponent<Image>();
    screen->dropperTabImage = dropper->AddComponent<Image>();
    // The jumper tab gets the selected size and the dropper tab the plain one, before Awake is
    // called by hand below; selecting the dropper later gives it the 300 width.
    screen->jumperTab->SetSizeDelta({300, 110});
    screen->dropperTab->SetSizeDelta({260, 90});
    screen->ownText = panel->CreateChild("Own")->AddComponent<Text>();
    for (size_t i = 0; i < LeaderboardScreen::RowCount; ++i) {
      screen->rows.push_back(panel->CreateChild("Row")->AddComponent<Text>());
      GameObject* h = panel->CreateChild("Highlight");
      h->SetActive(false);
      screen->rowHighlights.push_back(h);
    }
    screen->Awake();  // the fields are set: take the creation step again
    Report(LeaderboardIds::jumper, 120);
    Report(LeaderboardIds::jumper, 300);
    Report(LeaderboardIds::dropper, 75);
    // The locale is shared by the whole process, so it is noted here and put back in TearDown.
    localeBefore = LocalizationSettings::SelectedLocaleIndex();
    LocalizationSettings::SetSelectedLocale(1);  // English
  }
  void TearDown() override { LocalizationSettings::SetSelectedLocale(localeBefore); }

  void Report(const std::string& board, int score) {
    bool done = false;
    Services::Games().ReportScore(score, board, [&done](bool) { done = true; });
    ASSERT_TRUE(engine->RunUntil([&done] { return done; }, 60));
  }
  // Empty rows are skipped, so an index here matches a screen row only while the blanks stand at
  // the end.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (auto& r : screen->rows)
      if (!r->GetText().empty()) out.push_back(r->GetText());
    return out;
  }
  static bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
  }
  int localeBefore = 0;
};

TEST_F(LeaderboardScreenTest, EachTabShowsItsModesRowsWithThePlayersOwnHighlighted) {
  screen->ChangeTab(1);
  EXPECT_EQ(screen->Tab(), 1);
  EXPECT_EQ(screen->dropperTab->SizeDelta().x, 300.f) << "the selected tab takes the active look";
  ASSERT_TRUE(engine->RunUntil([this] { return !Rows().empty(); }, 60));
  EXPECT_TRUE(screen->IsShowing());
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_TRUE(StartsWith(Rows()[0], "1. 75 ")) << Rows()[0];
  EXPECT_EQ(screen->HighlightedRow(), 0);
  // The date in the language's form (month/day/year in English), in the row and under the list.
  const std::string date = Rows()[0].substr(Rows()[0].rfind(' ') + 1);
  ASSERT_EQ(date.size(), 10u) << Rows()[0];
  EXPECT_EQ(date[2], '/');
  EXPECT_EQ(date[5], '/');
  EXPECT_EQ(screen->ownText->GetText(), "You: rank 1 · 75 · " + date);

  screen->ChangeTab(0);
  // No frame has run since the tap, so the old rows must be cleared by ChangeTab itself and not by
  // the answer.
  EXPECT_TRUE(Rows().empty()) << "the other mode's rows go at once";
  EXPECT_EQ(screen->HighlightedRow(), -1);
  ASSERT_TRUE(engine->RunUntil([this] { return !Rows().empty(); }, 60));
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_TRUE(StartsWith(Rows()[0], "1. 300 ")) << Rows()[0];
  EXPECT_TRUE(StartsWith(Rows()[1], "2. 120 ")) << Rows()[1];
  EXPECT_EQ(screen->HighlightedRow(), 0);
  EXPECT_EQ(screen->Tab(), 0);
}

TEST_F(LeaderboardScreenTest, AnAnswerForTheTabLeftBehindIsDropped) {
  screen->Show();
  screen->ChangeTab(1);
  // The jumper board asked for before the tap answers late.
  LocalPresenters::Leaderboard()(LeaderboardIds::jumper, {{1, 999, "2027-01-04"}},
                                 {1, 999, "2027-01-04"}, {});
  // No frame has run since the tab changed, so the dropper's own rows are not in yet and any row
  // here would be the late 999.
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(screen->Tab(), 1);
  ASSERT_TRUE(engine->RunUntil([this] { return !Rows().empty(); }, 60));
  EXPECT_TRUE(StartsWith(Rows()[0], "1. 75 ")) << Rows()[0];
}

TEST_F(LeaderboardScreenTest, AServerBoardShowsTheTopAGapAndTheRowsAroundThePlayer) {
  std::vector<LeaderboardEntry> top;
  for (int r = 1; r <= 10; ++r)
    top.push_back({r, 10000 - r * 100, "2026-12-0" + std::to_string(r % 10)});
  const LeaderboardEntry own{42, 1500, "2027-01-04"};
  const std::vector<LeaderboardEntry> around{{40, 1600, "2027-01-01"},
                                             {41, 1550, "2027-01-02"},
                                             own,
                                             {43, 1400, "2027-01-03"},
                                             {44, 1300, "2027-01-03"}};
  LocalPresenters::Leaderboard()(LeaderboardIds::dropper, top, own, around);
  const std::vector<std::string> rows = Rows();
  // Six rows of the top, the gap at index 6 and the neighbours from index 7 on: the top loses
  // ranks 7 to 10 so that the player's rank 42 stays in view at index 9.
  ASSERT_EQ(rows.size(), LeaderboardScreen::RowCount);
  EXPECT_TRUE(StartsWith(rows[0], "1. 9900 "));
  EXPECT_TRUE(StartsWith(rows[5], "6. 9400 "));
  EXPECT_EQ(rows[6], "…");
  EXPECT_TRUE(StartsWith(rows[7], "40. 1600 "));
  EXPECT_EQ(rows[9], "42. 1500   01/04/2027");
  EXPECT_EQ(screen->HighlightedRow(), 9);
  EXPECT_EQ(screen->Tab(), 1);
  LocalizationSettings::SetSelectedLocale(0);  // Polish: day.month.year
  LocalPresenters::Leaderboard()(LeaderboardIds::dropper, top, own, around);
  EXPECT_EQ(Rows()[9], "42. 1500   04.01.2027");
}

// Which lines a board gives, as ranks: 0 is the gap, a * marks the player's own.
struct ComposeCase {
  const char* name;
  std::vector<int> top, around;
  // 0 means the player has no entry; count is the most lines the list may take.
  int own;
  size_t count;
  std::string lines;
};

class LeaderboardComposeTest : public testing::TestWithParam<ComposeCase> {};

TEST_P(LeaderboardComposeTest, KeepsThePlayersRowAndMarksTheGap) {
  const ComposeCase& c = GetParam();
  auto entries = [](const std::vector<int>& ranks) {
    std::vector<LeaderboardEntry> v;
    for (int r : ranks) v.push_back({r, 1000 - r, "2027-01-04"});
    return v;
  };
  LeaderboardEntry own;
  if (c.own > 0) own = {c.own, 1000 - c.own, "2027-01-04"};
  std::string got;
  for (const auto& l :
       LeaderboardScreen::Compose(entries(c.top), own, entries(c.around), c.count)) {
    if (!got.empty()) got += " ";
    // The conditional takes in the whole rest of the line, so a gap gives a bare 0 and the star is
    // added to ranks only.
    got += l.gap ? "0" : std::to_string(l.entry.rank) + (l.own ? "*" : "");
  }
  EXPECT_EQ(got, c.lines);
}

// The too_long case has 10 + 1 + 5 = 16 lines for 12 places, so the top keeps 12 - 1 - 5 = 6. In
// the overlapping case ranks 2 and 3 stand in both lists but appear once, and no gap is marked
// since 4 follows 3. The lone row 7 gets a gap because the ranks before it are left out. The long
// top keeps 3 rows, the gap and ranks 13 to 16, 8 lines together. The tiny list gives up the whole
// top before the player's row.
INSTANTIATE_TEST_SUITE_P(
    Boards, LeaderboardComposeTest,
    testing::Values(
        ComposeCase{"empty", {}, {}, 0, 12, ""},
        ComposeCase{"player_in_the_top", {1, 2, 3}, {}, 2, 12, "1 2* 3"},
        ComposeCase{"around_overlapping_the_top", {1, 2, 3}, {2, 3, 4, 5}, 4, 12, "1 2 3 4* 5"},
        ComposeCase{"far_below_the_top", {1, 2, 3}, {40, 41, 42}, 41, 12, "1 2 3 0 40 41* 42"},
        ComposeCase{"only_the_own_row", {}, {}, 7, 12, "0 7*"},
        ComposeCase{"own_missing_from_both_lists", {1, 2}, {}, 9, 12, "1 2 0 9*"},
        ComposeCase{"too_long_gives_up_the_bottom_of_the_top",
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    {40, 41, 42, 43, 44},
                    42,
                    12,
                    "1 2 3 4 5 6 0 40 41 42* 43 44"},
        ComposeCase{"player_deep_in_a_long_top",
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                    {},
                    15,
                    8,
                    "1 2 3 0 13 14 15* 16"},
        ComposeCase{
            "tiny_list_keeps_the_player", {1, 2, 3}, {50, 51, 52, 53, 54}, 52, 3, "0 52* 53"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
