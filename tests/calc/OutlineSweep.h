#pragma once

// Outlines of the kinds engineers draw, made from a seed: rectangles with
// small steps, bumps and notches; plates with holes near their edges;
// star-shaped polygons whose sharp corners sit beside reflex ones; rolled
// profiles; polygons of many vertices; fins just inside the sliver refusal;
// and the same shapes scaled. Each is drawn as lines, generated and
// calculated as the calculation driver does. Header only, so the benchmarks
// sweep the same outlines.

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "PropsShapes.h"
#include "model/SectModel.h"

namespace outline_sweep {

using Loop = std::vector<std::array<double, 2>>;

struct SweepOutline {
    std::string family;
    std::string name;
    std::vector<Loop> loops;  // the outline counter-clockwise, then its holes clockwise
    double tolerance = 1e-4;
};

inline double TwiceSignedArea(const Loop& loop)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const auto& a = loop[i];
        const auto& b = loop[(i + 1) % loop.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return twice;
}

// The outline's area less its holes', by the shoelace formula.
inline double ShoelaceArea(const SweepOutline& outline)
{
    double area = 0.0;
    for (std::size_t i = 0; i < outline.loops.size(); ++i)
        area += (i == 0 ? 0.5 : -0.5) * std::fabs(TwiceSignedArea(outline.loops[i]));
    return area;
}

// Uniform numbers from the engine's raw output, the same on every library.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : engine_(seed) {}
    double Uniform(double low, double high)
    {
        return low + (high - low) * static_cast<double>(engine_()) / 4294967296.0;
    }
    double LogUniform(double low, double high) { return std::exp(Uniform(std::log(low), std::log(high))); }
    int Integer(int low, int high) { return low + static_cast<int>(Uniform(0.0, high - low + 1.0 - 1e-9)); }

private:
    std::mt19937 engine_;
};

inline Loop Rectangle(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline Loop Reversed(Loop loop)
{
    return Loop(loop.rbegin(), loop.rend());
}

inline std::string Share(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g%%", 100.0 * value);
    return text;
}

// A rectangle 100 × 50 with a step cut from a corner, or a bump or a notch
// at the middle of its top side, of 0.05-3 % of its extent.
inline SweepOutline SmallFeature(Draws& draws)
{
    const double w = 100.0, h = 50.0;
    const double f = w * draws.LogUniform(0.0005, 0.03);
    const double g = w * draws.LogUniform(0.0005, 0.03);
    switch (draws.Integer(0, 2)) {
    case 0:
        return {"small features", "step " + Share(f / w) + " x " + Share(g / w),
                {{{0, 0}, {w, 0}, {w, h - g}, {w - f, h - g}, {w - f, h}, {0, h}}}};
    case 1:
        return {"small features", "bump " + Share(f / w) + " x " + Share(g / w),
                {{{0, 0}, {w, 0}, {w, h}, {w / 2 + f / 2, h}, {w / 2 + f / 2, h + g}, {w / 2 - f / 2, h + g},
                  {w / 2 - f / 2, h}, {0, h}}}};
    default:
        return {"small features", "notch " + Share(f / w) + " x " + Share(g / w),
                {{{0, 0}, {w, 0}, {w, h}, {w / 2 + f / 2, h}, {w / 2 + f / 2, h - g}, {w / 2 - f / 2, h - g},
                  {w / 2 - f / 2, h}, {0, h}}}};
    }
}

// A plate 100 × 64 with one to five holes, rectangular or round, the first
// a ligament of 0.25-5 % of the extent from an edge.
inline SweepOutline HolesNearEdges(Draws& draws)
{
    const double w = 100.0, h = 64.0;
    SweepOutline outline{"holes near edges", "", {Rectangle(0, 0, w, h)}};
    const int holes = draws.Integer(1, 5);
    const double ligament = w * draws.LogUniform(0.0025, 0.05);
    // Each hole in its own column of the plate.
    const double column = w / holes;
    for (int k = 0; k < holes; ++k) {
        const double x0 = k * column + 0.15 * column, x1 = (k + 1) * column - 0.15 * column;
        const double y0 = k == 0 ? ligament : draws.Uniform(5.0, 20.0);
        const double y1 = k == 0 ? draws.Uniform(20.0, 40.0) : y0 + draws.Uniform(10.0, 30.0);
        if (draws.Integer(0, 1) == 0) {
            outline.loops.push_back(Reversed(Rectangle(x0, y0, x1, y1)));
        } else {
            const double r = std::min(x1 - x0, y1 - y0) / 2.0, cx = (x0 + x1) / 2.0, cy = y0 + r;
            Loop hole;
            for (int i = 23; i >= 0; --i) {
                const double a = 2.0 * std::numbers::pi * i / 24.0 - std::numbers::pi / 2.0;
                hole.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            outline.loops.push_back(hole);
        }
    }
    outline.name = std::to_string(holes) + " holes, ligament " + Share(ligament / w);
    return outline;
}

// A star of 5 to 12 points whose tips, 4-30 degrees, sit between reflex
// corners; the radii vary from point to point.
inline SweepOutline SharpStar(Draws& draws)
{
    const int points = draws.Integer(5, 12);
    const double tip = draws.Uniform(4.0, 30.0) * std::numbers::pi / 180.0;
    // The inner radius that gives a regular star's tip that angle.
    const double half = std::numbers::pi / points;
    const double inner = 50.0 * std::sin(tip / 2.0) / std::sin(tip / 2.0 + half);
    Loop loop;
    for (int k = 0; k < 2 * points; ++k) {
        const double a = k * half;
        const double r = (k % 2 == 0 ? 50.0 : inner) * draws.Uniform(0.9, 1.1);
        loop.push_back({r * std::cos(a), r * std::sin(a)});
    }
    char name[64];
    std::snprintf(name, sizeof name, "star of %d, tips %.1f deg", points, tip * 180.0 / std::numbers::pi);
    return {"sharp stars", name, {loop}};
}

// An L, T, I, C or Z with walls of 2-15 % of its extent.
inline SweepOutline Profile(Draws& draws)
{
    const double d = draws.Uniform(100.0, 300.0), b = d * draws.Uniform(0.3, 1.0);
    const double t = d * draws.LogUniform(0.02, 0.15), s = std::min(t, b / 3.0);
    const double f = std::min(t, d / 5.0);
    char size[64];
    std::snprintf(size, sizeof size, " %.0f x %.0f, walls %.3g/%.3g", d, b, s, f);
    switch (draws.Integer(0, 4)) {
    case 0: return {"profiles", std::string("L") + size, {{{0, 0}, {b, 0}, {b, f}, {s, f}, {s, d}, {0, d}}}};
    case 1:
        return {"profiles", std::string("T") + size,
                {{{b / 2 - s / 2, 0}, {b / 2 + s / 2, 0}, {b / 2 + s / 2, d - f}, {b, d - f}, {b, d}, {0, d},
                  {0, d - f}, {b / 2 - s / 2, d - f}}}};
    case 2: {
        const double x0 = (b - s) / 2, x1 = (b + s) / 2;
        return {"profiles", std::string("I") + size,
                {{{0, 0}, {b, 0}, {b, f}, {x1, f}, {x1, d - f}, {b, d - f}, {b, d}, {0, d}, {0, d - f}, {x0, d - f},
                  {x0, f}, {0, f}}}};
    }
    case 3:
        return {"profiles", std::string("C") + size,
                {{{0, 0}, {b, 0}, {b, f}, {s, f}, {s, d - f}, {b, d - f}, {b, d}, {0, d}}}};
    default:
        return {"profiles", std::string("Z") + size,
                {{{0, 0}, {b, 0}, {b, f}, {s, f}, {s, d}, {s - b + s, d}, {s - b + s, d - f}, {0, d - f}}}};
    }
}

// A star-shaped polygon of `vertices` corners on a smoothly varying radius.
inline SweepOutline ManyVertices(Draws& draws, int mostVertices)
{
    const int n = static_cast<int>(std::lround(draws.LogUniform(3.0, mostVertices)));
    const double phase = draws.Uniform(0.0, 6.283), wave = draws.Uniform(0.0, 0.25);
    const int lobes = draws.Integer(2, 5);
    Loop loop;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * std::numbers::pi * k / n;
        const double r = 50.0 * (1.0 + wave * std::sin(lobes * a + phase));
        loop.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return {"polygons", std::to_string(n) + " vertices", {loop}};
}

// A square 100 with a fin on its top side, 1/5,000 to 1/200 of the extent
// thick and 20 to 500 of its thicknesses long: thin, but no sliver.
inline SweepOutline Fin(Draws& draws)
{
    const double t = 100.0 * draws.LogUniform(1.0 / 5000.0, 1.0 / 200.0);
    const double length = t * draws.LogUniform(20.0, 500.0);
    const double x = draws.Uniform(20.0, 80.0);
    return {"fins", "fin " + Share(t / 100.0) + " x " + std::to_string(static_cast<int>(length / t)) + " t",
            {{{0, 0}, {100, 0}, {100, 100}, {x + t / 2, 100}, {x + t / 2, 100 + length}, {x - t / 2, 100 + length},
              {x - t / 2, 100}, {0, 100}}},
            1e-6 * 100.0};
}

inline SweepOutline Scaled(SweepOutline outline, double factor)
{
    for (Loop& loop : outline.loops) {
        for (auto& p : loop) {
            p[0] *= factor;
            p[1] *= factor;
        }
    }
    outline.tolerance *= factor;
    char text[32];
    std::snprintf(text, sizeof text, " scaled %g", factor);
    outline.name += text;
    outline.family = "scaled";
    return outline;
}

// The families, taken in turn.
constexpr std::size_t kFamilies = 7;

// `count` outlines from `seed`, the families in turn; polygons take up to
// `mostVertices` corners.
inline std::vector<SweepOutline> SweepOutlines(std::uint32_t seed, int count, int mostVertices)
{
    Draws draws(seed);
    std::vector<SweepOutline> outlines;
    for (std::size_t i = 0; static_cast<int>(outlines.size()) < count; ++i) {
        switch (i % kFamilies) {
        case 0: outlines.push_back(SmallFeature(draws)); break;
        case 1: outlines.push_back(HolesNearEdges(draws)); break;
        case 2: outlines.push_back(SharpStar(draws)); break;
        case 3: outlines.push_back(Profile(draws)); break;
        case 4: outlines.push_back(ManyVertices(draws, mostVertices)); break;
        case 5: outlines.push_back(Fin(draws)); break;
        default: {
            // Any of the plain families, scaled by 1e-2 to 1e6: section
            // generation refuses a curve shorter than about 2e-6.
            SweepOutline base = draws.Integer(0, 1) == 0 ? SmallFeature(draws) : Profile(draws);
            outlines.push_back(Scaled(base, std::pow(10.0, draws.Integer(-2, 6))));
        }
        }
    }
    return outlines;
}

// J's bound above an independent value by level: 6, 3.5, 2, 1.2, 0.5 %.
inline double TorsionBound(int level)
{
    const double bounds[] = {0.06, 0.035, 0.02, 0.012, 0.005};
    return bounds[level - 1];
}

// What became of one calculation.
struct SweepResult {
    enum Outcome { Calculated, Refused, Failed };
    Outcome outcome = Failed;
    int elements = 0;
    double seconds = 0.0;
    double area = 0.0;
    double torsion = 0.0;
    double shearAreaX = 0.0;
    double shearAreaY = 0.0;
    std::string why;  // the box or line that told the user, when not calculated
};

// Collects what the user would be told.
class HeardText : public IMessageBoxPort, public IOutputPort {
public:
    void ShowMessage(BoxKind, const std::string& text) override { heard += text + "\n"; }
    bool AskYesNo(const std::string&, bool yesIsDefault) override { return yesIsDefault; }
    void AddMessage(const std::string& line) override { heard += line + "\n"; }
    void ReplaceLastMessage(const std::string& line) override { heard += line + "\n"; }
    void ClearMessages() override {}
    std::string heard;
};

// The area the elements of the model's mesh cover, each by the shoelace
// formula over its corners.
inline double MeshedArea(const CSectModel& model)
{
    double area = 0.0;
    for (const auto& [id, element] : model.m_feElements) {
        Loop corners;
        for (const int nodeId : element->nodeIds) {
            if (const auto found = model.m_feNodes.find(nodeId); found != model.m_feNodes.end())
                corners.push_back({found->second->xy[0], found->second->xy[1]});
        }
        area += 0.5 * TwiceSignedArea(corners);
    }
    return area;
}

// Generates the drawn curves, meshes and calculates them at the level, as
// the calculation driver does; or only meshes them, which counts as
// calculated when the mesh stands, with the mesh's area. `heard` is the
// model's ports.
inline SweepResult CalculateSection(CSectModel& model, HeardText& heard, const std::vector<int>& curves, int level,
                                    bool meshOnly = false)
{
    SweepResult result;
    const int id = props_shapes::GenerateSteelSection(model, curves);
    T_SECTION_D* section = model.FindSection(id);
    if (section == nullptr) {
        result.why = "not generated: " + heard.heard;
        return result;
    }
    heard.heard.clear();
    model.BeginUndoAction();
    const auto start = std::chrono::steady_clock::now();
    const bool meshed = model.MeshPlaneSection(section, level, 0.0);
    result.elements = static_cast<int>(model.m_feElements.size());
    const double meshedArea = meshed ? MeshedArea(model) : 0.0;
    const bool calculated = meshed && (meshOnly || model.CalcPlaneSectionProperties(section));
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.why = heard.heard;
    if (calculated) {
        result.outcome = SweepResult::Calculated;
        result.area = meshOnly ? meshedArea : section->results[RESULT_A];
        result.torsion = section->results[RESULT_J];
        result.shearAreaX = section->results[RESULT_ASX];
        result.shearAreaY = section->results[RESULT_ASY];
    } else if (heard.heard.find("too thin beside its extent") != std::string::npos) {
        result.outcome = SweepResult::Refused;
    }
    model.ClearFeMesh();
    return result;
}

// Draws the outline as lines, then as CalculateSection.
inline SweepResult CalculateOutline(const SweepOutline& outline, int level, bool meshOnly = false)
{
    CSectModel model;
    HeardText heard;
    model.m_reporter.SetPorts(UserPorts{&heard, &heard, nullptr, nullptr, nullptr});
    model.SetTolerance(outline.tolerance);
    std::vector<int> curves;
    for (const Loop& loop : outline.loops) {
        const std::vector<int> drawn = props_shapes::DrawPolygon(model, loop);
        curves.insert(curves.end(), drawn.begin(), drawn.end());
    }
    return CalculateSection(model, heard, curves, level, meshOnly);
}

}  // namespace outline_sweep
