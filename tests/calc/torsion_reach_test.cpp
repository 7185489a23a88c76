// A section whose warping the solid model cannot free within the lengths
// rounding allows is still calculated, and the output window says that its J
// may be high and why, in lines short enough to read in a narrow window.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StructuredPlaneMeshes.h"
#include "calc/PropsTestSupport.h"

namespace {

using namespace plane_meshes;

// A section record named `name` with one domain and no outline, over a
// hand-made mesh: the sums come from the mesh.
class TorsionReachTest : public PropsTest {
protected:
    T_SECTION_D& AddMeshedSection(const std::string& name)
    {
        auto section = std::make_unique<T_SECTION_D>();
        section->id = 1;
        section->name = name;
        auto domain = std::make_unique<T_DOMAIN_D>();
        domain->id = 1;
        section->domains[1] = std::move(domain);
        model.m_sections[1] = std::move(section);
        model.m_nextSectionId = 2;
        model.m_nextFeElementId = static_cast<int>(model.m_feElements.size()) + 1;
        model.m_nextFeNodeId = static_cast<int>(model.m_feNodes.size()) + 1;
        return *model.FindSection(1);
    }

    // The three lines of the note that starts with `start`; none when none.
    std::vector<std::string> NoteLines(const std::string& start) const
    {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < user.lines.size(); ++i) {
            if (user.lines[i].starts_with(start)) {
                const std::size_t end = std::min(user.lines.size(), i + 3);
                found.assign(user.lines.begin() + static_cast<std::ptrdiff_t>(i),
                             user.lines.begin() + static_cast<std::ptrdiff_t>(end));
            }
        }
        return found;
    }
    std::vector<std::string> TorsionLines() const { return NoteLines("* J of plane section"); }
    std::vector<std::string> ShearLines() const { return NoteLines("* Shear areas of plane section"); }
};

// A slit tube 100 across with a wall of 0.001, one element through it: its
// warping would need cantilevers nearly three times longer than the ten
// million wall thicknesses at which rounding stops them.
TEST_F(TorsionReachTest, SectionPastTheSolidModelsReachIsCalculatedAndSaysJMayBeHigh)
{
    AddMaterial(model, kSteelId, 210000.0, 0.3);
    AddSlitRing(model, 50.0, 0.001, 0.02, 60, 1);
    T_SECTION_D& section = AddMeshedSection("Slit tube");
    model.BeginUndoAction();
    ASSERT_TRUE(model.CalcPlaneSectionProperties(&section)) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(section.propertiesCalculated);
    EXPECT_GT(section.results[RESULT_J], 0.0);
    const std::vector<std::string> lines = TorsionLines();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "* J of plane section [Slit tube] may be high: its thin open walls resist",
                         "  warping too strongly for the longest solid model that rounding allows.",
                         "  Check J by hand: about the sum of b*t^3/3 over the walls.",
                     }));
    // A window 1024 pixels wide shows about a hundred characters.
    for (const std::string& line : lines)
        EXPECT_LT(line.size(), 90u) << line;
    EXPECT_TRUE(user.BoxTexts().empty());
}

// Thinner still, a wall of 0.0005: the rounding of a shear reading grows
// with the cantilever's length in shortest edges, so the model cannot
// lengthen the cantilevers to check how far the tube's shear flow reaches.
// The shear areas are given all the same, with their own note.
TEST_F(TorsionReachTest, SectionPastTheSolidModelsReachSaysItsShearAreasMayBeHigh)
{
    AddMaterial(model, kSteelId, 210000.0, 0.3);
    AddSlitRing(model, 50.0, 0.0005, 0.02, 60, 1);
    T_SECTION_D& section = AddMeshedSection("Slit tube");
    model.BeginUndoAction();
    ASSERT_TRUE(model.CalcPlaneSectionProperties(&section)) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_GT(section.results[RESULT_ASX], 0.0);
    EXPECT_GT(section.results[RESULT_ASY], 0.0);
    const std::vector<std::string> lines = ShearLines();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "* Shear areas of plane section [Slit tube] may be high: its thin walls' shear",
                         "  flow settles over more length than the longest solid model rounding allows.",
                         "  Check them by hand: about I^2 / (integral of Q^2/t ds) over the walls.",
                     }))
        << ::testing::PrintToString(user.lines);
    for (const std::string& line : lines)
        EXPECT_LT(line.size(), 90u) << line;
    EXPECT_TRUE(user.BoxTexts().empty());
}

// The same tube with a wall of a fortieth of its diameter is within reach.
TEST_F(TorsionReachTest, SlitTubeWithinReachGetsNoLine)
{
    AddMaterial(model, kSteelId, 210000.0, 0.3);
    AddSlitRing(model, 20.0, 1.0, 0.1, 72, 2);
    T_SECTION_D& section = AddMeshedSection("Slit tube");
    model.BeginUndoAction();
    ASSERT_TRUE(model.CalcPlaneSectionProperties(&section)) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(TorsionLines().empty()) << ::testing::PrintToString(user.lines);
    EXPECT_TRUE(ShearLines().empty()) << ::testing::PrintToString(user.lines);
}

}  // namespace
