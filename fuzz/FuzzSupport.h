#pragma once
// Shared by the libFuzzer targets of the game's readers: how a broken property stops the run, the
// checks every reader's error line must pass, and a private scratch folder for readers that take
// a folder rather than text.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

[[noreturn]] inline void Broken(const char* reader, const char* what, std::string_view input,
                                const std::string& detail = "") {
  std::fprintf(stderr, "%s broken: %s\n--- input ---\n%.*s\n--- detail ---\n%s\n", reader, what,
               static_cast<int>(input.size()), input.data(), detail.c_str());
  std::abort();
}

// A reader's answer and its error agree, and the error is one line (it goes to a log or a
// terminal as one line) that starts with `prefix` when one is given.
inline void CheckAnswer(const char* reader, bool ok, const std::string& error,
                        std::string_view input, const std::string& prefix = "") {
  if (ok && !error.empty()) Broken(reader, "accepted, yet with an error", input, error);
  if (!ok && error.empty()) Broken(reader, "refused without saying why", input);
  if (!ok && error.find('\n') != std::string::npos)
    Broken(reader, "the error is more than one line", input, error);
  if (!ok && !prefix.empty() && error.rfind(prefix, 0) != 0)
    Broken(reader, "the error does not open with the file", input, error);
}

// A folder of this process's own under the temporary folder, made on first use and emptied by
// Reset() between inputs.
class Scratch {
 public:
  explicit Scratch(const std::string& name)
      : dir(std::filesystem::temp_directory_path() /
            ("qf-fuzz-" + name + "-" + std::to_string(::getpid()))) {
    Reset();
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Reset() const {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
  }
  void Write(const std::string& file, std::string_view bytes) const {
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Path(const std::string& file = "") const {
    return file.empty() ? dir.string() : (dir / file).string();
  }

 private:
  std::filesystem::path dir;
};

}  // namespace fuzzing
