// Grid counts at and past their bound, saved and opened again: a count the
// setting takes opens as it was saved, and a larger count that earlier builds
// saved opens held to the bound, with a line that says so.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

constexpr int kBound = CSectModel::kLargestGridCount;

std::int32_t Int32At(const std::string& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(ProjectGridCount, SavedCountsOpenWithinTheBound)
{
    struct Case {
        const char* name;
        int setX, setY;  // through the setting, or stored as is where noted
        bool storedAsIs;  // as earlier builds, which had no bound, kept them
        int savedX, savedY;
        int openedX, openedY;
        std::vector<std::string> heldLine;
    };
    const Case cases[] = {
        {"AtTheBound", kBound, kBound, false, kBound, kBound, kBound, kBound, {}},
        {"OnePastTheBoundThroughTheSetting", kBound + 1, 50, false, kBound, 50, kBound, 50, {}},
        {"OnePastTheBoundAsEarlierBuildsSavedIt", kBound + 2, 50, true, kBound + 2, 50, kBound, 50,
         {"- The number of grids [10002, 50] is held to [10000, 50], the most the grid takes."}},
        {"VerticalFarPastTheBound", 50, INT_MAX - 1, true, 50, INT_MAX - 1, 50, kBound,
         {"- The number of grids [50, 2147483646] is held to [50, 10000], the most the grid takes."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        ReportingModel saved;
        if (c.storedAsIs) {
            saved.model.m_gridCountX = c.setX;
            saved.model.m_gridCountY = c.setY;
        } else {
            saved.model.SetGrid(c.setX, c.setY, 25.0);
        }
        const std::string path = folder.Path("grid.klx").string();
        ASSERT_TRUE(saved.model.WriteProjectFile(path));
        const std::string bytes = ReadWholeFile(path);
        EXPECT_EQ(Int32At(bytes, 8), c.savedX);
        EXPECT_EQ(Int32At(bytes, 12), c.savedY);

        ReportingModel opened;
        ASSERT_TRUE(opened.model.ReadProjectFile(path, true));
        EXPECT_TRUE(opened.user.boxes.empty());
        EXPECT_EQ(opened.model.m_gridCountX, c.openedX);
        EXPECT_EQ(opened.model.m_gridCountY, c.openedY);
        ASSERT_EQ(opened.user.lines.size(), 2u + c.heldLine.size());
        EXPECT_EQ(std::vector<std::string>(opened.user.lines.begin() + 2, opened.user.lines.end()), c.heldLine);

        // An import reads quietly, the held count included.
        ReportingModel quiet;
        ASSERT_TRUE(quiet.model.ReadProjectFile(path, false));
        EXPECT_EQ(quiet.model.m_gridCountY, c.openedY);
        EXPECT_TRUE(quiet.user.lines.empty());
    }
}

} // namespace
