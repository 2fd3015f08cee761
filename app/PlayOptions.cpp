/*
 * Turns the play mode's command line into PlayOptions. One pass over argv checks each value as it
 * is read, with helpers for paths that return an error line or an empty string; checks that
 * involve two options wait until the pass is over. The first problem ends parsing with one error
 * line. Options are written as they are read, so after a failure the result holds only part of the
 * command line and shouldn't be used.
 */
#include "app/PlayOptions.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Printable.h"
#include "engine/services/Services.h"

namespace qf::app {
namespace {
// Accepts the text only if all of it is one number in T's range: "12" passes, while "", "12x", "
// 12" and "+12" fail, and so does "-1" for an unsigned T. A failure can still change out: "12x"
// leaves 12 in it.
template <class T>
bool ParseNumber(const char* s, T& out) {
  const char* end = s + std::strlen(s);
  auto [p, ec] = std::from_chars(s, end, out);
  return ec == std::errc() && p == end;
}

// An http:// or https:// address with a host, and nothing in it that a request line can't carry.
bool IsWebAddress(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const size_t n = std::strlen(scheme);
    if (url.size() <= n || url.compare(0, n, scheme) != 0) continue;
    if (url[n] == '/' || url[n] == '?' || url[n] == '#') return false;
    // Unsigned, so that bytes above 0x7f count as large values and pass; as signed chars they
    // would fall below the space and be refused.
    for (unsigned char c : url)
      if (c <= ' ' || c == 0x7f) return false;
    return true;
  }
  return false;
}

namespace fs = std::filesystem;

// A folder option: not empty, and not a file where the folder should be (a missing folder is made
// later). Returns the error line, empty when the value will do.
std::string FolderProblem(const std::string& option, const std::string& value) {
  if (value.empty()) return option + " needs a folder, not an empty name";
  std::error_code ec;
  const fs::file_status st = fs::status(value, ec);
  // Only something that is there and isn't a folder is refused; the error_code overload keeps a
  // failed lookup from throwing.
  if (fs::exists(st) && !fs::is_directory(st))
    return option + " needs a folder, but \"" + value + "\" is a file";
  return "";
}

// A file the game reads: not empty, there, and not a folder.
std::string InputFileProblem(const std::string& option, const std::string& value) {
  if (value.empty()) return option + " needs a file, not an empty name";
  std::error_code ec;
  const fs::file_status st = fs::status(value, ec);
  if (!fs::exists(st))
    return option + " needs a file, but \"" + value + "\" cannot be read (there is no such file)";
  if (fs::is_directory(st)) return option + " needs a file, but \"" + value + "\" is a folder";
  return "";
}

// A file the game writes at the end of a run: not empty, not a folder, in a folder that is
// there (so the run is not played through for nothing).
std::string OutputFileProblem(const std::string& option, const std::string& value) {
  if (value.empty()) return option + " needs a file name, not an empty name";
  std::error_code ec;
  if (fs::is_directory(value, ec))
    return option + " needs a file name, but \"" + value + "\" is a folder";
  // A bare name such as "shot.png" has an empty parent, meaning the current folder, so there is
  // nothing to check; "out/shot.png" needs "out" to exist already.
  const fs::path folder = fs::path(value).parent_path();
  if (!folder.empty() && !fs::is_directory(folder, ec))
    return option + " needs a file in a folder that is there, but \"" + folder.string() +
           "\" is not a folder";
  return "";
}

bool Parse(int argc, char** argv, PlayOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next word as the option's value and moves i past it, so the loop doesn't read it
    // as an option. The word is taken whatever it looks like: "--scene --stats" names a scene
    // "--stats". At the end of argv it sets the error and returns null, which callers must test
    // before using the value.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = a + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--offline") {
      out.offline = true;
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--time-url") {
      const char* v = value("an http:// or https:// address");
      if (!v) return false;
      if (!IsWebAddress(v)) {
        error = std::string("--time-url needs an http:// or https:// address, not \"") + v + "\"";
        return false;
      }
      out.timeUrls.push_back(v);
    } else if (a == "--stats") {
      out.stats = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--frames") {
      const char* v = value("a number of frames");
      int64_t n;
      if (!v) return false;
      // n has no initial value, so the order matters: it is compared only after ParseNumber has
      // filled it.
      if (!ParseNumber(v, n) || n < 0) {
        error = std::string("--frames needs a number of frames, not \"") + v + "\"";
        return false;
      }
      out.frames = n;
    } else if (a == "--seed") {
      const char* v = value("a number");
      if (!v) return false;
      if (!ParseNumber(v, out.seed)) {
        error = std::string("--seed needs a non-negative number, not \"") + v + "\"";
        return false;
      }
      out.seedGiven = true;
    } else if (a == "--data-dir") {
      const char* v = value("a folder");
      if (!v) return false;
      error = FolderProblem(a, v);
      if (!error.empty()) return false;
      out.dataDir = v;
    } else if (a == "--screenshot") {
      const char* v = value("a file name");
      if (!v) return false;
      error = OutputFileProblem(a, v);
      if (!error.empty()) return false;
      out.screenshot = v;
    } else if (a == "--script") {
      const char* v = value("a file name");
      if (!v) return false;
      error = InputFileProblem(a, v);
      if (!error.empty()) return false;
      out.script = v;
    } else if (a == "--scene") {
      const char* v = value("a scene name");
      if (!v) return false;
      // Whether the scene exists is checked in RunEngine, once the scenes are registered.
      if (!*v) {
        error = "--scene needs a scene name, not an empty name";
        return false;
      }
      out.scene = v;
    } else if (a == "--safe-area") {
      const char* v = value("TOP,BOTTOM in pixels");
      if (!v) return false;
      const std::string s = v;
      const auto comma = s.find(',');
      // "44,34" splits at the first comma into 44 and 34; a second comma stays in the right half,
      // where ParseNumber refuses it.
      if (comma == std::string::npos || !ParseNumber(s.substr(0, comma).c_str(), out.safeTop) ||
          !ParseNumber(s.substr(comma + 1).c_str(), out.safeBottom) || out.safeTop < 0 ||
          out.safeBottom < 0) {
        error = "--safe-area needs TOP,BOTTOM in whole pixels from 0, not \"" + s + "\"";
        return false;
      }
    } else if (a == "--services") {
      const char* v = value(ServicesConfig::SpecHelp());
      if (!v) return false;
      // Parsed into a throwaway config just to report a bad spec now; the text is kept, and
      // RunEngine parses it again into the config it installs.
      ServicesConfig check;
      if (!ServicesConfig::Parse(v, check, error)) return false;
      out.services = v;
    } else if (a == "--cloud-dir") {
      const char* v = value("a folder");
      if (!v) return false;
      error = FolderProblem(a, v);
      if (!error.empty()) return false;
      out.cloudDir = v;
    } else if (a == "--size") {
      const char* v = value("WIDTHxHEIGHT");
      if (!v) return false;
      std::string s = v;
      auto x = s.find('x');
      int w = 0, h = 0;
      // Parsed into locals, so width and height change only together and only when both are in
      // range.
      if (x == std::string::npos || !ParseNumber(s.substr(0, x).c_str(), w) ||
          !ParseNumber(s.substr(x + 1).c_str(), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
        error = "--size needs WIDTHxHEIGHT between 16 and 8192, not \"" + s + "\"";
        return false;
      }
      out.width = w;
      out.height = h;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // Checked once --size is known, wherever it stands.
  if (2 * (static_cast<int64_t>(out.safeTop) + out.safeBottom) > out.height) {
    // With the default height of 960, "300,180" passes, since twice 480 is 960, but "300,200"
    // gives 1000 and is refused. The sum is made in 64 bits because two large ints could overflow.
    error = "--safe-area " + std::to_string(out.safeTop) + "," + std::to_string(out.safeBottom) +
            " leaves less than half of the " + std::to_string(out.height) + " pixel height";
    return false;
  }
  if (out.offline && !out.timeUrls.empty()) {
    error = "--offline and --time-url exclude each other";
    return false;
  }
  return true;
}

}  // namespace

bool ParsePlayOptions(int argc, char** argv, PlayOptions& out, std::string& error) {
  if (Parse(argc, argv, out, error)) return true;
  error = Printable(error);  // an argument quoted in it may hold a line break
  return false;
}

}  // namespace qf::app
