#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// From most to least severe.
enum class LogLevel { Error, Warning, Info, Debug };

// The engine log. Every line goes to the sink (tests) and to the log file when one is open; the
// terminal (stderr) shows the lines at its level or more severe: warnings and errors unless told
// otherwise. Thread-safe; game code logs from the main thread, platform layers may log from their
// workers.
class Log {
 public:
  struct Line {
    bool error = false;  // level == Error
    std::string text;
    LogLevel level = LogLevel::Info;
  };
  using Sink = std::function<void(const Line&)>;

  static void Error(std::string_view text);
  static void Warning(std::string_view text);
  // The game's own ordinary lines.
  static void Info(std::string_view text);
  // What only someone chasing a problem wants (library chatter, device details).
  static void Debug(std::string_view text);

  // Replaces the stderr writer; returns the previous sink. An empty sink restores stderr.
  static Sink SetSink(Sink sink);
  // When false, lines reach only the sink (tests keep their output quiet).
  static void SetEcho(bool echo);
  // The least severe level the terminal shows (default Warning).
  static void SetTerminalLevel(LogLevel level);
  static LogLevel TerminalLevel();

  // From now on every line, whatever its level, is also written to `path`: the file is started
  // afresh and a file already there is kept as `path`.1 (replacing an older one). False, with the
  // log going on without a file, when it can't be opened. Closes a file opened before.
  static bool OpenFile(const std::string& path);
  static void CloseFile();

 private:
  static void Write(LogLevel level, std::string_view text);
};

// Captures every line logged while it lives (tests). Lines still go to stderr unless quiet.
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Log::Line> Lines() const;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  bool HasErrors() const;
  void Clear();

 private:
  mutable std::mutex mutex;
  std::vector<Log::Line> lines;
  Log::Sink previous;
  bool quiet;
};

}  // namespace qf
