// The picture tiles of the strip: which gauge each gauge tile paints and
// with what, the windows their touches open, the live-seed tile's choice of
// row, the test stand's live-seed tile and its meters, and the live-seed
// view's lane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/dashboard/map_tiles/dashboard_live_seed_tiles.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard/seeding_tiles/dashboard_population_chart.h"
#include "gui/dashboard/seeding_tiles/dashboard_summary_tiles.h"
#include "gui/dashboard_base/tiles/live_seed_gauge_painters.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/live_seed/live_seed_view_painter.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;

// The painters are plain function pointers and cannot carry state, so the recorders below write to
// this one shared list. The fixture empties it before and after a test, and a test that paints
// several tiles must empty it between them.
std::vector<std::string>& gauge_calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes a call as name, origin and size, so Rect{5, 389, 546, 84} for "sri" becomes "sri 5,389
// 546x84". The tests compare this text whole, so a change of format here must be made in their
// expected strings too.
std::string describe(const char* gauge, const Rect& r) {
  return std::string(gauge) + " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

// The name is a template argument so that each gauge gets a distinct function with the signature
// its painter slot needs. That way a call that went to the wrong slot shows up under the wrong
// name.
template <const char* kName>
void record_scoped(cairo_t*, const Rect& rect, const GaugeScope& scope) {
  // The suffix records the scope the tile passed. Another scope is written as " other" and fails
  // the comparison instead of going unnoticed.
  gauge_calls().push_back(describe(kName, rect) + (scope == kPlanterWideGauge ? " planter-wide" : " other"));
}

template <const char* kName>
void record_plain(cairo_t*, const Rect& rect) {
  gauge_calls().push_back(describe(kName, rect));
}

// These names are arrays at namespace scope because a string literal cannot be a template
// argument, while the address of an object with static storage can.
constexpr char kSingulation[] = "singulation";
constexpr char kRideQuality[] = "ride-quality";
constexpr char kSri[] = "sri";
constexpr char kPlacement[] = "placement";
constexpr char kVacuum[] = "vacuum";
constexpr char kEconomicLoss[] = "economic-loss";
constexpr char kDownForce[] = "down-force";
constexpr char kReplayStatus[] = "replay-status";
constexpr char kFingerView[] = "finger-view";

// Puts recorders in the shared painter table for the length of a test, so a test sees which gauge
// a tile asked for, and in which rect, without any real gauge being drawn.
class GaugeTileTest : public StripTileTest {
 protected:
  void SetUp() override {
    StripTileTest::SetUp();
    LiveSeedGaugePainters& painters = live_seed_gauge_painters();
    painters.singulation = &record_scoped<kSingulation>;
    painters.ride_quality = &record_scoped<kRideQuality>;
    painters.sri = &record_scoped<kSri>;
    painters.placement = &record_scoped<kPlacement>;
    painters.vacuum = &record_scoped<kVacuum>;
    painters.economic_loss = &record_scoped<kEconomicLoss>;
    painters.down_force = &record_plain<kDownForce>;
    painters.replay_status = &record_plain<kReplayStatus>;
    painters.finger_view = &record_plain<kFingerView>;
    gauge_calls().clear();
  }
  void TearDown() override {
    // The table outlives the test. Assigning a default one removes the recorders, so tests that
    // run later do not paint through them.
    live_seed_gauge_painters() = LiveSeedGaugePainters();
    gauge_calls().clear();
    StripTileTest::TearDown();
  }
};

// Id 69 has a null call: it must paint its body and ask for no gauge. The recorders draw nothing,
// so the pixels read here come from the tile itself.
TEST_F(GaugeTileTest, EachGaugeTilePaintsItsGaugeInTheTileRectOnADarkRedBody) {
  struct Case {
    uint32_t id;
    const char* call;
  };
  const Case cases[] = {
      {64, "singulation 5,389 546x84 planter-wide"},
      {65, "ride-quality 5,389 546x84 planter-wide"},
      {66, "sri 5,389 546x84 planter-wide"},
      {67, "placement 5,389 546x84 planter-wide"},
      {68, "down-force 5,389 546x84"},
      {69, nullptr},
      {70, "vacuum 5,389 546x84 planter-wide"},
      {71, "economic-loss 5,389 546x84 planter-wide"},
      {75, "replay-status 5,389 546x84"},
      {82, "finger-view 5,389 546x84"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    DashboardDrawing tile(c.id);
    EXPECT_EQ(tile.status(), 9);
    EXPECT_EQ(place_and_paint(tile), 9);
    // Comparing the whole list also catches a gauge painted twice or a second gauge painted
    // alongside the right one.
    EXPECT_EQ(gauge_calls(), c.call != nullptr ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    gauge_calls().clear();
    EXPECT_EQ(at(300, 450), kDarkRed);
    // Only the finger view leaves the strip's header line out.
    EXPECT_EQ(tile.framed(), c.id != kFingerViewTile);
    // The point (430, 398) lies on the header line, 9 rows below the tile's top. A framed tile
    // shows a default Pixel there, while the finger view shows its body colour.
    EXPECT_EQ(at(5 + 425, 389 + 9), (c.id != kFingerViewTile ? Pixel{} : kDarkRed));
  }
}

TEST_F(GaugeTileTest, WithoutItsPainterAGaugeTileShowsOnlyItsBody) {
  // Takes out the recorders that SetUp installed, leaving the table as it is when no gauge painter
  // has been registered.
  live_seed_gauge_painters() = LiveSeedGaugePainters();
  DashboardDrawing tile(kSingulationGaugeTile);
  // Without the frame there is no header line, so the strip can be checked as one even colour
  // against its own top left pixel.
  tile.clear_framed();
  place_and_paint(tile);
  EXPECT_EQ(surface_.count_changed(kStripRect, surface_.raw(kStripRect.x, kStripRect.y), true), 0);
  EXPECT_EQ(at(kStripRect.x, kStripRect.y), kDarkRed);
}

TEST_F(GaugeTileTest, TheSidedressModeDisablesTheGaugeTiles) {
  DashboardDrawing tile(kRideQualityGaugeTile);
  post_system_mode(2);
  place_and_paint(tile);
  EXPECT_FALSE(tile.enabled());
  post_system_mode(0);
  // An update that is not forced is enough to enable the tile again once the mode has changed
  // back.
  tile.update(gui_data(), false);
  EXPECT_TRUE(tile.enabled());
}

TEST_F(StripTileTest, TheLiveSeedViewFillsItsLaneDarkRed) {
  surface_.fill(kBlue);
  const Rect lane{100, 200, 50, 40};
  live_seed_view_painter(surface_.cr(), nullptr, &lane, 3, 2, 0, nullptr, 1);
  EXPECT_EQ(at(100, 200), kDarkRed);
  // The lane starts at (100, 200) and is 50 x 40, so (149, 239) is its last pixel. Together with
  // the first one it shows that both edges are covered.
  EXPECT_EQ(at(149, 239), kDarkRed);
  // Pixel (0, 0) lies outside the lane and still holds the blue fill. With false the count is
  // taken outside the rect, so zero means nothing was painted beyond the lane.
  EXPECT_EQ(surface_.count_changed(lane, surface_.raw(0, 0), false), 0);
  // Neither a rect nor a drawing area: nothing.
  surface_.fill(kBlue);
  live_seed_view_painter(surface_.cr(), nullptr, nullptr, 0, 2, 0, nullptr, 1);
  EXPECT_EQ(at(320, 240), pixel_of(kBlue));
}

// Feeds the tile rated rows and drives its timing from the fixture's clock, which moves when a
// test advances it.
class LiveSeedTileTest : public StripTileTest {
 protected:
  // Rows with the given ratings; a negative rating marks a row not present.
  void post_candidates(std::initializer_list<float> ratings) {
    YieldLossBlock block{};
    block.row_count = static_cast<int32_t>(ratings.size());
    int i = 0;
    for (const float rating : ratings) {
      block.rows[i].status = rating < 0 ? 0 : 1;
      // An absent row gets 99, more than the present rows are given in these tests. A choice that
      // ignored the status would therefore pick it: {-1, 4, -1, 5} must give row 3, not row 0.
      block.rows[i].total = rating < 0 ? 99.0f : rating;
      ++i;
    }
    post_record(GUI_DATA_IN_ECONOMIC_LOSS, block);
  }

  DashboardLiveSeed tile_{clock_};
};

TEST_F(LiveSeedTileTest, TheHighestRatedRowIsChosenAndKeptForThirtySeconds) {
  EXPECT_EQ(tile_.tile_id(), 72u);
  EXPECT_EQ(tile_.status(), 9);
  post_candidates({3, 7, 7});
  place_and_paint(tile_);
  EXPECT_EQ(tile_.row_shown(), 1) << "the first of equal ratings";
  EXPECT_EQ(tile_.choice_us(), clock_.monotonic_us());
  EXPECT_EQ(at(300, 450), kDarkRed);

  post_candidates({3, 7, 9});
  // One microsecond short of the hold time row 1 stays, although row 2 now rates 9 against 7. The
  // next microsecond reaches the limit exactly and the choice is made again.
  clock_.advance_us(kLiveSeedChoiceUs - 1);
  tile_.update(gui_data(), false);
  EXPECT_EQ(tile_.row_shown(), 1);
  clock_.advance_us(1);
  tile_.update(gui_data(), false);
  EXPECT_EQ(tile_.row_shown(), 2);

  // With no row present the row stays, and the choice is timed anew.
  post_candidates({-1, -1, -1});
  clock_.advance_us(kLiveSeedChoiceUs);
  tile_.update(gui_data(), false);
  EXPECT_EQ(tile_.row_shown(), 2);
  EXPECT_EQ(tile_.choice_us(), clock_.monotonic_us());

  // The strip moved on: the next refresh chooses at once.
  post_candidates({-1, 4, -1, 5});
  // One second is well within the hold time that the previous refresh restarted, so row 2 stays
  // although it is no longer present. Clearing the choice time then lets row 3, rated 5, win over
  // row 1, rated 4.
  clock_.advance_us(1'000'000);
  tile_.update(gui_data(), false);
  EXPECT_EQ(tile_.row_shown(), 2);
  tile_.clear_choice_time();
  tile_.update(gui_data(), false);
  EXPECT_EQ(tile_.row_shown(), 3);
}

TEST_F(LiveSeedTileTest, ACandidateCountBeyondTheRowsIsCut) {
  YieldLossBlock block{};
  block.row_count = 1000;
  // The last row that exists rates 8 against 2 for row 0. Choosing it shows that the count of 1000
  // is cut to the array's size and not to something smaller.
  block.rows[kQualityRows - 1] = {1, 8.0f, 0, 0};
  block.rows[0] = {1, 2.0f, 0, 0};
  post_record(GUI_DATA_IN_ECONOMIC_LOSS, block);
  tile_.update(gui_data(), true);
  EXPECT_EQ(tile_.row_shown(), kQualityRows - 1);
  block.row_count = -5;
  post_record(GUI_DATA_IN_ECONOMIC_LOSS, block);
  // Makes a new choice due, so the row is not kept merely because the hold time is still running.
  tile_.clear_choice_time();
  tile_.update(gui_data(), true);
  EXPECT_EQ(tile_.row_shown(), kQualityRows - 1);
}

class LiveSeedRedrawTest : public LiveSeedTileTest {
 protected:
  void SetUp() override {
    LiveSeedTileTest::SetUp();
    // A skip in SetUp leaves out the test body, but TearDown still runs. The probe is then null,
    // and resetting a null pointer does nothing.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    probe_ = std::make_unique<RedrawProbe>();
  }
  void TearDown() override {
    probe_.reset();
    LiveSeedTileTest::TearDown();
  }
  std::unique_ptr<RedrawProbe> probe_;
};

TEST_F(LiveSeedRedrawTest, EveryRefreshQueuesTheLaneAndANewRowTheWholeTile) {
  post_candidates({3, 7});
  place_and_paint(tile_, kSixTileStripLayout, probe_->widget());
  // Throws away the area queued by placing the tile, so the next reading holds what the refresh
  // alone queued.
  probe_->take_area();
  tile_.update(gui_data(), false);
  // The lane is a band 35 rows high that begins 35 rows below the tile's top, at y 424, across the
  // tile's full width of 546.
  EXPECT_EQ(probe_->take_area(), (Rect{5, 389 + 35, 546, 35}));
  post_candidates({3, 7, 8});
  clock_.advance_us(kLiveSeedChoiceUs);
  tile_.update(gui_data(), false);
  // Row 2, rated 8, replaces row 1 once the hold time is over. The queued area starts 5 pixels
  // left of and above the tile's own rect, so it takes in the surroundings of the tile as well.
  EXPECT_EQ(probe_->take_area(), (Rect{0, 384, 558, 96}));
}

// The strip's position is shared state in bottom_strip_state(). These tests put a strip on show
// through the collection, then act on a tile object of their own and read back where the strip
// went.
class CalvexUltraLiveSeedTest : public StripTileTest {
 protected:
  // The test stand's run screen with `strip` in its strip.
  void show_test_stand(int32_t strip) {
    post_system_mode(kTestStandMode);
    bottom_strip_state().strip_tile = strip;
    dashboard_collection().place_for_window(kTestStandDashboardWindow, nullptr, strip, gui_data(), nullptr, false, 0,
                                            0);
  }
  void post_live_seed(int available) {
    CalvexUltraTestStatus state{};
    // Availability is posted as a test state: non-zero becomes a running test and zero an idle
    // one.
    state.test_state = available != 0 ? CXULTRA_TEST_RUNNING : CXULTRA_TEST_IDLE;
    post_record(GUI_DATA_IN_CXULTRA_TEST_STATE, state);
  }

  DashboardCalvexUltraLiveSeed tile_;
};

TEST_F(CalvexUltraLiveSeedTest, TheSecondMeterFollowsTheFirstAndThenTheStripMovesOn) {
  EXPECT_EQ(tile_.tile_id(), 81u);
  EXPECT_EQ(tile_.status(), 9);
  post_live_seed(1);
  place_and_paint(tile_);
  EXPECT_FALSE(tile_.framed());
  EXPECT_EQ(at(5 + 425, 389 + 9), kDarkRed) << "no header line";
  EXPECT_EQ(tile_.meter(), 0);
  // The result says whether the tile still has a meter to show. Going from 0 to 1 gives true;
  // going on from 1 wraps to 0 and gives false, which is the sign for the strip to move on.
  EXPECT_TRUE(tile_.next_meter());
  EXPECT_EQ(tile_.meter(), 1);
  EXPECT_FALSE(tile_.next_meter());
  EXPECT_EQ(tile_.meter(), 0);
  // Leaves the second meter showing, so that the return to 0 after subscribing is a real change.
  EXPECT_TRUE(tile_.next_meter());
  tile_.subscribe(gui_data(), 1);
  EXPECT_EQ(tile_.meter(), 0) << "each subscription starts at the first meter";
}

TEST_F(CalvexUltraLiveSeedTest, WhileItIsTheStripTileWithoutLiveSeedTheStripMovesOn) {
  show_test_stand(kTestStandLiveSeedStrip);
  post_live_seed(1);
  tile_.update(gui_data(), false);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandLiveSeedStrip);
  post_live_seed(0);
  tile_.update(gui_data(), false);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandGaugeStrip);
  // Not the strip tile: it stays where it is.
  tile_.update(gui_data(), false);
  // The idle state still holds, but the tile is no longer the one in the strip. Moving on again
  // here would push away a tile that had just been shown.
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandGaugeStrip);
}

TEST_F(CalvexUltraLiveSeedTest, ATouchMovesTheStripOn) {
  show_test_stand(kTestStandLiveSeedStrip);
  GdkEventButton event = button_event_at(100, 420);
  tile_.release(1, nullptr, &event);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandGaugeStrip);
}

TEST_F(CalvexUltraLiveSeedTest, TheFingerViewMovesOnOnceTheResultsAreIn) {
  DashboardDrawing finger(kFingerViewTile);
  show_test_stand(kTestStandGaugeStrip);
  CalvexUltraTestRecord record{};
  record.test_number = 4;
  post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, record);
  // The record has no end time and no histogram has been posted yet, so the strip must stay. Later
  // the end time is set and a histogram with the same test number, 4, arrives before the refresh
  // that moves it.
  finger.update(gui_data(), false);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandGaugeStrip);
  record.test_end_time = 1;
  post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, record);
  CalvexUltraHistogram histogram{};
  histogram.test_number = 4;
  post_record(GUI_DATA_IN_CXULTRA_HISTOGRAM, histogram);
  finger.update(gui_data(), false);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandHistogramStrip);
  // A touch moves it on as well.
  show_test_stand(kTestStandGaugeStrip);
  GdkEventButton event = button_event_at(100, 420);
  // The strip was put back to the gauge before this touch, so the histogram strip seen afterwards
  // is the work of the touch and not left over from the refresh.
  finger.release(1, nullptr, &event);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandHistogramStrip);
}

class TileWindowTest : public WindowTileTest {
 protected:
  // Sends a release with no press before it, at a point inside the strip tile.
  void release(DashboardButton& tile) {
    GdkEventButton event = button_event_at(100, 420);
    tile.release(0, nullptr, &event);
  }
};

TEST_F(TileWindowTest, AGaugeTileOpensItsDetailWindow) {
  struct Case {
    uint32_t id;
    int32_t window;
  };
  const Case cases[] = {
      {64, kLevel2SingulationWindow}, {65, kLevel2RideQualityWindow}, {66, kLevel2SriWindow},
      {67, kLevel2PlacementWindow},   {70, kLevel2VacuumWindow},      {71, kLevel2EconomicLossWindow},
      {75, kReplayStatusWindow},      {68, kLevel2NimbrelWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    DashboardDrawing tile(c.id);
    release(tile);
    EXPECT_EQ(opened(), (WindowEntry{c.window, 0, 0, -1}));
  }
  // The window of the down force tile depends on the planter. In the loop above no down force
  // system was set and the Nimbrel window opened; with the Kalvorn system posted, the same tile id
  // must open the Kalvorn window.
  PlanterConfig planter;
  planter.mutable_down_force()->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  post_planter(planter);
  DashboardDrawing down_force(kDownForceGaugeTile);
  release(down_force);
  EXPECT_EQ(opened(), (WindowEntry{kLevel2KalvornWindow, 0, 0, -1}));
}

TEST_F(TileWindowTest, TheLiveSeedTileOpensTheRowDetailsOfItsRow) {
  YieldLossBlock block{};
  block.row_count = 6;
  // The block is zeroed, so row 4 is the one row present among the six. It must be chosen and
  // handed to the window as the second field of the entry.
  block.rows[4] = {1, 3.0f, 0, 0};
  post_record(GUI_DATA_IN_ECONOMIC_LOSS, block);
  DashboardLiveSeed tile(clock_);
  tile.update(gui_data(), true);
  release(tile);
  EXPECT_EQ(opened(), (WindowEntry{kRowDetailsWindow, 4, 0, -1}));
}

TEST_F(TileWindowTest, TheEmptyGaugeAndTheTextTilesIgnoreTouches) {
  DashboardDrawing empty(kEmptyGaugeTile);
  DashboardLastPassDUV summary(kLastPassSummaryTileId);
  DashboardSystemInfo system;
  // The history length is taken before the touches. Comparing it afterwards catches a window that
  // was entered in the history even if the dashboard is current again.
  const std::size_t history = window_history().size();
  for (DashboardButton* tile : {static_cast<DashboardButton*>(&empty), static_cast<DashboardButton*>(&summary),
                                static_cast<DashboardButton*>(&system)}) {
    release(*tile);
    EXPECT_EQ(get_current_window(), kDashboardWindow);
  }
  EXPECT_EQ(window_history().size(), history);
}

TEST_F(StripTileTest, TheFactoryBuildsTheChartGaugeAndSummaryTilesIntoTheirSlots) {
  DashboardButtonCollection::create_buttons();
  auto* chart = dynamic_cast<DashboardPopulationChart*>(DashboardButtonCollection::button(63));
  ASSERT_NE(chart, nullptr);
  // Slots 63 and 76 must hold the same chart object, not two charts of the same type.
  EXPECT_EQ(DashboardButtonCollection::button(76), chart);
  for (const int id : {64, 65, 66, 67, 68, 69, 70, 71, 75, 82}) {
    SCOPED_TRACE(id);
    // The cast gives null both for an empty slot and for a tile of another type. The ASSERT after
    // it stops the test before the pointer is used.
    auto* drawing = dynamic_cast<DashboardDrawing*>(DashboardButtonCollection::button(id));
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->tile_id(), static_cast<uint32_t>(id));
  }
  EXPECT_NE(dynamic_cast<DashboardLiveSeed*>(DashboardButtonCollection::button(72)), nullptr);
  EXPECT_NE(dynamic_cast<DashboardCalvexUltraLiveSeed*>(DashboardButtonCollection::button(81)), nullptr);
  EXPECT_NE(dynamic_cast<DashboardSystemInfo*>(DashboardButtonCollection::button(25)), nullptr);
  for (const int id : {79, 80}) {
    auto* summary = dynamic_cast<DashboardLastPassDUV*>(DashboardButtonCollection::button(id));
    ASSERT_NE(summary, nullptr);
    // Both slots hold the same class, so the tile id is what shows that each was built for its own
    // slot.
    EXPECT_EQ(summary->tile_id(), static_cast<uint32_t>(id));
  }
}

}  // namespace
}  // namespace Gui::test
