/*
 * Builds the ordered list of possible assets folders and resolves asset paths against the first
 * that exists. The executable's folder, the environment and the source tree feed the list, which
 * Directory checks against the disk. Nothing found is cached, so each Path call looks again and a
 * folder created later is picked up.
 */
#include "engine/platform/AssetPaths.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace qf {

namespace {

namespace fs = std::filesystem;

// Relative to the executable's folder; matches the install rules (bin/ and share/quillfen/).
constexpr const char* InstalledAssets = "../share/quillfen/assets";

std::string ExecutableDir() {
  // Works before SDL_Init; null when the platform cannot tell.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir = base;
  SDL_free(base);
  return dir;
}

}  // namespace

std::vector<std::string> AssetPaths::Candidates(const char* executableDir, const char* envDir,
                                                const char* sourceDir) {
  std::vector<std::string> out;
  // Normalising is purely textual: "/opt/app/bin/" gives "/opt/app/share/quillfen/assets" without
  // touching the disk or resolving symbolic links.
  if (executableDir && *executableDir)
    out.push_back((fs::path(executableDir) / InstalledAssets).lexically_normal().string());
  if (envDir && *envDir) out.emplace_back(envDir);
  if (sourceDir && *sourceDir) out.push_back((fs::path(sourceDir) / "assets").string());
  return out;
}

std::vector<std::string> AssetPaths::Candidates() {
  const std::string exe = ExecutableDir();
  return Candidates(exe.c_str(), std::getenv("QF_ASSETS_DIR"), QF_SOURCE_DIR);
}

std::optional<std::string> AssetPaths::FirstExisting(const std::vector<std::string>& candidates) {
  for (const std::string& dir : candidates) {
    std::error_code ec;
    // With an error code instead of an exception, a folder that cannot be examined counts as
    // absent and the search goes on.
    if (fs::is_directory(dir, ec)) return dir;
  }
  return std::nullopt;
}

std::string AssetPaths::NotFoundMessage(const std::vector<std::string>& candidates) {
  std::string text = "no assets folder found; looked in: ";
  if (candidates.empty())
    text += "(nowhere: no executable folder, QF_ASSETS_DIR or source tree known)";
  for (size_t i = 0; i < candidates.size(); ++i) text += (i ? ", " : "") + candidates[i];
  return text + " (set QF_ASSETS_DIR to the assets folder)";
}

std::optional<std::string> AssetPaths::Directory() {
  const std::vector<std::string> candidates = Candidates();
  if (std::optional<std::string> found = FirstExisting(candidates)) return found;
  static std::atomic<bool> told{false};
  // exchange returns the previous value, so one caller alone logs even when several threads miss
  // at once.
  if (!told.exchange(true)) Log::Error(NotFoundMessage(candidates));
  return std::nullopt;
}

// `relative` must not be absolute: joining an absolute path would replace the folder instead of
// extending it.
std::string AssetPaths::Path(std::string_view relative) {
  if (std::optional<std::string> dir = Directory()) return (fs::path(*dir) / relative).string();
  const std::vector<std::string> candidates = Candidates();
  const fs::path last = candidates.empty() ? fs::path("assets") : fs::path(candidates.back());
  return (last / relative).string();
}

}  // namespace qf
