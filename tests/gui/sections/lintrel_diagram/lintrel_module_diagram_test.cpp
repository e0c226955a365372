// The Lintrel module diagram drawn into a 640x480 image: the colour kind of
// each swath cell by the rows that use it and the swath status, the lift
// switch and module boxes by the module's events and link, the speed, comm
// and power rows by the module, GPS and CAN figures, the legend and the
// highlight frames.
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/row_control_fixture.h"
#include "gui/widgets/text_drawing.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_lintrel_block.h"
#include "packets/gui_live_records.h"
#include "packets/swath_section_status.h"
#include "packets/vr_drive_state.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using SwathControl = veltrin::config::PlanterConfig_SwathControl;

// A pixel inside the cell of swath section d of module 0, clear of its
// frame, its text and the inner frame.
Pixel swath_cell_pixel(const ImageSurface& image, int d) {
  // Sections fill the grid row by row, four to a row, with cells 35 apart across and 30 down.
  // Section 2 is row 0, column 2, sampled at (91, 111); section 23 is row 5, column 3, sampled at
  // (126, 261).
  const int r = d / 4;
  const int c = d % 4;
  return image.at(15 + 35 * c + 6, 42 + 30 * r + 51 + 18);
}

// The post helpers feed the planter configuration and the data blocks, and drawn() then updates a
// diagram from that data and paints it, so a test can compare the kind a getter returns with the
// pixel on the surface. post_module applies the posted data itself; after post_gps_state the test
// has to call apply_data.
class LintrelModuleDiagramTest : public RowControlTest {
 protected:
  // Eight rows, two to a section; rows 3 and 4 (section 1) not active.
  void post_diagram_planter(SwathControl::ControlStyle style) {
    PlanterConfig config = swath_planter(8, 4, 2);
    config.mutable_swath_control()->set_control_style(style);
    // The loop counts rows from 0, so indices 2 and 3 are rows 3 and 4. At two rows to a section
    // they make up the whole of section 1, which is left without an active row.
    for (int row = 0; row < 8; ++row) config.mutable_planter()->add_row_active(row != 2 && row != 3);
    post_planter(config);
  }
  // Three sections reported; per section 0..3 whether a controlled output
  // feeds it (detected), each commanded the other way, as the manual swath
  // check leaves all but one section off.
  void post_detected(std::vector<uint8_t> detected) {
    SwathSectionStatus status{};
    status.swath_section_count = 3;
    // The entries past the reported count get flag_c too. Section 3 can then carry the same bytes
    // as section 0 and differ from it by the count alone.
    for (std::size_t s = 0; s < kSwathStatusEntries; ++s) status.swath_sections[s].flag_c = 1;
    for (std::size_t s = 0; s < detected.size(); ++s) {
      status.swath_sections[s].active_count = detected[s];
      // The command is the opposite of the detection, so a cell coloured by the command instead of
      // the detected outputs would swap the results of sections 0 and 2.
      status.swath_sections[s].flag_b = detected[s] != 0 ? 0 : 1;
    }
    post_swath_status(status);
  }
  void post_module(uint8_t link_state, std::vector<int> events) {
    system_info_data info{};
    info.lnm[0].periph_state = link_state;
    post_system_info(info);
    GuiLintrelBlock block{};
    // Event codes start at 700 and the array index is the distance from there, so 736 sets entry
    // 36. A code below 700 would turn into a huge index through the cast to std::size_t.
    for (int code : events) block.modules[0].event_states[static_cast<std::size_t>(code - 700)] = 1;
    set_lintrel_float(block.modules[0], kLnmController12v, 13.5f);
    post_block(GUI_DATA_IN_MOTION_DATA, block);
    // Applied after both posts, so the diagram sees the link state and the events of the same case
    // together.
    apply_data();
  }
  static void post_gps_state(int8_t state, int8_t radar_present = 0, int8_t radar_missing = 0) {
    gps_status gps{};
    gps.state = state;
    gps.radar_present = radar_present;
    gps.radar_missing = radar_missing;
    post_block(GUI_DATA_IN_GPS_STATE, gps);
  }
  // Returns the one surface that every call paints. A second call overwrites the picture of the
  // first, and references kept from earlier calls show the new picture, so check a picture before
  // drawing the next one.
  ImageSurface& drawn(LintrelModuleDiagram& diagram) {
    // draw() receives only the cairo context, so the data has to reach the diagram through
    // update() first.
    diagram.update(Gui::gui_data());
    // Clears the previous picture with a dark grey that differs from the black of disabled cells.
    // Places the diagram leaves unpainted keep this grey, and several tests look for it.
    surface_.fill({0.2, 0.2, 0.2});
    diagram.draw(surface_.cr());
    return surface_;
  }
};

TEST_F(LintrelModuleDiagramTest, SwathCellsTakeTheirKindFromTheRowsAndTheSwathStatus) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  // Section 0 detected and valid, 1 without active rows, 2 valid but not
  // detected, 3 detected beyond the reported sections, 4 on unused.
  post_detected({1, 1, 0, 1});
  LintrelModuleDiagram diagram;
  ImageSurface& image = drawn(diagram);
  struct Case {
    int section;
    DiagramKind kind;
    Pixel pixel;
  };
  // Sections 0, 2 and 3 all have two active rows, so their kinds differ through the status alone.
  // Sections 4 and 23 have no rows of this planter.
  const Case cases[] = {
      {0, DiagramKind::kGood, kGreenPixel},     {1, DiagramKind::kDisabled, kBlackPixel},
      {2, DiagramKind::kFailed, kRedPixel},     {3, DiagramKind::kUnexpected, kWhitePixel},
      {4, DiagramKind::kDisabled, kBlackPixel}, {23, DiagramKind::kDisabled, kBlackPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    // The getter and the pixel are checked separately, so a right kind painted in the wrong colour
    // also fails.
    EXPECT_EQ(diagram.swath_cell_kind(c.section), c.kind);
    EXPECT_EQ(swath_cell_pixel(image, c.section), c.pixel);
  }
  // The grid's panel is the dark green kind.
  EXPECT_EQ(image.at(12, 8 + 51 + 200), pixel_of(diagram_kind_fill(DiagramKind::kPanel)));
}

TEST_F(LintrelModuleDiagramTest, AHydraulicDriveStylePaintsEveryUsedCellBlack) {
  post_diagram_planter(SwathControl::CONTROL_HYDRAULIC_DRIVE);
  // The same status as in the test before, where sections 0, 2 and 3 came out green, red and
  // white. The control style is the difference that turns them black. Section 1 is left out
  // because its inactive rows already make it disabled.
  post_detected({1, 1, 0, 1});
  LintrelModuleDiagram diagram;
  ImageSurface& image = drawn(diagram);
  for (int section : {0, 2, 3}) {
    EXPECT_EQ(diagram.swath_cell_kind(section), DiagramKind::kDisabled) << section;
    EXPECT_EQ(swath_cell_pixel(image, section), kBlackPixel) << section;
  }
}

TEST_F(LintrelModuleDiagramTest, TheModuleAndLiftSwitchBoxesFollowTheModuleEventsAndLink) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  struct Case {
    uint8_t link;
    std::vector<int> events;
    DiagramKind module;
    DiagramKind lift;
  };
  // Links 1 and 3 both give a good module box and link 0 a disabled one. The lift switch events
  // 736, 738 and 786 leave the module box good, and the module events 701 and 780 leave the lift
  // switch disabled, so neither box may react to the other's events.
  const Case cases[] = {
      {1, {}, DiagramKind::kGood, DiagramKind::kDisabled},
      {3, {}, DiagramKind::kGood, DiagramKind::kDisabled},
      {0, {}, DiagramKind::kDisabled, DiagramKind::kDisabled},
      {1, {701}, DiagramKind::kFailed, DiagramKind::kDisabled},
      {1, {780}, DiagramKind::kUnexpected, DiagramKind::kDisabled},
      {1, {736}, DiagramKind::kGood, DiagramKind::kFailed},
      {1, {738, 786}, DiagramKind::kGood, DiagramKind::kWarning},
  };
  for (const Case& c : cases) {
    // int{} is needed because a uint8_t streams as a character, which would be unreadable in the
    // failure message.
    SCOPED_TRACE(testing::Message() << int{c.link} << " " << c.events.size());
    post_module(c.link, c.events);
    LintrelModuleDiagram diagram;
    ImageSurface& image = drawn(diagram);
    EXPECT_EQ(diagram.module_kind(), c.module);
    EXPECT_EQ(diagram.lift_switch_kind(), c.lift);
    // Stricter than the box colour: with link 3 the box is good although the module does not count
    // as communicating.
    EXPECT_EQ(diagram.module_communicating(), c.link == 1);
    EXPECT_EQ(image.at(173 + 4, 8 + 51 + 60), pixel_of(diagram_kind_fill(c.module)));
    EXPECT_EQ(image.at(8 + 4, 227 + 51 + 45), pixel_of(diagram_kind_fill(c.lift)));
  }
  // A calibrated lift switch is good.
  PlanterConfig config = swath_planter(8, 4, 2);
  // The planter posted above sets no lowered percentage, which is why its lift switch is disabled
  // without events. With 20 set and no event active the switch turns good.
  config.mutable_sensors()->mutable_lift()->set_lowered_percentage(20);
  post_planter(config);
  post_module(1, {});
  LintrelModuleDiagram diagram;
  drawn(diagram);
  EXPECT_EQ(diagram.lift_switch_kind(), DiagramKind::kGood);
}

// The module box's three-line title keeps above its Comm and Volt rows
// and, like every text of the diagram, shows whole.
TEST_F(LintrelModuleDiagramTest, EveryTextShowsWholeAndTheModuleTitleAboveItsRows) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  post_module(1, {});
  LintrelModuleDiagram diagram;
  std::vector<std::string> texts;
  std::vector<std::string> cut;
  {
    // The recorder collects texts while it lives, so its scope ends right after the drawing. The
    // vectors are declared outside the scope because it writes through pointers to them and they
    // are read afterwards.
    const DrawnTextRecorder recorder(&texts, &cut);
    drawn(diagram);
  }
  // The title is recorded as one string with its line breaks, so the search has to use the whole
  // string and not a single line of it.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Lintrel Ctl\nModule 1\nCAN"), texts.end());
  // The second vector receives the texts that did not fit their place; printing it names them when
  // the check fails.
  EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
  // Between the title's last line and the Comm row lies the box's fill.
  const Pixel fill = pixel_of(diagram_kind_fill(DiagramKind::kGood));
  // Counts the pixels that are not fill along y 113, from x 180 to 295. That is one pixel above
  // the Comm row, whose place starts at 63 + 51 = 114, so a title reaching down to the row leaves
  // ink here.
  int inked = 0;
  for (int x = 180; x < 296; ++x) inked += surface_.at(x, 62 + 51) == fill ? 0 : 1;
  EXPECT_EQ(inked, 0);
}

TEST_F(LintrelModuleDiagramTest, TheLegendShowsEveryKindAndTheHighlightsFrameInYellow) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  LintrelModuleDiagram diagram;
  diagram.set_show_legend(true);
  diagram.set_highlight_a(true);
  ImageSurface& image = drawn(diagram);
  // The legend samples lie 26 pixels apart, at y 322, 348, 374, 400 and 426, in the order good,
  // warning, failed, unexpected, disabled.
  const Pixel samples[] = {kGreenPixel, kYellowPixel, kRedPixel, kWhitePixel, kBlackPixel};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(image.at(10, 318 + 26 * row + 4), samples[row]) << row;
  }
  // The colour is 9, 100, 33 in bytes: 0.0353, 0.3922 and 0.1294 times 255.
  EXPECT_EQ(image.at(300, 470), pixel_of({0.0353, 0.3922, 0.1294}));
  // The lift switch frame of set A, (8, 227, 156 x 50), at y + 48.
  EXPECT_EQ(image.at(6, 227 + 48 + 20), kYellowPixel);
  diagram.set_highlight_a(false);
  diagram.set_show_legend(false);
  // Draws the same diagram again with both settings off, so a frame that stayed on after the reset
  // would show. The sample at x 6 lies left of the box edge at x 8 and can only hit the frame
  // around it.
  ImageSurface& plain = drawn(diagram);
  EXPECT_NE(plain.at(6, 227 + 48 + 20), kYellowPixel);
}

TEST_F(LintrelModuleDiagramTest, SpeedAndPowerRowsShowTheModuleFiguresInTheDisplayUnits) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  struct Case {
    bool metric;
    uint8_t link;
    float gps;
    int gps_stable;
    std::vector<int> events;
    DiagramValue gps_value;
    DiagramValue accel;
    DiagramValue volt_a;
    DiagramValue draw_a;
  };
  // A GPS speed of 10 feet per second is 6.8 mph (10 x 3600 / 5280) and 11.0 km/h (10 x 0.3048 x
  // 3.6). The acceleration is the forward figure less the baseline, 3.0 - 1.0 = 2.0 ft/s^2 or 0.6
  // m/s^2. With link 3 each of the four values becomes "--" without a unit, although the same
  // figures are posted.
  const Case cases[] = {
      {false,
       1,
       10.0f,
       1,
       {},
       {"6.8", " mph", DiagramKind::kGood},
       {"2.0", " ft/s^2", DiagramKind::kGood},
       {"12.5", "V", DiagramKind::kGood},
       {"3.0", "A", DiagramKind::kGood}},
      {true,
       1,
       10.0f,
       1,
       {},
       {"11.0", " km/h", DiagramKind::kGood},
       {"0.6", " m/s^2", DiagramKind::kGood},
       {"12.5", "V", DiagramKind::kGood},
       {"3.0", "A", DiagramKind::kGood}},
      {false,
       1,
       10.0f,
       0,
       {742, 745, 714},
       {"6.8", " mph", DiagramKind::kWarning},
       {"2.0", " ft/s^2", DiagramKind::kFailed},
       {"12.5", "V", DiagramKind::kGood},
       {"3.0", "A", DiagramKind::kFailed}},
      {false,
       1,
       10.0f,
       1,
       {711},
       {"6.8", " mph", DiagramKind::kGood},
       {"2.0", " ft/s^2", DiagramKind::kGood},
       {"12.5", "V", DiagramKind::kFailed},
       {"3.0", "A", DiagramKind::kGood}},
      {false,
       3,
       10.0f,
       1,
       {},
       {"--", "", DiagramKind::kDisabled},
       {"--", "", DiagramKind::kDisabled},
       {"--", "", DiagramKind::kDisabled},
       {"--", "", DiagramKind::kDisabled}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.metric << " " << int{c.link} << " " << c.events.size());
    post_units(c.metric, 0);
    system_info_data info{};
    info.lnm[0].periph_state = c.link;
    post_system_info(info);
    // A new zeroed block for each case, so events set by the case before are gone.
    GuiLintrelBlock block{};
    for (int code : c.events) block.modules[0].event_states[static_cast<std::size_t>(code - 700)] = 1;
    set_lintrel_float(block.modules[0], kLnmGpsVelocity, c.gps);
    set_lintrel_int(block.modules[0], kLnmGpsStable, c.gps_stable);
    set_lintrel_float(block.modules[0], kLnmForwardAccel, 3.0f);
    set_lintrel_float(block.modules[0], kLnmBaselineAccel, 1.0f);
    set_lintrel_int(block.modules[0], kLnmAccelerating, 1);
    set_lintrel_float(block.modules[0], kLnmBatteryAVolts, 12.5f);
    set_lintrel_float(block.modules[0], kLnmBatteryAAmps, 3.0f);
    post_block(GUI_DATA_IN_MOTION_DATA, block);
    // The GPS block stays good in each case, so a warning or a disabled speed can only come from
    // the module's own figures, events or link.
    post_gps_state(kGpsStateGood);
    apply_data();
    LintrelModuleDiagram diagram;
    ImageSurface& image = drawn(diagram);
    // Compares the members one at a time with EXPECT, so one failure does not hide the others. A
    // failure is reported at a line inside the lambda; the trace set above tells which case it
    // was.
    const auto same = [](const DiagramValue& a, const DiagramValue& b) {
      EXPECT_EQ(a.text, b.text);
      EXPECT_EQ(a.unit, b.unit);
      EXPECT_EQ(a.kind, b.kind);
    };
    same(diagram.gps_speed(), c.gps_value);
    same(diagram.forward_acceleration(), c.accel);
    // Value 0 is the voltage of supply A and value 1 its current. The test of the comm and sensor
    // rows reads the sensor supply as value 5.
    same(diagram.power_value(0), c.volt_a);
    same(diagram.power_value(1), c.draw_a);
    // A good GPS value shows white (row style 2); a good acceleration green (style 3).
    if (c.gps_value.kind == DiagramKind::kGood) {
      EXPECT_EQ(image.at(232, 141 + 51 + 2), kWhitePixel);
    }
    if (c.accel.kind == DiagramKind::kGood) {
      EXPECT_EQ(image.at(236, 187 + 51 + 2), kGreenPixel);
    }
  }
  // Auxiliary supply A at 0 V fails, below 10.5 V warns.
  system_info_data info{};
  info.lnm[0].periph_state = 1;
  post_system_info(info);
  // No event is set here, so the voltage alone decides: 0.0 fails and 10.0 warns, while 12.5 was
  // good in the cases above. Zero has to be told apart from merely low, since it is below 10.5 as
  // well.
  for (const auto& [volts, kind] : {std::pair{0.0f, DiagramKind::kFailed}, std::pair{10.0f, DiagramKind::kWarning}}) {
    GuiLintrelBlock block{};
    set_lintrel_float(block.modules[0], kLnmBatteryAVolts, volts);
    post_block(GUI_DATA_IN_MOTION_DATA, block);
    apply_data();
    LintrelModuleDiagram diagram;
    drawn(diagram);
    EXPECT_EQ(diagram.power_value(0).kind, kind) << volts;
  }
}

TEST_F(LintrelModuleDiagramTest, TheGpsAndRadarRowsHearTheGpsBlockAndTheCommAndSensorRowsAreDrawn) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  struct Case {
    const char* name;
    uint8_t link;
    int8_t gps_state;
    int8_t radar_present;
    int8_t radar_missing;
    int radar_stable;
    std::vector<int> events;
    float can_errors;  // each of the two figures
    float sensor_volts;
    DiagramKind gps;
    DiagramKind radar;
    DiagramValue comm;
    DiagramValue sensor;
  };
  // The comm text is 100 less the error figure, rounded and kept at 0 or more: 4.4 gives 95.6,
  // shown as 96%, and 200 gives 0%. Adding the two equal figures would give 91% instead. The
  // sensor supply fails at 7.9 V and is good at 8.0 V. An unstable radar warns when it is present,
  // but stays good when it is neither present nor missing.
  const Case cases[] = {
      {"all good",
       1,
       kGpsStateGood,
       1,
       0,
       1,
       {},
       4.4f,
       12.0f,
       DiagramKind::kGood,
       DiagramKind::kGood,
       {"96%", "", DiagramKind::kGood},
       {"12.0", "V", DiagramKind::kGood}},
      {"no GPS readings",
       1,
       kGpsStateWaitingComm,
       0,
       0,
       0,
       {},
       0.0f,
       12.0f,
       DiagramKind::kFailed,
       DiagramKind::kGood,
       {"100%", "", DiagramKind::kGood},
       {"12.0", "V", DiagramKind::kGood}},
      {"GPS readings lost",
       1,
       kGpsStateLostReadings,
       0,
       0,
       0,
       {},
       0.0f,
       7.9f,
       DiagramKind::kFailed,
       DiagramKind::kGood,
       {"100%", "", DiagramKind::kGood},
       {"7.9", "V", DiagramKind::kFailed}},
      {"GPS link lost",
       1,
       kGpsStateLostComm,
       0,
       0,
       0,
       {},
       0.0f,
       8.0f,
       DiagramKind::kFailed,
       DiagramKind::kGood,
       {"100%", "", DiagramKind::kGood},
       {"8.0", "V", DiagramKind::kGood}},
      {"radar missing",
       1,
       kGpsStateGood,
       0,
       1,
       1,
       {702},
       80.0f,
       12.0f,
       DiagramKind::kGood,
       DiagramKind::kWarning,
       {"20%", "", DiagramKind::kWarning},
       {"12.0", "V", DiagramKind::kGood}},
      {"radar in use, unstable",
       1,
       kGpsStateGood,
       1,
       0,
       0,
       {775},
       200.0f,
       12.0f,
       DiagramKind::kGood,
       DiagramKind::kWarning,
       {"0%", "", DiagramKind::kWarning},
       {"12.0", "V", DiagramKind::kGood}},
      {"radar in use, not calibrated",
       1,
       kGpsStateUnstable,
       1,
       0,
       1,
       {784},
       0.0f,
       12.0f,
       DiagramKind::kGood,
       DiagramKind::kWarning,
       {"100%", "", DiagramKind::kGood},
       {"12.0", "V", DiagramKind::kGood}},
      {"radar unused and unstable",
       1,
       kGpsStateGood,
       0,
       0,
       0,
       {},
       0.0f,
       12.0f,
       DiagramKind::kGood,
       DiagramKind::kGood,
       {"100%", "", DiagramKind::kGood},
       {"12.0", "V", DiagramKind::kGood}},
      {"module silent",
       3,
       kGpsStateGood,
       1,
       1,
       0,
       {},
       4.0f,
       12.0f,
       DiagramKind::kDisabled,
       DiagramKind::kDisabled,
       {"--", "", DiagramKind::kDisabled},
       {"--", "", DiagramKind::kDisabled}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_info_data info{};
    info.lnm[0].periph_state = c.link;
    // The first two figures are equal, so the expected percentage shows that they are not summed.
    info.can_stats[0] = {c.can_errors, c.can_errors, 0.0f};
    post_system_info(info);
    GuiLintrelBlock block{};
    for (int code : c.events) block.modules[0].event_states[static_cast<std::size_t>(code - 700)] = 1;
    // The module reports a stable GPS in each case, so the GPS kind follows the GPS block's state
    // and the link. The unstable state of that block still counts as good here.
    set_lintrel_int(block.modules[0], kLnmGpsStable, 1);
    set_lintrel_int(block.modules[0], kLnmRadarStable, c.radar_stable);
    set_lintrel_float(block.modules[0], kLnmProtected12v, c.sensor_volts);
    post_block(GUI_DATA_IN_MOTION_DATA, block);
    post_gps_state(c.gps_state, c.radar_present, c.radar_missing);
    apply_data();
    LintrelModuleDiagram diagram;
    ImageSurface& image = drawn(diagram);
    EXPECT_EQ(diagram.gps_speed().kind, c.gps);
    EXPECT_EQ(diagram.radar_speed().kind, c.radar);
    // The unit is not compared because the percent sign is part of the text.
    const DiagramValue comm = diagram.comm_quality();
    EXPECT_EQ(comm.text, c.comm.text);
    EXPECT_EQ(comm.kind, c.comm.kind);
    const DiagramValue sensor = diagram.power_value(5);
    EXPECT_EQ(sensor.text, c.sensor.text);
    EXPECT_EQ(sensor.unit, c.sensor.unit);
    EXPECT_EQ(sensor.kind, c.sensor.kind);
    // The Comm row's box in the module box and the Sensor row's in the power box.
    const Pixel comm_box = image.at(240, 63 + 51 + 2);
    const Pixel sensor_box = image.at(250, 357 + 51 + 2);
    // These value boxes paint a good value white and not in the green of its kind, so
    // diagram_kind_fill cannot supply the expected pixel. The last branch stands for disabled; a
    // case with another comm kind needs its own branch.
    EXPECT_EQ(comm_box, c.comm.kind == DiagramKind::kWarning ? kYellowPixel
                        : c.comm.kind == DiagramKind::kGood  ? kWhitePixel
                                                             : kBlackPixel);
    // The table has failed, good and disabled sensor values. A warning case would need a branch of
    // its own, or it would be expected to be black.
    EXPECT_EQ(sensor_box, c.sensor.kind == DiagramKind::kFailed ? kRedPixel
                          : c.sensor.kind == DiagramKind::kGood ? kWhitePixel
                                                                : kBlackPixel);
  }
}

TEST_F(LintrelModuleDiagramTest, TheSerialOutBoxFollowsTheTwoDrivesStatesAndFlags) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  struct Case {
    std::array<uint8_t, 4> bits;  // drive 1 state, flag, drive 2 state, flag
    DiagramKind box;
    DiagramKind first;
    DiagramKind second;
  };
  // The kinds depend on the bits of both drives together. Drive 2 with state 1 and flag 0 is good
  // when both bits of drive 1 are 0, but failed when both are 1. Keep each row as a whole
  // combination and do not derive one drive's kind from its own two bits.
  const Case cases[] = {
      {{1, 1, 0, 0}, DiagramKind::kGood, DiagramKind::kGood, DiagramKind::kDisabled},
      {{0, 0, 0, 0}, DiagramKind::kPanel, DiagramKind::kDisabled, DiagramKind::kDisabled},
      {{0, 0, 1, 0}, DiagramKind::kFailed, DiagramKind::kGood, DiagramKind::kGood},
      {{0, 1, 1, 1}, DiagramKind::kGood, DiagramKind::kWarning, DiagramKind::kGood},
      {{1, 0, 0, 1}, DiagramKind::kGood, DiagramKind::kFailed, DiagramKind::kFailed},
      {{1, 1, 1, 0}, DiagramKind::kGood, DiagramKind::kGood, DiagramKind::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.bits[0]} << int{c.bits[1]} << int{c.bits[2]} << int{c.bits[3]});
    vr_drive_state_t drives{};
    drives.serial[0].enabled = c.bits[0];
    drives.serial[0].detected = c.bits[1];
    drives.serial[1].enabled = c.bits[2];
    drives.serial[1].detected = c.bits[3];
    post_drives(drives);
    LintrelModuleDiagram diagram;
    ImageSurface& image = drawn(diagram);
    EXPECT_EQ(diagram.serial_box_kind(), c.box);
    EXPECT_EQ(diagram.serial_drive_kind(1), c.first);
    // serial_drive_kind counts the drives from 1 while the posted array counts from 0, so
    // serial[1] is drive 2.
    EXPECT_EQ(diagram.serial_drive_kind(2), c.second);
    EXPECT_EQ(image.at(14, 281 + 51 + 6), pixel_of(diagram_kind_fill(c.box)));
    // A disabled drive's value box is grey.
    if (c.second == DiagramKind::kDisabled) {
      EXPECT_EQ(image.at(73, 332 + 51 + 2), pixel_of({0.5, 0.5, 0.5}));
    }
  }
}

// Motor k of module m: drive state, present and the first tank's figures.
vr_drive_slot_t motor_slot(uint8_t drive_state, bool present) {
  vr_drive_slot_t slot{};
  slot.section_state = drive_state;
  // Presence rests on this status alone. The figures below are filled in for an absent motor too,
  // so a test can tell that its kind does not come from zero figures.
  slot.tank[0].status = present ? kVrTankFresh : 0;
  slot.tank[0].drive_value_1 = 101.25f;  // actual RPM
  slot.tank[0].drive_value_2 = 100.0f;   // commanded RPM
  slot.tank[0].drive_value_3 = 850.0f;   // oil pressure, PSI
  slot.tank[0].drive_value_4 = 0.125f;   // stability
  slot.tank[0].rate = 32000.0;
  slot.tank[0].reported_target = 34000.0;
  slot.controller_value_1 = -12.0f;  // average follow error
  slot.controller_value_2 = 70.0f;   // absolute follow error
  slot.controller_value_3 = 42.0f;   // PWM percent
  // The module's value for no coming event, which the distance cell shows as "--". Tests that need
  // a distance overwrite it.
  slot.report_value = 6553.5f;
  return slot;
}

TEST_F(LintrelModuleDiagramTest, TheSmallMotorPanelColoursEachMotorByItsStateAndEvents) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  vr_drive_state_t drives{};
  drives.drive[0] = motor_slot(1, true);   // good
  drives.drive[1] = motor_slot(1, false);  // expected, not present
  drives.drive[2] = motor_slot(0, true);   // present, not expected
  drives.drive[3] = motor_slot(0, false);  // none
  drives.drive[4] = motor_slot(2, true);   // event 756: drive 2 not present
  drives.drive[5] = motor_slot(3, true);   // event 760: motor 3 unexpected rotation
  post_drives(drives);
  GuiLintrelBlock block{};
  // Events belong to a module and name its own motors, while the drives are numbered across
  // modules at three each. Drive 2 of module 1 is therefore drives.drive[4], and its motor 3 is
  // drives.drive[5]. Both are expected and present, so the events are what changes their kinds.
  block.modules[1].event_states[756 - 700] = 1;
  block.modules[1].event_states[760 - 700] = 1;
  post_block(GUI_DATA_IN_MOTION_DATA, block);
  apply_data();
  LintrelModuleDiagram diagram;
  // The highlight index counts from 0 across the modules: 4 is the second motor of the second
  // module.
  diagram.set_motor_highlight(4, true);
  // The small panel has its own draw call, so the update and the clearing that drawn() does are
  // repeated by hand.
  diagram.update(Gui::gui_data());
  surface_.fill({0.2, 0.2, 0.2});
  diagram.draw_small_motor_panel(surface_.cr());
  const DiagramKind kinds[] = {DiagramKind::kGood,     DiagramKind::kFailed, DiagramKind::kUnexpected,
                               DiagramKind::kDisabled, DiagramKind::kFailed, DiagramKind::kUnexpected};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(diagram.motor_status(i / 3, i % 3), kinds[i]);
    // Inside box i, clear of its frame and its centred text.
    EXPECT_EQ(surface_.at(64 + 52 * (i % 3) + 6, 46 + 38 * (i / 3) + 51 + 4), pixel_of(diagram_kind_fill(kinds[i])));
  }
  // Out of range is none; the highlighted motor 5 has a white frame.
  EXPECT_EQ(diagram.motor_status(2, 0), DiagramKind::kDisabled);
  // A module has motors 0 to 2, so 3 must not run on into the first motor of the next module.
  EXPECT_EQ(diagram.motor_status(0, 3), DiagramKind::kDisabled);
  EXPECT_EQ(surface_.at(65 + 52 + 20, 97 + 38), kWhitePixel);
  // The motor left of the highlighted one, in the same row: the white frame must not extend over
  // its neighbours.
  EXPECT_NE(surface_.at(65 + 20, 97 + 38), kWhitePixel);
  EXPECT_EQ(surface_.at(12, 8 + 51 + 100), pixel_of(diagram_kind_fill(DiagramKind::kPanel)));
}

// The motor panels' titles and the boxes' row labels start at the left of
// their places, the titles in black on the panel green.
TEST_F(LintrelModuleDiagramTest, PanelTitlesAndRowLabelsStartAtTheLeftOfTheirPlaces) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  post_module(1, {});
  LintrelModuleDiagram diagram;
  ImageSurface& image = drawn(diagram);
  const Pixel panel = pixel_of(diagram_kind_fill(DiagramKind::kPanel));
  const Pixel good = pixel_of(diagram_kind_fill(DiagramKind::kGood));
  struct Case {
    const char* name;
    int x, y, w, h;  // screen coordinates of the text's place
    Pixel fill;
  };
  // The first four places lie on the panel green, the last two inside the good module and power
  // boxes, so each case carries the fill that counts as empty.
  const Case cases[] = {
      {"Motor Drives", 318, 8 + 51, 108, 38, panel},
      {"Temp:", 435, 14 + 51, 36, 28, panel},
      {"PSI", 313, 80 + 51, 59, 26, panel},
      {"Abs. Err", 313, 359 + 51, 59, 26, panel},
      {"Comm:", 179, 63 + 51, 51, 20, good},
      {"Volt A:", 179, 242 + 51, 59, 20, good},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int first = -1;
    bool white = false;
    // Goes column by column, so the first pixel that differs from the fill lies in the leftmost
    // inked column.
    for (int x = c.x; x < c.x + c.w; ++x) {
      for (int y = c.y; y < c.y + c.h; ++y) {
        const Pixel p = image.at(x, y);
        if (p == c.fill) continue;
        if (first < 0) first = x;
        // Bright in all three channels counts as white, which also catches edge pixels blended
        // slightly with the fill.
        white = white || (p.red > 200 && p.green > 200 && p.blue > 200);
      }
    }
    // Without this check a text that was not drawn would leave first at -1 and pass the comparison
    // below.
    ASSERT_GE(first, 0);
    EXPECT_LE(first, c.x + 3);
    EXPECT_FALSE(white);
  }
}

TEST_F(LintrelModuleDiagramTest, TheLargeMotorPanelShowsEachMotorsFiguresInTheDisplayUnits) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  vr_drive_state_t drives{};
  drives.drive[0] = motor_slot(1, true);
  drives.drive[1] = motor_slot(2, true);
  // Gives the second motor a real distance, while the first keeps the no-event value and shows
  // "--".
  drives.drive[1].report_value = 100.0f;
  post_drives(drives);
  GuiLintrelBlock block{};
  set_lintrel_float(block.modules[0], kLnmOilTemp, 122.0f);
  block.modules[0].event_states[753 - 700] = 1;  // motor 2 pressure unexpected
  block.modules[0].event_states[764 - 700] = 1;  // motor 1 unresponsive
  block.modules[0].event_states[768 - 700] = 1;  // motor 2 poor stability
  post_block(GUI_DATA_IN_MOTION_DATA, block);
  struct Case {
    bool metric;
    int motor;
    int row;
    DiagramValue value;
  };
  // 850 PSI is 5861 kPa, 100 feet are 30.5 m, and a stability of 0.125 shows as 12.5 percent.
  // 101.25 shows as 101.2 because it is an exact tie, which printf-style formatting rounds to the
  // even digit. Poor stability of motor 2 colours both its stability (row 7) and its average error
  // (row 8). Motor index 2 has no drive, so it shows a disabled 0.
  const Case cases[] = {
      {false, 0, 0, {"850", "", DiagramKind::kGood}},       {true, 0, 0, {"5861", "", DiagramKind::kGood}},
      {false, 1, 0, {"850", "", DiagramKind::kUnexpected}}, {false, 0, 1, {"42", "", DiagramKind::kGood}},
      {false, 0, 2, {"101.2", "", DiagramKind::kFailed}},   {false, 0, 3, {"100.0", "", DiagramKind::kGood}},
      {false, 0, 4, {"32000", "", DiagramKind::kGood}},     {false, 0, 5, {"34000", "", DiagramKind::kGood}},
      {false, 0, 6, {"--", "", DiagramKind::kGood}},        {true, 1, 6, {"30.5", "", DiagramKind::kGood}},
      {false, 0, 7, {"12.5", "", DiagramKind::kGood}},      {false, 1, 7, {"12.5", "", DiagramKind::kWarning}},
      {false, 1, 8, {"-12", "", DiagramKind::kWarning}},    {false, 0, 9, {"70", "", DiagramKind::kGood}},
      {false, 2, 1, {"0", "", DiagramKind::kDisabled}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.metric << " " << c.motor << " " << c.row);
    post_units(c.metric, 0);
    apply_data();
    LintrelModuleDiagram diagram;
    ImageSurface& image = drawn(diagram);
    const DiagramValue value = diagram.motor_value(c.motor, c.row);
    EXPECT_EQ(value.text, c.value.text);
    EXPECT_EQ(value.kind, c.value.kind);
    // The tops of the ten rows lie 31 pixels apart, from 80 to 359.
    const int y = std::array{80, 111, 142, 173, 204, 235, 266, 297, 328, 359}[static_cast<std::size_t>(c.row)];
    // Value cells show good values white and absent ones grey.
    const Pixel fill = c.value.kind == DiagramKind::kWarning    ? kYellowPixel
                       : c.value.kind == DiagramKind::kFailed   ? kRedPixel
                       : c.value.kind == DiagramKind::kDisabled ? pixel_of({0.5, 0.5, 0.5})
                                                                : kWhitePixel;
    // Columns are 50 pixels apart. For motor 1, row 7 the sample is at x 373 + 50 + 8 = 431 and y
    // 297 + 55 = 352. An unexpected value shares the white of a good one, so only the getter tells
    // those two apart.
    EXPECT_EQ(image.at(373 + 50 * c.motor + 6 + 2, y + 53 + 2), fill);
    // The posted 122 F is (122 - 32) x 5 / 9 = 50 C, shown with one decimal in metric units and
    // with none otherwise.
    EXPECT_EQ(diagram.oil_temperature().text, c.metric ? "50.0 C" : "122 F");
  }
  // The column box of motor 1 below its last value cell, and the temperature cell.
  LintrelModuleDiagram diagram;
  ImageSurface& image = drawn(diagram);
  EXPECT_EQ(image.at(373 + 4, 385 + 51), pixel_of(diagram_kind_fill(DiagramKind::kGood)));
  EXPECT_EQ(image.at(472 + 6 + 2, 14 + 53 + 2), kWhitePixel);
}

TEST_F(LintrelModuleDiagramTest, ALiquidOrGranularDrivesCommandedSpeedTurnsYellowWhileTheLiquidAlarmIsOn) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  vr_drive_state_t drives{};
  // The first argument is the drive state, here 1 for seeding, 2 for fluid and 3 for granular, in
  // the order of the expected kinds.
  drives.drive[0] = motor_slot(1, true);
  drives.drive[1] = motor_slot(2, true);
  drives.drive[2] = motor_slot(3, true);
  post_drives(drives);
  constexpr std::array<DiagramKind, 3> kPlain = {DiagramKind::kGood, DiagramKind::kGood, DiagramKind::kGood};
  constexpr std::array<DiagramKind, 3> kWarned = {DiagramKind::kGood, DiagramKind::kWarning, DiagramKind::kWarning};
  struct Case {
    const char* name;
    int32_t rate_status, pressure_status, alarm;
    std::array<DiagramKind, 3> kinds;  // seeding, fluid, granular
  };
  // The last case has both statuses normal and the alarm still 1, so the colour has to follow the
  // alarm field and not the statuses. The seeding motor stays good in each case.
  const Case cases[] = {
      {"normal", kLiquidStatusNormal, kLiquidStatusNormal, 0, kPlain},
      {"no report yet", 0, 0, 0, kPlain},
      {"rate off", kLiquidStatusAlarm, kLiquidStatusNormal, 1, kWarned},
      {"pressure off", kLiquidStatusNormal, kLiquidStatusAlarm, 1, kWarned},
      {"alarm held after both came back", kLiquidStatusNormal, kLiquidStatusNormal, 1, kWarned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuiLiquidStatusRecord liquid{};
    liquid.rate_status = c.rate_status;
    liquid.pressure_status = c.pressure_status;
    liquid.alarm = c.alarm;
    post_block(GUI_DATA_IN_LIQUID_STATUS, liquid);
    apply_data();
    LintrelModuleDiagram diagram;
    ImageSurface& image = drawn(diagram);
    for (int motor = 0; motor < 3; ++motor) {
      const DiagramKind kind = c.kinds[static_cast<std::size_t>(motor)];
      // Row 3 is the commanded speed, whose cell starts at y 173 in the large panel.
      EXPECT_EQ(diagram.motor_value(motor, 3).kind, kind) << motor;
      EXPECT_EQ(image.at(373 + 50 * motor + 8, 173 + 55), kind == DiagramKind::kWarning ? kYellowPixel : kWhitePixel)
          << motor;
    }
  }
}

TEST_F(LintrelModuleDiagramTest, TheDistanceCellShowsNoneWhenNoEventIsComing) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  // The module's own no-event value, the rate control's (1,000,000
  // hundredths of a foot) and real distances.
  const std::pair<float, const char*> cases[] = {{6553.5f, "--"}, {10000.0f, "--"}, {250.0f, "250.0"}, {0.0f, "0.0"}};
  // 10000.0 feet are the 1,000,000 hundredths of the rate control and show "--" like the module's
  // 6553.5. Zero is a real distance and must show "0.0", so it cannot serve as a mark for a
  // missing value.
  for (const auto& [feet, text] : cases) {
    SCOPED_TRACE(feet);
    vr_drive_state_t drives{};
    drives.drive[0] = motor_slot(2, true);
    drives.drive[0].report_value = feet;
    post_drives(drives);
    LintrelModuleDiagram diagram;
    std::vector<std::string> texts;
    {
      const DrawnTextRecorder recorder(&texts);
      drawn(diagram);
    }
    EXPECT_EQ(diagram.motor_value(0, 6).text, text);
    // Finds any drawn text equal to the expected one, wherever it stands; the getter checked above
    // ties the text to the distance cell.
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end());
  }
}

TEST_F(LintrelModuleDiagramTest, InSidedressModeTheFirstMotorShowsTheSidedressPressureAndFlow) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  vr_drive_state_t drives{};
  drives.drive[0] = motor_slot(2, true);
  post_drives(drives);
  system_info_data info{};
  info.system_mode = 2;
  post_system_info(info);
  // The zeroed record has neither pressure nor flow present: the pressure is then disabled and the
  // flow failed. The drive's own 850 PSI must not show through.
  GuiLiquidStatusRecord sidedress{};
  post_block(GUI_DATA_IN_SIDEDRESS_STATUS, sidedress);
  apply_data();
  LintrelModuleDiagram diagram;
  drawn(diagram);
  EXPECT_EQ(diagram.motor_value(0, 0).text, "--");
  EXPECT_EQ(diagram.motor_value(0, 0).kind, DiagramKind::kDisabled);
  EXPECT_EQ(diagram.motor_value(0, 2).kind, DiagramKind::kFailed);
  sidedress.pressure_present = 1;
  sidedress.flow_present = 1;
  sidedress.pressure = 30.0f;
  sidedress.flow = 2.5f;
  post_block(GUI_DATA_IN_SIDEDRESS_STATUS, sidedress);
  post_units(true, 0);
  apply_data();
  // The same diagram is updated again, so the values have to follow the new record and units.
  drawn(diagram);
  // 30 PSI is 206.8 kPa, rounded to 207.
  EXPECT_EQ(diagram.motor_value(0, 0).text, "207");
  EXPECT_EQ(diagram.motor_value(0, 2).text, "23.4");
  // The sidedress figures replace those of the first motor only. The second has no drive data and
  // keeps its plain 0.
  EXPECT_EQ(diagram.motor_value(1, 0).text, "0");
}

TEST_F(LintrelModuleDiagramTest, TheRowListsFollowTheDriveSectionsOrElseTheSwathSections) {
  PlanterConfig config = swath_planter(5, 4, 2);
  // Rows 2 and 3 take swath sections 27 and 53, the lowest and highest that belong to position 1.
  // Row 4 takes 54, which falls beyond it and appears in neither list checked below.
  config.mutable_swath_control()->set_row_swath_section(2, 27);
  config.mutable_swath_control()->set_row_swath_section(3, 53);
  config.mutable_swath_control()->set_row_swath_section(4, 54);
  for (int section : {0, 4, 7, 12}) config.mutable_variable_rate()->add_row_section(section);
  post_planter(config);
  LintrelModuleDiagram diagram;
  // Updates before each reading, because the row lists are worked out from the data posted in
  // between.
  const auto rows = [&diagram](int position) {
    diagram.update(Gui::gui_data());
    return diagram.rows_of_module(position);
  };
  // Without row control both lists are empty.
  post_swath(2, 4, 0);
  EXPECT_TRUE(rows(0).empty());
  EXPECT_TRUE(rows(1).empty());
  post_row_control(true);
  EXPECT_EQ(rows(0), (std::vector<int>{0, 1}));
  EXPECT_EQ(rows(1), (std::vector<int>{2, 3}));
  // Reported motor modules: drive sections 0..5 by three, 6..9 by two.
  vr_drive_state_t drives{};
  // One enabled drive switches the source from the swath sections to the drive sections 0, 4, 7
  // and 12 of rows 0 to 3. Section 4 is in the second group of three, hence module 1. Section 7 is
  // in the first group of two from 6 on, hence module 0 again. Section 12 is beyond 9 and belongs
  // to no module.
  drives.enabled_drives = 1;
  post_drives(drives);
  EXPECT_EQ(rows(0), (std::vector<int>{0, 2}));
  EXPECT_EQ(rows(1), (std::vector<int>{1}));
  // In sidedress mode the swath sections give no rows.
  post_drives(vr_drive_state_t{});
  post_row_control(true, 2);
  EXPECT_TRUE(rows(0).empty());
}

TEST_F(LintrelModuleDiagramTest, TimingCalibrationModeReplacesTheModulePanelsAndFramesTheGrid) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  post_row_control(true);
  post_swath(2, 4, 0);
  LintrelModuleDiagram diagram;
  diagram.set_timing_calibration_mode(true);
  ImageSurface& image = drawn(diagram);
  const Pixel panel = pixel_of(diagram_kind_fill(DiagramKind::kPanel));
  // A place that the other pages fill with module boxes; here it must be plain panel green.
  EXPECT_EQ(image.at(200, 300), panel);
  EXPECT_EQ(image.at(380, 436), panel);  // where the motor column would be
  EXPECT_EQ(image.at(9, 150), kYellowPixel);
  // Looks for at least one pure white pixel as a sign of text, since the exact shape of the
  // letters depends on the font.
  const auto white_in = [&image](int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        if (image.at(x, y) == kWhitePixel) return true;
      }
    }
    return false;
  };
  // Eight rows of module 0: from offset 6 two rows are listed, the third
  // line stays empty.
  diagram.set_timing_row_offset(6);
  drawn(diagram);
  EXPECT_TRUE(white_in(178, 224 + 21, 66, 20));
  EXPECT_FALSE(white_in(178, 224 + 42, 66, 20));
  diagram.set_timing_calibration_mode(false);
  drawn(diagram);
  // image still names the surface painted by the call above, so it shows the picture after the
  // mode was left.
  EXPECT_NE(image.at(9, 150), kYellowPixel);
}

TEST_F(LintrelModuleDiagramTest, TheStabilityHelpBoxIsPaintedAndItsMotorRowsFramed) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  LintrelModuleDiagram diagram;
  ImageSurface& plain = drawn(diagram);
  // Checked before the second drawing, because plain and image name the same surface. It proves
  // that the yellow frame comes from the help and not from the normal panel.
  EXPECT_NE(plain.at(308, 400), kYellowPixel);
  diagram.set_show_stability_help(true);
  ImageSurface& image = drawn(diagram);
  EXPECT_EQ(image.at(300, 470), pixel_of(diagram_kind_fill(DiagramKind::kPanel)));
  EXPECT_EQ(image.at(10, 300), kBlackPixel);
  EXPECT_EQ(image.at(308, 400), kYellowPixel);
}

TEST_F(LintrelModuleDiagramTest, TheTextPageReplacesThePictureWithTheModuleFigures) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  vr_drive_state_t drives{};
  // Index 1 is the second motor, which the page lists as oil_pressure2 with the 850 PSI of
  // motor_slot.
  drives.drive[1] = motor_slot(1, true);
  post_drives(drives);
  GuiLintrelBlock block{};
  set_lintrel_float(block.modules[0], kLnmController12v, 13.25f);
  set_lintrel_float(block.modules[0], kLnmHeight, 40.0f);
  set_lintrel_float(block.modules[0], kLnmHeightPercent, 38.0f);
  set_lintrel_int(block.modules[0], kLnmLifted, 1);
  set_lintrel_float(block.modules[0], kLnmGpsVelocity, 10.0f);
  post_block(GUI_DATA_IN_MOTION_DATA, block);
  // Link 3 turns the controller voltage into "--", while the height, the lifted flag, the speed
  // and the oil pressure checked below keep their figures. The second pair also changes the units,
  // so both speed texts are covered.
  for (const auto& [link, metric] : {std::pair{uint8_t{1}, true}, std::pair{uint8_t{3}, false}}) {
    SCOPED_TRACE(int{link});
    system_info_data info{};
    info.lnm[0].periph_state = link;
    post_system_info(info);
    post_units(metric, 0);
    LintrelModuleDiagram diagram;
    diagram.set_show_text_page(true);
    ImageSurface& image = drawn(diagram);
    const std::vector<std::string> lines = diagram.text_page_lines();
    ASSERT_EQ(lines.size(), 11u);
    // 13.25 is an exact tie at one decimal and rounds to the even digit, 13.2.
    EXPECT_EQ(lines[0], link == 1 ? "controller_12v_voltage = 13.2" : "controller_12v_voltage = --");
    EXPECT_EQ(lines[2], "height = 40% (actual = 38%)");
    EXPECT_EQ(lines[3], "planter_lifted = 1");
    EXPECT_EQ(lines[6], metric ? "gps_velocity = 10.97 km/h" : "gps_velocity = 6.82 mph");
    EXPECT_EQ(lines[9], "oil_pressure2 = 850.0");
    // No swath grid, module box or motor panel behind the page.
    EXPECT_EQ(image.at(12, 8 + 51 + 200), pixel_of({0.2, 0.2, 0.2}));
    EXPECT_EQ(image.at(380, 436), pixel_of({0.2, 0.2, 0.2}));
  }
}

TEST_F(LintrelModuleDiagramTest, TheTextPagesSwathRowsShowEachSectionsDetectedCommandAndStateBytes) {
  post_diagram_planter(SwathControl::CONTROL_ROW_CLUTCHES);
  SwathSectionStatus status{};
  status.swath_section_count = 3;
  // Per section: commanded, detected outputs, state.
  status.swath_sections[0] = {0, 1, 1, 0};
  status.swath_sections[1] = {1, 0, 0, 0};
  status.swath_sections[2] = {1, 2, 1, 0};
  post_swath_status(status);
  LintrelModuleDiagram diagram;
  diagram.set_show_text_page(true);
  std::vector<std::string> texts;
  {
    const DrawnTextRecorder recorder(&texts);
    drawn(diagram);
  }
  const auto row = [&texts](const char* label) {
    const auto at = std::find(texts.begin(), texts.end(), label);
    // The label and three more texts are needed, so fewer than four from its position on gives an
    // empty list, which fails the comparison instead of reading past the end. It relies on the
    // three section values being drawn straight after their label.
    return at == texts.end() || texts.end() - at < 4 ? std::vector<std::string>{}
                                                     : std::vector<std::string>(at + 1, at + 4);
  };
  // Two detected outputs show as 1, so the row is a yes or no and not a count.
  EXPECT_EQ(row("Prsnt"), (std::vector<std::string>{"1", "0", "1"}));
  EXPECT_EQ(row("Cmnd"), (std::vector<std::string>{"0", "1", "1"}));
  // Shown inverted: the state bytes 1, 0, 1 appear as 0, 1, 0.
  EXPECT_EQ(row("State"), (std::vector<std::string>{"0", "1", "0"}));
}

// Builds on the diagram fixture but paints a single harness strip instead of the whole screen. The
// planter decides at which pin each row sits, and the connector's state and the rows' presence
// codes decide the colours.
class LintrelHarnessPictureTest : public LintrelModuleDiagramTest {
 protected:
  // A custom planter of eight rows, row 3 not active; rows 0, 1 and 3 on
  // the first branch of connector 1 at pins 1, 2 and 4, row 2 on its second
  // branch at pin 2.
  void post_harness_planter() {
    PlanterConfig config = swath_planter(8, 4, 2);
    config.mutable_planter()->set_type(veltrin::config::PlanterConfig_Planter::PLANTER_TYPE_CUSTOM);
    for (int row = 0; row < 8; ++row) config.mutable_planter()->add_row_active(row != 3);
    // The entry's index is the row and its value the output. A branch has sixteen outputs, so 17
    // is 16 + 1, the second pin of the second branch. -1 leaves a row unwired.
    for (int output : {0, 1, 17, 3, -1, -1, -1, -1}) config.mutable_planter()->add_row_tk_output(output);
    post_planter(config);
  }
  void post_connector(uint8_t state, uint8_t seen) {
    system_info_data info{};
    info.tk_slots[0].periph_state = state;
    info.tk_slots[0].seen = seen;
    info.tk_slots[0].comm_quality = 1;
    // The presence codes of the first three rows are all different: 1 shows green as present, 2
    // red as missing, and 3, a code without a meaning of its own, yellow.
    info.rows[0].row_presence = 1;
    info.rows[1].row_presence = 2;
    info.rows[2].row_presence = 3;
    info.rows[0].sensor_present[0] = 1;
    post_system_info(info);
    apply_data();
  }
  ImageSurface& harness_drawn(LintrelModuleDiagram& diagram, int harness = 0) {
    diagram.update(Gui::gui_data());
    surface_.fill({0.2, 0.2, 0.2});
    // The strip is painted into the given rectangle, so the samples below use plain surface
    // coordinates without the offset added to y in the full diagram.
    diagram.draw_harness(surface_.cr(), {24, 0, 530, 150}, harness);
    return surface_;
  }
};

// A pixel inside the cell of position k at the top y of its row, clear of frame and text.
Pixel harness_cell_pixel(const ImageSurface& image, int k, int y) { return image.at(113 + 26 * k + 3, y + 3); }

TEST_F(LintrelHarnessPictureTest, TheStripCellsShowEachRowsOutputAndState) {
  post_harness_planter();
  post_connector(1, 1);
  LintrelModuleDiagram diagram;
  diagram.set_row_highlight(1, 2);
  ImageSurface& image = harness_drawn(diagram);
  EXPECT_EQ(harness_cell_pixel(image, 0, 31), kGreenPixel);   // row 1 present
  EXPECT_EQ(harness_cell_pixel(image, 1, 31), kRedPixel);     // row 2 missing
  EXPECT_EQ(harness_cell_pixel(image, 2, 31), kBlackPixel);   // nothing
  // Row 4 has no presence code posted; its red comes from the planter, which has the row wired but
  // not active.
  EXPECT_EQ(harness_cell_pixel(image, 3, 31), kRedPixel);     // row 4 not active
  EXPECT_EQ(harness_cell_pixel(image, 1, 96), kYellowPixel);  // row 3 unknown code
  EXPECT_EQ(harness_cell_pixel(image, 0, 96), kBlackPixel);
  // Row 2's white highlight frame; row 1's plain one-pixel black frame.
  EXPECT_EQ(image.at(139 + 1, 31 + 10), kWhitePixel);
  // One pixel inside the cell the colour is already the fill, while at the same distance in the
  // highlighted cell it is still the frame.
  EXPECT_EQ(image.at(113 + 1, 31 + 10), harness_cell_pixel(image, 0, 31));
  // Only row 1 reports sensors: its sensor cell, dim green without load
  // sensing, connects every later position of branch A.
  EXPECT_EQ(harness_cell_pixel(image, 0, 1), pixel_of({0, 0.25, 0}));
  // The background of harness_drawn shows through, so no sensor cell is drawn for a row that
  // reports no sensor.
  EXPECT_EQ(harness_cell_pixel(image, 1, 1), pixel_of({0.2, 0.2, 0.2}));
  EXPECT_EQ(image.at(400, 65), kWhitePixel);
  // Branch B ends at position 1: white bus up to it, black beyond.
  EXPECT_EQ(image.at(120, 85), kWhitePixel);
  EXPECT_EQ(image.at(400, 85), kBlackPixel);
  // Label boxes and the connector box of a good connector are green.
  EXPECT_EQ(image.at(76, 42), kGreenPixel);
  EXPECT_EQ(image.at(76, 108), kGreenPixel);
  EXPECT_EQ(image.at(26, 42), kGreenPixel);
}

TEST_F(LintrelHarnessPictureTest, ABuiltInPlantersRowsSitWhereItsRowMapWiresThem) {
  // Eight rows of the smallest map of its type that covers them: rows 1-6
  // on the first connector's outputs 0-5, rows 7 and 8 on the third's 0-1.
  PlanterConfig config = swath_planter(8, 4, 2);
  config.mutable_planter()->set_type(veltrin::config::PlanterConfig_Planter::PLANTER_TYPE_GP);
  for (int row = 0; row < 8; ++row) config.mutable_planter()->add_row_active(true);
  // Custom outputs a built-in planter does not use.
  for (int row = 0; row < 8; ++row) config.mutable_planter()->add_row_tk_output(20 + row);
  post_planter(config);
  system_info_data info{};
  // Marking the slots as seen is enough here: the strips keep their row colours even with the link
  // state left at 0.
  for (TkSlotEntry& slot : info.tk_slots) slot.seen = 1;
  // With every row reported present, a black cell can only mean that no row is wired to it.
  for (int row = 0; row < 8; ++row) info.rows[static_cast<std::size_t>(row)].row_presence = 1;
  post_system_info(info);
  apply_data();
  struct Case {
    int harness;
    int position;
    int y;
    Pixel fill;
  };
  // Harness 1 shows the third connector's rows, 7 and 8. Position 4 at y 96 is where custom output
  // 20 would put the first row (20 - 16 = 4), so its black shows that the custom outputs are
  // ignored.
  const Case cases[] = {
      {0, 0, 31, kGreenPixel}, {0, 5, 31, kGreenPixel}, {0, 6, 31, kBlackPixel}, {0, 4, 96, kBlackPixel},
      {1, 0, 31, kGreenPixel}, {1, 1, 31, kGreenPixel}, {1, 2, 31, kBlackPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "harness " << c.harness << " position " << c.position << " y " << c.y);
    LintrelModuleDiagram diagram;
    EXPECT_EQ(harness_cell_pixel(harness_drawn(diagram, c.harness), c.position, c.y), c.fill);
  }
}

TEST_F(LintrelHarnessPictureTest, TheBranchAndConnectorBoxesFollowTheConnectorState) {
  post_harness_planter();
  const Pixel panel = pixel_of(diagram_kind_fill(DiagramKind::kPanel));
  struct Case {
    uint8_t state;
    uint8_t seen;
    Pixel label;
    Pixel connector;
    Pixel first_strip;
  };
  // States 0, 3 and 4 turn the connector box red, but only 4 reddens the branch label as well.
  // State 2 and a connector not seen look alike, whatever state the unseen one reports: both boxes
  // take the panel green and the strip loses its rows.
  const Case cases[] = {
      {1, 1, kGreenPixel, kGreenPixel, kGreenPixel},
      {4, 1, kRedPixel, kRedPixel, kGreenPixel},
      {3, 1, panel, kRedPixel, kGreenPixel},
      {0, 1, panel, kRedPixel, kGreenPixel},
      {2, 1, panel, panel, kBlackPixel},
      {1, 0, panel, panel, kBlackPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.state} << " " << int{c.seen});
    post_connector(c.state, c.seen);
    LintrelModuleDiagram diagram;
    ImageSurface& image = harness_drawn(diagram);
    EXPECT_EQ(image.at(76, 42), c.label);
    EXPECT_EQ(image.at(26, 42), c.connector);
    // The row's own cell stays green while the connector is red, as the row is still reported
    // present.
    EXPECT_EQ(harness_cell_pixel(image, 0, 31), c.first_strip);
  }
}

}  // namespace
}  // namespace Gui::test
