#include "mesh/BoundaryCrossings.h"

#include "model/CancelLookSpacing.h"
#include "model/StableSortWithLooks.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Ends in sweep order: left is the lower in (x, y).
struct Segment {
    MeshPoint left;
    MeshPoint right;
};

bool Before(const MeshPoint& p, const MeshPoint& q)
{
    return std::tie(p.x, p.y) < std::tie(q.x, q.y);
}

int SideOf(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c)
{
    const double area = TwiceSignedArea(a, b, c);
    return area > 0.0 ? 1 : area < 0.0 ? -1 : 0;
}

bool CrossInside(const Segment& s, const Segment& t)
{
    return SideOf(s.left, s.right, t.left) * SideOf(s.left, s.right, t.right) < 0 &&
           SideOf(t.left, t.right, s.left) * SideOf(t.left, t.right, s.right) < 0;
}

// Order along the sweep line of two segments that both cross it: judged at
// the later one's left end, by which side of the earlier one it lies on (its
// right end when it starts on the earlier one, its index when the two run
// along one line).
struct BelowOnSweepLine {
    const std::vector<Segment>* segments;

    bool operator()(std::size_t a, std::size_t b) const
    {
        if (a == b)
            return false;
        const Segment& sa = (*segments)[a];
        const Segment& sb = (*segments)[b];
        const bool bLater = Before(sa.left, sb.left) || (!Before(sb.left, sa.left) && a < b);
        const Segment& earlier = bLater ? sa : sb;
        const Segment& later = bLater ? sb : sa;
        int side = SideOf(earlier.left, earlier.right, later.left);
        if (side == 0)
            side = SideOf(earlier.left, earlier.right, later.right);
        if (side == 0)
            side = bLater ? 1 : -1;
        // side > 0: the later one lies above the earlier one.
        return bLater ? side > 0 : side < 0;
    }
};

struct Event {
    MeshPoint at;
    bool start;  // ends come first at one point: segments meeting there only touch
    std::size_t segment;
};

}  // namespace

std::optional<bool> BoundaryCrossesItself(const std::vector<std::vector<MeshPoint>>& polylines,
                                          const MeshCancelPoll& poll)
{
    CancelLookSpacing::WorkBetweenLooks looks = poll.WorkLooks();
    std::vector<Segment> segments;
    for (const std::vector<MeshPoint>& line : polylines) {
        if (looks.IsLookBefore(line.size()) && poll())
            return std::nullopt;
        for (size_t i = 1; i < line.size(); ++i) {
            const MeshPoint& a = line[i - 1];
            const MeshPoint& b = line[i];
            if (Before(a, b))
                segments.push_back({a, b});
            else if (Before(b, a))
                segments.push_back({b, a});
        }
    }
    std::vector<Event> events;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (looks.IsLookBefore(1) && poll())
            return std::nullopt;
        events.push_back({segments[i].left, true, i});
        events.push_back({segments[i].right, false, i});
    }
    // No two events tie, so this order is the one any sort gives.
    const bool sorted = StableSortWithLooks(
        events,
        [](const Event& e, const Event& f) {
            return std::tie(e.at.x, e.at.y, e.start, e.segment) < std::tie(f.at.x, f.at.y, f.start, f.segment);
        },
        poll);
    if (!sorted || poll())
        return std::nullopt;
    using Status = std::set<std::size_t, BelowOnSweepLine>;
    Status status(BelowOnSweepLine{&segments});
    std::vector<Status::iterator> placed(segments.size(), status.end());
    const auto cross = [&](Status::iterator a, Status::iterator b) {
        return a != status.end() && b != status.end() && CrossInside(segments[*a], segments[*b]);
    };
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (poll.IsLookAt(e) && poll())
            return std::nullopt;
        const Event& event = events[e];
        if (event.start) {
            const Status::iterator at = status.insert(event.segment).first;
            placed[event.segment] = at;
            const Status::iterator below = at == status.begin() ? status.end() : std::prev(at);
            if (cross(at, std::next(at)) || cross(below, at))
                return true;
        } else {
            const Status::iterator at = placed[event.segment];
            const Status::iterator below = at == status.begin() ? status.end() : std::prev(at);
            const Status::iterator above = status.erase(at);
            if (cross(below, above))
                return true;
        }
    }
    return false;
}

bool BoundaryCrossesItself(const std::vector<std::vector<MeshPoint>>& polylines)
{
    return *BoundaryCrossesItself(polylines, [] { return false; });
}
