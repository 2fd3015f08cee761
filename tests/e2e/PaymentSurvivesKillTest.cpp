// Paid means kept: the real binary, headless, killed with SIGKILL at moments between a paying tap
// and the end of the animation that shows what it bought. Whenever the kill lands, the record on
// disk holds either nothing of the purchase or all of it, never the price without the prize.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/KillDuringFlow.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunCommand.h"
#include "support/ServedDate.h"
#include "support/StoredRecord.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class Outcome { nothingTaken, allGranted, priceWithoutPrize };

const char* Name(Outcome o) {
  switch (o) {
    case Outcome::nothingTaken:
      return "nothing taken";
    case Outcome::allGranted:
      return "all granted";
    case Outcome::priceWithoutPrize:
      return "the price without its prize";
  }
  return "?";
}

// Balances a wheel prize can go to, by the reward's authored word.
const std::map<std::string, std::string> WheelBalances = {{"coins", "coins"},
                                                          {"gems", "gems"},
                                                          {"booster", "boostCount"},
                                                          {"magnet", "magnetCount"},
                                                          {"doubleCoins", "doubleCoinsCount"}};

using Wallet = std::map<std::string, int>;

// The day the local time server serves: today by the machine's clock, so that the seasonal event
// a run decides on is the same whether the network answers before that decision or the device
// clock stands in (two different events would bring up a finished-event popup over the flow).
const qftest::ServedDay& Served() {
  static const qftest::ServedDay day = [] {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return qftest::ServeDay(text);
  }();
  return day;
}
std::string ServedYearDay() { return std::to_string(Served().yearDay); }

Wallet WalletOf(const std::string& prefs) {
  Wallet w;
  for (const auto& [reward, balance] : WheelBalances) {
    const std::string v = qftest::StoredValue(prefs, balance);
    w[balance] = v.empty() ? 0 : std::stoi(v);
  }
  return w;
}

// How many wheel prizes (0, 1 or 2) make up the change from `before` to `after`; -1 when no
// such choice of the authored options does.
int PrizesBetween(const json& options, const Wallet& before, const Wallet& after) {
  std::vector<Wallet> prizes;
  for (const json& o : options) {
    if (o["weight"].get<int>() <= 0) continue;
    Wallet p;
    for (const auto& [k, v] : before) p[k] = 0;
    p[WheelBalances.at(o["reward"].get<std::string>())] = o["ammount"].get<int>();
    prizes.push_back(p);
  }
  Wallet change;
  for (const auto& [k, v] : after) change[k] = v - before.at(k);
  const auto none = [](const Wallet& w) {
    for (const auto& [k, v] : w)
      if (v != 0) return false;
    return true;
  };
  if (none(change)) return 0;
  for (size_t i = 0; i < prizes.size(); ++i) {
    if (prizes[i] == change) return 1;
    for (size_t j = i; j < prizes.size(); ++j) {
      Wallet two = prizes[i];
      for (const auto& [k, v] : prizes[j]) two[k] += v;
      if (two == change) return 2;
    }
  }
  return -1;
}

// One paying flow: the record it starts from, the script up to its tap, and how to read what a
// kill left.
struct PayingFlow {
  std::map<std::string, std::string> record;  // fields of the stored save before the run
  std::string untilTap;
  std::string tap;
  // The outcome from the record before the run and the record the kill left.
  Outcome (*judge)(const json& wheelOptions, const std::string& before, const std::string& after);
  // True once prefs.json shows the price taken (a handshake some kill moments wait for).
  bool (*priceOnDisk)(const std::string& prefs);
};

const char* OpenWoodenChest =
    "wait-visible MenuPanel 30\n"
    "wait-hidden LoadingScreen 30\n"
    "tap CardsGalleryButton\n"
    "wait-visible CardsGalleryPopupPopup 5\n"
    "wait-real 0.6\n"
    "tap CardsGalleryPopupCasesTab\n"
    "wait-visible CardsGalleryPopupCasesContent 2\n"
    "tap CardsGalleryPopupCaseElements0Button\n"
    "wait-visible CaseOpeningPopupPopup 5\n"
    "wait-real 0.6\n";

const char* RunToTheKeyChest =
    "wait-visible MenuPanel 30\n"
    "wait-hidden LoadingScreen 30\n"
    "tap PlayButton\n"
    "wait-visible RespawnPanel 240\n"
    "wait-visible CaseOpeningPopupPopup 10\n"
    "wait-real 0.6\n";

const char* WheelUp =
    "wait-visible MenuPanel 30\n"
    "wait-hidden LoadingScreen 30\n"
    "wait-visible SpinWheelPopup 40\n"
    "wait 0.6\n";

const char* FreeSpinCollectedAdWatched =
    "wait-visible MenuPanel 30\n"
    "wait-hidden LoadingScreen 30\n"
    "wait-visible SpinWheelPopup 40\n"
    "wait 0.6\n"
    "tap SpinWheelSpinButton\n"
    "wait-visible SpinRewardPopupPopup 10\n"
    "wait 0.6\n"
    "tap SpinRewardPopupCollectButton\n"
    "wait 1\n"
    "tap SpinWheelAdButton\n"
    "wait-visible AdView 5\n"
    "wait-real 5.2\n";

std::string Field(const std::string& prefs, const char* name) {
  return qftest::StoredValue(prefs, name);
}

// A chest bought with 500 of 1200 coins.
Outcome JudgeChest(const json&, const std::string&, const std::string& after) {
  const std::string coins = Field(after, "coins"), cards = Field(after, "cards");
  if (coins == "1200" && cards == "0") return Outcome::nothingTaken;
  if (coins == "700" && !cards.empty() && cards != "0") return Outcome::allGranted;
  return Outcome::priceWithoutPrize;
}
bool ChestPaid(const std::string& prefs) { return Field(prefs, "coins") == "700"; }

// The key chest of a run summary with three keys.
Outcome JudgeKeyChest(const json&, const std::string&, const std::string& after) {
  const std::string keys = Field(after, "keys"), cards = Field(after, "cards");
  if (keys == "3" && cards == "0") return Outcome::nothingTaken;
  if (keys == "0" && !cards.empty() && cards != "0") return Outcome::allGranted;
  return Outcome::priceWithoutPrize;
}
bool KeysSpent(const std::string& prefs) { return Field(prefs, "keys") == "0"; }

// The day's free spin: the day used and one prize, or neither.
Outcome JudgeFreeSpin(const json& options, const std::string& before, const std::string& after) {
  const int prizes = PrizesBetween(options, WalletOf(before), WalletOf(after));
  const bool dayUsed = Field(after, "dailyRewardClaimDay") == ServedYearDay();
  if (!dayUsed && prizes == 0) return Outcome::nothingTaken;
  if (dayUsed && prizes == 1) return Outcome::allGranted;
  return Outcome::priceWithoutPrize;
}
bool DayUsed(const std::string& prefs) {
  return Field(prefs, "dailyRewardClaimDay") == ServedYearDay();
}

// The spin a watched ad earned, killed once it has begun to turn: both prizes on disk.
Outcome JudgeAdSpin(const json& options, const std::string& before, const std::string& after) {
  return PrizesBetween(options, WalletOf(before), WalletOf(after)) == 2
             ? Outcome::allGranted
             : Outcome::priceWithoutPrize;
}

const std::map<std::string, PayingFlow>& Flows() {
  // The chests are played on a day whose wheel is used already, so it does not come up over them.
  static const std::map<std::string, PayingFlow> flows = {
      {"chest",
       {{{"coins", "1200"}, {"dailyRewardClaimDay", ServedYearDay()}},
        OpenWoodenChest,
        "tap CaseOpeningPopupCoinsButton\n",
        JudgeChest,
        ChestPaid}},
      {"keychest",
       {{{"keys", "3"}, {"dailyRewardClaimDay", ServedYearDay()}},
        RunToTheKeyChest,
        "tap CaseOpeningPopupKeysButton\n",
        JudgeKeyChest,
        KeysSpent}},
      {"freespin", {{}, WheelUp, "tap SpinWheelSpinButton\n", JudgeFreeSpin, DayUsed}},
      // The ad's reward reaches the wheel a frame or more after its close: the kill moments
      // wait for the spin to have begun.
      {"adspin",
       {{},
        FreeSpinCollectedAdWatched,
        "tap AdCloseButton\nwait-hidden SpinWheelAdButton 10\n",
        JudgeAdSpin,
        nullptr}},
  };
  return flows;
}

struct KillMoment {
  const char* name;
  const char* flow;
  bool tapped;              // the tap has been made when the script reaches the moment
  const char* afterTap;     // script between the tap and the kill
  bool waitForPriceOnDisk;  // also wait until prefs.json shows the price taken
};

void PrintTo(const KillMoment& m, std::ostream* os) { *os << m.name; }

class PaymentSurvivesKill : public ::testing::TestWithParam<KillMoment> {
 protected:
  PaymentSurvivesKill() {
    dir = fs::temp_directory_path() /
          ("qf_e2e_paid_" + std::to_string(::getpid()) + "_" + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    wheelOptions = json::parse(
        qftest::ReadFile(fs::path(QF_SOURCE_DIR) / "assets/daily.json"))["wheel"]["options"];
    server.Server().Get("/date", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", Served().header);
    });
    server.Start();
  }
  ~PaymentSurvivesKill() override { fs::remove_all(dir); }

  std::vector<std::string> App() {
    return {std::string(QF_BINARY_DIR) + "/quillfen",
            "--headless",
            "--seed",
            "5",
            "--time-url",
            server.Url("/date")};
  }
  // A returning player past the onboarding and the promotion, with `fields` stored.
  void MakePlayer(const std::map<std::string, std::string>& fields) {
    const fs::path script = dir / "first.script";
    std::ofstream(script) << "wait-visible OnboardingPanel 30\nquit\n";
    std::string cmd = "SDL_AUDIODRIVER=dummy";
    for (const std::string& a : App()) cmd += " '" + a + "'";
    cmd += " --script '" + script.string() + "' --data-dir '" + (dir / "data").string() + "' 2>&1";
    const qftest::RunResult first = qftest::RunCommand(cmd);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = qftest::ReadFile(dir / "data" / "prefs.json");
    std::map<std::string, std::string> all = {{"tutorialDone", "true"},
                                              {"ferngrovePopupShown", "true"}};
    all.insert(fields.begin(), fields.end());
    ASSERT_TRUE(qftest::SetStoredValues(prefs, all));
    std::ofstream(dir / "data" / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  }

  fs::path dir;
  json wheelOptions;
  qftest::LoopbackHttpServer server;
};

TEST_P(PaymentSurvivesKill, TheRecordHoldsNothingOfThePurchaseOrAllOfIt) {
  const KillMoment& m = GetParam();
  const PayingFlow& flow = Flows().at(m.flow);
  MakePlayer(flow.record);
  const std::string before = qftest::ReadFile(dir / "data" / "prefs.json");
  const std::string script =
      flow.untilTap + (m.tapped ? flow.tap + m.afterTap : std::string(m.afterTap));
  const qftest::KilledRecord killed =
      qftest::KillDuringFlow(App(), dir, script,
                             m.waitForPriceOnDisk && flow.priceOnDisk
                                 ? std::function<bool(const std::string&)>(flow.priceOnDisk)
                                 : nullptr);
  const std::string log = qftest::ReadFile(dir / "data" / "quillfen.log");
  ASSERT_TRUE(killed.reached) << killed.output << "\nlog:\n"
                              << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  ASSERT_TRUE(killed.killed) << "the app ended before the kill:\n" << killed.output;
  ASSERT_FALSE(killed.prefs.empty()) << "no record on disk\n" << killed.output;
  const Outcome o = flow.judge(wheelOptions, before, killed.prefs);
  EXPECT_NE(o, Outcome::priceWithoutPrize)
      << Name(o) << "\n"
      << qftest::StoredValue(killed.prefs, "coins") << " coins, "
      << qftest::StoredValue(killed.prefs, "keys") << " keys, cards "
      << qftest::StoredValue(killed.prefs, "cards") << ", claim day "
      << qftest::StoredValue(killed.prefs, "dailyRewardClaimDay");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PaymentSurvivesKill,
    ::testing::Values(
        KillMoment{"chest_at_the_tap", "chest", true, "", false},
        KillMoment{"chest_once_the_price_is_on_disk", "chest", true, "", true},
        KillMoment{"chest_two_seconds_into_the_tape", "chest", true, "wait 2\n", false},
        KillMoment{"chest_six_seconds_into_the_tape", "chest", true, "wait 6\n", true},
        KillMoment{"chest_at_the_reveal", "chest", true,
                   "wait-visible CaseOpeningResultPopupPopup 40\n", false},
        KillMoment{"keychest_shown_keys_on_disk_not_yet_opened", "keychest", false, "", true},
        KillMoment{"keychest_at_the_tap", "keychest", true, "", false},
        KillMoment{"keychest_three_seconds_into_the_tape", "keychest", true, "wait 3\n", true},
        KillMoment{"keychest_at_the_reveal", "keychest", true,
                   "wait-visible CaseOpeningResultPopupPopup 40\n", false},
        KillMoment{"freespin_at_the_tap", "freespin", true, "", false},
        KillMoment{"freespin_one_second_into_the_spin", "freespin", true, "wait 1\n", true},
        KillMoment{"freespin_at_the_reward_popup", "freespin", true,
                   "wait-visible SpinRewardPopupPopup 10\n", false},
        KillMoment{"adspin_as_it_begins", "adspin", true, "", false},
        KillMoment{"adspin_two_seconds_into_the_spin", "adspin", true, "wait 2\n", false},
        KillMoment{"adspin_at_the_reward_popup", "adspin", true,
                   "wait-visible SpinRewardPopupPopup 10\n", false}),
    [](const ::testing::TestParamInfo<KillMoment>& info) { return std::string(info.param.name); });

}  // namespace
