#pragma once

// Drawings calculated level by level, tallied per level: how many were
// tried, how many calculated with the drawn area, how many of those came
// within the level's gate of J's standard, their elements and seconds; and
// how many drawings have a level with fewer elements than the level before.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../tests/calc/MaterialFamilies.h"

class LevelTally {
public:
    // One drawing's levels 1 to 5 in turn; `torsion` is the standard its J
    // is held to, 0 when none.
    void Add(const drawing_ways::DrawingResult& drawn, int level, double torsion)
    {
        const outline_sweep::SweepResult& result = drawn.result;
        ++tried_[level];
        const bool ok = result.outcome == outline_sweep::SweepResult::Calculated
                        && std::fabs(result.area - drawn.drawnArea) <= 1e-9 * drawn.drawnArea;
        calculated_[level] += ok;
        withinGate_[level] +=
            ok && torsion > 0.0 && std::fabs(result.torsion / torsion - 1.0) <= outline_sweep::TorsionBound(level);
        elements_[level] += result.elements;
        seconds_[level] += result.seconds;
        if (level == 1) {
            before_ = 0;
            fell_ = false;
        }
        if (!fell_ && result.elements < before_) {
            fell_ = true;
            ++fallen_;
        }
        before_ = result.elements;
    }

    void Report(benchmark::State& state) const
    {
        for (int level = 1; level <= 5; ++level) {
            const std::string at = "_L" + std::to_string(level);
            state.counters["tried" + at] = tried_[level];
            state.counters["calculated" + at] = calculated_[level];
            state.counters["within_gate" + at] = withinGate_[level];
            state.counters["elements" + at] = elements_[level];
            state.counters["seconds" + at] = seconds_[level];
        }
        state.counters["fallen"] = fallen_;
    }

private:
    int tried_[6] = {}, calculated_[6] = {}, withinGate_[6] = {}, fallen_ = 0;
    double elements_[6] = {}, seconds_[6] = {};
    int before_ = 0;
    bool fell_ = false;
};

// A case drawn one way, and its reference values found once: the
// benchmarks' named drawings.
class NamedDrawings {
public:
    struct Drawing {
        material_families::FamilyCase section;
        drawing_ways::Way way;
    };
    using ReferenceOf = warping::Properties (*)(const material_families::FamilyCase&);

    NamedDrawings(std::vector<Drawing> drawings, ReferenceOf referenceOf)
        : drawings_(std::move(drawings)), referenceOf_(referenceOf)
    {
    }
    const Drawing& operator[](std::size_t i) const { return drawings_[i]; }
    const warping::Properties& Reference(std::size_t i)
    {
        auto at = found_.find(i);
        if (at == found_.end())
            at = found_.emplace(i, referenceOf_(drawings_[i].section)).first;
        return at->second;
    }

private:
    std::vector<Drawing> drawings_;
    ReferenceOf referenceOf_;
    std::map<std::size_t, warping::Properties> found_;
};

// One drawing calculated at one level: whether it calculated (the message
// that told the user as the label's tail when not), its elements and
// seconds, and J's and the shear areas' errors in % against the reference
// values that are given (above 0).
inline void ReportDrawing(benchmark::State& state, std::string label, const outline_sweep::SweepResult& result,
                          const warping::Properties& reference)
{
    const bool calculated = result.outcome == outline_sweep::SweepResult::Calculated;
    if (!calculated)
        label += ": " + result.why.substr(0, result.why.find('\n'));
    state.SetLabel(label);
    state.counters["calculated"] = calculated;
    state.counters["elements"] = result.elements;
    state.counters["seconds"] = result.seconds;
    const auto error = [&state](const char* name, double value, double standard) {
        if (standard > 0.0)
            state.counters[name] = 100.0 * (value / standard - 1.0);
    };
    if (calculated) {
        error("J_err%", result.torsion, reference.torsion);
        error("Asx_err%", result.shearAreaX, reference.shearAreaX);
        error("Asy_err%", result.shearAreaY, reference.shearAreaY);
    }
}

// Arguments: drawing of `drawings`, level.
inline void CalculateNamedDrawing(benchmark::State& state, NamedDrawings& drawings)
{
    const auto drawing = static_cast<std::size_t>(state.range(0));
    const NamedDrawings::Drawing& named = drawings[drawing];
    const warping::Properties& reference = drawings.Reference(drawing);
    outline_sweep::SweepResult result;
    for (auto _ : state)
        result = drawing_ways::CalculateDrawing(named.section.shape, named.way, static_cast<int>(state.range(1)),
                                                named.section.angleStep);
    ReportDrawing(state, named.section.shape.name + ", " + drawing_ways::NameOf(named.way), result, reference);
}
