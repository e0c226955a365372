// Crossings are found by halving the ring's box until few edges share a box,
// exact side tests in 128-bit arithmetic; the ring is then noded at every
// crossing and walked once, each return to a point already on the walk
// closing a loop.
#include "geo/polygon/ring_crossings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "geo/polygon/ring_orientation.h"

namespace veltrin::mapping {
namespace {

// Differences of 32-bit coordinates reach almost 2^32 in size and their products almost 2^64,
// which a signed 64-bit type cannot hold.
__extension__ typedef __int128 Wide;

constexpr std::size_t kFewEdges = 24;
constexpr int kDeepestSplit = 40;
// Beyond this many meeting edge pairs a ring is left whole: no boundary
// driven on a field crosses itself so often.
constexpr std::size_t kMaxCrossings = std::size_t{1} << 16;

// Signed 64-bit bounds let a box start out inverted and keep the widths of full-range boxes from
// wrapping.
struct Box {
  int64_t x0, y0, x1, y1;
};

// A meeting point as seen from one edge; along orders the points when several lie on the same
// edge.
struct Node {
  long double along;  // 0 at the edge's start, 1 at its end
  MapPoint point;
};

// Which side of the line from a to b the point c lies on, as 1, 0 or -1. With y growing south, 1
// is the right hand: from (0,0) to (10,0), the point (5,5) gives 10 * 5 = 50, so 1.
int side(MapPoint a, MapPoint b, MapPoint c) {
  const Wide value = static_cast<Wide>(int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) -
                     static_cast<Wide>(int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
  return (value > 0) - (value < 0);
}

Wide cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  return static_cast<Wide>(ax) * by - static_cast<Wide>(ay) * bx;
}

// A test of the box around a and b only; it means that c lies on the edge once side has returned
// 0.
bool within(MapPoint a, MapPoint b, MapPoint c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

// Rounds to the nearest pixel, 12.6 to 13, and clamps first so the conversion stays in range.
uint32_t rounded_coordinate(long double value) {
  if (!(value > 0.0L)) return 0;
  if (value >= 4294967295.0L) return UINT32_MAX;
  return static_cast<uint32_t>(std::llround(value));
}

// The ring without repeated neighbouring points and without its closing point.
std::vector<MapPoint> open_ring(const std::vector<MapPoint>& ring) {
  // Repeated points would make edges of no length, for which every side test returns 0. A ring of
  // one repeated point shrinks to that point.
  std::vector<MapPoint> points;
  for (const MapPoint point : ring) {
    if (points.empty() || !(points.back() == point)) points.push_back(point);
  }
  while (points.size() > 1 && points.front() == points.back()) points.pop_back();
  return points;
}

// Edge i runs from point i to the next, the last one back to point 0. The points are held by
// reference and must outlive the finder. Pairs are gathered first; find() then turns them into
// nodes, which noded() reads.
class CrossingFinder {
 public:
  explicit CrossingFinder(const std::vector<MapPoint>& points) : points_(points), nodes_(points.size()) {}

  // Whether edges meet.
  bool crosses() {
    search_all();
    return !pairs_.empty();
  }

  // Fills the nodes of every edge; false when no edges meet or too many do.
  bool find() {
    search_all();
    // Stops before any node is computed, so the caller keeps the ring whole.
    if (pairs_.size() > kMaxCrossings) return false;
    bool found = false;
    // node stands on the left of the || so that it runs for every pair, even after one has
    // succeeded.
    for (const auto& [i, j] : pairs_) found = node(i, j) || found;
    return found;
  }

  // The ring with each crossing point inserted into both of its edges;
  // after find().
  std::vector<MapPoint> noded() {
    std::vector<MapPoint> out;
    for (std::size_t i = 0; i < points_.size(); ++i) {
      out.push_back(points_[i]);
      // Pairs come in index order, not in order along the edge, so the nodes are sorted before
      // they go between its ends.
      std::sort(nodes_[i].begin(), nodes_[i].end(), [](const Node& a, const Node& b) { return a.along < b.along; });
      for (const Node& node : nodes_[i]) {
        // A crossing that falls on the edge's start, or on the node before it, adds no second
        // copy.
        if (!(out.back() == node.point)) out.push_back(node.point);
      }
    }
    return open_ring(out);
  }

 private:
  // The meeting edge pairs, each once.
  void search_all() {
    const std::size_t n = points_.size();
    // In a triangle all edges are neighbours, so no pair is left to test.
    if (n < 4) return;
    std::vector<std::size_t> edges(n);
    Box box{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (std::size_t i = 0; i < n; ++i) {
      edges[i] = i;
      box.x0 = std::min<int64_t>(box.x0, points_[i].x);
      box.y0 = std::min<int64_t>(box.y0, points_[i].y);
      box.x1 = std::max<int64_t>(box.x1, points_[i].x);
      box.y1 = std::max<int64_t>(box.y1, points_[i].y);
    }
    search(edges, box, 0);
    // An edge on a dividing line goes into both halves, so one pair can be found several times; a
    // repeat would put its node on the edges twice.
    std::sort(pairs_.begin(), pairs_.end());
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
  }

  MapPoint start(std::size_t edge) const { return points_[edge]; }
  MapPoint end(std::size_t edge) const { return points_[(edge + 1) % points_.size()]; }

  Box edge_box(std::size_t edge) const {
    const MapPoint a = start(edge);
    const MapPoint b = end(edge);
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  // Splits the edges between two halves of the box until a group is small, then compares it pair
  // by pair. Two edges that meet share a point, and the half holding that point receives both, so
  // splitting loses no meeting.
  void search(const std::vector<std::size_t>& edges, const Box& box, int depth) {
    if (edges.size() <= kFewEdges || depth >= kDeepestSplit || (box.x1 - box.x0 < 2 && box.y1 - box.y0 < 2)) {
      compare_all(edges);
      return;
    }
    // Halves the longer side of the box.
    const bool along_x = box.x1 - box.x0 >= box.y1 - box.y0;
    const int64_t middle = along_x ? box.x0 + (box.x1 - box.x0) / 2 : box.y0 + (box.y1 - box.y0) / 2;
    std::vector<std::size_t> low;
    std::vector<std::size_t> high;
    for (const std::size_t edge : edges) {
      const Box b = edge_box(edge);
      // Both tests include the middle, so edges that meet exactly on the dividing line stay
      // together.
      if ((along_x ? b.x0 : b.y0) <= middle) low.push_back(edge);
      if ((along_x ? b.x1 : b.y1) >= middle) high.push_back(edge);
    }
    // Halves that share most of their edges only repeat the comparisons.
    if (2 * (low.size() + high.size()) > 3 * edges.size()) {
      // With 30 edges, halves of 25 and 21 make 2 * 46 = 92, above 90, and are compared at once;
      // 25 and 20 make 90 and are split further.
      compare_all(edges);
      return;
    }
    Box low_box = box;
    Box high_box = box;
    (along_x ? low_box.x1 : low_box.y1) = middle;
    (along_x ? high_box.x0 : high_box.y0) = middle;
    search(low, low_box, depth + 1);
    search(high, high_box, depth + 1);
  }

  void compare_all(const std::vector<std::size_t>& edges) {
    for (std::size_t a = 0; a < edges.size(); ++a) {
      for (std::size_t b = a + 1; b < edges.size(); ++b) {
        // The smaller index goes first, so a pair found in two boxes looks the same and the repeat
        // can be removed.
        const std::size_t i = std::min(edges[a], edges[b]);
        const std::size_t j = std::max(edges[a], edges[b]);
        // Neighbours share an end point and would count as touching everywhere; the last edge and
        // edge 0 are neighbours too.
        if (j == i + 1 || (i == 0 && j + 1 == points_.size())) continue;
        if (meet(i, j)) pairs_.emplace_back(i, j);
      }
    }
  }

  // Edges cross when each has its ends on opposite sides of the other. Failing that, they touch
  // when an end of one lies on the other.
  bool meet(std::size_t i, std::size_t j) const {
    const MapPoint p1 = start(i);
    const MapPoint p2 = end(i);
    const MapPoint q1 = start(j);
    const MapPoint q2 = end(j);
    const int d1 = side(q1, q2, p1);
    const int d2 = side(q1, q2, p2);
    const int d3 = side(p1, p2, q1);
    const int d4 = side(p1, p2, q2);
    if (d1 == 0 && d2 == 0) return false;  // on one line
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && within(q1, q2, p1)) || (d2 == 0 && within(q1, q2, p2)) || (d3 == 0 && within(p1, p2, q1)) ||
           (d4 == 0 && within(p1, p2, q2));
  }

  // The meeting point of edges i and j, noted on both.
  bool node(std::size_t i, std::size_t j) {
    const MapPoint p1 = start(i);
    const MapPoint p2 = end(i);
    const MapPoint q1 = start(j);
    const MapPoint q2 = end(j);
    const int64_t rx = int64_t{p2.x} - p1.x;
    const int64_t ry = int64_t{p2.y} - p1.y;
    const int64_t sx = int64_t{q2.x} - q1.x;
    const int64_t sy = int64_t{q2.y} - q1.y;
    const Wide denominator = cross(rx, ry, sx, sy);
    if (denominator == 0) return false;
    const int64_t qx = int64_t{q1.x} - p1.x;
    const int64_t qy = int64_t{q1.y} - p1.y;
    // For (0,0) to (10,10) and (0,10) to (10,0) the denominator is -200 and both numerators are
    // -100, so t and u are 0.5 and the point is (5,5).
    const long double t = static_cast<long double>(cross(qx, qy, sx, sy)) / static_cast<long double>(denominator);
    const long double u = static_cast<long double>(cross(qx, qy, rx, ry)) / static_cast<long double>(denominator);
    // Rounded once and stored on both edges, so the walk later meets the very same point twice and
    // can close a loop there.
    const MapPoint point{rounded_coordinate(p1.x + t * rx), rounded_coordinate(p1.y + t * ry)};
    nodes_[i].push_back(Node{t, point});
    nodes_[j].push_back(Node{u, point});
    return true;
  }

  const std::vector<MapPoint>& points_;
  std::vector<std::vector<Node>> nodes_;
  std::vector<std::pair<std::size_t, std::size_t>> pairs_;
};

// x fills the upper half and y the lower, so different points have different keys.
uint64_t point_key(MapPoint point) { return (static_cast<uint64_t>(point.x) << 32) | point.y; }

void add_loop(const PolygonPart<MapPoint>& ring, std::vector<MapPoint> loop, std::vector<PolygonPart<MapPoint>>& out) {
  // Fewer than three points enclose nothing, as when the ring runs out and back along one line.
  if (loop.size() < 3) return;
  // Closed before the area is summed, since the sum does not join the last point to the first.
  loop.push_back(loop.front());
  const int64_t area = ring_signed_area_sum(loop);
  if (area == 0) return;
  // A sum above 0 is clockwise, as wanted for every kind but a hole; a loop running the other way
  // is reversed, which leaves it closed.
  if ((area > 0) != (ring.kind != kInteriorRing)) std::reverse(loop.begin(), loop.end());
  out.push_back(PolygonPart<MapPoint>{ring.kind, ring.flags, std::move(loop)});
}

}  // namespace

bool ring_crosses_itself(const std::vector<MapPoint>& ring) {
  const std::vector<MapPoint> points = open_ring(ring);
  return CrossingFinder(points).crosses();
}

std::vector<PolygonPart<MapPoint>> split_ring_at_crossings(const PolygonPart<MapPoint>& ring) {
  const std::vector<MapPoint> points = open_ring(ring.points);
  CrossingFinder finder(points);
  // Returns the ring as it was given, closing point and repeats included, not the opened copy.
  if (!finder.find()) return {ring};
  std::vector<PolygonPart<MapPoint>> loops;
  std::vector<MapPoint> walk;
  // Holds the index in walk of every point now on it, and must change together with walk.
  std::unordered_map<uint64_t, std::size_t> on_walk;
  // A figure of eight A X B C X D puts A X B C on the walk. The second X is found at index 1, so X
  // B C becomes a loop and the walk shrinks to A X; D then follows, and A X D is the last loop.
  for (const MapPoint point : finder.noded()) {
    const auto seen = on_walk.find(point_key(point));
    if (seen == on_walk.end()) {
      on_walk.emplace(point_key(point), walk.size());
      walk.push_back(point);
      continue;
    }
    const std::size_t from = seen->second;
    add_loop(ring, std::vector<MapPoint>(walk.begin() + static_cast<std::ptrdiff_t>(from), walk.end()), loops);
    // The cut-off points are forgotten, so passing one of them again starts a new entry. The
    // crossing itself stays, because the walk goes on from it.
    for (std::size_t k = from + 1; k < walk.size(); ++k) on_walk.erase(point_key(walk[k]));
    walk.resize(from + 1);
  }
  // What is left joins back to the starting point as the final loop.
  add_loop(ring, std::move(walk), loops);
  return loops;
}

bool split_crossing_rings(MultipartPolygon<MapPoint>& polygon) {
  bool split = false;
  std::vector<PolygonPart<MapPoint>> parts;
  for (const PolygonPart<MapPoint>& part : polygon.parts) {
    // A crossing ring's net winding says nothing of its kind: its lobes
    // wind both ways. It is a hole only inside another exterior ring.
    PolygonPart<MapPoint> ring = part;
    // Looks at the parts as they were given, which stay unchanged until the loop is done, so the
    // order of the parts does not affect the kind.
    const bool other_exterior = std::any_of(polygon.parts.begin(), polygon.parts.end(), [&](const auto& other) {
      return &other != &part && other.kind != kInteriorRing;
    });
    // The crossing search comes last, so it runs only for a hole with no exterior beside it.
    if (ring.kind == kInteriorRing && !other_exterior && ring_crosses_itself(ring.points)) ring.kind = kExteriorRing;
    std::vector<PolygonPart<MapPoint>> loops = split_ring_at_crossings(ring);
    // The size is tested first, because loops is empty when no loop has area and front() may not
    // be called then. A single loop with other points counts as a split as well.
    split = split || loops.size() != 1 || loops.front().points != part.points;
    for (PolygonPart<MapPoint>& loop : loops) parts.push_back(std::move(loop));
  }
  polygon.parts = std::move(parts);
  return split;
}

}  // namespace veltrin::mapping
