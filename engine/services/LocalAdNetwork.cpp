/*
 * Stands in for an ad network on the local machine: loads are filled or refused by chance, and
 * shown ads go to the presenter from LocalPresenters when one is set. Load answers and show
 * failures are queued through ServiceReports, whose closures return the callback to run, while a
 * close is raised directly by whoever calls the closed function. The network and its ads share one
 * Random, so the order of loads and shows decides which draw each gets.
 */
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/services/LocalPresenters.h"
#include "engine/services/LocalProviders.h"
#include "engine/services/ServiceReports.h"

namespace qf {

// True only when the id starts with the prefix: rfind from position 0 can match nowhere else.
bool IsTestAdUnit(const std::string& unitId) {
  return unitId.rfind("ca-app-pub-3940256099942544/", 0) == 0;
}

namespace {

double Now() { return Time::RealtimeSinceStartup(); }

// A draw against a chance; 0 never and 1 always hold, whatever the source gives.
bool Chance(Random& random, float chance) {
  // Neither shortcut takes a draw, so chances of 0 or 1 leave the shared sequence untouched. With
  // 0.75, a draw of 0.6 succeeds and 0.8 fails.
  if (chance <= 0.f) return false;
  if (chance >= 1.f) return true;
  return random.Value() < chance;
}

class LocalAd : public Ad, public std::enable_shared_from_this<LocalAd> {
 public:
  LocalAd(AdKind k, float showFail, std::shared_ptr<Random> r)
      : kind(k), showFailChance(showFail), random(std::move(r)) {}
  AdKind Kind() const override { return kind; }
  bool CanShowAd() const override { return !shown && !destroyed; }
  void Destroy() override { destroyed = true; }

  void Show(std::function<void()> onRewardEarned) override {
    // Captured by the callbacks below to keep the ad alive until they have run; this needs the ad
    // to be held by a shared_ptr, as Load creates it.
    std::shared_ptr<LocalAd> self = shared_from_this();
    auto fail = [self](std::string why) {
      ServiceReports::Shared().Run(Now(), [self, why] {
        return [self, why] { self->OnAdFullScreenContentFailed.Raise(why); };
      });
    };
    if (!CanShowAd()) return fail("The ad was already shown or destroyed (code 2)");
    // Set before anything can fail, so an ad whose show fails is used up too.
    shown = true;
    if (Chance(*random, showFailChance)) return fail("The house ad could not be opened (code 1)");
    auto& present = LocalPresenters::Ad();
    const bool rewarded = kind == AdKind::Rewarded;
    auto closed = [self, rewarded, onRewardEarned](bool earned) {
      // The reward comes before the closed event, and only for a rewarded ad that was earned.
      if (rewarded && earned && onRewardEarned) onRewardEarned();
      self->OnAdFullScreenContentClosed.Raise();
    };
    if (!present) {
      // No screen at all: watched to its end at once (on the main thread, as Show is called).
      closed(true);
      return;
    }
    if (!present(kind, closed)) fail("No screen can show the ad now (code 3)");
  }

 private:
  AdKind kind;
  float showFailChance;
  std::shared_ptr<Random> random;
  bool shown = false;
  bool destroyed = false;
};

class LocalAdNetwork : public AdNetwork {
 public:
  explicit LocalAdNetwork(const ServicesConfig& c)
      : config(c), random(std::make_shared<Random>(0xAD5EEDu)) {}

  void Initialize(std::function<void()> onComplete) override {
    ServiceReports::Shared().Run(Now(), [onComplete] { return onComplete; });
  }
  void SetiOSAppPauseOnBackground(bool) override {}

  void Load(AdKind kind, const std::string& unitId, LoadCallback onLoaded) override {
    // The draw happens here, on the main thread, so a seeded run fills the same loads.
    const bool fills = !unitId.empty() && (IsTestAdUnit(unitId) || Chance(*random, config.adsFill));
    std::shared_ptr<LocalAd> ad =
        fills ? std::make_shared<LocalAd>(kind, config.adsShowFail, random) : nullptr;
    const bool emptyId = unitId.empty();
    ServiceReports::Shared().Run(Now() + config.adsLatency, [ad, emptyId, onLoaded] {
      return [ad, emptyId, onLoaded] {
        if (ad)
          onLoaded(ad, std::nullopt);
        else
          onLoaded(nullptr, emptyId ? "Invalid request: no ad unit id (code 0)"
                                    : "No fill: the house network has no ad to show (code 3)");
      };
    });
  }

 private:
  ServicesConfig config;
  std::shared_ptr<Random> random;
};

}  // namespace

std::shared_ptr<AdNetwork> MakeLocalAdNetwork(const ServicesConfig& config) {
  return std::make_shared<LocalAdNetwork>(config);
}

}  // namespace qf
