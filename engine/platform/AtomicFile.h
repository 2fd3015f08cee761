#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace qf {

// Writes `text` to `path` through a temporary file beside it that is synced and renamed over it,
// then syncs the folder: a reader sees the old file or the new one, never half of one, and a
// failed write leaves the old file whole. On failure answers false with `error` as
// "<path> cannot be written: <reason>" and removes the temporary file.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string& error);

}  // namespace qf
