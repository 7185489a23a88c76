// Rejection of a mesh holding a badly distorted element, before the
// calculation relies on it. Within a sharp or blunted tip of the outline the
// drawn shape leaves the material narrower than the elements along it are
// long, so there an element is judged against what the tip's angle allows.

#include "calc/MeshQualityCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/CalculationCancel.h"
#include "sizing/OutlineTips.h"
#include "calc/SectionMoments.h"
#include "mesh/ElementQuality.h"
#include "model/Geometry.h"

namespace {

constexpr double kQualityThreshold = 1.0 / 15.0;

double LongestEdge(const double* corner[4], int count)
{
    double longest = 0.0;
    for (int i = 0; i < count; ++i)
        longest = std::max(longest, Distance(corner[i], corner[(i + 1) % count]));
    return longest;
}

// The threshold of the sharpest tip holding every corner of the element; the
// usual one when no tip holds it whole.
double ThresholdWithinTips(const std::vector<OutlineTip>& tips, const double* corner[4], int count)
{
    double threshold = kQualityThreshold;
    for (const OutlineTip& tip : tips) {
        bool within = true;
        for (int i = 0; i < count && within; ++i)
            within = IsWithinTip(tip, corner[i]);
        if (within)
            threshold = std::min(threshold, NarrowestElementWithin(tip));
    }
    return threshold;
}

// Walks the elements that fail the check, handing `poor` each with its
// quality over the threshold it fails, until `poor` returns false. Only an
// element that fails as usual is looked at against the tips. False,
// unfinished, once Escape is asked for.
template <typename PoorElementVisit>
bool WalkPoorElements(const CSectModel& model, const T_SECTION_D* section, PoorElementVisit poor)
{
    const std::vector<OutlineTip> tips =
        section ? TipsNarrowerThan(*section, kQualityThreshold) : std::vector<OutlineTip>{};
    std::vector<T_FENODE_D*> nodes;
    if (!IndexById(model.m_feNodes, nodes, CancelWatch::Looks()))
        return false;
    const double longestSound = model.m_workLimits.longestSoundEdge;
    const bool edgesLimited = std::isfinite(longestSound);
    std::size_t checked = 0;
    for (const auto& [id, element] : model.m_feElements) {
        if (CancelWatch::RequestedAt(checked++))
            return false;
        const double* corner[4] = {};
        const int count = ElementCorners(nodes, *element, corner);
        if (count == 0)
            continue;
        const double quality = edgesLimited && LongestEdge(corner, count) > longestSound
                                   ? kFoldedElement
                                   : ElementQuality(corner, count);
        if (!(quality < kQualityThreshold))
            continue;
        const double threshold = ThresholdWithinTips(tips, corner, count);
        if (quality < threshold && !poor(corner, count, quality / threshold))
            return true;
    }
    return true;
}

}  // namespace

bool CSectModel::CheckMeshQuality(const T_SECTION_D* section) const
{
    bool usable = true;
    const bool finished = WalkPoorElements(*this, section, [&usable](const double**, int, double) {
        usable = false;
        return false;
    });
    return finished && usable;
}

std::optional<PoorElement> PoorestElement(const CSectModel& model, const T_SECTION_D* section)
{
    std::optional<PoorElement> poorest;
    double lowest = std::numeric_limits<double>::infinity();
    const bool finished = WalkPoorElements(model, section, [&](const double** corner, int count, double share) {
        if (share < lowest) {
            lowest = share;
            PoorElement element;
            for (int i = 0; i < count; ++i) {
                element.centre[0] += corner[i][0] / count;
                element.centre[1] += corner[i][1] / count;
            }
            element.longestEdge = LongestEdge(corner, count);
            poorest = element;
        }
        return true;
    });
    return finished ? poorest : std::nullopt;
}
