#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// The engine log: ordinary and error lines, written to stderr. Thread-safe; game code logs
// from the main thread, platform layers may log from their workers.
class Log {
 public:
  struct Line {
    bool error = false;
    std::string text;
  };
  using Sink = std::function<void(const Line&)>;

  static void Info(std::string_view text);
  static void Error(std::string_view text);

  // Replaces the stderr writer; returns the previous sink. An empty sink restores stderr.
  static Sink SetSink(Sink sink);
  // When false, lines reach only the sink (tests keep their output quiet).
  static void SetEcho(bool echo);

 private:
  static void Write(bool error, std::string_view text);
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
  mutable std::mutex mutex_;
  std::vector<Log::Line> lines_;
  Log::Sink previous_;
  bool quiet_;
};

}  // namespace qf
