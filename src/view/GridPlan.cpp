#include "view/GridPlan.h"

#include "view/GlCamera.h"

#include <algorithm>
#include <cmath>

namespace {

// The node indices within reach whose nodes lie between two drawing
// coordinates; first > last when there is none.
struct IndexSpan {
    long long first = 0;
    long long last = -1;
};

IndexSpan ShownIndices(double low, double high, double size, int reach)
{
    double from = low / size;
    double to = high / size;
    if (from > to)
        std::swap(from, to);
    const double first = std::max(std::ceil(from), -double(reach));
    const double last = std::min(std::floor(to), double(reach));
    // Only a span within the reach is converted, so the conversion never
    // overflows (a NaN compares false and leaves the span empty).
    IndexSpan span;
    if (first <= last) {
        span.first = static_cast<long long>(first);
        span.last = static_cast<long long>(last);
    }
    return span;
}

// The first multiple of a positive step at or above a value.
long long FirstMultipleFrom(long long value, long long step)
{
    long long quotient = value / step;
    if (quotient * step < value)
        ++quotient;
    return quotient * step;
}

}  // namespace

ShownDrawingArea AreaShownBy(const GlCamera& camera)
{
    // The window's lower left corner is the least, its upper right the
    // greatest.
    ShownDrawingArea shown;
    camera.WindowToWorld(0.0, camera.WindowHeight(), shown.low);
    camera.WindowToWorld(camera.WindowWidth(), 0.0, shown.high);
    shown.unitsPerPixel = camera.UnitsPerPixel();
    return shown;
}

long long GridThinningStep(double size, double unitsPerPixel, long long largestUseful)
{
    const double gapPixels = std::fabs(size) / unitsPerPixel;
    long long decade = 1;
    while (true) {
        for (long long factor : {1, 2, 5}) {
            const long long step = decade * factor;
            if (step * gapPixels >= kLeastGridNodeGapPixels || step > largestUseful)
                return step;
        }
        decade *= 10;
    }
}

void PlanGridNodes(DrawPlan& plan, int countHorizontal, int countVertical, double size,
                   const ShownDrawingArea& shown)
{
    plan.Begin(PrimitiveKind::Points);
    const bool measurable = std::isfinite(size) && size != 0.0 && std::isfinite(shown.unitsPerPixel)
        && shown.unitsPerPixel > 0.0;
    if (!measurable)
        return;
    const IndexSpan across = ShownIndices(shown.low[0], shown.high[0], size, countVertical);
    const IndexSpan up = ShownIndices(shown.low[1], shown.high[1], size, countHorizontal);
    if (across.first > across.last || up.first > up.last)
        return;
    // A step past the grid's span leaves the origin alone.
    const long long span = 2LL * std::max(countHorizontal, countVertical);
    const long long step = GridThinningStep(size, shown.unitsPerPixel, span);
    for (long long i = FirstMultipleFrom(across.first, step); i <= across.last; i += step) {
        for (long long j = FirstMultipleFrom(up.first, step); j <= up.last; j += step)
            plan.Vertex(static_cast<float>(i * size), static_cast<float>(j * size));
    }
}
