#include "sizing/ArcFacets.h"

#include <algorithm>
#include <cmath>

bool IsCornerTurn(double turn)
{
    return turn > kCornerTurn + kTurnRounding;
}

bool IsStraightOnTurn(double turn)
{
    return turn < kStraightOnTurn;
}

bool RunsStraightOn(const double before[2], const double after[2])
{
    const double cross = before[0] * after[1] - before[1] * after[0];
    const double dot = before[0] * after[0] + before[1] * after[1];
    return IsStraightOnTurn(std::atan2(std::fabs(cross), dot));
}

bool AreArcFacets(double turn, double lengthBefore, double lengthAfter)
{
    return !IsStraightOnTurn(turn) && !IsCornerTurn(turn)
           && std::max(lengthBefore, lengthAfter) <= kArcFacetLengthRatio * std::min(lengthBefore, lengthAfter);
}

bool AreFineArcFacets(double turn, double lengthBefore, double lengthAfter)
{
    return turn < kFacetStep && AreArcFacets(turn, lengthBefore, lengthAfter);
}

bool AreEvenFacets(double lengthBefore, double lengthAfter)
{
    constexpr double kAlikeShare = 1e-9;
    return std::fabs(lengthBefore - lengthAfter) <= kAlikeShare * (lengthBefore + lengthAfter);
}

bool IsRoundPolygon(const std::vector<double>& lengths, const std::vector<double>& turns)
{
    const std::size_t n = lengths.size();
    if (n < 3 || turns.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(turns[i] >= kFacetStep && turns[i] <= kRoundPolygonTurn + kTurnRounding)
            || std::fabs(turns[i] - turns[0]) > kTurnRounding || !AreEvenFacets(lengths[i], lengths[(i + 1) % n]))
            return false;
    }
    return true;
}

std::size_t OneWayPieces(const std::vector<double>& turns)
{
    std::size_t pieces = 1;
    double way = 0.0;    // 1 turning left, -1 right, 0 until it has turned kTurnBack one way
    double ahead = 0.0;  // the turn until then
    double back = 0.0;   // the turn back against the way, less the turn on since
    for (const double turn : turns) {
        if (way == 0.0) {
            ahead += turn;
            if (std::fabs(ahead) >= kTurnBack)
                way = ahead > 0.0 ? 1.0 : -1.0;
            continue;
        }
        back = std::max(0.0, back - way * turn);
        if (back >= kTurnBack) {
            ++pieces;
            way = -way;
            back = 0.0;
        }
    }
    return pieces;
}

std::vector<ArcRun> ArcRunsOf(const std::vector<double>& lengths, const std::vector<double>& turns)
{
    const std::size_t n = lengths.size();
    std::vector<ArcRun> runs;
    if (n < 2)
        return runs;
    // Whether side i and the one before it are facets of one arc.
    const auto joined = [&](std::size_t i) {
        return AreArcFacets(turns[i % n], lengths[(i + n - 1) % n], lengths[i % n]);
    };
    // From a side that is no facet of one arc with the side before it, so
    // that no arc is cut in two; from the sharpest turn when every side is.
    std::size_t start = 0;
    while (start < n && joined(start))
        ++start;
    const bool round = start == n;
    if (round)
        start = static_cast<std::size_t>(std::max_element(turns.begin(), turns.end()) - turns.begin());
    for (std::size_t k = 0; k < n;) {
        ArcRun run{(start + k) % n, 1, 0.0, round};
        for (++k; k < n && joined(start + k); ++k) {
            run.turn += turns[(start + k) % n];
            ++run.sides;
        }
        if (run.sides >= 2)
            runs.push_back(run);
    }
    return runs;
}
