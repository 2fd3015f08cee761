/*
 * Runs the local game services and the local consent provider against real files in a temporary
 * folder, and checks the parser of the services spec. Requests answer through callbacks while
 * engine frames run, so the fixture's helpers make a call, run two frames and then look at what
 * the callback stored. A saved game takes a sign-in, then an open that yields metadata, then a
 * read or commit made with that metadata. Phones have their own data folders but share one cloud
 * folder, which is how their versions come into conflict. Scores and the consent answer are kept
 * in the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/LimitedRead.h"
#include "engine/services/LocalPresenters.h"
#include "engine/services/LocalProviders.h"
#include "engine/services/ServiceReports.h"
#include "engine/services/Services.h"
#include "support/CloudCopy.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

using namespace qf;
namespace fs = std::filesystem;

// One spec and its expected outcome; errorPart is compared only when ok is false, so accepted
// specs leave it empty.
struct SpecCase {
  const char* spec;
  bool ok;
  const char* errorPart;
};

class ServicesSpecTest : public ::testing::TestWithParam<SpecCase> {};

// A refusal has to quote or explain the offending pair, and the message has to fit on one line.
TEST_P(ServicesSpecTest, ParsesOrNamesTheBadPair) {
  ServicesConfig c;
  std::string error;
  EXPECT_EQ(ServicesConfig::Parse(GetParam().spec, c, error), GetParam().ok) << error;
  if (!GetParam().ok) {
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// The edges matter most here: -0 counts as zero and passes, while nan has to be refused although
// it is neither below 0 nor above 1. A trailing comma and a doubled comma are both refused, but
// with different messages.
INSTANTIATE_TEST_SUITE_P(
    Specs, ServicesSpecTest,
    ::testing::Values(
        SpecCase{"ads-fill=0.5,ads-latency=1.5,ads-show-fail=0.1,consent=silent,sign-in=fail", true,
                 ""},
        SpecCase{"consent=required", true, ""}, SpecCase{"manual-sign-in=fail", true, ""},
        SpecCase{"ads-fill=1.5", false, "\"ads-fill=1.5\""}, SpecCase{"ads-fill=-0", true, ""},
        SpecCase{"ads-fill=nan", false, "ads-fill=nan"},
        SpecCase{"ads-latency=-1", false, "seconds"}, SpecCase{"consent=maybe", false, "silent"},
        SpecCase{"sign-in=yes", false, "ok or fail"}, SpecCase{"colour=red", false, "unknown key"},
        SpecCase{"ads-fill", false, "key=value"}, SpecCase{"", false, "--services"},
        SpecCase{"consent=required,", false, "empty"},
        SpecCase{"consent=required,,sign-in=ok", false, "key=value"}));

// The parameterised cases run under the name Specs/ServicesSpecTest, so this plain test can share
// the suite name with them.
TEST(ServicesSpecTest, KeysNotNamedKeepTheirValue) {
  ServicesConfig c;
  std::string error;
  ASSERT_TRUE(ServicesConfig::Parse("ads-fill=0.25,sign-in=fail", c, error));
  EXPECT_FLOAT_EQ(c.adsFill, 0.25f);
  EXPECT_FALSE(c.signIn);
  EXPECT_TRUE(c.manualSignIn);
  EXPECT_EQ(c.consent, ConsentMode::NotRequired);
  ServicesConfig bad = c;
  // The valid pair comes first on purpose: a parser that stored values as it went would already
  // have written 0.75 before it met the bad consent value.
  EXPECT_FALSE(ServicesConfig::Parse("ads-fill=0.75,consent=x", bad, error));
  EXPECT_FLOAT_EQ(bad.adsFill, 0.25f);  // a bad spec changes nothing
}

// Two data folders on one cloud folder, as two phones on one account.
class LocalGamesTest : public ::testing::Test {
 protected:
  // The reports are shared by the whole process, so they are cleared lest one test's reports show
  // up in the next.
  ~LocalGamesTest() override { ServiceReports::Shared().Clear(); }
  // Calling this twice with the same name gives two providers on one data folder, which is how a
  // test plays a relaunch of the app. The zero latency is what lets answers arrive within the two
  // frames the helpers run.
  std::shared_ptr<GameServices> Phone(const std::string& name) {
    ServicesConfig c;
    c.servicesLatency = 0.f;
    c.dataDir = (root / name).string();
    c.cloudDir = (root / "cloud").string();
    return MakeLocalGameServices(c);
  }
  // A failed ASSERT in here leaves only this helper; the calling test carries on.
  void SignIn(GameServices& g) {
    g.Authenticate([](SignInStatus) {});
    engine.RunFrames(2);
    ASSERT_TRUE(g.IsAuthenticated());
  }
  // Opens a save and returns the metadata passed to the callback, whatever the status. The
  // callback writes to locals by reference, so it has to run before this returns; with a longer
  // latency it would fire on dead variables. The answered flag catches a callback that never came,
  // which the status check inside it could not.
  SavedGameMetadata Open(GameServices& g, const std::string& name,
                         SavedGameRequestStatus expect = SavedGameRequestStatus::Success) {
    SavedGameMetadata out;
    bool answered = false;
    g.OpenWithAutomaticConflictResolution(
        name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
          EXPECT_EQ(s, expect);
          out = m;
          answered = true;
        });
    engine.RunFrames(2);
    EXPECT_TRUE(answered);
    return out;
  }
  // Expects Success even when the version loses a conflict, since a lost conflict is no error to
  // the caller. Without a played time above 0 the update leaves that field unset.
  void Commit(GameServices& g, const SavedGameMetadata& m, const std::string& text,
              double played = 0.0) {
    SavedGameMetadataUpdate change;
    change.description = "Update time: now";
    if (played > 0) change.totalTimePlayedSeconds = played;
    bool ok = false;
    g.CommitUpdate(m, change, std::vector<uint8_t>(text.begin(), text.end()),
                   [&](SavedGameRequestStatus s, const SavedGameMetadata&) {
                     ok = s == SavedGameRequestStatus::Success;
                   });
    engine.RunFrames(2);
    EXPECT_TRUE(ok);
  }
  std::string Read(GameServices& g, const SavedGameMetadata& m) {
    std::string text;
    g.ReadBinaryData(m, [&](SavedGameRequestStatus s, std::vector<uint8_t> bytes) {
      EXPECT_EQ(s, SavedGameRequestStatus::Success);
      text.assign(bytes.begin(), bytes.end());
    });
    engine.RunFrames(2);
    return text;
  }

  // Its frames deliver the delayed answers. As a fixture member it outlives the providers that a
  // test body holds in local variables.
  Engine engine{EngineOptions{.headless = true, .persistPreferences = false}};
  qftest::TempDir root;
};

TEST_F(LocalGamesTest, ASavedGameWrittenOnOnePhoneIsReadOnTheOther) {
  auto a = Phone("a"), b = Phone("b");
  SignIn(*a);
  SignIn(*b);
  EXPECT_EQ(Read(*b, Open(*b, "com.test.save")), "");  // nothing saved yet
  Commit(*a, Open(*a, "com.test.save"), "<save>1</save>");
  // Opened again because the metadata from the first open predates a's commit; the description has
  // to travel along with the data.
  const SavedGameMetadata seen = Open(*b, "com.test.save");
  EXPECT_EQ(seen.description, "Update time: now");
  EXPECT_EQ(Read(*b, seen), "<save>1</save>");
  // Written whole, no temporary file left behind.
  for (const auto& f : fs::directory_iterator(root / "cloud"))
    EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos);
}

TEST_F(LocalGamesTest, AConflictKeepsTheVersionWithTheLongestPlaytime) {
  auto a = Phone("a"), b = Phone("b");
  SignIn(*a);
  SignIn(*b);
  // Both phones open before either commits, so both start from the same revision. b's commit then
  // moves the cloud on and leaves a's metadata out of date, which makes a's commit a conflict: 50
  // s against 100 s.
  const SavedGameMetadata openedByA = Open(*a, "g");
  const SavedGameMetadata openedByB = Open(*b, "g");
  Commit(*b, openedByB, "from b", 100.0);
  Commit(*a, openedByA, "from a", 50.0);  // on an older revision, played less: b's stays
  EXPECT_EQ(Read(*a, Open(*a, "g")), "from b");
  // This open gives a the current revision, so its 10 s replace b's 100 s without the played times
  // being compared.
  const SavedGameMetadata again = Open(*a, "g");
  Commit(*a, again, "a again", 10.0);  // no conflict: the newer revision is written
  EXPECT_EQ(Read(*b, Open(*b, "g")), "a again");
}

TEST_F(LocalGamesTest, NamesThatLeaveTheCloudFolderAndSignedOutPlayersAreRefused) {
  auto a = Phone("a");
  // Has to come before the sign-in, as it checks the refusal of a signed-out player.
  Open(*a, "g", SavedGameRequestStatus::AuthenticationError);
  SignIn(*a);
  for (const char* bad : {"../escape", "a/b", ".hidden", ""})
    Open(*a, bad, SavedGameRequestStatus::BadInputError);
  // Saves are stored as the name plus .savedgame under the cloud folder, so "../escape" would have
  // landed here, one level up.
  EXPECT_FALSE(fs::exists(root / "escape.savedgame"));
}

TEST_F(LocalGamesTest, ADamagedCloudCopyIsKeptAsideAndTheNextCommitWritesAFreshOne) {
  auto a = Phone("a");
  SignIn(*a);
  fs::create_directories(root / "cloud");
  // The unnamed stream is destroyed at the end of the statement, so the text is on disk before the
  // open below.
  std::ofstream(root / "cloud" / "g.savedgame") << "{not json";
  // The open goes on as if nothing were stored; the damaged file is kept, not deleted.
  const SavedGameMetadata opened = Open(*a, "g");
  // Revision 0 stands for no stored version.
  EXPECT_EQ(opened.revision, 0u);
  EXPECT_FALSE(fs::exists(root / "cloud" / "g.savedgame"));
  EXPECT_EQ(qftest::ReadFile(root / "cloud" / "g.savedgame.damaged"), "{not json");
  Commit(*a, opened, "fresh");
  EXPECT_EQ(Read(*a, Open(*a, "g")), "fresh");

  // Damaged again between an open and its commit: the commit still writes, and a second kept
  // copy never replaces the first.
  const SavedGameMetadata again = Open(*a, "g");
  // This one is well-formed JSON whose revision has the wrong type, so damage covers more than
  // text that does not parse.
  std::ofstream(root / "cloud" / "g.savedgame") << R"({"revision": "x"})";
  Commit(*a, again, "fresh again");
  EXPECT_EQ(Read(*a, Open(*a, "g")), "fresh again");
  EXPECT_EQ(qftest::ReadFile(root / "cloud" / "g.savedgame.damaged"), "{not json");
  EXPECT_EQ(qftest::ReadFile(root / "cloud" / "g.savedgame.damaged.2"), R"({"revision": "x"})");

  // A read of a copy damaged after its open answers no bytes, and the copy is kept too.
  const SavedGameMetadata third = Open(*a, "g");
  // Leaves an empty file, a third kind of damage. The Read helper still expects the Success
  // status, only with no bytes.
  std::ofstream(root / "cloud" / "g.savedgame") << "";
  EXPECT_EQ(Read(*a, third), "");
  EXPECT_TRUE(fs::exists(root / "cloud" / "g.savedgame.damaged.3"));
}

TEST_F(LocalGamesTest, AnotherPhonesVersionStaysWhileItWasPlayedLonger) {
  auto a = Phone("a"), b = Phone("b");
  SignIn(*a);
  SignIn(*b);
  Commit(*a, Open(*a, "g"), "a 100", 100.0);
  // b never read a's version: each of its commits is weighed against it, though b opened the
  // newest revision every time.
  Commit(*b, Open(*b, "g"), "b 50", 50.0);
  // The 60 s are weighed alone against a's 100 s. Added to b's earlier 50 s they would make 110 s
  // and win, so this also shows that refused commits do not add up.
  Commit(*b, Open(*b, "g"), "b 60", 60.0);
  EXPECT_EQ(Read(*a, Open(*a, "g")), "a 100");
  Commit(*b, Open(*b, "g"), "b 150", 150.0);
  EXPECT_EQ(Read(*a, Open(*a, "g")), "b 150");  // a now holds b's version
  // A phone's own versions never conflict, whatever their played time.
  Commit(*b, Open(*b, "g"), "b again", 20.0);
  EXPECT_EQ(Read(*b, Open(*b, "g")), "b again");
  // What a phone holds outlives the process (a new provider on the same data folder).
  auto b2 = Phone("b");
  SignIn(*b2);
  Commit(*b2, Open(*b2, "g"), "b next launch", 21.0);
  EXPECT_EQ(Read(*b2, Open(*b2, "g")), "b next launch");
}

TEST_F(LocalGamesTest, FinishingTheRequestsRunsOpenAndCommitBeforeItReturns) {
  ServicesConfig c;
  c.servicesLatency = 600.f;  // no frame of this test reaches an answer's due time by itself
  c.dataDir = (root / "a").string();
  c.cloudDir = (root / "cloud").string();
  auto a = MakeLocalGameServices(c);
  a->Authenticate([](SignInStatus) {});
  a->FinishSavedGameRequests();  // a sign-in is no saved-game request: it keeps its due time
  EXPECT_FALSE(a->IsAuthenticated());
  // Allows 601 seconds' worth of frames at 60 a second, just over the 600 s latency, so the
  // sign-in gets its answer in the ordinary way.
  ASSERT_TRUE(engine.RunUntil([&] { return a->IsAuthenticated(); }, 60 * 601));

  bool committed = false;
  // The commit is requested from inside the open's callback, so finishing has to go on with
  // requests that turn up while it works. No frame runs between here and the checks, so nothing
  // else could have completed them.
  a->OpenWithAutomaticConflictResolution(
      "g", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
      [&](SavedGameRequestStatus, const SavedGameMetadata& m) {
        const std::string text = "at once";
        a->CommitUpdate(m, {}, std::vector<uint8_t>(text.begin(), text.end()),
                        [&](SavedGameRequestStatus s, const SavedGameMetadata&) {
                          committed = s == SavedGameRequestStatus::Success;
                        });
      });
  a->FinishSavedGameRequests();
  EXPECT_TRUE(committed);
  EXPECT_EQ(qftest::ReadCloudCopy(root / "cloud", "g").text, "at once");
}

// A cloud file beyond what a saved game may hold is refused before it is read.
// A copy past the limit is not read: like a damaged one it is kept aside and the open goes on
// as if nothing were stored, so the next commit writes a fresh copy.
TEST_F(LocalGamesTest, ACloudCopyBeyondItsLimitIsKeptAsideUnread) {
  auto a = Phone("a");
  SignIn(*a);
  fs::create_directories(root / "cloud");
  {
    // The inner scope closes the stream, so the whole file is written before the open.
    std::ofstream big(root / "cloud" / "g.savedgame");
    // The data alone is as long as the limit, and the JSON around it takes the file past it. The
    // text is well formed, so its size is what sets it apart.
    big << "{\"revision\": 1, \"data\": \"" << std::string(ReadLimit::CloudCopy, '3') << "\"}";
  }
  LogCapture cap;
  Open(*a, "g", SavedGameRequestStatus::Success);
  bool named = false;
  // One error line has to state the limit, so that the log tells why the copy was put aside.
  for (const Log::Line& line : cap.Lines())
    named |= line.error && line.text.find("4 MiB") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(fs::exists(root / "cloud" / "g.savedgame.damaged"));
  EXPECT_FALSE(fs::exists(root / "cloud" / "g.savedgame"));
}

TEST_F(LocalGamesTest, TheBoardKeepsTheBestTenWithDatesAndRefusesSignedOutReports) {
  auto a = Phone("a");
  // Starts as true so that only the callback's answer can make it false.
  bool reported = true;
  a->ReportScore(5, "board", [&](bool ok) { reported = ok; });
  engine.RunFrames(2);
  EXPECT_FALSE(reported);
  SignIn(*a);
  // Twelve scores for ten places, given out of order: sorted they run 100, 90, 80, 70, 65, 60, 50,
  // 40, 30, 20, and then 10 and 5 are left over.
  for (int s : {30, 10, 70, 20, 50, 60, 40, 90, 80, 100, 5, 65})
    a->ReportScore(s, "board", nullptr);
  a->ReportScore(1, "other", nullptr);
  engine.RunFrames(2);
  std::vector<LeaderboardEntry> entries;
  std::string error;
  ASSERT_TRUE(LocalLeaderboards::Read((root / "a").string(), "board", entries, error)) << error;
  ASSERT_EQ(entries.size(), LocalLeaderboards::KeptEntries);
  EXPECT_EQ(entries.front().score, 100);
  EXPECT_EQ(entries.front().rank, 1);
  EXPECT_EQ(entries.back().score, 20);  // 10 and 5 fell off
  EXPECT_EQ(entries.back().rank, 10);
  EXPECT_EQ(entries.front().date.size(), 10u);  // YYYY-MM-DD

  std::vector<LeaderboardEntry> shown;
  // The presenter is a process-wide hook and this lambda refers to the local list, so it is reset
  // below before the list goes out of scope.
  LocalPresenters::Leaderboard() = [&](const std::string&, const std::vector<LeaderboardEntry>& top,
                                       const LeaderboardEntry& own,
                                       const std::vector<LeaderboardEntry>& aroundPlayer) {
    shown = top;
    EXPECT_EQ(own.score, 100);
    EXPECT_TRUE(aroundPlayer.empty());  // every local entry is the player's own
  };
  a->ShowLeaderboardUI("board");
  engine.RunFrames(2);
  LocalPresenters::Leaderboard() = nullptr;
  EXPECT_EQ(shown.size(), 10u);
}

TEST_F(LocalGamesTest, AScoreTheBoardHoldsIsTakenWithoutASecondEntry) {
  auto a = Phone("a");
  SignIn(*a);
  std::vector<bool> answers;
  // Five reports with two distinct scores. Each report must be answered once and with true,
  // repeats included, while the board ends up with just 47 and 12.
  for (int s : {47, 12, 47, 47, 12})
    a->ReportScore(s, "board", [&](bool ok) { answers.push_back(ok); });
  engine.RunFrames(2);
  EXPECT_EQ(answers, std::vector<bool>(5, true));
  std::vector<LeaderboardEntry> entries;
  std::string error;
  ASSERT_TRUE(LocalLeaderboards::Read((root / "a").string(), "board", entries, error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].score, 47);
  EXPECT_EQ(entries[1].score, 12);
}

TEST_F(LocalGamesTest, AMalformedBoardFileIsReportedInOneLine) {
  fs::create_directories(root / "a");
  // The file parses as JSON but its score is text, so the refusal has to come from checking the
  // value's type.
  std::ofstream(root / "a" / LocalLeaderboards::FileName) << R"({"board": [{"score": "x"}]})";
  std::vector<LeaderboardEntry> entries;
  std::string error;
  EXPECT_FALSE(LocalLeaderboards::Read((root / "a").string(), "board", entries, error));
  EXPECT_NE(error.find("board"), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(LocalGamesTest, TheConsentAnswerIsKeptInTheDataFolder) {
  ServicesConfig c;
  c.servicesLatency = 0.f;
  c.consent = ConsentMode::Required;
  c.dataDir = (root / "a").string();
  auto consent = MakeLocalConsent(c);
  consent->Update({}, [](ConsentError e) { EXPECT_FALSE(e); });
  engine.RunFrames(2);
  // Updating only finds out that consent is needed; the status stays Required until the player has
  // answered the form.
  EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Required);
  std::shared_ptr<ConsentForm> form;
  consent->LoadConsentForm([&](std::shared_ptr<ConsentForm> f, ConsentError) { form = f; });
  engine.RunFrames(2);
  ASSERT_TRUE(form);
  std::function<void(bool)> answer;
  // Keeps the answer function instead of calling it, so the test can reply later, as a player
  // would.
  LocalPresenters::Consent() = [&](std::function<void(bool)> a) {
    answer = a;
    return true;
  };
  bool dismissed = false;
  form->Show([&](ConsentError e) { dismissed = !e; });
  // The hook can go already because Show calls it before returning; the check below relies on
  // that, as no frame has run since.
  LocalPresenters::Consent() = nullptr;
  ASSERT_TRUE(answer);
  answer(false);  // declining is an answer too
  engine.RunFrames(2);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Obtained);

  // A second provider on the same data folder acts as the next launch: it reports Obtained without
  // loading or showing a form, so the answer was read from disk.
  auto nextLaunch = MakeLocalConsent(c);
  nextLaunch->Update({}, [](ConsentError) {});
  engine.RunFrames(2);
  EXPECT_EQ(nextLaunch->GetConsentStatus(), ConsentStatus::Obtained);
}

}  // namespace
