/*
 * Finds the domains of a plane section that are not in use but lie on the material side, and
 * reports each one. Two domains meet where a curve in one lies along its twin in the other. A
 * breadth-first walk starts from the domains in use and flips between material and hole at each
 * such crossing. So a domain two crossings from material lies inside a hole inside material.
 * ReportLeftOutIslands takes those domains and turns each into one output line, naming the drawn
 * curves along its outline.
 */
#include "sections/LeftOutIslands.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>

#include "model/DrawnCurveNearest.h"
#include "model/SectModel.h"
#include "model/TextFormat.h"

namespace {

// Unknown comes first, so sides[] reads a domain it has not met yet as Unknown when operator[]
// inserts it.
enum class Side { Unknown, Material, Hole };

// The domains on either side of each curve: a curve and its twin bound the
// two domains that meet along it.
std::map<int, std::vector<int>> NeighbourDomains(const T_SECTION_D& section)
{
    // Each curve, with the sign of a backward entry dropped, is filed under the first domain in
    // ascending id that lists it; emplace keeps that first one.
    std::map<int, int> domainOfCurve;
    for (const auto& [domainId, domain] : section.domains) {
        for (const int loopId : domain->loopIds) {
            if (const T_LOOP_D* loop = section.FindLoop(loopId)) {
                for (const int curveId : loop->curveIds)
                    domainOfCurve.emplace(curveId < 0 ? -curveId : curveId, domainId);
            }
        }
    }
    std::map<int, std::vector<int>> neighbours;
    for (const auto& [curveId, domainId] : domainOfCurve) {
        const T_SCURVE_D* curve = section.FindCurve(curveId);
        // A curve without a twin bounds one domain only. Since a twin names its curve back, each
        // meeting links both domains both ways, perhaps several times, which the walk below
        // tolerates.
        if (curve == nullptr || curve->twinCurveId == 0)
            continue;
        const auto across = domainOfCurve.find(curve->twinCurveId);
        if (across != domainOfCurve.end() && across->second != domainId)
            neighbours[domainId].push_back(across->second);
    }
    return neighbours;
}

// The drawn curves the domain's outline runs along, in the order met.
std::vector<int> OutlineDrawnCurves(const CSectModel& model, const T_SECTION_D& section, const T_DOMAIN_D& domain)
{
    std::vector<int> drawn;
    const T_LOOP_D* outline = domain.loopIds.empty() ? nullptr : section.FindLoop(domain.loopIds.front());
    if (outline == nullptr)
        return drawn;
    for (const int entry : outline->curveIds) {
        const T_SCURVE_D* curve = section.FindCurve(entry < 0 ? -entry : entry);
        if (curve == nullptr || curve->pointIds.size() < 2)
            continue;
        // The middle of a segment lies on the drawn curve alone, away from
        // the ends it shares with others.
        const size_t half = curve->pointIds.size() / 2;
        // For 2 points half is 1, taking points 0 and 1; for 5 points half is 2, taking points 1
        // and 2.
        const T_POINT_D* a = section.FindPoint(curve->pointIds[half - 1]);
        const T_POINT_D* b = section.FindPoint(curve->pointIds[half]);
        if (a == nullptr || b == nullptr)
            continue;
        const double middle[2] = {0.5 * (a->xy[0] + b->xy[0]), 0.5 * (a->xy[1] + b->xy[1])};
        const int curveId = NearestDrawnCurve(model, section, middle);
        // A result of 0 is skipped, and each drawn curve is kept once, in the order first met.
        if (curveId != 0 && std::find(drawn.begin(), drawn.end(), curveId) == drawn.end())
            drawn.push_back(curveId);
    }
    return drawn;
}

// For {3, 7} this gives "curves [3:7]", for {3} it gives "curve [3]".
std::string CurvesText(const std::vector<int>& curveIds)
{
    std::string text = curveIds.size() == 1 ? "curve [" : "curves [";
    for (size_t k = 0; k < curveIds.size(); ++k)
        text += FormatText(k == 0 ? "%d" : ":%d", curveIds[k]);
    return text + "]";
}

}  // namespace

std::vector<int> LeftOutIslands(const T_SECTION_D& section)
{
    const std::map<int, std::vector<int>> neighbours = NeighbourDomains(section);
    std::map<int, Side> sides;
    std::deque<int> reached;
    for (const auto& [domainId, domain] : section.domains) {
        if (domain->used) {
            sides[domainId] = Side::Material;
            reached.push_back(domainId);
        }
    }
    // Breadth first, so that each domain is reached across the fewest curves.
    while (!reached.empty()) {
        const int domainId = reached.front();
        reached.pop_front();
        const auto found = neighbours.find(domainId);
        if (found == neighbours.end())
            continue;
        // Each crossing flips the side, so material, hole, material runs outwards from a used
        // domain.
        const Side across = sides[domainId] == Side::Material ? Side::Hole : Side::Material;
        for (const int other : found->second) {
            // The first reach fixes a domain's side; a later reach with the other parity changes
            // nothing.
            if (sides[other] == Side::Unknown) {
                sides[other] = across;
                reached.push_back(other);
            }
        }
    }
    std::vector<int> islands;
    // A domain the walk never reaches stays Unknown and is not returned. The list comes out in
    // ascending domain id.
    for (const auto& [domainId, domain] : section.domains) {
        if (!domain->used && sides[domainId] == Side::Material)
            islands.push_back(domainId);
    }
    return islands;
}

void ReportLeftOutIslands(const CSectModel& model, const T_SECTION_D& section)
{
    for (const int domainId : LeftOutIslands(section)) {
        // The id came from section.domains, so the domain is found.
        const std::vector<int> drawn = OutlineDrawnCurves(model, section, *section.FindDomain(domainId));
        std::string line = FormatText("* Domain [%d] of section [%s], drawn inside a hole, is left out: a section "
                                      "holds only what is joined to its outline.",
                                      domainId, section.name.c_str());
        // With no drawn curve found along the outline, the advice names no curves.
        line += drawn.empty()
            ? " Generate it as a section of its own."
            : FormatText(" Generate it as a section of its own from %s and what %s, leaving them out of this one.",
                         CurvesText(drawn).c_str(), drawn.size() == 1 ? "it encloses" : "they enclose");
        model.m_reporter.PrintOutput(line);
    }
}
