#include "frame/SettingsFileAccess.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <variant>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The most copies kept aside beside one settings file.
constexpr int MAX_KEPT_COPIES = 99;

// The most links followed from one path, as the system follows them.
constexpr int MAX_LINKS_FOLLOWED = 40;

std::string SystemReason(int error)
{
    return std::strerror(error);
}

bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The permissions a new file takes: those the user's mask leaves, as for any
// file the user makes.
mode_t NewFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The permissions of the file at the path; for a new one a new file's.
mode_t PermissionsOf(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    return NewFilePermissions();
}

SettingsWriteRefusal Refused(int error)
{
    return {SettingsWriteRefusal::Found::Refused, SystemReason(error)};
}

// The permissions the file that takes the name's place in the folder keeps:
// those of the regular file there, or a new file's when nothing is there;
// else why nothing may take its place. Links are not followed: a link found
// there is either one past the most followed or put there since they were.
std::variant<mode_t, SettingsWriteRefusal> ReplaceablePermissions(int folder, const char* name)
{
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return NewFilePermissions();
        return Refused(errno);
    }
    if (S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    if (S_ISDIR(status.st_mode))
        return SettingsWriteRefusal{SettingsWriteRefusal::Found::Folder, {}};
    if (S_ISLNK(status.st_mode))
        return Refused(ELOOP);
    return SettingsWriteRefusal{SettingsWriteRefusal::Found::NotRegular, {}};
}

// The bytes in a new file in the folder, named after the name (its name put
// in newName), with the permissions, synced; nothing on success, else why
// not, and no new file left.
std::optional<SettingsWriteRefusal> WriteNewFileBeside(int folder, const std::string& name, mode_t permissions,
                                                       std::string_view bytes, std::string& newName)
{
    std::random_device seed;
    std::mt19937 draw(seed());
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        newName = name + "." + std::to_string(::getpid()) + "." + std::to_string(draw() % 1'000'000);
        descriptor = ::openat(folder, newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor < 0)
        return Refused(errno);
    bool written = ::fchmod(descriptor, permissions) == 0 && WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written)
        return std::nullopt;
    ::unlinkat(folder, newName.c_str(), 0);
    return Refused(error);
}

SettingsFileBytes Unreadable(int error)
{
    return {SettingsFileKind::Unreadable, {}, SystemReason(error)};
}

}  // namespace

SettingsFileBytes ReadSettingsFileBytes(const std::filesystem::path& path)
{
    // The kind is known before anything is opened: opening a FIFO to read
    // waits for a writer.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? SettingsFileBytes{} : Unreadable(errno);
    if (S_ISDIR(status.st_mode))
        return {SettingsFileKind::Folder, {}, {}};
    if (!S_ISREG(status.st_mode))
        return {SettingsFileKind::NotRegular, {}, {}};
    if (static_cast<std::uintmax_t>(status.st_size) > MAX_SETTINGS_FILE_BYTES)
        return {SettingsFileKind::TooLarge, {}, {}};
    // Not blocking, and checked again once open, should the path have been
    // replaced in between.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? SettingsFileBytes{} : Unreadable(errno);
    SettingsFileBytes file{SettingsFileKind::Read, {}, {}};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        file = {SettingsFileKind::NotRegular, {}, {}};
    } else {
        // One byte past the bound tells a file that grew beyond it.
        char buffer[16384];
        while (file.kind == SettingsFileKind::Read) {
            const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                file = Unreadable(errno);
            else if (got == 0)
                break;
            else if (file.bytes.size() + static_cast<std::size_t>(got) > MAX_SETTINGS_FILE_BYTES)
                file = {SettingsFileKind::TooLarge, {}, {}};
            else
                file.bytes.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(descriptor);
    return file;
}

std::filesystem::path LinkedFile(const std::filesystem::path& path)
{
    std::filesystem::path file = path;
    std::error_code error;
    for (int followed = 0; followed < MAX_LINKS_FOLLOWED && std::filesystem::is_symlink(file, error); ++followed) {
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error)
            break;
        // A relative target is taken from the link's folder.
        file = file.parent_path() / target;
    }
    return file;
}

std::optional<SettingsWriteRefusal> ReplaceFileBytes(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path file = LinkedFile(path);
    const std::string name = file.filename().string();
    // Every step is taken in the one folder, whatever becomes of the links
    // that led to it meanwhile.
    const int folder = ::open(file.has_parent_path() ? file.parent_path().c_str() : ".",
                              O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return Refused(errno);
    std::optional<SettingsWriteRefusal> refusal;
    std::string newName;
    if (auto permissions = ReplaceablePermissions(folder, name.c_str());
        std::holds_alternative<SettingsWriteRefusal>(permissions))
        refusal = std::get<SettingsWriteRefusal>(std::move(permissions));
    else
        refusal = WriteNewFileBeside(folder, name, std::get<mode_t>(permissions), bytes, newName);
    if (!refusal) {
        // Looked at again as late as can be: it may have been replaced while
        // the bytes were written.
        if (auto now = ReplaceablePermissions(folder, name.c_str()); std::holds_alternative<SettingsWriteRefusal>(now))
            refusal = std::get<SettingsWriteRefusal>(std::move(now));
        else if (::renameat(folder, newName.c_str(), folder, name.c_str()) != 0)
            refusal = Refused(errno);
        if (refusal)
            ::unlinkat(folder, newName.c_str(), 0);
    }
    ::close(folder);
    return refusal;
}

std::optional<std::filesystem::path> KeepBytesAside(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path file = LinkedFile(path);
    for (int copy = 1; copy <= MAX_KEPT_COPIES; ++copy) {
        const std::filesystem::path name =
            file.string() + ".damaged" + (copy == 1 ? std::string() : "." + std::to_string(copy));
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return std::nullopt;
        // Read by no one the settings file itself is not read by.
        const bool written = ::fchmod(descriptor, PermissionsOf(file)) == 0 && WriteAll(descriptor, bytes);
        if (::close(descriptor) == 0 && written)
            return name;
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return std::nullopt;
}
