/*
 * Computes the exclusive id bound of each entity kind and turns a request for new ids into a
 * refusal text when the request would pass that bound. IdLimitRefusal asks IdsFit, which reads
 * IdUpperBound. On a refusal it appends IdsLeftText, whose wording uses the kind and owner names.
 */
#include "model/IdLimits.h"

#include "model/TextFormat.h"

#include <climits>
#include <cstdint>

namespace {

const char* KindName(IdKind kind)
{
    switch (kind) {
    case IdKind::Point: return "point";
    case IdKind::Curve: return "curve";
    case IdKind::ClosedLoop: return "closed loop";
    case IdKind::Section: return "section";
    case IdKind::Domain: return "domain";
    case IdKind::Ucs: return "UCS";
    case IdKind::Group: return "group";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

// Domain ids are issued per section, every other kind per project.
const char* IdOwnerName(IdKind kind)
{
    return kind == IdKind::Domain ? "section" : "project";
}

} // namespace

int IdUpperBound(IdKind kind)
{
    switch (kind) {
    case IdKind::Section:
    case IdKind::Domain: return 1000;
    case IdKind::Ucs:
    case IdKind::Group: return INT_MAX;
    case IdKind::Point:
    case IdKind::Curve:
    case IdKind::ClosedLoop: break;
    }
    // Points, curves and closed loops break out of the switch to this bound.
    return 1000000;
}

bool IdsFit(IdKind kind, int nextId, double newIdCount)
{
    // A count of zero, a negative count or not a number fits at once. The sum is taken in double
    // so that a nextId near INT_MAX cannot overflow. Example: a point with nextId 999998 and count
    // 2 gives 1000000 <= 1000000, which fits.
    return !(newIdCount > 0.0) || static_cast<double>(nextId) + newIdCount <= IdUpperBound(kind);
}

std::string IdsLeftText(IdKind kind, int nextId)
{
    const std::int64_t bound = IdUpperBound(kind);
    // The shown total leaves out id 0, so bound 1000 reports 999 ids. The 64-bit bound keeps
    // INT_MAX - 1 and bound - nextId from overflowing.
    const int usableIds = static_cast<int>(bound - 1);
    // Example: a section with nextId 998 has 2 left, and a nextId of 1000 or more has 0.
    const std::int64_t idsLeft = nextId < bound ? bound - nextId : 0;
    const char* kindName = KindName(kind);
    if (idsLeft == 0)
        return FormatText("the %s has used all %d %s ids.", IdOwnerName(kind), usableIds, kindName);
    return FormatText("the %s has only %d of its %d %s ids left.", IdOwnerName(kind), static_cast<int>(idsLeft),
                      usableIds, kindName);
}

std::string IdLimitRefusal(IdKind kind, int nextId, int newIdCount)
{
    // An empty string tells the caller the ids fit.
    if (IdsFit(kind, nextId, newIdCount))
        return {};
    const char* kindName = KindName(kind);
    // The plural just appends "s", so 3 curves gives "Cannot create 3 new curves".
    const std::string request = newIdCount == 1
        ? FormatText("Cannot create a new %s", kindName)
        : FormatText("Cannot create %d new %ss", newIdCount, kindName);
    return request + ": " + IdsLeftText(kind, nextId);
}
