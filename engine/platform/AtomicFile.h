#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace qf {

// Writes `text` to `path` through a temporary file beside it that is synced and renamed over it,
// then syncs the folder: a reader sees the old file or the new one, never half of one, and a
// failed write leaves the old file whole. On failure answers false with `error` as
// "<path> cannot be written: <reason>" and removes the temporary file. The new file gets the
// permission bits `mode` less the umask (0600: a file only the user may read).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string& error, unsigned mode = 0644);

// The temporary file through which this process replaces `path`: ".<name>.tmp<pid>" beside it,
// so two processes never write the same temporary file.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Removes the temporary files in `folder` whose process is gone (killed in the middle of a
// write): ".<name>.tmp<pid>" of a process that no longer exists, and the "prefs.json.tmp" that
// earlier versions shared between processes. Those of running processes stay. Answers how many
// were removed.
int RemoveOrphanedTemporaryFiles(const std::filesystem::path& folder);

}  // namespace qf
