#include "mesh/CurveGrading.h"

#include <algorithm>
#include <cmath>

namespace {

// One stretch of the spacing s(x) = start + slope (x - from) over [from, to].
struct Stretch {
    double from;
    double to;
    double start;
    double slope;
    // Divisions along the stretch up to x: the integral of 1 / s.
    double DivisionsTo(double x) const
    {
        const double run = x - from;
        return slope == 0.0 ? run / start : std::log1p(slope * run / start) / slope;
    }
    double At(double divisions) const
    {
        return from + (slope == 0.0 ? divisions * start : start * std::expm1(slope * divisions) / slope);
    }
};

struct Cone {
    double at;       // arc length
    double spacing;  // asked there, growing by the rate either way
};

// The places whose cone is not above another's anywhere, in order along the curve.
std::vector<Cone> LowestCones(double length, const CurveGrading& grading)
{
    const double g = kBoundaryGrowthRate;
    std::vector<Cone> cones{{0.0, std::min(grading.first, grading.most)},
                            {length, std::min(grading.last, grading.most)}};
    for (const auto& [at, spacing] : grading.pinches)
        cones.push_back({std::clamp(at, 0.0, length), std::min(spacing, grading.most)});
    std::sort(cones.begin(), cones.end(), [](const Cone& a, const Cone& b) { return a.at < b.at; });
    std::vector<Cone> lowest;
    for (const Cone& cone : cones) {
        while (!lowest.empty() && cone.spacing + g * (cone.at - lowest.back().at) <= lowest.back().spacing)
            lowest.pop_back();
        if (lowest.empty() || lowest.back().spacing + g * (cone.at - lowest.back().at) > cone.spacing)
            lowest.push_back(cone);
    }
    return lowest;
}

// s(x) = min(most, each cone's spacing + g |x - at|) as its stretches.
std::vector<Stretch> StretchesOf(double length, const CurveGrading& grading)
{
    const double g = kBoundaryGrowthRate;
    const double most = grading.most;
    const std::vector<Cone> cones = LowestCones(length, grading);
    std::vector<Stretch> stretches;
    const auto add = [&stretches](double from, double to, double start, double slope) {
        if (to > from)
            stretches.push_back({from, to, start, slope});
    };
    // Before the first place the spacing falls towards it, after the last
    // it rises from it, and between two it rises from one and falls to the
    // next; all held to most.
    const Cone& head = cones.front();
    const double headFallen = head.at - (most - head.spacing) / g;
    add(0.0, headFallen, most, 0.0);
    add(std::max(0.0, headFallen), head.at, head.spacing + g * (head.at - std::max(0.0, headFallen)), -g);
    for (std::size_t j = 0; j + 1 < cones.size(); ++j) {
        const Cone& a = cones[j];
        const Cone& b = cones[j + 1];
        const double meet = std::clamp((b.spacing - a.spacing + g * (a.at + b.at)) / (2.0 * g), a.at, b.at);
        const double risen = a.at + (most - a.spacing) / g;
        const double fallen = b.at - (most - b.spacing) / g;
        if (risen < meet) {
            add(a.at, risen, a.spacing, g);
            add(risen, fallen, most, 0.0);
            add(fallen, b.at, most, -g);
        } else {
            add(a.at, meet, a.spacing, g);
            add(meet, b.at, a.spacing + g * (meet - a.at), -g);
        }
    }
    const Cone& tail = cones.back();
    const double tailRisen = tail.at + (most - tail.spacing) / g;
    add(tail.at, std::min(length, tailRisen), tail.spacing, g);
    add(tailRisen, length, most, 0.0);
    return stretches;
}

}  // namespace

bool CurveGrading::Graded() const
{
    if (!(most > 0.0) || !(first > 0.0) || !(last > 0.0))
        return false;
    return first < most || last < most ||
           std::any_of(pinches.begin(), pinches.end(), [this](const auto& pinch) { return pinch[1] < most; });
}

double GradedDivisions(double length, const CurveGrading& grading)
{
    double divisions = 0.0;
    for (const Stretch& stretch : StretchesOf(length, grading))
        divisions += stretch.DivisionsTo(stretch.to);
    return divisions;
}

std::vector<double> GradedArcLengths(double length, const CurveGrading& grading, int n)
{
    const std::vector<Stretch> stretches = StretchesOf(length, grading);
    double total = 0.0;
    for (const Stretch& stretch : stretches)
        total += stretch.DivisionsTo(stretch.to);
    std::vector<double> at;
    if (n < 2 || !(total > 0.0))
        return at;
    std::size_t k = 0;
    double before = 0.0;  // divisions up to the start of stretch k
    for (int i = 1; i < n; ++i) {
        const double wanted = total * i / n;
        while (k + 1 < stretches.size() && before + stretches[k].DivisionsTo(stretches[k].to) < wanted) {
            before += stretches[k].DivisionsTo(stretches[k].to);
            ++k;
        }
        at.push_back(std::clamp(stretches[k].At(wanted - before), stretches[k].from, stretches[k].to));
    }
    return at;
}

CurveGrading Mirrored(const CurveGrading& grading, double length)
{
    CurveGrading mirrored{grading.last, grading.first, grading.most, {}};
    for (auto it = grading.pinches.rbegin(); it != grading.pinches.rend(); ++it)
        mirrored.pinches.push_back({length - (*it)[0], (*it)[1]});
    return mirrored;
}
