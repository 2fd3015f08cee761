#pragma once
// The HTTP(S) side of the services server: cpp-httplib's server handing every request to an Api.
#include <memory>
#include <string>

#include "server/Api.h"
#include "server/Options.h"

namespace qfs {

class HttpFront {
 public:
  HttpFront(Api& api, const ServerOptions& options);
  ~HttpFront();
  // Binds the address; returns the port bound (the one asked for, or the one picked for 0), or
  // -1 with one line in `error`.
  int Bind(std::string& error);
  // Serves until Stop(); returns false when serving failed.
  bool Serve();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace qfs
