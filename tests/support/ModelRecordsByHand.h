#pragma once
// Points and curves put straight into a model's records, for tests and
// benchmarks that build large drawings without the commands' checks.

#include "model/SectModel.h"

#include <memory>
#include <vector>

// A new point at (x, y) filed in points under nextId, which moves on.
inline int AddPointRecord(IdMap<T_POINT_D>& points, int& nextId, double x, double y)
{
    auto point = std::make_unique<T_POINT_D>();
    point->id = nextId++;
    point->xy[0] = x;
    point->xy[1] = y;
    const int id = point->id;
    points[id] = std::move(point);
    return id;
}

// A new point at (x, y), with the model's next point id.
inline int AddModelPoint(CSectModel& model, double x, double y)
{
    return AddPointRecord(model.m_points, model.m_nextPointId, x, y);
}

// A new curve through the points, with the model's next curve id.
inline int AddModelCurve(CSectModel& model, std::vector<int> pointIds)
{
    auto curve = std::make_unique<T_CURVE_D>();
    curve->id = model.m_nextCurveId++;
    curve->pointIds = std::move(pointIds);
    const int id = curve->id;
    model.m_curves[id] = std::move(curve);
    return id;
}
