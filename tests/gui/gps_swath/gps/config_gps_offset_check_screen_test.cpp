// The GPS offset check (window 112) on the real main window: the Setup
// values from the configuration, the three positions taken by Enter, the
// measured distances and their debug lines, and the health-check stamp.
#include "gui/gps_swath/gps/config_gps_offset_check_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "geo/map_point.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gps_swath/gps/offset_check_measurement.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gps_status_block.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::mapping::LatLon;
using Tractor = veltrin::config::PlanterConfig_Tractor;
using CheckScreen = ConfigGPSOffsetCheckScreen;

// Walks the offset check through its steps with known positions. measured_flags places three
// points at exact distances in feet, and measure posts each as a good GPS fix and taps Enter,
// which takes the position and moves the screen one step on. The tests then read the distances,
// the debug lines and the committed configuration. The points must be taken in the order A, B, C
// on a screen at its first step.
constexpr int kCheckWindow = 112;
constexpr int kCheckCallerWindow = 22;

// C, B 100 ft north of it, and A 10 ft east of the point 16 ft north of C.
struct Flags {
  LatLon a;
  LatLon b;
  LatLon c{41.5, -93.6};
};

Flags measured_flags() {
  Flags flags;
  // The arguments are feet east, feet north and the starting point, so b and a are both placed
  // from c.
  flags.b.moved_by_ft(0, 100, flags.c);
  flags.a.moved_by_ft(10, 16, flags.c);
  return flags;
}

// Offsets are in feet and the screen shows inches: hitch -4 reads 48, GPS 10 reads 120, exit -12
// reads 144 and the sideways 0.5 reads 6.
PlanterConfig drawn_tractor() {
  PlanterConfig config;
  Tractor* tractor = config.mutable_tractor();
  tractor->set_hitch_type(Tractor::HITCH_TYPE_DRAWN);
  tractor->mutable_gps_offset()->set_x(10);
  tractor->mutable_gps_offset()->set_y(0.5f);
  tractor->mutable_hitch_offset()->set_x(-4);
  config.mutable_planter()->mutable_exit1_offset()->set_x(-12);
  return config;
}

class GpsOffsetCheckScreenTest : public CropScreenTest {
 protected:
  static CheckScreen& shown_screen() { return shown_from<CheckScreen>(kCheckCallerWindow, kCheckWindow, -1, -1); }
  static void post_position(const LatLon& at) {
    gps_status gps{};
    gps.state = kGpsStateGood;
    gps.latitude = at.latitude;
    gps.longitude = at.longitude;
    post_block(GUI_DATA_IN_GPS_STATE, gps);
    // The position has to arrive before the Enter that takes it, or the step would use the
    // previous one.
    gui_data()->tick();
  }
  static void measure(CheckScreen& screen, const Flags& flags) {
    for (const LatLon* at : {&flags.a, &flags.b, &flags.c}) {
      post_position(*at);
      tap_enter();
    }
    // Three positions must lead exactly to the summary; a refused or skipped step shows up here.
    EXPECT_EQ(screen.step(), CheckScreen::kSummaryStep);
  }
};

TEST_F(GpsOffsetCheckScreenTest, TheSetupValuesFollowTheTractorAndHitch) {
  use_config(drawn_tractor());
  CheckScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "GPS Offset Check");
  EXPECT_EQ(text_in(screen.text_box(0)), "Step 1: Set Flags");
  EXPECT_EQ(text_in(screen.button(1).value_box()), "48");
  EXPECT_EQ(text_in(screen.button(2).value_box()), "120");
  EXPECT_EQ(text_in(screen.button(3).value_box()), "144");
  EXPECT_EQ(text_in(screen.button(4).value_box()), "6");
  // The three lengths along the tractor, 48 + 120 + 144, without the sideways 6.
  EXPECT_EQ(text_in(screen.text_box(CheckScreen::kSetupTotalBox)), "312");
  for (int b = 0; b < kGpsOffsetCheckButtonCount; ++b) EXPECT_EQ(screen.button(b).style(), kHiddenButtonStyle);
}

TEST_F(GpsOffsetCheckScreenTest, ThreePositionsGiveTheLateralAndAlongTrackOffsetsInBothUnits) {
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric);
    use_config(drawn_tractor());
    post_units(metric);
    CheckScreen& screen = shown_screen();
    // Drops earlier debug lines, so that the count below covers this pass only.
    take_log_lines();
    measure(screen, measured_flags());
    // Half the measured distance: A lies 10 ft, or 120 in, beside the line from C to B, which
    // gives 60 in, or 152.4 cm shown as 152. Along the line, 16 ft is 192 in, which gives 96 in,
    // or 243.84 cm shown as 244.
    EXPECT_EQ(text_in(screen.text_box(CheckScreen::kLateralBox)), metric ? "152" : "60");
    EXPECT_EQ(text_in(screen.text_box(CheckScreen::kAlongBox)), metric ? "244" : "96");
    EXPECT_EQ(text_in(screen.text_box(0)), "Step 4: Summary");
    // Drawn hitch, GPS on the tractor: pivot, forward and seed exit rows.
    for (int b : {1, 2, 3, 4}) EXPECT_EQ(screen.button(b).style(), 11) << b;
    EXPECT_EQ(screen.button(0).style(), kHiddenButtonStyle);
    std::vector<std::string> offset_lines;
    for (const std::string& line : take_log_lines()) {
      const std::size_t at = line.find("Offset Check: ");
      // Cuts off whatever the log puts ahead of the text, so the lines can be compared from their
      // start.
      if (at != std::string::npos) offset_lines.push_back(line.substr(at));
    }
    ASSERT_EQ(offset_lines.size(), 9u);
    EXPECT_EQ(offset_lines[0].rfind("Offset Check: Point A (41.5000", 0), 0u) << offset_lines[0];
    // The height of A above the line is logged in feet and in full, before it is halved.
    EXPECT_EQ(offset_lines[7].rfind("Offset Check: Height ZA (10.0000", 0), 0u) << offset_lines[7];
  }
}

TEST_F(GpsOffsetCheckScreenTest, PointsOnOneLineGiveNoLateralOffset) {
  const Flags flags = measured_flags();
  struct Case {
    LatLon a;
    const char* along;
  };
  LatLon on_line;
  on_line.moved_by_ft(0, 16, flags.c);
  // With A on top of C one side of the triangle has no length, and the result must still be 0 and
  // not NaN, which EXPECT_NEAR would refuse. A 16 ft along the line keeps its 96 in.
  for (const Case& c : {Case{flags.c, "0"}, Case{on_line, "96"}}) {
    const OffsetCheckMeasurement measured = measure_offset_check(c.a, flags.b, flags.c);
    EXPECT_NEAR(measured.lateral_in, 0, 1e-3);
    EXPECT_NEAR(measured.along_in, std::stod(c.along), 1e-6);
  }
}

TEST_F(GpsOffsetCheckScreenTest, EnterAtTheSummaryStampsTheGpsCheckAndBackDoesNot) {
  ManualClock clock;
  use_config(drawn_tractor());
  CheckScreen& screen = shown_screen();
  screen.use_clock(clock);
  measure(screen, measured_flags());
  // Back from the finished summary returns to the caller without committing anything.
  tap(590, 430);
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(get_current_window(), kCheckCallerWindow);
  CheckScreen& again = shown_screen();
  again.use_clock(clock);
  // A check that was left starts over, so all three positions have to be taken again.
  EXPECT_EQ(again.step(), 0);
  measure(again, measured_flags());
  tap_enter();
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  // The stamp is in whole seconds, the clock in microseconds.
  EXPECT_EQ(sets[0].healthcheck_timestamps().gps(), static_cast<uint32_t>(clock.wall_us() / 1000000));
  EXPECT_EQ(get_current_window(), kCheckCallerWindow);
}

}  // namespace
}  // namespace Gui::test
