#include "engine/core/Log.h"

#include <cstdio>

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
}  // namespace

void Log::Info(std::string_view text) { Write(false, text); }
void Log::Error(std::string_view text) { Write(true, text); }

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

void Log::Write(bool error, std::string_view text) {
  Line line{error, std::string(text)};
  Sink sink;
  bool echo;
  {
    std::lock_guard lock(LogMutex());
    sink = CurrentSink();
    echo = Echo();
  }
  if (sink) sink(line);
  if (echo || !sink) {
    std::lock_guard lock(LogMutex());
    std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", static_cast<int>(text.size()), text.data());
  }
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  previous_ = Log::SetSink([this](const Log::Line& l) {
    std::lock_guard lock(mutex_);
    lines_.push_back(l);
  });
  if (quiet_) Log::SetEcho(false);
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
  if (quiet_) Log::SetEcho(true);
}

std::vector<Log::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

bool LogCapture::HasErrors() const {
  std::lock_guard lock(mutex_);
  for (auto& l : lines_)
    if (l.error) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace qf
