#pragma once
#include <memory>
#include <string>

#include "engine/services/GameServices.h"
#include "engine/services/Services.h"

namespace qf {

class HttpTransport;

// Game services on our own services server (`--services remote=URL`): sign-in, leaderboards and
// saved games over its JSON API (docs/server-api.md). Main thread only; every request is
// asynchronous, and its answer reaches the game at the start of a frame, as the local
// provider's do. Requests never follow redirects, so the bearer token only goes to the server
// named.
//
// Files in the data folder (memory only without one), each keyed by the server's address:
// - services-account.json (mode 0600): the player id and token this device signs in with. The
//   first sign-in on a server creates the account. The token is never logged.
// - services-remote.json: the revision of each saved game this device last read or wrote, and
//   what waits for the server: the newest cloud copy of each saved game and the best score of
//   each board not yet taken. A waiting copy is sent again with a growing delay on the engine's
//   real-time clock (simulated in headless runs), after every sign-in, and when the app goes to
//   the background or quits; it is dropped only once the server took it or refused it for good.
//
// Sign-in: the silent one fails when the server does not answer or refuses the stored token; the
// interactive one (the player asked for it) then creates a fresh account in its place, so the
// player is signed in again (the local save, the stored bests and the next upload fill it).
//
// Saved games: the server keeps the last write. A commit over a version this device has neither
// read nor written (another device's) is weighed as the local provider weighs it: with the
// longest-playtime strategy the stored version stays when it was played longer.
std::shared_ptr<GameServices> MakeRemoteGameServices(const ServicesConfig& config,
                                                     HttpTransport& transport);

namespace RemoteServer {
inline constexpr const char* AccountFile = "services-account.json";
inline constexpr const char* StateFile = "services-remote.json";
// The value of `remote=` that names the server of the page's own origin (the browser build).
inline constexpr const char* OriginValue = "origin";
// Rows of a board the leaderboard screen is sent (its top and the player's own line).
inline constexpr int BoardRows = 10;

// A server address as `remote=` takes it: http:// or https://, a host, an optional port and path,
// no query, fragment, user or escapes; plain http:// only to this machine (localhost, 127.x.x.x,
// [::1]), since every request carries the player's token. `out` is the address without a
// trailing '/'. False with one line in `error`.
bool CheckAddress(const std::string& url, std::string& out, std::string& error);

// The origin of the page the game runs in ("https://host[:port]"), set by the browser platform
// before the services are installed; empty elsewhere. `remote=origin` resolves to it.
void SetOrigin(std::string origin);
const std::string& Origin();
// The address `config.remote` names: the origin for `remote=origin`, else the address itself;
// empty with one line in `error` when it names none (origin unknown, or not an address).
std::string Resolve(const ServicesConfig& config, std::string& error);
}  // namespace RemoteServer

}  // namespace qf
