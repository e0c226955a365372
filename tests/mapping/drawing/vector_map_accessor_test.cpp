// The pass-line layer: which stored lines the widened bounds select, what
// each render adds, and how the lines and trails are stroked.
#include "mapping/drawing/vector_map_accessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mapping/drawing/drawing_fixture.h"
#include "mapping/drawing/vector_map.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using testing::store_line;
using Line = std::vector<MapPoint>;

// Records what the pass-line accessor draws and compares it with the lines put in the map. The
// fixture loads a map over a file in a temporary folder; tests store lines, set the bounds and
// render into a recorder that keeps each polygon as one of these strokes. Bounds choose the stored
// lines to show, a render also takes in lines stored since, and trails of lines still open are
// drawn after them.
struct Stroke {
  Line points;
  uint32_t value;
  OutlineColor outline;
  int32_t width;
};

// Keeps every polygon it is asked to draw; the accessor draws nothing else.
class StrokeRecorder : public Rasterizer<MapPoint> {
 public:
  void draw_polygon(const std::vector<MapPoint>& points, uint32_t value, const OutlineColor* outline,
                    int32_t outline_width) override {
    // ASSERT_NE returns from this function on failure, so the dereference below is not reached
    // with a null outline.
    ASSERT_NE(outline, nullptr);
    strokes.push_back({points, value, *outline, outline_width});
  }
  // The pass-line layer is expected to use draw_polygon alone, so a call to either of the other
  // two fails the test.
  void draw_multipart_polygon_xy(const MultipartPolygon<MapPoint>&, uint8_t, uint8_t) override { ADD_FAILURE(); }
  void draw_line(MapPoint, MapPoint, uint32_t, float) override { ADD_FAILURE(); }

  std::vector<Line> lines() const {
    std::vector<Line> drawn;
    for (const Stroke& stroke : strokes) drawn.push_back(stroke.points);
    return drawn;
  }
  std::vector<Stroke> strokes;
};

class VectorMapAccessorTest : public ::testing::Test {
 protected:
  // The map is loaded before a test stores anything, since it writes to its file only after a load
  // that accepts it.
  VectorMapAccessorTest() : map_(std::make_shared<VectorMap>(folder_.file("passlines.vec"))), accessor_(map_) {
    map_->load();
  }

  std::vector<Line> rendered() {
    StrokeRecorder recorder;
    accessor_.render(recorder);
    return recorder.lines();
  }

  // The order of these members matters: the folder is made first and removed last. The map stores
  // its open lines when it is destroyed, so its folder must still exist then.
  TempDir folder_;
  std::shared_ptr<VectorMap> map_;
  VectorMapAccessor accessor_;
};

// Bounds [10000, 11000) on both axes: with the margin of 269, [9731, 11269).
TEST_F(VectorMapAccessorTest, TheBoundsWidenedBy269SelectTheLinesWithAPointInside) {
  struct Case {
    std::string name;
    Line line;
    bool visible;
  };
  // The low edge is 10000 - 269 = 9731 and belongs to the bounds; the high edge is 11000 + 269 =
  // 11269 and does not. A single point inside is enough to select a line.
  const std::vector<Case> cases = {
      {"inside", {{10500, 10500}}, true},
      {"on the widened low edge", {{9731, 10500}}, true},
      {"just below it", {{9730, 10500}}, false},
      {"on the widened high edge (open)", {{10500, 11269}}, false},
      {"just inside it", {{10500, 11268}}, true},
      {"one point of many inside", {{0, 0}, {20000, 20000}, {11000, 11000}}, true},
      {"no points", {}, false},
  };
  for (const Case& c : cases) store_line(*map_, c.line);
  accessor_.set_bounds(10000, 10000, 11000, 11000, 0);
  std::vector<Line> expected;
  for (const Case& c : cases) {
    if (c.visible) expected.push_back(c.line);
  }
  EXPECT_EQ(rendered(), expected);
}

TEST_F(VectorMapAccessorTest, TheSameBoundsChangeNothingAndEachRenderAddsOnlyNewLines) {
  const Line first = {{10500, 10500}, {10600, 10500}};
  const Line outside = {{50000, 50000}};
  const Line later = {{10700, 10700}};
  store_line(*map_, first);
  accessor_.set_bounds(10000, 10000, 11000, 11000, 0);
  // Only the last argument differs from the call before. With equal bounds the whole call is
  // ignored, so hidden stays 0.
  accessor_.set_bounds(10000, 10000, 11000, 11000, 1);
  EXPECT_EQ(accessor_.hidden(), 0);
  EXPECT_EQ(accessor_.visible().size(), 1u);

  // These two are stored after the bounds were set, so it is the next render that has to sort
  // them.
  store_line(*map_, outside);
  store_line(*map_, later);
  EXPECT_EQ(rendered(), (std::vector<Line>{first, later}));
  // A second render must not add the same line again.
  EXPECT_EQ(rendered(), (std::vector<Line>{first, later}));
  EXPECT_EQ(accessor_.visible().size(), 2u);
}

TEST_F(VectorMapAccessorTest, LinesAndTrailsAreStrokedInOpaqueBlackTwoWideAndHiddenLeavesTrailsOnly) {
  const Line stored = {{10500, 10500}, {10600, 10500}};
  store_line(*map_, stored);
  ActiveLine* growing = map_->start_line();
  // Only displayed is filled, and that is the trail the accessor strokes for an open line.
  growing->displayed = {{10100, 10100}, {10200, 10100}};
  accessor_.set_bounds(10000, 10000, 11000, 11000, 0);

  StrokeRecorder recorder;
  accessor_.render(recorder);
  ASSERT_EQ(recorder.strokes.size(), 2u);
  for (const Stroke& stroke : recorder.strokes) {
    EXPECT_EQ(stroke.value, 0u);
    EXPECT_EQ(stroke.outline, (OutlineColor{0.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(stroke.width, 2);
  }
  EXPECT_EQ(recorder.lines(), (std::vector<Line>{stored, growing->displayed}));

  // The bounds have to differ for the hidden flag to be taken, hence 11001. The stored line would
  // still lie inside them, so it is the flag that drops it.
  accessor_.set_bounds(10000, 10000, 11001, 11000, 1);
  EXPECT_EQ(rendered(), (std::vector<Line>{growing->displayed}));
}

}  // namespace
}  // namespace veltrin::mapping
