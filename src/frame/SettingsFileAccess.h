#pragma once
// The settings file's bytes, read and written by the program's own calls and
// never by the toolkit's, whose failures come as message boxes. Only a
// regular file is read, and only up to a bound, so that a FIFO, a device or
// a link to one neither stops the start nor fills the memory; a FIFO is never
// opened. A file is written whole or not at all, and through its links, which
// stay; nothing but a regular file is ever written over.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// More than any settings the program writes; a file beyond it is not read.
inline constexpr std::size_t MAX_SETTINGS_FILE_BYTES = 1024 * 1024;

enum class SettingsFileKind { Absent, Read, Folder, NotRegular, TooLarge, Unreadable };

struct SettingsFileBytes {
    SettingsFileKind kind = SettingsFileKind::Absent;
    // The file's bytes, when read.
    std::string bytes;
    // Why it could not be read, in the system's words.
    std::string reason;
};

SettingsFileBytes ReadSettingsFileBytes(const std::filesystem::path& path);

// Where the path leads: the path itself when it is no link, else the end of
// its chain of links, which need not be there.
std::filesystem::path LinkedFile(const std::filesystem::path& path);

// Why bytes were not put in place: what stood where the file goes, left
// alone, or the system's refusal.
struct SettingsWriteRefusal {
    enum class Found { Folder, NotRegular, Refused } found = Found::Refused;
    // The system's words, when it refused.
    std::string reason;
};

// The bytes put in place of the file the path leads to (LinkedFile) through a
// new file beside it, synced and renamed over it: a reader never finds half
// of them, nor an empty file after a crash. Only a regular file or nothing is
// replaced: what stands there is looked at just before the rename, and
// anything else (a folder, a FIFO, a device, a link put there since) is left
// as it is. Nothing on success, else why not.
std::optional<SettingsWriteRefusal> ReplaceFileBytes(const std::filesystem::path& path, std::string_view bytes);

// The bytes kept in a new file beside the file the path leads to
// (LinkedFile): its name and ".damaged", or ".damaged.2", ".damaged.3" …
// when that is taken, so that no earlier copy is lost. Nothing when none
// could be written.
std::optional<std::filesystem::path> KeepBytesAside(const std::filesystem::path& path, std::string_view bytes);
