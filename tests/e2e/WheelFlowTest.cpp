// The once-a-day fortune wheel as a player meets it: the real binary, headless, the date served by
// a local time server, driven by UI scripts against the wheel's element names.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/DatedApp.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using qftest::RunResult;

// What the wheel can pay, by stored balance.
const char* const Balances[] = {"coins", "gems", "boostCount", "magnetCount", "doubleCoinsCount"};

class WheelFlow : public qftest::DatedApp {
 protected:
  WheelFlow() : DatedApp("2027-06-09") {
    daily = json::parse(qftest::ReadFile(fs::path(QF_SOURCE_DIR) / "assets/daily.json"));
  }

  RunResult Play(const std::string& script, bool online = true, const std::string& extra = "") {
    const std::string net = online ? "--time-url " + TimeUrl() : "--offline";
    return PlayWith("--headless --seed 5 " + net + " " + extra, script);
  }

  std::map<std::string, int> Wallet() const {
    std::map<std::string, int> w;
    for (const char* b : Balances) w[b] = std::stoi(Stored(b));
    return w;
  }

  // A returning player who has done the tutorial (and seen the promotion). The record is made on
  // the served date, so the seasonal event it joins is the one of the test's days (a record made
  // offline would join the event of the machine's own date and see its finished popup later).
  void MakePlayer() {
    const RunResult first = Play("wait-visible OnboardingPanel 30\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string prefs = qftest::ReadFile(dir / "data" / "prefs.json");
    ASSERT_TRUE(qftest::SetStoredValues(
        prefs, {{"tutorialDone", "true"}, {"ferngrovePopupShown", "true"}}));
    std::ofstream(dir / "data" / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  }

  // The one balance that changed between `before` and `after`, and by how much; fails the test
  // when none or more than one changed.
  static std::pair<std::string, int> OneChange(const std::map<std::string, int>& before,
                                               const std::map<std::string, int>& after) {
    std::pair<std::string, int> change{"", 0};
    int changed = 0;
    for (const auto& [k, v] : after)
      if (v != before.at(k)) {
        change = {k, v - before.at(k)};
        ++changed;
      }
    EXPECT_EQ(changed, 1) << "balances that changed";
    return change;
  }
  // Whether the wheel's authored options hold one paying `amount` into `balance`.
  bool AnOptionPays(const std::string& balance, int amount) const {
    static const std::map<std::string, std::string> byReward = {
        {"coins", "coins"},
        {"gems", "gems"},
        {"booster", "boostCount"},
        {"magnet", "magnetCount"},
        {"doubleCoins", "doubleCoinsCount"}};
    for (const json& o : daily["wheel"]["options"])
      if (byReward.at(o["reward"].get<std::string>()) == balance && o["ammount"] == amount &&
          o["weight"].get<int>() > 0)
        return true;
    return false;
  }

  // Starts the app on `script` in the background, online; killed by KillWhen.
  void Start(const std::string& script) {
    const fs::path file = dir / "bg.script";
    std::ofstream(file) << script;
    ASSERT_TRUE(app.Start(
        {std::string(QF_BINARY_DIR) + "/quillfen", "--headless", "--seed", "5", "--time-url",
         server.Url("/date"), "--script", file.string(), "--data-dir", (dir / "data").string()},
        dir / "bg.txt", {{"SDL_AUDIODRIVER", "dummy"}}));
  }
  // Waits until the script has written `marker` (a screenshot: the handshake), then kills the
  // app with SIGKILL. False when the app ended first or the safety limit passed.
  bool KillWhen(const fs::path& marker) {
    const bool reached = app.WaitForMarker(marker);
    app.Kill();
    return reached;
  }
  std::string Background() const { return qftest::ReadFile(dir / "bg.txt"); }

  json daily;
};

// The wheel's free spin as the boot offers it: spin, wait for the reward popup, collect it twice
// (the second tap lands on the closing popup).
const char* SpinAndCollect =
    "wait-visible SpinWheelPopup 40\n"
    "expect-visible SpinWheelSpinButton\n"
    "expect-hidden SpinWheelCloseButton\n"
    "expect-hidden SpinWheelAdButton\n"
    "tap SpinWheelSpinButton\n"
    "wait 1\n"
    "expect-hidden SpinWheelSpinButton\n"
    "expect-hidden SpinWheelCloseButton\n"
    "expect-hidden SpinRewardPopupPopup\n"
    "wait-visible SpinRewardPopupPopup 10\n"
    "wait 0.6\n"
    "tap SpinRewardPopupCollectButton\n"
    "tap SpinRewardPopupCollectButton\n"
    "wait 1\n"
    "expect-hidden SpinRewardPopupPopup\n"
    "expect-visible SpinWheelAdButton\n"
    "expect-hidden SpinWheelSpinButton\n"
    "tap SpinWheelCloseButton\n"
    "wait 1\n"
    "expect-hidden SpinWheelPopup\n";

// A run that ends: play, let the gas catch the dog, let the respawn offer run out, continue
// (which reloads the mode scene).
const char* RunAndContinue =
    "tap PlayButton\n"
    "wait-visible SessionPanel 5\n"
    "wait-visible RespawnPanel 240\n"
    "wait-real 5.5\n"
    "expect-visible DeathPanel\n"
    "tap ContinueButton\n"
    "wait-visible MenuPanel 10\n";

TEST_F(WheelFlow, OfferedOnceADayPaysOnceAndComesBackTheNextServedDay) {
  MakePlayer();
  const std::map<std::string, int> start = Wallet();
  Serve("2027-06-09");  // day 160
  // The first launch of the day: the wheel, then a mode switch there and back and a restart,
  // none of which offers it again.
  const RunResult first = Play(std::string("wait-visible MenuPanel 30\n") + SpinAndCollect +
                               "tap ChangeToDropperGameModeButton\n"
                               "wait-visible ChangeToJumperGameModeButton 10\n"
                               "wait 2\n"
                               "expect-hidden SpinWheelPopup\n"
                               "tap ChangeToJumperGameModeButton\n"
                               "wait-visible ChangeToDropperGameModeButton 10\n" +
                               RunAndContinue +
                               "wait 2\n"
                               "expect-hidden SpinWheelPopup\n"
                               "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(Stored("dailyRewardClaimDay"), "160");
  const std::map<std::string, int> paid = Wallet();
  const auto [balance, amount] = OneChange(start, paid);
  EXPECT_TRUE(AnOptionPays(balance, amount)) << balance << " +" << amount;

  // A second launch on the same served day: the menu, no wheel, nothing paid.
  const RunResult again = Play(
      "wait-visible MenuPanel 30\n"
      "wait 3\n"
      "expect-hidden SpinWheelPopup\n"
      "quit\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(Wallet(), paid);
  EXPECT_EQ(Stored("dailyRewardClaimDay"), "160");

  // The next served day it is offered again.
  Serve("2027-06-10");
  const RunResult next =
      Play(std::string("wait-visible MenuPanel 30\n") + SpinAndCollect + "quit\n");
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(Stored("dailyRewardClaimDay"), "161");
  const auto [nextBalance, nextAmount] = OneChange(paid, Wallet());
  EXPECT_TRUE(AnOptionPays(nextBalance, nextAmount)) << nextBalance << " +" << nextAmount;
}

// After the free spin's reward, a watched rewarded ad earns one more spin, after whose reward the
// wheel closes by itself.
TEST_F(WheelFlow, AWatchedAdSpinsOnceMoreAndTheWheelClosesAfterItsReward) {
  MakePlayer();
  const std::map<std::string, int> start = Wallet();
  const RunResult r = Play(
      "wait-visible MenuPanel 30\n"
      "wait-visible SpinWheelPopup 40\n"
      "tap SpinWheelSpinButton\n"
      "wait-visible SpinRewardPopupPopup 10\n"
      "wait 0.6\n"
      "tap SpinRewardPopupCollectButton\n"
      "wait 1\n"
      "tap SpinWheelAdButton\n"
      "wait-visible AdView 5\n"
      "wait-real 5.2\n"
      "tap AdCloseButton\n"
      "wait 0.5\n"
      "expect-hidden SpinWheelAdButton\n"
      "expect-hidden SpinWheelCloseButton\n"
      "wait-visible SpinRewardPopupPopup 10\n"
      "wait 0.6\n"
      "tap SpinRewardPopupCollectButton\n"
      "wait 1\n"
      "expect-hidden SpinWheelPopup\n"
      "expect-visible MenuPanel\n"
      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Two payouts: one balance grown by two options, or two balances by one each.
  const std::map<std::string, int> end = Wallet();
  std::vector<std::pair<std::string, int>> grown;
  for (const auto& [k, v] : end)
    if (v != start.at(k)) grown.emplace_back(k, v - start.at(k));
  ASSERT_GE(grown.size(), 1u);
  ASSERT_LE(grown.size(), 2u);
  if (grown.size() == 2) {
    for (const auto& [balance, amount] : grown)
      EXPECT_TRUE(AnOptionPays(balance, amount)) << balance << " +" << amount;
  } else {
    bool split = false;
    for (int first = 1; first < grown[0].second; ++first)
      split = split || (AnOptionPays(grown[0].first, first) &&
                        AnOptionPays(grown[0].first, grown[0].second - first));
    EXPECT_TRUE(split) << grown[0].first << " +" << grown[0].second;
  }
}

// With no ad to show, the ad button brings up the ad error alert over the wheel; closing it
// leaves the wheel with its way out and the ad still on offer, and nothing more is paid.
TEST_F(WheelFlow, AFailedAdShowsItsAlertOverTheWheelAndKeepsItsWayOut) {
  MakePlayer();
  const std::map<std::string, int> start = Wallet();
  const RunResult r = Play(
      "wait-visible MenuPanel 30\n"
      "wait-visible SpinWheelPopup 40\n"
      "tap SpinWheelSpinButton\n"
      "wait-visible SpinRewardPopupPopup 10\n"
      "wait 0.6\n"
      "tap SpinRewardPopupCollectButton\n"
      "wait 1\n"
      "tap SpinWheelAdButton\n"
      "wait-visible AdErrorAlertPopup 5\n"
      "wait 0.6\n"
      "tap AdErrorAlertOkButton\n"
      "wait 1\n"
      "expect-hidden AdErrorAlertPopup\n"
      "expect-visible SpinWheelAdButton\n"
      "expect-visible SpinWheelCloseButton\n"
      "tap SpinWheelCloseButton\n"
      "wait 1\n"
      "expect-hidden SpinWheelPopup\n"
      "quit\n",
      true, "--services ads-fill=0");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto [balance, amount] = OneChange(start, Wallet());
  EXPECT_TRUE(AnOptionPays(balance, amount)) << balance << " +" << amount;
}

// Killed with SIGKILL (no quit, pause or resume to save) right after the collect: the reward and
// the day's use are on disk, so the next launch that day has both and offers no second spin.
TEST_F(WheelFlow, AKillRightAfterTheCollectKeepsTheRewardAndTheUsedDay) {
  MakePlayer();
  const std::map<std::string, int> start = Wallet();
  const fs::path marker = dir / "collected.png";
  Start(
      "wait-visible MenuPanel 30\n"
      "wait-visible SpinWheelPopup 40\n"
      "tap SpinWheelSpinButton\n"
      "wait-visible SpinRewardPopupPopup 10\n"
      "wait 0.6\n"
      "tap SpinRewardPopupCollectButton\n"
      "screenshot " +
      marker.string() +
      "\n"
      "wait-real 100000000\n");
  ASSERT_TRUE(KillWhen(marker)) << Background();
  EXPECT_EQ(Stored("dailyRewardClaimDay"), "160");
  const std::map<std::string, int> paid = Wallet();
  const auto [balance, amount] = OneChange(start, paid);
  EXPECT_TRUE(AnOptionPays(balance, amount)) << balance << " +" << amount;

  const RunResult again = Play(
      "wait-visible MenuPanel 30\n"
      "wait 3\n"
      "expect-hidden SpinWheelPopup\n"
      "quit\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(Wallet(), paid);
}

// Offline the date is unknown: no wheel, and the day stays open for when the network answers.
TEST_F(WheelFlow, OfflineTheWheelIsNotOfferedAndTheDayStaysOpen) {
  MakePlayer();
  const std::map<std::string, int> start = Wallet();
  const RunResult r = Play(
      "wait-visible MenuPanel 30\n"
      "wait 3\n"
      "expect-hidden SpinWheelPopup\n"
      "quit\n",
      false);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Wallet(), start);
  EXPECT_EQ(Stored("dailyRewardClaimDay"), "0");
  const RunResult online =
      Play(std::string("wait-visible MenuPanel 30\n") + SpinAndCollect + "quit\n");
  ASSERT_EQ(online.exitCode, 0) << online.output;
  EXPECT_EQ(Stored("dailyRewardClaimDay"), "160");
}

}  // namespace
