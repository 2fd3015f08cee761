#pragma once
// The app under test on a day of the test's choosing: a loopback time server serving that day at
// /date, the test's own folder holding the app's data folder, and the app run to its end or left
// running in the background.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/AppProcess.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunCommand.h"
#include "support/ServedDate.h"
#include "support/StoredRecord.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace qftest {

class DatedApp : public ::testing::Test {
 protected:
  // Serves `day` ("yyyy-mm-dd") until the test serves another.
  explicit DatedApp(const std::string& day) : clock(day) {
    std::filesystem::create_directories(Data());
    RouteDate(server.Server(), "/date", clock,
              [this](const httplib::Request&, httplib::Response& res) {
                if (answering) return true;
                res.status = 503;
                return false;
              });
    server.Start();
  }

  // Serves `day` ("yyyy-mm-dd") at noon UTC from now on.
  ServedDay Serve(const std::string& day) { return clock.Serve(day); }
  // The day served now.
  std::string ServedOn() const { return clock.Day(); }
  // The time server's address, for --time-url.
  std::string TimeUrl() const { return server.Url("/date"); }

  // The app's data folder.
  std::filesystem::path Data() const { return dir / "data"; }
  std::string Prefs() const { return ReadFile(Data() / "prefs.json"); }
  std::string Stored(const std::string& element) const { return StoredValue(Prefs(), element); }
  void WritePrefs(const std::string& prefs) const {
    std::ofstream(Data() / "prefs.json", std::ios::binary | std::ios::trunc) << prefs;
  }

  // The script as the file dir/run.script.
  std::filesystem::path WriteScript(const std::string& script) const {
    const std::filesystem::path file = dir / "run.script";
    std::ofstream(file) << script;
    return file;
  }

  // Runs `quillfen <options> --script <script> --data-dir <data>` to its end, without sound;
  // stdout and stderr together. `options` are test-made and go to the shell unquoted.
  RunResult PlayWith(const std::string& options, const std::string& script) const {
    const std::filesystem::path file = WriteScript(script);
    return RunCommand(std::string("SDL_AUDIODRIVER=dummy '") + QF_BINARY_DIR + "/quillfen' " +
                      options + " --script '" + file.string() + "' --data-dir '" + Data().string() +
                      "' 2>&1");
  }

  TempDir dir;
  ServedClock clock;
  std::atomic<bool> answering{true};  // false: the time server answers 503, with no date
  // After what its handler reads, so it stops (joining a request still being answered) first.
  LoopbackHttpServer server;
  // Last, so it is killed before the server stops and its folder goes.
  AppProcess app;
};

}  // namespace qftest
