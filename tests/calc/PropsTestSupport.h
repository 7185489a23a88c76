#pragma once
// Sections drawn from curves, the document's window played by a script, and
// the checks shared by the sectional-property tests.

#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "calc/PropsShapes.h"
#include "sections/SectionTestSupport.h"
#include "support/FoundRecord.h"
#include "workflow/DocumentHost.h"

// Records what the document asked of its window; answers the pause dialog
// from a queue ("Continue" when it runs dry) and never really waits.
class ScriptedDocumentHost : public IDocumentHost {
public:
    void RedrawAllViews() override { events.push_back("redraw"); }
    void RepaintMainWindow() override { events.push_back("repaint"); }
    void OnModelChanged() override { events.push_back("changed"); }
    int AskCalcPause(const std::string& text, bool lastSection) override
    {
        pauses.push_back({text, lastSection});
        busyAtPause.push_back(busyFlag ? *busyFlag : -1);
        if (pauseChoices.empty())
            return PAUSE_CONTINUE;
        const int choice = pauseChoices.front();
        pauseChoices.erase(pauseChoices.begin());
        return choice;
    }
    double SteadySeconds() override { return 0.0; }
    void HoldMilliseconds(int milliseconds) override { holds.push_back(milliseconds); }

    struct Pause {
        std::string text;
        bool last;
    };
    std::vector<std::string> events;
    std::vector<Pause> pauses;
    std::vector<int> pauseChoices;
    std::vector<int> holds;
    const int* busyFlag = nullptr;  // the document's flag, read while the dialog shows
    std::vector<int> busyAtPause;
};

inline bool IsNear(double value, double expected, double relative)
{
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

class PropsTest : public SectionTest {
protected:
    // Poisson's ratio as small as the material commands allow.
    static constexpr double kNearZeroPoisson = 1e-6;

    void AddSteel(int id = 1, double modulus = 2.0e5)
    {
        ASSERT_TRUE(model.CreateMaterial(id, "M" + std::to_string(id), modulus, kNearZeroPoisson));
    }

    // A regular polygon of n two-point lines, circumradius r, centred on (cx, cy).
    std::vector<int> DrawPolygonOfLines(double cx, double cy, double r, int n)
    {
        std::vector<int> ids;
        for (int k = 0; k < n; ++k) {
            const double a0 = 2.0 * std::numbers::pi * k / n, a1 = 2.0 * std::numbers::pi * (k + 1) / n;
            ids.push_back(Draw({{cx + r * std::cos(a0), cy + r * std::sin(a0)},
                                {cx + r * std::cos(a1), cy + r * std::sin(a1)}}));
        }
        return ids;
    }

    // A needle 100 long and 0.02 across at its base, under a tolerance of
    // 0.001: a sliver, refused before it is meshed.
    std::vector<int> DrawNeedle()
    {
        model.SetTolerance(0.001);
        return {Draw({{0, 0}, {100, 0}}), Draw({{100, 0}, {100, 0.02}}), Draw({{100, 0.02}, {0, 0}})};
    }

    // The outline drawn under a tolerance of 0.1 as one steel section, meshed
    // at the level and calculated, with no line saying its shear areas may
    // be off. Call it through ASSERT_NO_FATAL_FAILURE.
    void CalculateSteelOutline(const std::vector<std::array<double, 2>>& outline, int level, T_SECTION_D*& section)
    {
        model.SetTolerance(0.1);
        const int id = props_shapes::GenerateSteelSection(model, props_shapes::DrawPolygon(model, outline));
        ASSERT_NE(id, 0);
        section = &FoundRecord(model.FindSection(id), "section", id);
        model.BeginUndoAction();
        ASSERT_TRUE(model.MeshPlaneSection(section, level, 0.0)) << ::testing::PrintToString(user.BoxTexts());
        ASSERT_TRUE(model.CalcPlaneSectionProperties(section)) << ::testing::PrintToString(user.BoxTexts());
        for (const std::string& line : user.lines)
            EXPECT_EQ(line.find("* Shear areas of plane section"), std::string::npos) << line;
    }

    void SetDomainMaterials(int sectionId, int materialId)
    {
        for (auto& [id, domain] : FoundRecord(model.FindSection(sectionId), "section", sectionId).domains)
            domain->materialId = materialId;
    }

    const double* Results(int sectionId) const
    {
        return FoundRecord(model.FindSection(sectionId), "section", sectionId).results;
    }

    PropsTest() { host.busyFlag = &busy; }

    ScriptedDocumentHost host;
    int busy = 0;
    DocumentContext document{model, host, busy};
};
