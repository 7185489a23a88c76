// A plate with many square holes: 1,001 loops make a section of 501
// domains, each hole's disc its own; 999 holes ask for 1,000 domains, one
// more than a section has ids for, and are refused with the domain limit.

#include "SectionTestSupport.h"

namespace {

struct PlateCase {
    const char* name;
    int holes;
    std::vector<std::string> boxes;
};

class ManyLoopsTest : public SectionTest, public ::testing::WithParamInterface<PlateCase> {
protected:
    // A plate 32 cells wide with a square hole 5 wide in each of the first
    // `holes` cells of side 10, row by row.
    std::vector<int> DrawPlate(int holes)
    {
        const int across = 32;
        const double height = 10.0 * ((holes + across - 1) / across);
        std::vector<int> curves = DrawRectangle(0, 0, 10.0 * across, height);
        for (int k = 0; k < holes; ++k) {
            const double x = 10.0 * (k % across) + 2.5, y = 10.0 * (k / across) + 2.5;
            for (const int id : DrawRectangle(x, y, x + 5.0, y + 5.0))
                curves.push_back(id);
        }
        return curves;
    }
};

TEST_P(ManyLoopsTest, AreGeneratedOrRefusedWithTheDomainLimit)
{
    const int holes = GetParam().holes;
    const std::vector<int> curves = DrawPlate(holes);

    const int id = GeneratePlane(curves);

    EXPECT_EQ(user.BoxTexts(), GetParam().boxes);
    if (!GetParam().boxes.empty()) {
        EXPECT_EQ(id, 0);
        EXPECT_TRUE(model.m_sections.empty());
        return;
    }
    ASSERT_NE(id, 0);
    const T_SECTION_D& section = Section(id);
    EXPECT_EQ(section.loops.size(), static_cast<size_t>(1 + 2 * holes));
    ASSERT_EQ(section.domains.size(), static_cast<size_t>(1 + holes));
    // The plate holds its outline and every hole; each hole's disc alone.
    EXPECT_EQ(section.domains.begin()->second->loopIds.size(), static_cast<size_t>(1 + holes));
    for (const auto& [domainId, domain] : section.domains) {
        EXPECT_EQ(domain->used, domainId == 1) << domainId;
        if (domainId > 1)
            EXPECT_EQ(domain->loopIds.size(), 1u) << domainId;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plates, ManyLoopsTest,
    ::testing::Values(PlateCase{"FiveHundredHoles", 500, {}},
                      PlateCase{"NineHundredNinetyNineHoles",
                                999,
                                {"Cannot create 1000 new domains: the section has only 999 of its 999 domain ids left.",
                                 "Failed to generate a new section."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
