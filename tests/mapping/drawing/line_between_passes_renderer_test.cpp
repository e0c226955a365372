// The seam line: what its saved form keeps (heading turns, long straight
// runs, forced ends, the 20-point roll-over), the one-sample-per-second
// thinning, and leaving and coming back to planted ground.
#include "mapping/drawing/line_between_passes_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mapping/drawing/vector_map.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using Line = std::vector<MapPoint>;

constexpr uint64_t kSecondUs = 1'000'000;

// Zoom-20 map units per foot at the test's latitude.
double units_per_foot() { return 1.0 / ground_resolution(41.0, 20); }

// The tests drive renderer_ through add() and read the outcome from the shared map_: active()
// holds the line still growing, lines() the finished ones. Each line keeps two point lists,
// displayed with the accepted samples and saved with the few that its stored form needs.
class LineBetweenPassesRendererTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so folder_ has to stay above map_, whose file
  // path comes from it, and map_ above renderer_. Destruction runs the other way: the renderer
  // goes first, while the map and the folder still exist.
  LineBetweenPassesRendererTest()
      : origin_(zoom23_to_zoom(LatLon{41.0, -93.0}.to_map_point(), 20)),
        map_(std::make_shared<VectorMap>(folder_.file("passlines.vec"))),
        renderer_(std::make_unique<LineBetweenPassesRenderer>(map_)) {
    map_->load();
  }

  // east_ft feet east of the origin.
  MapPoint east(double east_ft) const {
    return MapPoint{origin_.x + static_cast<uint32_t>(std::lround(east_ft * units_per_foot())), origin_.y};
  }
  // The default heading of 90 degrees matches travel due east, so a sample counts as a turn just
  // where a test passes another heading.
  void add(double time_s, MapPoint point, bool active, float heading = 90.0f) {
    renderer_->add_position(static_cast<uint64_t>(time_s * 1e6), &dirty_, point, active, heading);
  }
  // units map units east of the origin.
  MapPoint at(uint32_t units) const { return MapPoint{origin_.x + units, origin_.y}; }
  // Needs a line in progress, since front() on an empty list is undefined; tests that may have
  // ended the line check active().size() first.
  const ActiveLine& growing() const { return map_->active().front(); }

  MapPoint origin_;
  TempDir folder_;
  std::shared_ptr<VectorMap> map_;
  std::unique_ptr<LineBetweenPassesRenderer> renderer_;
  GenericRectangle<MapPoint> dirty_;
};

TEST_F(LineBetweenPassesRendererTest, OnlyTurnsAboveTwoDegreesSaveAPointPairBothWrapTestsIncluded) {
  struct Case {
    float from;
    float to;
    bool turned;
  };
  // The turn is the shorter way round: 359 to 1 is 2 degrees, not 358, and exactly 2 does not
  // count, while 3 to 0.5 is 2.5 and does. Each wrap is tried in both directions.
  const std::vector<Case> cases = {
      {359.0f, 1.0f, false}, {1.0f, 359.0f, false}, {3.0f, 0.5f, true},   {0.5f, 3.0f, true},
      {10.0f, 12.0f, false}, {10.0f, 12.1f, true},  {180.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    // Each case starts its clock at 0 s again, so it gets a renderer with no earlier sample. The
    // start_over() at the end moves the line out of active(); otherwise growing() would still
    // return the previous case's line.
    renderer_ = std::make_unique<LineBetweenPassesRenderer>(map_);
    add(0.0, east(0), true, c.from);
    add(1.0, east(1), true, c.to);
    // A turn saves the previous point and the new one. Here the previous point is the line's
    // start, which is already saved, so east(0) stands twice; the duplicate is kept.
    const Line turned = {east(0), east(0), east(1)};
    EXPECT_EQ(growing().saved, c.turned ? turned : Line{east(0)});
    EXPECT_EQ(growing().displayed, (Line{east(0), east(1)}));
    renderer_->start_over();
  }
}

TEST_F(LineBetweenPassesRendererTest, HeadingsDriftingByHalfDegreesSaveOnlyAtTheTurnPastTwoDegrees) {
  const float headings[] = {10.0f, 10.5f, 11.0f, 12.6f};
  std::vector<std::size_t> saved;
  for (int i = 0; i < 4; ++i) {
    add(i, east(i), true, headings[i]);
    saved.push_back(growing().saved.size());
  }
  // The last step is 1.6 degrees, from 11.0 to 12.6, yet it saves a pair. The turn is measured
  // from the 10.0 of the last saved point, which gives 2.6, so slow drift adds up instead of
  // slipping through.
  EXPECT_EQ(saved, (std::vector<std::size_t>{1, 1, 1, 3}));
  EXPECT_EQ(growing().saved, (Line{east(0), east(2), east(3)}));
}

TEST_F(LineBetweenPassesRendererTest, ASecondSampleInTheSameWholeSecondChangesNothing) {
  add(4.1, east(0), true);
  add(5.2, east(1), true);
  // Both the point and the 45-degree turn of this sample are ignored, because 5.2 and 5.9 share
  // second 5. The next sample at 6.0 is taken although just 0.1 s later: the number of the whole
  // second counts, not the spacing.
  add(5.9, east(2), true, 45.0f);
  EXPECT_EQ(growing().saved, (Line{east(0)}));
  EXPECT_EQ(growing().displayed, (Line{east(0), east(1)}));
  // The ignored sample did not become the last point either.
  add(6.0, east(3), true, 45.0f);
  EXPECT_EQ(growing().saved, (Line{east(0), east(1), east(3)}));
}

TEST_F(LineBetweenPassesRendererTest, AStraightRunIsForcedAPointPast759UnitsAndDirtyCoversTheTrail) {
  for (uint32_t i = 0; i <= 9; ++i) add(i, at(100 * i), true);
  // At 800 units the segment from the start is too long: the point before is forced in.
  EXPECT_EQ(growing().saved, (Line{at(0), at(700)}));
  // Forcing affects the saved list alone; the displayed trail keeps all ten samples, and the dirty
  // rectangle spans them too, up to at(900), which is not saved.
  EXPECT_EQ(growing().displayed.size(), 10u);
  EXPECT_EQ(dirty_.min, at(0));
  EXPECT_EQ(dirty_.max, at(900));
}

TEST_F(LineBetweenPassesRendererTest, LeavingPlantedGroundBrieflyJoinsTheGatheredSamplesToTheLine) {
  add(0.0, east(0), true);
  add(1.0, east(1), true);
  add(2.0, east(2), false);  // leaves: the point is forced in and marks the spot
  add(3.0, east(3), false);
  add(4.0, east(4), false);
  // The samples at 3 and 4 ft are held apart from the line while it is undecided whether the edge
  // comes back.
  EXPECT_EQ(growing().saved, (Line{east(0), east(2)}));
  add(5.0, east(5), true);  // back within 10 ft of the mark
  ASSERT_EQ(map_->active().size(), 1u);
  EXPECT_TRUE(map_->lines().empty());
  EXPECT_EQ(growing().displayed, (Line{east(0), east(1), east(2), east(3), east(4), east(5)}));
}

TEST_F(LineBetweenPassesRendererTest, MovingMoreThanTenFeetOffPlantedGroundFinishesTheLine) {
  add(0.0, east(0), true);
  add(1.0, east(1), true);
  add(2.0, east(2), false);
  add(3.0, east(14), false);  // 12 ft from where the edge left
  EXPECT_TRUE(map_->active().empty());
  // The sample at 14 ft is left out, and so is east(1), which lay on a straight run. The line ends
  // at the mark, east(2).
  EXPECT_EQ(map_->lines(), (std::vector<Line>{{east(0), east(2)}}));
  add(4.0, east(20), true);
  ASSERT_EQ(map_->active().size(), 1u);
  EXPECT_EQ(growing().saved, (Line{east(20)}));
}

TEST_F(LineBetweenPassesRendererTest, LeavingAfterAJumpMarksTheLastPointOnPlantedGround) {
  add(0.0, east(0), true);
  add(1.0, east(1), true);
  add(2.0, east(30), false);
  // The leaving sample is 29 ft beyond east(1), so it is not forced in as the 1 ft steps of the
  // tests above were. The last point on planted ground takes its place, and the line stays open.
  EXPECT_EQ(growing().saved, (Line{east(0), east(1)}));
}

TEST_F(LineBetweenPassesRendererTest, TheTwentiethSavedPointStartsANewLineBeginningWithIt) {
  add(0.0, at(0), true, 0.0f);
  add(1.0, at(100), true, 0.0f);
  add(2.0, at(900), true, 0.0f);  // a long run: one forced point
  // At 900 the run from the start exceeds 759 units, so the point before, at(100), is saved. Nine
  // turns with two points each then give 2 + 18 = 20, and the last of them, at(909), is the
  // twentieth.
  ASSERT_EQ(growing().saved.size(), 2u);
  // Every further sample turns by 10 degrees: two saved points each.
  for (uint32_t i = 1; i <= 9; ++i) add(2.0 + i, at(900 + i), true, 10.0f * static_cast<float>(i));
  ASSERT_EQ(map_->lines().size(), 1u);
  const Line& first = map_->lines().front();
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(first.back(), at(909));
  // The shared point leaves no gap between the finished line and its successor.
  EXPECT_EQ(growing().saved, (Line{at(909)}));
  EXPECT_EQ(growing().displayed, (Line{at(909)}));
}

TEST_F(LineBetweenPassesRendererTest, StartOverFinishesTheLine) {
  renderer_->start_over();
  EXPECT_TRUE(map_->active().empty());
  add(7.2, east(0), true);
  add(8.0, east(1), true);
  renderer_->start_over();
  EXPECT_TRUE(map_->active().empty());
  // Finishing does not force the last point in: east(1) was displayed but is absent from the saved
  // line.
  EXPECT_EQ(map_->lines(), (std::vector<Line>{{east(0)}}));
  // 8.5 lies in the same whole second as the sample at 8.0, so it is accepted just because
  // start_over() also forgets the last sample's time.
  add(8.5, east(2), true);
  ASSERT_EQ(map_->active().size(), 1u);
}

TEST_F(LineBetweenPassesRendererTest, GoingAwayJoinsTheGatheredSamplesAndTheMapStoresTheLine) {
  add(0.0, east(0), true);
  add(1.0, east(1), false);
  add(2.0, east(2), false, 45.0f);
  renderer_.reset();
  ASSERT_EQ(map_->active().size(), 1u);
  EXPECT_EQ(growing().displayed, (Line{east(0), east(1), east(2)}));
  // East(1) is forced in on leaving. Destroying the renderer then joins the held sample, whose
  // 45-degree turn saves the pair east(1), east(2), hence the repeated point. The line stays in
  // active().
  EXPECT_EQ(growing().saved, (Line{east(0), east(1), east(1), east(2)}));
}

}  // namespace
}  // namespace veltrin::mapping
