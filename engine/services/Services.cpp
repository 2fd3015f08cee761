/*
 * Holds the one set of platform service providers the process uses, and turns the --services text
 * into the configuration they are built from. Parse fills a ServicesConfig, InstallLocal builds
 * the providers from it, and the accessors hand out whichever set is current. If nothing was
 * installed before the first access, a local set without latency is made on the spot. A remote
 * address changes only the game services; ads, consent and push stay local.
 */
#include "engine/services/Services.h"

#include "engine/core/Log.h"
#include "engine/core/Printable.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/platform/HttpClient.h"
#include "engine/services/LocalPresenters.h"
#include "engine/services/LocalProviders.h"
#include "engine/services/RemoteGameServices.h"
#include "engine/services/ServiceReports.h"

namespace qf {
namespace {

struct Installed {
  Services::Providers providers;
  ServicesConfig config;
  bool any = false;
};

// Install and InstallLocal also come through here, so the default set is built even when it is
// replaced straight away, and the flag then keeps it from overwriting theirs.
Installed& Current() {
  static Installed installed;
  if (!installed.any) {
    installed.any = true;
    const ServicesConfig config = Services::Immediate();
    installed.config = config;
    installed.providers = {MakeLocalAdNetwork(config), MakeLocalConsent(config),
                           MakeLocalGameServices(config), MakeLocalPush(config)};
  }
  return installed;
}

// The whole text must be a number: "0.5x" stops before the end and fails, as does an empty value.
// from_chars accepts "nan" and "inf"; the finite test matters because a NaN would pass both range
// comparisons in Parse.
bool ParseFloat(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

}  // namespace

const char* ServicesConfig::SpecHelp() {
  return "ads-fill=0..1,ads-latency=SECONDS,ads-show-fail=0..1,"
         "consent=required|not-required|silent,sign-in=ok|fail,manual-sign-in=ok|fail,"
         "services-latency=SECONDS,remote=URL|origin";
}

// An explicit cloud folder wins; otherwise a data folder "save" gives "save/cloud", and with
// neither the answer is empty.
std::string ServicesConfig::CloudDir() const {
  if (!cloudDir.empty()) return cloudDir;
  if (dataDir.empty()) return "";
  return dataDir + "/cloud";
}

bool ServicesConfig::Parse(const std::string& spec, ServicesConfig& out, std::string& error) {
  // Work goes into a copy, so a bad pair anywhere leaves the caller's configuration untouched.
  // Keys not named keep the values they came in with, and a repeated key takes its last value.
  ServicesConfig c = out;
  if (spec.empty()) {
    error = "--services needs key=value pairs (" + std::string(SpecHelp()) + ")";
    return false;
  }
  std::stringstream in(spec);
  std::string pair;
  while (std::getline(in, pair, ',')) {
    // Only the first '=' splits, so a value may contain more of them, but a comma always ends the
    // pair.
    const auto eq = pair.find('=');
    const std::string key = pair.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
    auto bad = [&](const char* what) {
      error = "--services: \"" + Printable(pair) + "\": " + what;
      return false;
    };
    if (eq == std::string::npos) return bad("needs key=value");
    float f = 0.f;
    if (key == "ads-fill" || key == "ads-show-fail") {
      if (!ParseFloat(value, f) || f < 0.f || f > 1.f) return bad("needs a chance from 0 to 1");
      (key == "ads-fill" ? c.adsFill : c.adsShowFail) = f;
    } else if (key == "ads-latency" || key == "services-latency") {
      if (!ParseFloat(value, f) || f < 0.f || f > 600.f) return bad("needs seconds from 0 to 600");
      (key == "ads-latency" ? c.adsLatency : c.servicesLatency) = f;
    } else if (key == "consent") {
      if (value == "required")
        c.consent = ConsentMode::Required;
      else if (value == "not-required")
        c.consent = ConsentMode::NotRequired;
      else if (value == "silent")
        c.consent = ConsentMode::Silent;
      else
        return bad("needs required, not-required or silent");
    } else if (key == "sign-in" || key == "manual-sign-in") {
      if (value != "ok" && value != "fail") return bad("needs ok or fail");
      (key == "sign-in" ? c.signIn : c.manualSignIn) = value == "ok";
    } else if (key == "remote") {
      // A throwaway configuration carries the value to Resolve. What is stored is the resolved
      // address, so "origin" works only if SetOrigin has run before the parse.
      ServicesConfig named;
      named.remote = value;
      std::string why;
      const std::string address = RemoteServer::Resolve(named, why);
      if (address.empty()) return bad(why.c_str());
      c.remote = address;
    } else {
      return bad("unknown key");
    }
  }
  // getline yields no last empty piece for "sign-in=ok,", so the loop cannot notice it; an empty
  // pair in the middle fails there for want of '='.
  if (!spec.empty() && spec.back() == ',') {
    error = "--services: a trailing comma leaves an empty pair";
    return false;
  }
  out = c;
  return true;
}

AdNetwork& Services::Ads() { return *Current().providers.ads; }
ConsentService& Services::Consent() { return *Current().providers.consent; }
GameServices& Services::Games() { return *Current().providers.games; }
PushService& Services::Push() { return *Current().providers.push; }

// All four providers must be set, since the accessors dereference them unchecked. The
// configuration goes back to its defaults because it did not build these providers.
void Services::Install(Providers providers) {
  Installed& i = Current();
  i.providers = std::move(providers);
  i.config = ServicesConfig{};
}

void Services::InstallLocal(const ServicesConfig& config) {
  // Reports still pending belong to the providers about to be replaced. Dropping them comes before
  // building the new ones, whose own reports would otherwise be lost too.
  ServiceReports::Shared().Clear();
  Installed& i = Current();
  std::shared_ptr<GameServices> games;
  if (!config.remote.empty()) games = MakeRemoteGameServices(config, HttpClient::Shared());
  if (!config.remote.empty() && !games)
    Log::Error("The services server " + config.remote +
               " is not a usable address; the local game services stand in");
  // Reached with no game services both when no remote was named and when its address was refused.
  // In the second case the stored configuration still names the remote.
  if (!games) games = MakeLocalGameServices(config);
  i.providers = {MakeLocalAdNetwork(config), MakeLocalConsent(config), std::move(games),
                 MakeLocalPush(config)};
  i.config = config;
}

// Only the two latencies differ from the defaults.
ServicesConfig Services::Immediate() {
  ServicesConfig c;
  c.adsLatency = 0.f;
  c.servicesLatency = 0.f;
  return c;
}

void Services::Reset() { InstallLocal(Immediate()); }

const ServicesConfig& Services::Config() { return Current().config; }

// Each presenter is built on first use and shared by the whole process; installing other providers
// does not reset it.
LocalPresenters::AdPresenter& LocalPresenters::Ad() {
  static AdPresenter p;
  return p;
}
LocalPresenters::ConsentPresenter& LocalPresenters::Consent() {
  static ConsentPresenter p;
  return p;
}
LocalPresenters::LeaderboardPresenter& LocalPresenters::Leaderboard() {
  static LeaderboardPresenter p;
  return p;
}

}  // namespace qf
