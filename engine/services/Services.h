#pragma once
#include <memory>
#include <string>

#include "engine/services/AdNetwork.h"
#include "engine/services/ConsentService.h"
#include "engine/services/GameServices.h"
#include "engine/services/PushService.h"

namespace qf {

// How the local providers behave (`--services SPEC`, `--cloud-dir DIR`).
enum class ConsentMode { Required, NotRequired, Silent };

struct ServicesConfig {
  float adsFill = 1.f;      // chance that a load of a house unit fills (test units always fill)
  float adsLatency = 0.5f;  // real seconds until a load answers
  float adsShowFail = 0.f;  // chance that a showing fails to open
  ConsentMode consent = ConsentMode::NotRequired;
  bool signIn = true;            // the silent sign-in succeeds
  bool manualSignIn = true;      // the interactive sign-in succeeds
  float servicesLatency = 0.2f;  // real seconds until a sign-in or saved-game request answers
  std::string dataDir;           // consent answer, leaderboards, push token; empty: memory only
  std::string cloudDir;  // saved games; empty: <dataDir>/cloud (memory only without a dataDir)
  // Sign-in, leaderboards and saved games on this services server (its address, checked and
  // without a trailing '/'); empty: the local stand-ins. See RemoteGameServices.h.
  std::string remote;

  // SPEC: comma-separated key=value pairs: ads-fill=0..1, ads-latency=SECONDS,
  // ads-show-fail=0..1, consent=required|not-required|silent, sign-in=ok|fail,
  // manual-sign-in=ok|fail, services-latency=SECONDS, remote=URL|origin (origin: the server of
  // the page's own origin, RemoteServer::SetOrigin). Keys not named keep their value. On a fault
  // answers false with one line naming the pair.
  static bool Parse(const std::string& spec, ServicesConfig& out, std::string& error);
  static const char* SpecHelp();
  std::string CloudDir() const;
};

// The platform services the game reaches. A phone build installs its SDK bindings through
// Install(providers); the desktop installs the local providers of a config. Main thread only.
class Services {
 public:
  struct Providers {
    std::shared_ptr<AdNetwork> ads;
    std::shared_ptr<ConsentService> consent;
    std::shared_ptr<GameServices> games;
    std::shared_ptr<PushService> push;
  };

  // The installed providers; those of Reset() until one is installed.
  static AdNetwork& Ads();
  static ConsentService& Consent();
  static GameServices& Games();
  static PushService& Push();

  static void Install(Providers providers);
  // Local providers of `config` (the game services on config.remote's server when it names one,
  // through HttpClient::Shared()); drops pending reports of the providers it replaces.
  static void InstallLocal(const ServicesConfig& config);
  // Back to what a tool or a fixture gets without installing anything: local providers in memory
  // that answer on the next frame, consent not required, everything fills and signs in.
  static void Reset();
  static ServicesConfig Immediate();
  // The config of the installed local providers (the default one otherwise).
  static const ServicesConfig& Config();
};

}  // namespace qf
