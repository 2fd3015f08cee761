#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace qf {

// The most a file of each kind may hold. Each is far above what the game ever writes or ships, and
// far below what would make a phone run out of memory reading it.
namespace ReadLimit {
// A save record's XML text (a few kilobytes written).
inline constexpr size_t SaveRecord = size_t{1} << 20;
// A cloud saved game file: a record's bytes in hex (twice SaveRecord) with their metadata.
inline constexpr size_t CloudCopy = size_t{4} << 20;
// prefs.json: the record and the few small settings beside it.
inline constexpr size_t Preferences = size_t{4} << 20;
// A local provider's own file (consent answer, leaderboards, push token).
inline constexpr size_t ServiceFile = size_t{1} << 20;
// A screen or theme file of assets/ui, and a data asset of assets/.
inline constexpr size_t DesignFile = size_t{4} << 20;
// A script of UI commands (--script).
inline constexpr size_t Script = size_t{1} << 20;
}  // namespace ReadLimit

// "1 MiB", "64 KiB", "300 bytes": a limit or a size as a reader of the log wants it.
std::string DescribeSize(size_t bytes);

enum class ReadOutcome { Read, Missing, TooLarge, Failed };

// Reads the whole of `path` into `text` unless it holds more than `limit` bytes. A file larger
// than `limit` is refused without being read (its size is taken before reading, and a file that
// grows while read stops at limit + 1 bytes). Every outcome but Read sets `error` to one line
// naming the file; Missing is a file that does not exist.
ReadOutcome ReadFileWithLimit(const std::filesystem::path& path, size_t limit, std::string& text,
                              std::string& error);

}  // namespace qf
