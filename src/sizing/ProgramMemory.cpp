#include "sizing/ProgramMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A hierarchy of control groups as the program sees it: the group it is in,
// and where the hierarchy is mounted.
struct Hierarchy {
    // The group's path in the hierarchy ("/a/b"); empty when not in one.
    std::string group;
    // The hierarchy's folder the mount shows ("/" or deeper), and where.
    std::string mountRoot;
    std::filesystem::path mountPoint;
};

std::vector<std::string> Fields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, separator);)
        fields.push_back(field);
    return fields;
}

bool ListHolds(const std::string& list, std::string_view wanted)
{
    const std::vector<std::string> items = Fields(list, ',');
    return std::find(items.begin(), items.end(), wanted) != items.end();
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// A path of the mount table, its blanks and backslashes written as octal
// escapes ("\040").
std::string Unescaped(const std::string& field)
{
    std::string text;
    for (std::size_t at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && field.size() - at > 3
            && std::all_of(field.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                           field.begin() + static_cast<std::ptrdiff_t>(at) + 4, IsOctalDigit)) {
            text.push_back(static_cast<char>(std::stoi(field.substr(at + 1, 3), nullptr, 8)));
            at += 3;
        } else {
            text.push_back(field[at]);
        }
    }
    return text;
}

// The hierarchies a memory limit may be set in: the unified one, and the
// memory controller's own, of the older kind.
enum class HierarchyKind { Unified, MemoryController };

// The hierarchy of the kind, read from the sources; its group is empty when
// the program is in none or it is not mounted.
Hierarchy FindHierarchy(const ControlGroupSources& sources, HierarchyKind kind)
{
    const bool memoryController = kind == HierarchyKind::MemoryController;
    Hierarchy hierarchy;
    std::ifstream groups(sources.groups);
    for (std::string line; std::getline(groups, line);) {
        // "id:controllers:path"; the unified hierarchy has id 0 and none.
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const bool wanted = memoryController ? ListHolds(controllers, "memory")
                                             : line.compare(0, first, "0") == 0 && controllers.empty();
        if (wanted) {
            hierarchy.group = line.substr(second + 1);
            break;
        }
    }
    if (hierarchy.group.empty())
        return hierarchy;
    std::ifstream mounts(sources.mounts);
    for (std::string line; std::getline(mounts, line);) {
        // "id parent device root point options [optional…] - type source super-options"
        const std::vector<std::string> fields = Fields(line, ' ');
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4)
            continue;
        const std::string& type = dash[1];
        const bool wanted = memoryController ? type == "cgroup" && ListHolds(dash[3], "memory") : type == "cgroup2";
        if (wanted) {
            hierarchy.mountRoot = Unescaped(fields[3]);
            hierarchy.mountPoint = Unescaped(fields[4]);
            return hierarchy;
        }
    }
    hierarchy.group.clear();
    return hierarchy;
}

std::optional<std::uint64_t> Least(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b)
{
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

// The limit a file of the hierarchy holds: a count of bytes, or "max" for
// none.
std::optional<std::uint64_t> LimitIn(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::string text;
    if (!std::getline(stream, text))
        return std::nullopt;
    std::uint64_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return bytes;
}

// The least limit in the file of the program's group and of each group
// above it that the mount shows.
std::optional<std::uint64_t> LeastLimitUpwards(const Hierarchy& hierarchy, const char* limitFile)
{
    const std::filesystem::path root = std::filesystem::path(hierarchy.mountRoot).lexically_normal();
    const std::filesystem::path below =
        std::filesystem::path(hierarchy.group).lexically_normal().lexically_relative(root);
    // A group the mount does not show (outside its root) tells nothing.
    if (below.empty() || *below.begin() == "..")
        return std::nullopt;
    std::filesystem::path folder = hierarchy.mountPoint;
    std::optional<std::uint64_t> least = LimitIn(folder / limitFile);
    for (const std::filesystem::path& part : below) {
        if (part == ".")
            continue;
        folder /= part;
        least = Least(least, LimitIn(folder / limitFile));
    }
    return least;
}

}  // namespace

std::uint64_t UsableMemoryBytes(const MemoryReadings& readings)
{
    return std::min({readings.physicalBytes, readings.controlGroupBytes.value_or(UINT64_MAX),
                     readings.addressSpaceBytes.value_or(UINT64_MAX)});
}

std::optional<std::uint64_t> ControlGroupMemoryLimit(const ControlGroupSources& sources)
{
    std::optional<std::uint64_t> least;
    if (const Hierarchy unified = FindHierarchy(sources, HierarchyKind::Unified); !unified.group.empty())
        least = LeastLimitUpwards(unified, "memory.max");
    if (const Hierarchy memory = FindHierarchy(sources, HierarchyKind::MemoryController); !memory.group.empty())
        least = Least(least, LeastLimitUpwards(memory, "memory.limit_in_bytes"));
    return least;
}

std::optional<std::uint64_t> AddressSpaceLimitBytes()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return limit.rlim_cur;
}

MemoryReadings ReadMemoryReadings(const ControlGroupSources& sources)
{
    MemoryReadings readings;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
        readings.physicalBytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    readings.controlGroupBytes = ControlGroupMemoryLimit(sources);
    readings.addressSpaceBytes = AddressSpaceLimitBytes();
    return readings;
}
