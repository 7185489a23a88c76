#pragma once

// An independent torsion constant: Saint-Venant's warping function ψ solved
// with linear triangles on a structured mesh, J = min over ψ of
// ∫ (∂ψ/∂x − y)² + (∂ψ/∂y + x)² dA = Ip − ∫ |∇ψ|² dA, by conjugate gradients.
// Nothing here shares code with the solid model. Header only, so the
// benchmarks use the same reference values.

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace warping {

struct TriangleMesh {
    std::vector<std::array<double, 2>> nodes;
    std::vector<std::array<int, 3>> triangles;  // counter-clockwise, 0-based
    // The nodes in an order that keeps every triangle's within a narrow
    // band of it, when the mesh has one: its equations are then solved
    // directly, as a mesh graded from cells a few hundredths across to ones
    // a few units would take conjugate gradients thousands of steps.
    std::vector<int> order;
};

// Grid lines through every edge of the parts, each interval cut into pieces
// no longer than h, and into `fewestPieces` at least.
inline std::vector<double> GridLines(std::set<double> edges, double h, int fewestPieces = 1) {
    std::vector<double> lines;
    double previous = *edges.begin();
    lines.push_back(previous);
    for (auto it = std::next(edges.begin()); it != edges.end(); ++it) {
        const int pieces = std::max(fewestPieces, static_cast<int>(std::ceil((*it - previous) / h - 1e-9)));
        for (int k = 1; k <= pieces; ++k) lines.push_back(previous + (*it - previous) * k / pieces);
        previous = *it;
    }
    return lines;
}

// A union of axis-parallel rectangles {x0, y0, x1, y1}, cells of size up to
// h, and `fewestPieces` at least between two edges, each cut into two
// triangles.
inline TriangleMesh RectanglesMesh(const std::vector<std::array<double, 4>>& parts, double h,
                                   int fewestPieces = 1) {
    std::set<double> xs, ys;
    for (const auto& [x0, y0, x1, y1] : parts) {
        xs.insert({x0, x1});
        ys.insert({y0, y1});
    }
    const std::vector<double> gx = GridLines(xs, h, fewestPieces), gy = GridLines(ys, h, fewestPieces);
    const auto inside = [&](double x, double y) {
        for (const auto& [x0, y0, x1, y1] : parts) {
            if (x > x0 && x < x1 && y > y0 && y < y1) return true;
        }
        return false;
    };
    TriangleMesh mesh;
    std::vector<int> id(gx.size() * gy.size(), -1);
    const auto node = [&](std::size_t i, std::size_t j) {
        int& slot = id[j * gx.size() + i];
        if (slot < 0) {
            slot = static_cast<int>(mesh.nodes.size());
            mesh.nodes.push_back({gx[i], gy[j]});
        }
        return slot;
    };
    for (std::size_t j = 0; j + 1 < gy.size(); ++j) {
        for (std::size_t i = 0; i + 1 < gx.size(); ++i) {
            if (!inside((gx[i] + gx[i + 1]) / 2, (gy[j] + gy[j + 1]) / 2)) continue;
            const int a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1), d = node(i, j + 1);
            mesh.triangles.push_back({a, b, c});
            mesh.triangles.push_back({a, c, d});
        }
    }
    return mesh;
}

// Where the ray from `centre` at `angle` leaves a polygon that is
// star-shaped about it, given the polygon's corners sorted by their angle
// about the centre; exactly a corner when the ray passes one.
inline std::array<double, 2> RayExit(const std::vector<std::pair<double, std::array<double, 2>>>& corners,
                                     const std::array<double, 2>& centre, double angle) {
    const auto after = std::lower_bound(corners.begin(), corners.end(), angle,
                                        [](const auto& corner, double a) { return corner.first < a; });
    if (after != corners.end() && after->first == angle) return after->second;
    const auto& q = after == corners.end() ? corners.front().second : after->second;
    const auto& p = after == corners.begin() ? corners.back().second : std::prev(after)->second;
    // centre + t (cos, sin) = p + s (q − p)
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double ex = q[0] - p[0], ey = q[1] - p[1];
    const double s = (dx * (p[1] - centre[1]) - dy * (p[0] - centre[0])) / (dy * ex - dx * ey);
    return {p[0] + s * ex, p[1] + s * ey};
}

// The polygon `outline` less the polygon `hole` (none when empty), both
// star-shaped about `centre`, meshed along rays from the centre through
// every corner of either and `split` − 1 more between each two (more
// beside a long side), at equal steps along the outline, so that a star's
// long thin points get as many rays as its short sides: `rings` cells from the hole, or the centre, out
// to the outline, finer towards it. Every corner is a node and each polygon's sides run
// between the rays, so the mesh covers exactly the polygons' region.
inline TriangleMesh RayMesh(const std::vector<std::array<double, 2>>& outline,
                            const std::vector<std::array<double, 2>>& hole, const std::array<double, 2>& centre,
                            int rings, int split) {
    const auto byAngle = [&centre](const std::vector<std::array<double, 2>>& loop) {
        std::vector<std::pair<double, std::array<double, 2>>> corners;
        for (const auto& p : loop) corners.push_back({std::atan2(p[1] - centre[1], p[0] - centre[0]), p});
        std::sort(corners.begin(), corners.end());
        return corners;
    };
    const auto outer = byAngle(outline), inner = byAngle(hole);
    std::vector<double> cornerAngles;
    for (const auto& corner : outer) cornerAngles.push_back(corner.first);
    for (const auto& corner : inner) cornerAngles.push_back(corner.first);
    std::sort(cornerAngles.begin(), cornerAngles.end());
    cornerAngles.erase(std::unique(cornerAngles.begin(), cornerAngles.end()), cornerAngles.end());
    // A side longer than the mean takes as many more rays.
    double perimeter = 0.0;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const auto& p = outline[k];
        const auto& q = outline[(k + 1) % outline.size()];
        perimeter += std::hypot(q[0] - p[0], q[1] - p[1]);
    }
    const double meanSide = perimeter / static_cast<double>(cornerAngles.size());
    std::vector<double> angles;
    for (std::size_t k = 0; k < cornerAngles.size(); ++k) {
        const double from = cornerAngles[k];
        const double to = cornerAngles[(k + 1) % cornerAngles.size()];
        const auto p = RayExit(outer, centre, from), q = RayExit(outer, centre, to);
        const int pieces =
            split * std::max(1, static_cast<int>(std::lround(std::hypot(q[0] - p[0], q[1] - p[1]) / meanSide)));
        angles.push_back(from);
        for (int i = 1; i < pieces; ++i) {
            const double t = static_cast<double>(i) / pieces;
            angles.push_back(std::atan2(p[1] + t * (q[1] - p[1]) - centre[1], p[0] + t * (q[0] - p[0]) - centre[0]));
        }
    }
    const int around = static_cast<int>(angles.size());
    TriangleMesh mesh;
    const bool solid = hole.empty();
    if (solid) mesh.nodes.push_back(centre);
    for (int i = solid ? 1 : 0; i <= rings; ++i) {
        // Finer towards the outline, where a wavy one's stresses change.
        const double share = 1.0 - std::pow(1.0 - static_cast<double>(i) / rings, 2);
        for (const double angle : angles) {
            const auto out = RayExit(outer, centre, angle);
            const auto in = solid ? centre : RayExit(inner, centre, angle);
            mesh.nodes.push_back(i == rings ? out : std::array<double, 2>{in[0] + share * (out[0] - in[0]),
                                                                          in[1] + share * (out[1] - in[1])});
        }
    }
    // Ring i's node k; a solid mesh's centre is node 0.
    const auto node = [&](int i, int k) { return solid ? 1 + (i - 1) * around + k % around : i * around + k % around; };
    for (int k = 0; solid && k < around; ++k) mesh.triangles.push_back({0, node(1, k), node(1, k + 1)});
    for (int i = solid ? 1 : 0; i < rings; ++i) {
        for (int k = 0; k < around; ++k) {
            const int a = node(i, k), b = node(i + 1, k), c = node(i + 1, k + 1), d = node(i, k + 1);
            mesh.triangles.push_back({a, b, c});
            mesh.triangles.push_back({a, c, d});
        }
    }
    // Round a hole, ray by ray from either side of the first in turn, so that
    // a node's neighbours lie at most two rays on. A solid mesh's centre
    // neighbours every ray: it has no narrow band.
    for (int ray = 0; !solid && ray < around; ++ray) {
        const int k = ray % 2 == 0 ? ray / 2 : around - 1 - ray / 2;
        for (int i = 0; i <= rings; ++i) mesh.order.push_back(node(i, k));
    }
    return mesh;
}

// Where along a side of length `length` to cut it, as shares of it: pieces
// of `atStart` and `atEnd` at its ends, each next one `growth` times the
// one before towards its middle, and none longer than `longest`.
inline std::vector<double> GradedCuts(double length, double atStart, double atEnd, double growth, double longest) {
    const double a = std::min(atStart, length), b = std::min(atEnd, length);
    const auto density = [&](double s) {
        return 1.0 / std::min({a + (growth - 1) * s, b + (growth - 1) * (length - s), longest});
    };
    constexpr int kSamples = 4096;
    std::vector<double> count(kSamples + 1, 0.0);
    for (int i = 1; i <= kSamples; ++i)
        count[i] = count[i - 1] + density(length * (i - 0.5) / kSamples) * length / kSamples;
    const int pieces = std::max(1, static_cast<int>(std::ceil(count.back() - 1e-6)));
    std::vector<double> cuts;
    for (int k = 1, i = 0; k < pieces; ++k) {
        const double target = count.back() * k / pieces;
        while (count[i + 1] < target) ++i;
        cuts.push_back((i + (target - count[i]) / (count[i + 1] - count[i])) / kSamples);
    }
    return cuts;
}

// Each step cut into `m` equal ones.
inline std::vector<double> Subdivided(const std::vector<double>& steps, int m) {
    std::vector<double> fine{steps.front()};
    for (std::size_t k = 1; k < steps.size(); ++k) {
        for (int i = 1; i <= m; ++i) fine.push_back(steps[k - 1] + (steps[k] - steps[k - 1]) * i / m);
    }
    return fine;
}

// The polygon `outline`, star-shaped about `centre`, less the convex polygon
// `hole` about it, meshed in rings that follow the hole: the hole's sides
// cut into pieces that grow by `growth` from the facets beside them, each
// ring the hole's outline moved out by a distance whose steps grow alike
// from the shortest piece, as far as half the hole's clearance from the
// outline; from there along rays from the centre out to the outline, whose
// corners take a ray each. Every step along the hole and out from it is
// then cut into m. A narrow slot's rounded ends, where the stresses change
// within its width, take cells as small as their facets.
inline TriangleMesh OffsetRingMesh(const std::vector<std::array<double, 2>>& outline,
                                   std::vector<std::array<double, 2>> hole, const std::array<double, 2>& centre,
                                   double growth, int m) {
    using P = std::array<double, 2>;
    double signedArea = 0.0;
    for (std::size_t k = 0; k < hole.size(); ++k) {
        const P &p = hole[k], &q = hole[(k + 1) % hole.size()];
        signedArea += p[0] * q[1] - q[0] * p[1];
    }
    if (signedArea < 0) std::reverse(hole.begin(), hole.end());
    const std::size_t n = hole.size();
    const auto sideLength = [&](std::size_t k) {
        const P &p = hole[k % n], &q = hole[(k + 1) % n];
        return std::hypot(q[0] - p[0], q[1] - p[1]);
    };
    const auto normal = [&](std::size_t k) {
        const P &p = hole[k % n], &q = hole[(k + 1) % n];
        const double length = sideLength(k);
        return P{(q[1] - p[1]) / length, -(q[0] - p[0]) / length};
    };
    // The hole's clearance: how far it lies from the outline's sides.
    double clearance = std::numeric_limits<double>::max();
    for (const P& p : hole) {
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const P &a = outline[k], &b = outline[(k + 1) % outline.size()];
            const double ex = b[0] - a[0], ey = b[1] - a[1];
            const double t = std::clamp(((p[0] - a[0]) * ex + (p[1] - a[1]) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            clearance = std::min(clearance, std::hypot(p[0] - a[0] - t * ex, p[1] - a[1] - t * ey));
        }
    }
    // The rings reach half of it; the outline is divided about a tenth of
    // it apart, and so is the last ring, where a side's pieces are longer by
    // how far its ends have moved along it.
    const double reach = clearance / 2, spacing = clearance / 10;
    const auto turn = [&](std::size_t k) {  // tan of half the turn at the hole's corner k
        const P a = normal(k + n - 1), b = normal(k);
        return (a[0] * b[1] - a[1] * b[0]) / (1.0 + a[0] * b[0] + a[1] * b[1]);
    };
    // How a corner moves as the sides beside it move out by 1.
    const auto mitre = [&](std::size_t k) {
        const P a = normal(k + n - 1), b = normal(k);
        const double scale = 1.0 / (1.0 + a[0] * b[0] + a[1] * b[1]);
        return P{scale * (a[0] + b[0]), scale * (a[1] + b[1])};
    };
    // Around the hole: each node's place and how it moves out, so that each
    // ring is the hole's outline moved out, its sides' pieces in the same
    // shares as the hole's.
    struct HoleNode {
        P at, out;
    };
    double shortest = spacing;  // the shortest piece of the hole's sides
    std::vector<HoleNode> around;
    for (std::size_t k = 0; k < n; ++k) {
        const P &p = hole[k], &q = hole[(k + 1) % n];
        std::vector<double> cuts{0.0};
        const double length = sideLength(k);
        const double grown = length + reach * (std::fabs(turn(k)) + std::fabs(turn((k + 1) % n)));
        for (const double t :
             GradedCuts(length, sideLength(k + n - 1), sideLength(k + 1), growth, spacing * length / grown))
            cuts.push_back(t);
        cuts.push_back(1.0);
        for (std::size_t i = 1; i < cuts.size(); ++i) shortest = std::min(shortest, (cuts[i] - cuts[i - 1]) * length);
        cuts = Subdivided(cuts, m);
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const double t = cuts[i];
            const P from = mitre(k), to = mitre((k + 1) % n);
            around.push_back({{p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])},
                              {from[0] + t * (to[0] - from[0]), from[1] + t * (to[1] - from[1])}});
        }
    }
    std::vector<double> offsets{0.0};
    for (double step = shortest; offsets.back() + step < reach; step = std::min(step * growth, spacing))
        offsets.push_back(offsets.back() + step);
    const double lastStep = offsets.back() - offsets[offsets.size() - 2];
    offsets = Subdivided(offsets, m);
    std::vector<std::vector<P>> rings;
    for (const double d : offsets) {
        rings.emplace_back();
        for (const HoleNode& node : around)
            rings.back().push_back({node.at[0] + d * node.out[0], node.at[1] + d * node.out[1]});
    }
    // Out to the outline along the rays through the last ring's nodes; the
    // node nearest in angle to each of the outline's corners goes there.
    std::vector<std::pair<double, P>> corners;
    for (const P& p : outline) corners.push_back({std::atan2(p[1] - centre[1], p[0] - centre[0]), p});
    std::sort(corners.begin(), corners.end());
    const std::vector<P> inner = rings.back();
    std::vector<double> angles;
    std::vector<P> outer;
    double farthest = 0.0;
    for (const P& p : inner) {
        angles.push_back(std::atan2(p[1] - centre[1], p[0] - centre[0]));
        outer.push_back(RayExit(corners, centre, angles.back()));
        farthest = std::max(farthest, std::hypot(outer.back()[0] - p[0], outer.back()[1] - p[1]));
    }
    for (const auto& [angle, corner] : corners) {
        std::size_t nearest = 0;
        double gap = std::numeric_limits<double>::max();
        for (std::size_t k = 0; k < angles.size(); ++k) {
            const double d = std::fabs(std::remainder(angles[k] - angle, 2 * std::numbers::pi));
            if (d < gap) gap = d, nearest = k;
        }
        outer[nearest] = corner;
    }
    const int steps = std::max(2, static_cast<int>(std::ceil(farthest / (growth * lastStep))));
    for (int i = 1; i <= steps * m; ++i) {
        const double t = static_cast<double>(i) / (steps * m);
        rings.emplace_back();
        for (std::size_t k = 0; k < inner.size(); ++k)
            rings.back().push_back(i == steps * m ? outer[k]
                                                  : P{inner[k][0] + t * (outer[k][0] - inner[k][0]),
                                                      inner[k][1] + t * (outer[k][1] - inner[k][1])});
    }
    TriangleMesh mesh;
    const int count = static_cast<int>(around.size());
    for (const auto& ring : rings) mesh.nodes.insert(mesh.nodes.end(), ring.begin(), ring.end());
    const auto node = [count](std::size_t i, int k) { return static_cast<int>(i) * count + k % count; };
    // Ray by ray, from either side of the first in turn, so that a node's
    // neighbours lie at most two rays on.
    for (int ray = 0; ray < count; ++ray) {
        const int k = ray % 2 == 0 ? ray / 2 : count - 1 - ray / 2;
        for (std::size_t i = 0; i < rings.size(); ++i) mesh.order.push_back(node(i, k));
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int k = 0; k < count; ++k) {
            const int a = node(i, k), b = node(i, k + 1), c = node(i + 1, k + 1), d = node(i + 1, k);
            mesh.triangles.push_back({a, d, c});
            mesh.triangles.push_back({a, c, b});
        }
    }
    return mesh;
}

// The mesh's nodes in reverse Cuthill-McKee order: breadth first from a
// node of a last level (of a search from one of least degree), each node's
// unreached neighbours by ascending degree, the whole reversed. A polygon cut
// into refined triangles numbers its nodes triangle by triangle, far apart
// across the shared edges; in this order each triangle's nodes lie within a
// band about as wide as the mesh, which its equations are then solved in.
inline std::vector<int> ReverseCuthillMcKee(const TriangleMesh& mesh) {
    const std::size_t n = mesh.nodes.size();
    std::vector<std::set<int>> neighbours(n);
    for (const auto& t : mesh.triangles) {
        for (int a = 0; a < 3; ++a) {
            neighbours[t[a]].insert(t[(a + 1) % 3]);
            neighbours[t[a]].insert(t[(a + 2) % 3]);
        }
    }
    const auto byDegree = [&](int a, int b) {
        return neighbours[a].size() != neighbours[b].size() ? neighbours[a].size() < neighbours[b].size() : a < b;
    };
    std::vector<int> order;
    std::vector<bool> reached(n, false);
    // Breadth first from `start` over the nodes not reached before, appended to order.
    const auto search = [&](int start) {
        const std::size_t first = order.size();
        order.push_back(start);
        reached[start] = true;
        for (std::size_t i = first; i < order.size(); ++i) {
            std::vector<int> next;
            for (const int neighbour : neighbours[order[i]]) {
                if (!reached[neighbour]) next.push_back(neighbour);
            }
            std::sort(next.begin(), next.end(), byDegree);
            for (const int node : next) {
                reached[node] = true;
                order.push_back(node);
            }
        }
        return first;
    };
    for (std::size_t node = 0; node < n; ++node) {
        if (reached[node]) continue;
        // The part of the mesh that holds the node, searched once to find a
        // far node and again from there.
        std::vector<int> part;
        const std::size_t first = search(static_cast<int>(node));
        part.assign(order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
        const int start = *std::min_element(part.begin(), part.end(), byDegree);
        for (const int p : part) reached[p] = false;
        order.resize(first);
        search(start);
        const int far = order.back();
        for (std::size_t i = first; i < order.size(); ++i) reached[order[i]] = false;
        order.resize(first);
        search(far);
    }
    std::reverse(order.begin(), order.end());
    return order;
}

// Triangles that meet edge to edge, each cut into m² triangles like itself
// (m pieces a side): a polygon cut into good triangles, such as a star into
// its points and a fan of its core, stays as good. A triangle (a, b, c)
// marked in `points` is a long thin point with its apex b: its rows across
// crowd quadratically towards its base a–c, where the stress changes within
// a width of the point, and thin out towards the apex, where it changes
// along a length.
inline TriangleMesh RefinedTrianglesMesh(const std::vector<std::array<std::array<double, 2>, 3>>& parents, int m,
                                         const std::vector<bool>& points = {}) {
    TriangleMesh mesh;
    double extent = 0.0;
    for (const auto& parent : parents) {
        for (const auto& p : parent) extent = std::max({extent, std::fabs(p[0]), std::fabs(p[1])});
    }
    // Nodes on a shared edge, found again from the neighbour's side.
    std::map<std::pair<long long, long long>, int> found;
    const auto node = [&](double x, double y) {
        const auto key = std::make_pair(std::llround(x / extent * 1e10), std::llround(y / extent * 1e10));
        const auto [at, added] = found.emplace(key, static_cast<int>(mesh.nodes.size()));
        if (added) mesh.nodes.push_back({x, y});
        return at->second;
    };
    for (std::size_t parent = 0; parent < parents.size(); ++parent) {
        const auto& [a, b, c] = parents[parent];
        const bool point = parent < points.size() && points[parent];
        // Node (i, j): a + u (b − a) + v (c − a), u = i/m and v = j/m, or
        // for a point u = (i/m)² and v in the same share of the row as j/m.
        std::vector<int> ids;
        const auto id = [&ids, m](int i, int j) { return ids[static_cast<std::size_t>(j * (m + 1) + i)]; };
        for (int j = 0; j <= m; ++j) {
            for (int i = 0; i <= m; ++i) {
                double u = static_cast<double>(i) / m, v = static_cast<double>(j) / m;
                if (point) {
                    v *= 1.0 + u;  // (1 − u²) / (1 − u)
                    u *= u;
                }
                ids.push_back(i + j > m ? -1
                                        : node(a[0] + u * (b[0] - a[0]) + v * (c[0] - a[0]),
                                               a[1] + u * (b[1] - a[1]) + v * (c[1] - a[1])));
            }
        }
        for (int j = 0; j < m; ++j) {
            for (int i = 0; i + j < m; ++i) {
                mesh.triangles.push_back({id(i, j), id(i + 1, j), id(i, j + 1)});
                if (i + j + 1 < m) mesh.triangles.push_back({id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
            }
        }
    }
    mesh.order = ReverseCuthillMcKee(mesh);
    return mesh;
}

// The ring between two regular polygons of `sides` sides (circumradii inner
// and outer, a vertex on +x), `around` cells around (a multiple of sides) and
// `through` cells through the wall.
inline TriangleMesh PolygonRingMesh(double inner, double outer, int sides, int around, int through) {
    TriangleMesh mesh;
    for (int i = 0; i <= through; ++i) {
        const double radius = inner + (outer - inner) * i / through;
        for (int k = 0; k < around; ++k) {
            const int side = k * sides / around;
            const double t = static_cast<double>(k * sides % around) / around;
            const double a0 = 2 * std::numbers::pi * side / sides, a1 = 2 * std::numbers::pi * (side + 1) / sides;
            mesh.nodes.push_back({radius * ((1 - t) * std::cos(a0) + t * std::cos(a1)),
                                  radius * ((1 - t) * std::sin(a0) + t * std::sin(a1))});
        }
    }
    const auto node = [&](int i, int k) { return i * around + k % around; };
    for (int i = 0; i < through; ++i) {
        for (int k = 0; k < around; ++k) {
            const int a = node(i, k), b = node(i + 1, k), c = node(i + 1, k + 1), d = node(i, k + 1);
            mesh.triangles.push_back({a, b, c});
            mesh.triangles.push_back({a, c, d});
        }
    }
    return mesh;
}

// The mesh's linear triangles about its centroid: the stiffness of the
// Laplacian and what the section's properties need of each triangle.
class LinearTriangles {
public:
    struct Element {
        std::array<int, 3> node;
        double area;
        double x[3], y[3];    // corners about the centroid
        double gx[3], gy[3];  // gradients of the shape functions
        double cx, cy;        // centroid
    };

    explicit LinearTriangles(const TriangleMesh& mesh) : nodes_(mesh.nodes.size()), order_(mesh.order) {
        double area = 0.0, sx = 0.0, sy = 0.0;
        for (const auto& t : mesh.triangles) {
            const auto &p = mesh.nodes[t[0]], &q = mesh.nodes[t[1]], &r = mesh.nodes[t[2]];
            const double a = ((q[0] - p[0]) * (r[1] - p[1]) - (r[0] - p[0]) * (q[1] - p[1])) / 2;
            area += a;
            sx += a * (p[0] + q[0] + r[0]) / 3;
            sy += a * (p[1] + q[1] + r[1]) / 3;
        }
        const double cx = sx / area, cy = sy / area;
        for (const auto& t : mesh.triangles) {
            Element e{t, 0, {}, {}, {}, {}, 0, 0};
            for (int a = 0; a < 3; ++a) {
                e.x[a] = mesh.nodes[t[a]][0] - cx;
                e.y[a] = mesh.nodes[t[a]][1] - cy;
            }
            e.area = ((e.x[1] - e.x[0]) * (e.y[2] - e.y[0]) - (e.x[2] - e.x[0]) * (e.y[1] - e.y[0])) / 2;
            for (int a = 0; a < 3; ++a) {
                const int b = (a + 1) % 3, c = (a + 2) % 3;
                e.gx[a] = (e.y[b] - e.y[c]) / (2 * e.area);
                e.gy[a] = (e.x[c] - e.x[b]) / (2 * e.area);
            }
            e.cx = (e.x[0] + e.x[1] + e.x[2]) / 3;
            e.cy = (e.y[0] + e.y[1] + e.y[2]) / 3;
            elements_.push_back(e);
        }
    }

    const std::vector<Element>& Elements() const { return elements_; }
    std::size_t Nodes() const { return nodes_; }

    // ∫ u v over the domain for the centroidal coordinates u, v (x or y):
    // area/12 · (Σ u_a v_a + 9 ū v̄) a triangle.
    double SecondMoment(bool uIsX, bool vIsX) const {
        double sum = 0.0;
        for (const Element& e : elements_) {
            const double* u = uIsX ? e.x : e.y;
            const double* v = vIsX ? e.x : e.y;
            sum += e.area / 12 * (u[0] * v[0] + u[1] * v[1] + u[2] * v[2] + (u[0] + u[1] + u[2]) * (v[0] + v[1] + v[2]));
        }
        return sum;
    }

    // K v for the stiffness K of ∫ ∇u · ∇v.
    void Multiply(const std::vector<double>& v, std::vector<double>& out) const {
        out.assign(nodes_, 0.0);
        for (const Element& e : elements_) {
            double gx = 0, gy = 0;
            for (int a = 0; a < 3; ++a) {
                gx += e.gx[a] * v[e.node[a]];
                gy += e.gy[a] * v[e.node[a]];
            }
            for (int a = 0; a < 3; ++a) out[e.node[a]] += e.area * (e.gx[a] * gx + e.gy[a] * gy);
        }
    }

    // K u = rhs, directly in the mesh's band or else by Jacobi-preconditioned
    // conjugate gradients; K is singular only by a constant, which a
    // right-hand side summing to 0 does not excite.
    // The residual is brought down against `scale`, the right-hand side
    // summed without cancellation: a nearly round section's is almost 0, and
    // against itself rounding would keep the iteration going until it strays.
    // Nodes marked in `fixed` stay 0.
    std::vector<double> Solve(const std::vector<double>& rhs, const std::vector<double>& scale,
                              const std::vector<bool>& fixed = {}) const {
        if (!order_.empty()) return BandFactors(*this, fixed).Solve(rhs);
        const std::size_t n = nodes_;
        std::vector<double> diagonal(n, 0.0);
        for (const Element& e : elements_) {
            for (int a = 0; a < 3; ++a) diagonal[e.node[a]] += e.area * (e.gx[a] * e.gx[a] + e.gy[a] * e.gy[a]);
        }
        const auto dot = [n](const std::vector<double>& a, const std::vector<double>& b) {
            double sum = 0.0;
            for (std::size_t i = 0; i < n; ++i) sum += a[i] * b[i];
            return sum;
        };
        const auto free = [&fixed](std::vector<double>& v) {
            for (std::size_t i = 0; i < fixed.size(); ++i) v[i] = fixed[i] ? 0.0 : v[i];
        };
        std::vector<double> u(n, 0.0), r = rhs, z(n), p(n), kp;
        free(r);
        for (std::size_t i = 0; i < n; ++i) z[i] = r[i] / diagonal[i];
        p = z;
        double rz = dot(r, z);
        const double stop = 1e-26 * std::max(dot(rhs, rhs), dot(scale, scale));
        for (std::size_t iteration = 0; iteration < 20 * n && dot(r, r) > stop; ++iteration) {
            Multiply(p, kp);
            free(kp);
            const double alpha = rz / dot(p, kp);
            for (std::size_t i = 0; i < n; ++i) {
                u[i] += alpha * p[i];
                r[i] -= alpha * kp[i];
                z[i] = r[i] / diagonal[i];
            }
            const double next = dot(r, z);
            for (std::size_t i = 0; i < n; ++i) p[i] = z[i] + next / rz * p[i];
            rz = next;
        }
        return u;
    }

    // Solve for each right-hand side, with the same nodes fixed: in the band,
    // K is factored once for all of them, each solution as Solve's.
    std::vector<std::vector<double>> SolveEach(const std::vector<std::vector<double>>& rhs,
                                               const std::vector<std::vector<double>>& scale,
                                               const std::vector<bool>& fixed) const {
        std::vector<std::vector<double>> solutions;
        if (!order_.empty()) {
            const BandFactors factors(*this, fixed);
            for (const std::vector<double>& each : rhs) solutions.push_back(factors.Solve(each));
        } else {
            // The iterations of one right-hand side share nothing with
            // another's: they run side by side.
            solutions.resize(rhs.size());
            std::vector<std::thread> threads;
            for (std::size_t i = 0; i < rhs.size(); ++i)
                threads.emplace_back([&, i] { solutions[i] = Solve(rhs[i], scale[i], fixed); });
            for (std::thread& thread : threads) thread.join();
        }
        return solutions;
    }

private:
    // Cholesky factors of K, which stay within the band of the mesh's
    // order; a fixed node's row and column are left out.
    class BandFactors {
    public:
        BandFactors(const LinearTriangles& triangles, const std::vector<bool>& fixed)
            : n_(triangles.nodes_), order_(triangles.order_), fixed_(fixed) {
            const std::size_t n = n_;
            std::vector<std::size_t> at(n);
            for (std::size_t i = 0; i < n; ++i) at[static_cast<std::size_t>(order_[i])] = i;
            for (const Element& e : triangles.elements_) {
                for (int a = 0; a < 3; ++a) {
                    for (int b = 0; b < 3; ++b) {
                        if (at[e.node[a]] > at[e.node[b]]) band_ = std::max(band_, at[e.node[a]] - at[e.node[b]]);
                    }
                }
            }
            // L(i, j), j ≤ i ≤ j + band, in the order's places: row i from
            // column i − band on.
            width_ = band_ + 1;
            factor_.assign(n * width_, 0.0);
            for (const Element& e : triangles.elements_) {
                for (int a = 0; a < 3; ++a) {
                    for (int b = 0; b < 3; ++b) {
                        if (at[e.node[a]] >= at[e.node[b]] && !IsFixed(e.node[a]) && !IsFixed(e.node[b]))
                            L(at[e.node[a]], at[e.node[b]]) += e.area * (e.gx[a] * e.gx[b] + e.gy[a] * e.gy[b]);
                    }
                }
            }
            for (std::size_t i = 0; i < n; ++i) {
                if (IsFixed(order_[i])) L(i, i) = 1.0;
            }
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t first = i > band_ ? i - band_ : 0;
                for (std::size_t j = first; j <= i; ++j) {
                    const double* rowI = &L(i, first);
                    const double* rowJ = &L(j, first);
                    double sum = L(i, j);
                    for (std::size_t k = 0; k < j - first; ++k) sum -= rowI[k] * rowJ[k];
                    L(i, j) = j == i ? std::sqrt(sum) : sum / L(j, j);
                }
            }
        }

        std::vector<double> Solve(const std::vector<double>& rhs) const {
            const std::size_t n = n_, band = band_;
            std::vector<double> y(n);
            for (std::size_t i = 0; i < n; ++i) {
                double sum = IsFixed(order_[i]) ? 0.0 : rhs[static_cast<std::size_t>(order_[i])];
                for (std::size_t k = i > band ? i - band : 0; k < i; ++k) sum -= L(i, k) * y[k];
                y[i] = sum / L(i, i);
            }
            std::vector<double> u(n);
            for (std::size_t i = n; i-- > 0;) {
                double sum = y[i];
                for (std::size_t k = i + 1; k < std::min(n, i + band + 1); ++k) sum -= L(k, i) * y[k];
                y[i] = sum / L(i, i);
                u[static_cast<std::size_t>(order_[i])] = y[i];
            }
            return u;
        }

    private:
        bool IsFixed(int node) const { return static_cast<std::size_t>(node) < fixed_.size() && fixed_[node]; }
        double& L(std::size_t i, std::size_t j) { return factor_[i * width_ + width_ - 1 - (i - j)]; }
        double L(std::size_t i, std::size_t j) const { return factor_[i * width_ + width_ - 1 - (i - j)]; }

        std::size_t n_;
        const std::vector<int>& order_;
        const std::vector<bool>& fixed_;
        std::size_t band_ = 0;
        std::size_t width_ = 1;
        std::vector<double> factor_;
    };

    std::size_t nodes_;
    std::vector<int> order_;
    std::vector<Element> elements_;
};

// A problem with ∂u/∂n given all round fixes u only up to a constant: its
// first node held at 0 settles it, and keeps rounding from leading the
// iteration astray.
inline std::vector<bool> PinnedFirstNode(const LinearTriangles& triangles) {
    std::vector<bool> fixed(triangles.Nodes(), false);
    fixed[0] = true;
    return fixed;
}

// J of the mesh's domain.
// The warping function's right-hand side, and its scale.
struct WarpingLoad {
    std::vector<double> rhs, scale;
};

inline WarpingLoad WarpingLoadOf(const LinearTriangles& triangles) {
    WarpingLoad load{std::vector<double>(triangles.Nodes(), 0.0), std::vector<double>(triangles.Nodes(), 0.0)};
    for (const auto& e : triangles.Elements()) {
        for (int a = 0; a < 3; ++a) {
            load.rhs[e.node[a]] += e.area * (e.cy * e.gx[a] - e.cx * e.gy[a]);
            load.scale[e.node[a]] += e.area * (std::fabs(e.cy * e.gx[a]) + std::fabs(e.cx * e.gy[a]));
        }
    }
    return load;
}

// J from the warping function psi, Ip − ∫ |∇ψ|² dA.
inline double WarpingTorsion(const LinearTriangles& triangles, const std::vector<double>& psi) {
    const double polar = triangles.SecondMoment(true, true) + triangles.SecondMoment(false, false);
    std::vector<double> kpsi;
    triangles.Multiply(psi, kpsi);
    double energy = 0.0;
    for (std::size_t i = 0; i < psi.size(); ++i) energy += psi[i] * kpsi[i];
    return polar - energy;
}

inline double TorsionConstant(const TriangleMesh& mesh) {
    const LinearTriangles triangles(mesh);
    const WarpingLoad load = WarpingLoadOf(triangles);
    return WarpingTorsion(triangles, triangles.Solve(load.rhs, load.scale, PinnedFirstNode(triangles)));
}

// J of a domain without holes from Prandtl's stress function, ∇²φ = −2
// with φ = 0 on the boundary, J = 2 ∫ φ dA: linear triangles give it from
// below. Unlike the warping function's J = Ip − ∫ |∇ψ|² dA it takes no
// difference of large numbers, so it holds for a star whose long thin
// points carry little of the torsion and much of Ip.
inline double StressFunctionTorsion(const TriangleMesh& mesh) {
    const LinearTriangles triangles(mesh);
    std::map<std::pair<int, int>, int> edges;
    for (const auto& t : mesh.triangles) {
        for (int a = 0; a < 3; ++a) ++edges[std::minmax(t[a], t[(a + 1) % 3])];
    }
    std::vector<bool> boundary(triangles.Nodes(), false);
    for (const auto& [edge, triangleCount] : edges) {
        if (triangleCount == 1) boundary[edge.first] = boundary[edge.second] = true;
    }
    std::vector<double> rhs(triangles.Nodes(), 0.0);
    for (const auto& e : triangles.Elements()) {
        for (int a = 0; a < 3; ++a) rhs[e.node[a]] += 2 * e.area / 3;
    }
    const std::vector<double> phi = triangles.Solve(rhs, rhs, boundary);
    double torsion = 0.0;
    for (std::size_t i = 0; i < phi.size(); ++i) torsion += phi[i] * rhs[i];
    return torsion;
}

// The shear area of a shear force along x (alongX) or y at Poisson's ratio
// 0, for a section whose product of inertia is 0: the flexural shear stress
// is then the gradient of Φ, ∇²Φ = −u (u the centroidal x or y) with
// ∂Φ/∂n = 0 on the boundary, and As = I² / ∫ |∇Φ|² dA with I = ∫ u² dA.
// Linear triangles give it from above.
inline std::vector<double> ShearLoad(const LinearTriangles& triangles, bool alongX) {
    std::vector<double> rhs(triangles.Nodes(), 0.0);
    for (const auto& e : triangles.Elements()) {
        const double* u = alongX ? e.x : e.y;
        // ∫ u φ_a = area/12 · (Σ u + u_a)
        for (int a = 0; a < 3; ++a) rhs[e.node[a]] += e.area / 12 * (u[0] + u[1] + u[2] + u[a]);
    }
    return rhs;
}

// As from Φ solved for the load.
inline double ShearAreaOf(const LinearTriangles& triangles, bool alongX, const std::vector<double>& rhs,
                          const std::vector<double>& phi) {
    double energy = 0.0;
    for (std::size_t i = 0; i < phi.size(); ++i) energy += phi[i] * rhs[i];
    const double inertia = triangles.SecondMoment(alongX, alongX);
    return inertia * inertia / energy;
}

inline double ShearArea(const TriangleMesh& mesh, bool alongX) {
    const LinearTriangles triangles(mesh);
    const std::vector<double> rhs = ShearLoad(triangles, alongX);
    return ShearAreaOf(triangles, alongX, rhs, triangles.Solve(rhs, rhs, PinnedFirstNode(triangles)));
}

// J extrapolated from cells of size h and h/2 (the error of linear triangles
// falls as h²).
inline double ExtrapolatedTorsion(const std::vector<std::array<double, 4>>& parts, double h) {
    const double coarse = TorsionConstant(RectanglesMesh(parts, h));
    const double fine = TorsionConstant(RectanglesMesh(parts, h / 2));
    return (4 * fine - coarse) / 3;
}

// A value from three meshes, each with cells of half the size of the one
// before: its differences shrinking as a geometric series (Aitken), which
// re-entrant corners slow; otherwise as errors falling with the square of
// the size (Richardson).
inline double Converged(double coarse, double middle, double fine) {
    const double first = middle - coarse, second = fine - middle;
    if (first * second > 0.0 && std::fabs(second) < std::fabs(first))
        return fine + second * second / (first - second);
    return (4 * fine - middle) / 3;
}

// J and the shear areas of a domain, converged over three meshes of it
// (`meshAt(1)`, `meshAt(2)`, `meshAt(4)`, each twice as fine as the one
// before). J from the stress function when the domain has no hole, from the
// warping function when it has.
struct Properties {
    double torsion = 0.0;
    double shearAreaX = 0.0;
    double shearAreaY = 0.0;
};

template <class MeshAt>
Properties ConvergedProperties(const MeshAt& meshAt, bool withHole) {
    double torsion[3], shearX[3], shearY[3];
    for (int i = 0; i < 3; ++i) {
        const TriangleMesh mesh = meshAt(1 << i);
        // The shear flows and the warping function hold the same node: one
        // factoring of K serves them all.
        // The stress function's J is a solve of its own, beside the others.
        std::future<double> stressTorsion;
        if (!withHole) stressTorsion = std::async(std::launch::async, [&mesh] { return StressFunctionTorsion(mesh); });
        const LinearTriangles triangles(mesh);
        std::vector<std::vector<double>> rhs = {ShearLoad(triangles, true), ShearLoad(triangles, false)};
        std::vector<std::vector<double>> scale = rhs;
        if (withHole) {
            WarpingLoad load = WarpingLoadOf(triangles);
            rhs.push_back(std::move(load.rhs));
            scale.push_back(std::move(load.scale));
        }
        const std::vector<std::vector<double>> solved = triangles.SolveEach(rhs, scale, PinnedFirstNode(triangles));
        torsion[i] = withHole ? WarpingTorsion(triangles, solved[2]) : stressTorsion.get();
        shearX[i] = ShearAreaOf(triangles, true, rhs[0], solved[0]);
        shearY[i] = ShearAreaOf(triangles, false, rhs[1], solved[1]);
    }
    return {Converged(torsion[0], torsion[1], torsion[2]), Converged(shearX[0], shearX[1], shearX[2]),
            Converged(shearY[0], shearY[1], shearY[2])};
}

}  // namespace warping
