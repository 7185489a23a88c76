#pragma once
// The memory this program may take: the least of the machine's physical
// memory, the limit of its control group (a container, a service) and its
// address-space limit. A program held to 2 GB on a large host must size its
// work by the 2 GB.

#include <cstdint>
#include <filesystem>
#include <optional>

struct MemoryReadings {
    // The machine's physical memory; 0 when unknown.
    std::uint64_t physicalBytes = 0;
    // The least limit of the program's control group and the groups above
    // it, when one is set.
    std::optional<std::uint64_t> controlGroupBytes;
    // The soft limit on the program's address space, when one is set.
    std::optional<std::uint64_t> addressSpaceBytes;
};

// The least of the readings.
std::uint64_t UsableMemoryBytes(const MemoryReadings& readings);

// Where the system says which control groups the program is in and where
// their hierarchies are mounted.
struct ControlGroupSources {
    std::filesystem::path groups = "/proc/self/cgroup";
    std::filesystem::path mounts = "/proc/self/mountinfo";
};

// The least memory limit set on the program's control group or a group above
// it, in the unified hierarchy (memory.max) or the memory controller's own
// (memory.limit_in_bytes); nothing when none is set or none can be read.
std::optional<std::uint64_t> ControlGroupMemoryLimit(const ControlGroupSources& sources = {});

// The soft limit on this program's address space, when one is set. Takes no
// memory, so that it can be read where none can be had.
std::optional<std::uint64_t> AddressSpaceLimitBytes();

MemoryReadings ReadMemoryReadings(const ControlGroupSources& sources = {});
