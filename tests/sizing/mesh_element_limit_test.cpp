// The element limit is sized by the memory the program may use: the least of
// the machine's memory, its control group's limit and its address-space
// limit, read as the system gives them.

#include "sizing/MeshElementLimit.h"
#include "sizing/ProgramMemory.h"
#include "support/TestScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr std::uint64_t kGiB = 1ull << 30;

TEST(ProgramMemory, TheUsableMemoryIsTheLeastOfTheReadings)
{
    const struct {
        const char* name;
        MemoryReadings readings;
        std::uint64_t usable;
    } cases[] = {
        {"the machine's memory only", {64 * kGiB, std::nullopt, std::nullopt}, 64 * kGiB},
        {"a control group held lower", {64 * kGiB, 2 * kGiB, std::nullopt}, 2 * kGiB},
        {"a control group limit above the machine's memory", {8 * kGiB, 64 * kGiB, std::nullopt}, 8 * kGiB},
        {"an address-space limit lower", {64 * kGiB, std::nullopt, 3 * kGiB}, 3 * kGiB},
        {"both limits, the address space's least", {64 * kGiB, 4 * kGiB, 3 * kGiB}, 3 * kGiB},
        {"both limits, the group's least", {64 * kGiB, 3 * kGiB, 4 * kGiB}, 3 * kGiB},
        {"the machine's memory unknown", {0, 2 * kGiB, std::nullopt}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsableMemoryBytes(c.readings), c.usable) << c.name;
}

// A program held to 4 GiB on a 64 GiB host: a quarter of 4 GiB over 5,500
// bytes an element, not the ceiling the host's memory would give.
TEST(MeshElementLimit, FollowsTheMemoryTheProgramMayUseNotTheHosts)
{
    EXPECT_EQ(MeshElementLimitFor(UsableMemoryBytes({64 * kGiB, 4 * kGiB, std::nullopt})), 195'225);
    EXPECT_EQ(MeshElementLimitFor(UsableMemoryBytes({64 * kGiB, std::nullopt, 4 * kGiB})), 195'225);
    EXPECT_EQ(MeshElementLimitFor(UsableMemoryBytes({64 * kGiB, std::nullopt, std::nullopt})), 1'000'000);
    // Held to 2 GiB: the floor.
    EXPECT_EQ(MeshElementLimitFor(UsableMemoryBytes({64 * kGiB, 2 * kGiB, std::nullopt})), 100'000);
}

class ControlGroupLimit : public testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshTestFolder("klx-cgroup");
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    // The text with every "@" replaced by the test's folder.
    std::string Placed(const std::string& text) const
    {
        std::string placed;
        for (const char c : text)
            placed += c == '@' ? folder.string() : std::string(1, c);
        return placed;
    }

    void WriteFile(const std::filesystem::path& path, const std::string& text) const
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path folder;
};

// Mount table lines as the system writes them, their mount points under the
// test's folder ("@").
const std::string kUnifiedMount = "30 22 0:26 / @/unified rw,nosuid shared:4 - cgroup2 cgroup2 rw,nsdelegate\n";
const std::string kMemoryMount = "35 31 0:32 / @/memory rw,relatime shared:9 - cgroup cgroup rw,memory\n";
const std::string kOtherMounts = "22 1 0:21 / /sys rw - sysfs sysfs rw\n"
                                 "32 31 0:29 / @/cpu rw,relatime - cgroup cgroup rw,cpu,cpuacct\n";

TEST_F(ControlGroupLimit, IsTheLeastLimitOfTheProgramsGroupAndTheGroupsAboveIt)
{
    const std::string unlimitedV1 = "9223372036854771712\n";
    const struct {
        const char* name;
        std::string groups;
        std::string mounts;
        // Files under the test's folder and what they hold.
        std::map<std::string, std::string> files;
        std::optional<std::uint64_t> limit;
    } cases[] = {
        {"unified, on the program's group", "0::/user/app\n", kOtherMounts + kUnifiedMount,
         {{"unified/user/app/memory.max", "2147483648\n"}, {"unified/user/memory.max", "max\n"}}, 2 * kGiB},
        {"unified, on a group above", "0::/user/app\n", kUnifiedMount,
         {{"unified/user/app/memory.max", "max\n"}, {"unified/user/memory.max", "3221225472\n"}}, 3 * kGiB},
        {"unified, the least of two", "0::/user/app\n", kUnifiedMount,
         {{"unified/user/app/memory.max", "3221225472\n"}, {"unified/user/memory.max", "2147483648\n"}}, 2 * kGiB},
        {"unified, none set", "0::/user/app\n", kUnifiedMount,
         {{"unified/user/app/memory.max", "max\n"}, {"unified/user/memory.max", "max\n"}}, std::nullopt},
        {"a container's own namespace: its group is the mount's top", "0::/\n", kUnifiedMount,
         {{"unified/memory.max", "1073741824\n"}}, 1 * kGiB},
        {"a mount that shows a group deeper than the top", "0::/docker/abc\n",
         "30 22 0:26 /docker/abc @/unified rw - cgroup2 cgroup2 rw\n", {{"unified/memory.max", "1073741824\n"}},
         1 * kGiB},
        {"a group outside what the mount shows", "0::/other\n",
         "30 22 0:26 /docker/abc @/unified rw - cgroup2 cgroup2 rw\n", {{"unified/memory.max", "1073741824\n"}},
         std::nullopt},
        {"the memory controller's own hierarchy", "9:name=systemd:/\n4:memory:/process_api/x\n0::/\n",
         kOtherMounts + kMemoryMount + kUnifiedMount,
         {{"memory/process_api/x/memory.limit_in_bytes", "1073741824\n"},
          {"memory/process_api/memory.limit_in_bytes", unlimitedV1},
          {"memory/memory.limit_in_bytes", unlimitedV1}},
         1 * kGiB},
        {"the memory controller mounted with others", "4:cpu,memory:/a\n",
         "35 31 0:32 / @/memory rw - cgroup cgroup rw,cpu,memory\n",
         {{"memory/a/memory.limit_in_bytes", "1073741824\n"}},
         1 * kGiB},
        {"both hierarchies limited: the least", "4:memory:/a\n0::/a\n", kMemoryMount + kUnifiedMount,
         {{"memory/a/memory.limit_in_bytes", "3221225472\n"}, {"unified/a/memory.max", "2147483648\n"}}, 2 * kGiB},
        {"a mount point with a blank", "0::/a\n", "30 22 0:26 / @/cgroup\\040fs rw - cgroup2 cgroup2 rw\n",
         {{"cgroup fs/a/memory.max", "1073741824\n"}}, 1 * kGiB},
        {"no files to read", "0::/user/app\n", kUnifiedMount, {}, std::nullopt},
        {"a hierarchy with no mount", "0::/user/app\n", kOtherMounts, {{"unified/user/app/memory.max", "1\n"}},
         std::nullopt},
        {"limits that are no numbers", "0::/a\n", kUnifiedMount,
         {{"unified/a/memory.max", "lots\n"}, {"unified/memory.max", "-5\n"}}, std::nullopt},
        {"lines of the group list that are no such lines", "garbage\n::\n0:\n", kUnifiedMount,
         {{"unified/memory.max", "1\n"}}, std::nullopt},
        {"mount lines cut short", "0::/a\n", "30 22 0:26 / @/unified - cgroup2\n30 -\n",
         {{"unified/a/memory.max", "1\n"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / "cgroup", c.groups);
        WriteFile(folder / "mountinfo", Placed(c.mounts));
        for (const auto& [name, text] : c.files)
            WriteFile(folder / name, text);
        EXPECT_EQ(ControlGroupMemoryLimit({folder / "cgroup", folder / "mountinfo"}), c.limit);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove_all(entry.path());
    }
    EXPECT_EQ(ControlGroupMemoryLimit({folder / "missing", folder / "missing too"}), std::nullopt);
}

// The address sanitizer of the test build keeps far more address space than
// any limit set here, and fails to map more: a process held so takes no
// memory under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeldProcessMayTakeMemory = false;
#else
constexpr bool kHeldProcessMayTakeMemory = true;
#endif

// A child process held to a smaller address space than the machine's memory
// reads that limit, and its figure is that of the smaller memory. Only the
// child is held.
TEST(MeshElementLimit, ATighterAddressSpaceLimitGivesTheSmallerFigure)
{
    constexpr std::uint64_t held = 4 * kGiB;
    MemoryReadings readings = ReadMemoryReadings();
    if (UsableMemoryBytes(readings) <= held)
        GTEST_SKIP() << "this machine already holds the program to less than the limit set";
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // What the child read: the limit, and the figure where it can take it.
    struct Read {
        std::uint64_t limit = 0;
        int figure = 0;
    };
    if (child == 0) {
        ::close(ends[0]);
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = held;
        Read read;
        if (::setrlimit(RLIMIT_AS, &limit) == 0) {
            read.limit = AddressSpaceLimitBytes().value_or(0);
            if (kHeldProcessMayTakeMemory)
                read.figure = MeshElementLimit();
        }
        const bool written = ::write(ends[1], &read, sizeof read) == static_cast<ssize_t>(sizeof read);
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    Read read;
    const ssize_t got = ::read(ends[0], &read, sizeof read);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof read));
    EXPECT_EQ(read.limit, held);
    readings.addressSpaceBytes = read.limit;
    // A quarter of 4 GiB over 5,500 bytes an element.
    EXPECT_EQ(MeshElementLimitFor(UsableMemoryBytes(readings)), 195'225);
    if (kHeldProcessMayTakeMemory) {
        EXPECT_EQ(read.figure, 195'225);
    }
}

}  // namespace
