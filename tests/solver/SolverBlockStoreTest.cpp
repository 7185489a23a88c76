// Scratch blocks of the out-of-core factorisation.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "solver/SolverBlockStore.h"

namespace {

// Each expected name is FORT. followed by the block number plus 100, so block 900 becomes
// FORT.1000 with a fourth digit and does not clash with an earlier block.
TEST(SolverBlockStore, BlockNamesStayDistinctPastBlock899) {
    EXPECT_EQ(SolverBlockStore::BlockFileName(1), "FORT.101");
    EXPECT_EQ(SolverBlockStore::BlockFileName(899), "FORT.999");
    EXPECT_EQ(SolverBlockStore::BlockFileName(900), "FORT.1000");
    EXPECT_EQ(SolverBlockStore::BlockFileName(1000), "FORT.1100");
}

// The folder must sit directly under the system temporary directory, never the working directory,
// and each store must get its own.
TEST(SolverBlockStore, BlocksLiveInAPrivateTemporaryFolder) {
    SolverBlockStore store;
    ASSERT_TRUE(store.Create());
    const std::filesystem::path folder = store.Folder();
    EXPECT_EQ(folder.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_NE(folder, std::filesystem::current_path());

    SolverBlockStore other;
    ASSERT_TRUE(other.Create());
    EXPECT_NE(other.Folder(), folder) << "two stores never share a folder";

    // 3e300 sits near the top of the double range, so the equality check confirms values come back
    // exactly.
    const std::vector<double> data = {1.5, -2.25, 3e300};
    ASSERT_TRUE(store.WriteScratchBlock(1, data));
    EXPECT_TRUE(std::filesystem::exists(folder / "FORT.101"));
    std::vector<double> back(3);
    ASSERT_TRUE(store.ReadScratchBlock(1, back));
    EXPECT_EQ(back, data);

    // Remove must delete the folder with its blocks and return the store to its not-created state.
    store.Remove();
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(store.IsCreated());
}

TEST(SolverBlockStore, ARewrittenBlockHoldsOnlyTheNewRecord) {
    SolverBlockStore store;
    ASSERT_TRUE(store.Create());
    ASSERT_TRUE(store.WriteScratchBlock(2, std::vector<double>(100, 7.0)));
    // The shorter second write must replace the 100-value record, not add to it.
    ASSERT_TRUE(store.WriteScratchBlock(2, std::vector<double>{4.0, 5.0}));
    std::vector<double> back(2);
    ASSERT_TRUE(store.ReadScratchBlock(2, back));
    EXPECT_EQ(back, (std::vector<double>{4.0, 5.0}));
    std::vector<double> longer(100);
    // The stored record has 2 values, so a 100-value read must fail.
    EXPECT_FALSE(store.ReadScratchBlock(2, longer)) << "a record of another length is not read";
}

TEST(SolverBlockStore, FailuresAreReported) {
    SolverBlockStore store;
    std::vector<double> data(4, 1.0);
    EXPECT_FALSE(store.WriteScratchBlock(1, data)) << "no folder yet";
    ASSERT_TRUE(store.Create());
    EXPECT_FALSE(store.ReadScratchBlock(3, data)) << "block never written";
    // Block numbers start at 1, so block 0 is refused.
    EXPECT_FALSE(store.WriteScratchBlock(0, data));
    std::filesystem::remove_all(store.Folder());
    EXPECT_FALSE(store.WriteScratchBlock(1, data)) << "folder gone";

    // Create does not make missing parent folders, so this store cannot be created.
    SolverBlockStore nowhere(std::filesystem::temp_directory_path() / "klx-no-such-folder" / "deeper");
    EXPECT_FALSE(nowhere.Create());
}

TEST(SolverBlockStore, DestructionAndRecreationRemoveTheFolder) {
    std::filesystem::path first;
    {
        SolverBlockStore store;
        ASSERT_TRUE(store.Create());
        first = store.Folder();
        ASSERT_TRUE(store.WriteScratchBlock(1, std::vector<double>{1.0}));
        // Calling Create again must delete the first folder before making a new one.
        ASSERT_TRUE(store.Create());
        EXPECT_FALSE(std::filesystem::exists(first));
        first = store.Folder();
    }
    // Destroying the store removes its folder.
    EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
