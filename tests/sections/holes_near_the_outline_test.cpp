// A hole near the outline gets the same verdict however the block is drawn:
// nearer to a side than the tolerance it touches the side and is refused
// with how near it comes and the tolerance; at the tolerance or further it
// is generated, its facets covering the block less the hole.

#include "HolesNearTheOutline.h"
#include "SectionTestSupport.h"
#include "model/TextFormat.h"

#include <ostream>

namespace {

using namespace holes_near_the_outline;

struct DrawnBlock {
    HoleNearTheOutline block;
    Drawing drawing;
};

void PrintTo(const DrawnBlock& drawn, std::ostream* out)
{
    *out << drawn.block.name << ", " << NameOf(drawn.drawing);
}

std::vector<DrawnBlock> DrawnBlocks()
{
    std::vector<DrawnBlock> cases;
    for (const HoleNearTheOutline& block : HolesNearTheOutline(20261215, 30)) {
        for (const Drawing drawing : kDrawings)
            cases.push_back({block, drawing});
    }
    return cases;
}

class HolesNearTheOutlineTest : public SectionTest, public ::testing::WithParamInterface<DrawnBlock> {};

TEST_P(HolesNearTheOutlineTest, SameVerdictEveryWay)
{
    const HoleNearTheOutline& block = GetParam().block;
    model.SetTolerance(kTolerance);
    std::vector<int> ids;
    for (const std::vector<Corner>* loop : {&block.outline, &block.hole}) {
        for (const std::vector<Corner>& polyline : LoopPolylines(*loop, GetParam().drawing, block.cuts)) {
            Polyline positions;
            for (const Corner& corner : polyline)
                positions.push_back({corner[0], corner[1]});
            ids.push_back(Draw(positions));
        }
    }
    const FullState before = Capture();
    const int id = GeneratePlane(ids);

    if (!Generated(block)) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(Capture(), before);
        const std::vector<std::string> boxes = user.BoxTexts();
        ASSERT_EQ(boxes.size(), 1u);
        const std::string& text = boxes.front();
        EXPECT_EQ(text.rfind("Cannot generate a new plane section.\n\n", 0), 0u) << text;
        const std::string nearness = FormatText(" within %.4g ", block.gap);
        EXPECT_NE(text.find(nearness), std::string::npos) << text;
        EXPECT_NE(text.find("nearer than the tolerance 0.0009766"), std::string::npos) << text;
        return;
    }
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(user.boxes.empty()) << ::testing::PrintToString(user.BoxTexts());
    const T_SECTION_D& section = Section(id);
    double usedArea = 0.0;
    for (const auto& [facetId, facet] : section.facets) {
        const double* a = section.FindPoint(facet->pointIds[0])->xy;
        const double* b = section.FindPoint(facet->pointIds[1])->xy;
        const double* c = section.FindPoint(facet->pointIds[2])->xy;
        if (section.FindDomain(facet->domainId)->used)
            usedArea += ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0;
    }
    // A hole joined to the outline's corner point moves by less than the
    // tolerance, and the area by less than that times the hole's sides.
    const double moved = block.cornerGap < kTolerance ? 100.0 * kTolerance : 1e-9 * Area(block);
    EXPECT_NEAR(usedArea, Area(block), moved);
}

INSTANTIATE_TEST_SUITE_P(Seeded, HolesNearTheOutlineTest, ::testing::ValuesIn(DrawnBlocks()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
