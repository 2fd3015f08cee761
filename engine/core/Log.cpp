/*
 * Sends each line to the sink, then to the open file, then to stderr, each under its own
 * condition. The settings live in function-local statics, so logging works even during static
 * initialisation, and one mutex guards them. LogCapture builds on SetSink: it installs a sink that
 * stores lines and puts the previous one back when it ends.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>

namespace qf {
namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
LogLevel& Terminal() {
  static LogLevel level = LogLevel::Warning;
  return level;
}
std::FILE*& File() {
  static std::FILE* file = nullptr;
  return file;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Info:
      return "";
    case LogLevel::Debug:
      return "debug: ";
  }
  return "";
}
}  // namespace

void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(LogMutex());
  Echo() = echo;
}

void Log::SetTerminalLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  Terminal() = level;
}

LogLevel Log::TerminalLevel() {
  std::lock_guard lock(LogMutex());
  return Terminal();
}

bool Log::OpenFile(const std::string& path) {
  // Closed first because `path` may be the very file now open, which must be flushed before it is
  // renamed.
  CloseFile();
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  // Line-buffered: what was logged before a crash is in the file.
  std::setvbuf(f, nullptr, _IOLBF, 1 << 14);
  std::lock_guard lock(LogMutex());
  File() = f;
  return true;
}

void Log::CloseFile() {
  std::FILE* f;
  {
    std::lock_guard lock(LogMutex());
    f = File();
    // Emptied under the lock, so writers stop seeing the handle before fclose runs outside it.
    File() = nullptr;
  }
  if (f) std::fclose(f);
}

void Log::Write(LogLevel level, std::string_view text) {
  Line line{level == LogLevel::Error, std::string(text), level};
  Sink sink;
  bool echo;
  {
    std::lock_guard lock(LogMutex());
    // Copied so that the sink runs without the lock. The mutex isn't recursive, so a sink that
    // logs or calls SetSink would otherwise deadlock.
    sink = CurrentSink();
    echo = Echo();
  }
  if (sink) sink(line);
  std::lock_guard lock(LogMutex());
  // A string_view need not end in a null character, so the length is passed as the precision,
  // which printf takes as an int.
  const int size = static_cast<int>(text.size());
  if (File()) std::fprintf(File(), "%s%.*s\n", Prefix(level), size, text.data());
  // Lower values are more severe: at the default Warning (1), Error (0) passes and Info (2)
  // doesn't. Without a sink, echo being off has no effect.
  if ((echo || !sink) && level <= Terminal())
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), size, text.data());
}

// The sink holds `this`, so the destructor must unhook it. Nested captures must end in reverse
// order, since each restores the sink it found.
LogCapture::LogCapture(bool quietEcho) : quiet(quietEcho) {
  previous = Log::SetSink([this](const Log::Line& l) {
    std::lock_guard lock(mutex);
    lines.push_back(l);
  });
  if (quiet) Log::SetEcho(false);
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous));
  if (quiet) Log::SetEcho(true);
}

std::vector<Log::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex);
  return lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one. An empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex);
  int n = 0;
  for (auto& l : lines)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

bool LogCapture::HasErrors() const {
  std::lock_guard lock(mutex);
  for (auto& l : lines)
    if (l.error) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex);
  lines.clear();
}

}  // namespace qf
