#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace qf {

// The ad network, as the game uses it. Every callback and event runs on the main thread (a
// binding whose SDK answers elsewhere posts through ServiceReports).
//
// A phone binding provides: starting the SDK with a completion; the iOS option that pauses the
// app while a full-screen ad shows; loading an interstitial or a rewarded ad for a unit id (an
// empty request: no targeting is asked for); per loaded ad can-show, show (rewarded: with a
// reward-earned callback), its full-screen-content closed and failed-to-show events and destroy;
// load and show errors as text.
enum class AdKind { Interstitial, Rewarded };

// One loaded ad. Shown at most once; destroyed when its slot lets go of it.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual AdKind Kind() const = 0;
  virtual bool CanShowAd() const = 0;
  // Rewarded: `onRewardEarned` runs once the viewer earned the reward, before the closed event.
  // Interstitials ignore it.
  virtual void Show(std::function<void()> onRewardEarned = nullptr) = 0;
  virtual void Destroy() = 0;

  Event<> OnAdFullScreenContentClosed;
  Event<std::string> OnAdFullScreenContentFailed;  // the error's text
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  // Exactly one answer: an ad, or no ad and the load error's text.
  using LoadCallback =
      std::function<void(std::shared_ptr<Ad> ad, std::optional<std::string> error)>;
  virtual void Load(AdKind kind, const std::string& unitId, LoadCallback onLoaded) = 0;
};

}  // namespace qf
