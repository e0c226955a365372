// The rate-control tile: its title and box layout by drive system, the
// rate state and the swath state with their colours, the manual rate it
// shows, the hybrid row strip of two-tank drives (segments, spare pixels,
// no rows) with the hybrid's name, and its release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "gui/dashboard/system_tiles/dashboard_lintrel.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_SwathControl;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Drives the rate-control tile through its inputs and checks what it shows. A test fills the
// fixture's records, posts them with the configuration and module information, places the tile in
// a dashboard cell and then reads its boxes or painted pixels. Box 0 holds the title, box 1 the
// rate state, box 2 the swath state and box 3 the hybrid strip of two-tank drives. Inputs have to
// be posted before the tile is placed or updated, because that is when the tests expect it to take
// them up. The fixture's members keep their values from one table case to the next, so a case must
// set again whatever an earlier one changed.
constexpr RgbColor kMidGrey{0.5, 0.5, 0.5};

// The first seeding_sections of the six drive sections are seeding and the rest are disabled: with
// 2, sections 0 and 1 seed and 2 to 5 do not. The defaults give 16 active rows and one seeding
// section, which keeps a manual rate from being shown as "Multi".
PlanterConfig drive_config(PlanterConfig_Planter::DriveSystem drive, int rows = 16, int seeding_sections = 1) {
  PlanterConfig config;
  config.mutable_planter()->set_drive_system(drive);
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  // One active flag per row. The strip is divided by these flags and not by the row count set
  // above, as the test without active rows shows.
  for (int i = 0; i < rows; ++i) config.mutable_planter()->add_row_active(true);
  for (int s = 0; s < 6; ++s) {
    config.mutable_variable_rate()->add_planting_drive_section()->set_state(
        s < seeding_sections ? PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING
                             : PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_DISABLED);
  }
  // Row clutches make swath control available, so the swath box can show a mode. SwathState
  // replaces this style where it needs the control disabled.
  config.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  auto* crop = config.add_crop();
  for (int slot = 0; slot < 2; ++slot) {
    auto* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(slot == 0 ? "Early Gold" : "Late Red");
    // Slot and hybrid index are the same here, so slot 0 is "Early Gold" and slot 1 "Late Red".
    // The strip tests rely on this when they match tank, colour and name.
    crop->add_seed_active_index(slot);
  }
  return config;
}

// The first Lintrel module active: the row drives are reachable.
system_info_data reachable_info() {
  system_info_data info{};
  info.lnm[0].periph_state = PERIPH_ACTIVE;
  return info;
}

// Starts each test with automatic variable rate and automatic swath control over three sections,
// so that with a reachable module the boxes read "Var Rate" and "Swath" until a test changes
// something. One tile serves all cases of a table, which also checks that text, colour and layout
// of the previous case are replaced.
class LintrelTileTest : public FigureTileTest {
 protected:
  void SetUp() override {
    FigureTileTest::SetUp();
    drives_.vr_mode = PlanterConfig_VariableRate::VR_MODE_AUTOMATIC;
    // Must not be zero: with no drive running and no serial drive the rate box says "No VR".
    drives_.detected_tanks = 2;
    sections_.swath_mode = 2;
    sections_.controller_section_count = 3;
  }

  // Sends both records as the members stand, so a test changes drives_ or sections_ first and
  // calls this afterwards.
  void post_drives() {
    post_record(GUI_DATA_IN_MANUAL_RATE, drives_);
    post_record(GUI_DATA_IN_DRIVE_CONTROL_STATUS, sections_);
  }

  // An empty prescription name stands for a field without a prescription. With check_strip the
  // list holds a completed strip followed by one in progress, so the tile has to look past the
  // first entry to find the running one.
  void post_field(const char* prescription, bool check_strip) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_prescription_name(prescription);
    if (check_strip) {
      selection.mutable_field()->add_check_strip_status(veltrin::protobuf::FieldConfig::CHECK_STRIP_COMPLETE);
      selection.mutable_field()->add_check_strip_status(veltrin::protobuf::FieldConfig::CHECK_STRIP_IN_PROGRESS);
    }
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    apply_waiting();
  }

  void show(int layout = kSixTilesLayout, int slot = 6) { place_in_cell(tile_, layout, slot); }

  // Box rectangles are in window coordinates, while the tests give them relative to the tile's
  // corner; this adds the corner and leaves the size alone.
  Rect in_tile(Rect r) const { return {tile_.rect().x + r.x, tile_.rect().y + r.y, r.w, r.h}; }

  vr_drive_state_t drives_{};
  SwathSectionStatus sections_{};
  DashboardLintrel tile_;
};

// The cases run from single-tank to two-tank drives and back, so the layout is switched in both
// directions on the same tile. Module information and drive records are posted once, as just the
// drive system differs.
TEST_F(LintrelTileTest, TitleAndLayoutFollowTheDriveSystem) {
  struct Case {
    PlanterConfig_Planter::DriveSystem drive;
    const char* title;
    bool two_tank;
  };
  const Case cases[] = {{PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, "Lintrel", false},
                        {PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, "kRotor", false},
                        {PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, "kPrism Select", true},
                        {PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, "wPrism", true},
                        {PlanterConfig_Planter::DRIVE_SYSTEM_HYDRAULIC, "Lintrel", false}};
  post_info(reachable_info());
  post_drives();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    post_config(drive_config(c.drive));
    show();
    EXPECT_EQ(text_of(tile_.box(0)), c.title);
    EXPECT_EQ(tile_.two_tank_layout(), c.two_tank);
    EXPECT_EQ(tile_.size_class(), kWideTileClass);
    // In the two-tank layout the rate box moves up from y 30 to 24 and shrinks from 25 to 20
    // pixels, which makes room for the strip at y 43. Otherwise box 3 has width 0 and takes no
    // space.
    if (c.two_tank) {
      EXPECT_EQ(tile_.box(1).rect(), in_tile({17, 24, 120, 20}));
      EXPECT_EQ(tile_.box(3).rect(), in_tile({18, 43, 116, 20}));
    } else {
      EXPECT_EQ(tile_.box(1).rect(), in_tile({17, 30, 120, 25}));
      EXPECT_EQ(tile_.box(3).rect().w, 0);
    }
    // The state boxes keep their state colours after the layout changes.
    EXPECT_EQ(text_of(tile_.box(1)), "Var Rate");
    EXPECT_EQ(tile_.box(1).bg(), kGreen);
  }
  EXPECT_EQ(tile_.status(), 8);
  post_config(drive_config(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT));
  // In this narrower cell the strip is 69 pixels wide instead of 116, while its y and height stay
  // the same.
  show(kLargeTilesLayout, 7);
  EXPECT_EQ(tile_.box(3).rect(), in_tile({1, 43, 69, 20}));
}

// Walks through the order in which the rate states win. A missing module or missing planting data
// comes first, then a drive that is not running, and master plant off beats a check strip, which
// in turn beats variable rate. Cases that set two conditions at once pin down that order.
TEST_F(LintrelTileTest, RateState) {
  struct Case {
    const char* name;
    PlanterConfig_Planter::DriveSystem drive;
    uint8_t lnm_state;
    uint8_t drive_bits;
    int8_t vr_mode;
    int8_t running;
    bool serial;
    bool benchmark;
    bool stale;
    RgbColor color;
    const char* text;
  };
  constexpr auto kGround = PlanterConfig_Planter::DRIVE_SYSTEM_GROUND;
  constexpr auto kKRotor = PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR;
  const Case cases[] = {
      {"no module", kGround, 0, 0, 2, 2, false, false, false, kMidGrey, "No LNM"},
      {"no kRotor module", kKRotor, 1, 0x1, 2, 2, false, false, false, kMidGrey, "No kRotor"},
      {"kRotor detected", kKRotor, 0, 0x3, 2, 2, false, false, false, kGreen, "Var Rate"},
      {"not present", kGround, 1, 0, 0, 2, false, false, false, kMidGrey, "No LNM"},
      {"no planting data", kGround, 1, 0, 2, 2, false, false, true, kMidGrey, "No LNM"},
      {"no drive running", kGround, 1, 0, 2, 0, false, false, false, kMidGrey, "No VR"},
      {"a serial drive", kGround, 1, 0, 2, 0, true, false, false, kGreen, "Var Rate"},
      {"master plant off wins over the check strip", kGround, 1, 0, 1, 2, false, true, false, kRed, "Rate Off"},
      {"check strip wins over variable rate", kGround, 1, 0, 2, 2, false, true, false, kGreen, "Benchmark"},
      {"hold", kGround, 1, 0, 4, 2, false, false, false, kYellow, "Dflt Rate"},
      {"manual without a manual rate", kGround, 1, 0, 3, 2, false, false, false, kGreen, "Manual"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_info_data info{};
    info.lnm[0].periph_state = c.lnm_state;
    // Entry 2 carries the bits for the kRotor drive. With 0x1 the box says "No kRotor" although
    // the first Lintrel module is active; with 0x3 the drive counts as found although that module
    // is not.
    info.feature_status[2] = c.drive_bits;
    post_info(info);
    // Set in both directions, so the case without planting data does not leave the later cases
    // without it too.
    post_planting_data_state(c.stale ? kReplayNothingRecorded : kReplayRecordFound);
    post_config(drive_config(c.drive));
    post_field("", c.benchmark);
    drives_.vr_mode = c.vr_mode;
    drives_.detected_tanks = c.running;
    // An enabled serial drive counts as running even when detected_tanks is 0. The third entry is
    // used so that a look at the first one alone would not pass, and it is cleared again for the
    // other cases.
    drives_.serial[2].enabled = c.serial ? 1 : 0;
    post_drives();
    show();
    EXPECT_EQ(text_of(tile_.box(1)), c.text);
    EXPECT_EQ(tile_.box(1).bg(), c.color);
    EXPECT_EQ(tile_.box(1).style(), 1);
  }
}

// The rate shown comes from a drive that is present: its first tank, the second tank when the
// first has no rate, or else an enabled serial drive. For hectares, 34000 per acre times about
// 2.47105 gives 84015.7, shown as 84016. A prescription turns the box from green to yellow.
TEST_F(LintrelTileTest, ManualRates) {
  struct Case {
    const char* name;
    int units;
    bool multiple;
    int seeding;
    double row_a;
    double row_b;
    double serial;
    bool prescription;
    const char* text;
    RgbColor color;
  };
  const Case cases[] = {
      {"single rate with a prescription", 0, false, 1, 34000, 0, 0, true, "34000", kYellow},
      {"per hectare", 1, false, 1, 34000, 0, 0, false, "84016", kGreen},
      {"hybrid B's rate", 0, false, 1, 0, 31000, 0, false, "31000", kGreen},
      {"a serial drive's rate", 0, false, 1, 0, 0, 28000, false, "28000", kGreen},
      {"multiple sections seeding", 0, true, 2, 34000, 0, 0, false, "Multi", kGreen},
      {"multiple mode, one section seeding", 0, true, 1, 34000, 0, 0, false, "34000", kGreen},
  };
  post_info(reachable_info());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_units(c.units);
    PlanterConfig config = drive_config(PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 16, c.seeding);
    // "Multi" needs both the multiple mode and more than one seeding section; with one section
    // seeding the same mode still shows 34000.
    config.mutable_variable_rate()->set_vr_manual_mode(c.multiple ? PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE
                                                                  : PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE);
    post_config(config);
    post_field(c.prescription ? "Rx 1" : "", false);
    // Clears rates and serial drives of the previous case, and also the values from SetUp, which
    // is why the mode and detected_tanks are set again below.
    drives_ = {};
    drives_.vr_mode = PlanterConfig_VariableRate::VR_MODE_MANUAL;
    drives_.detected_tanks = 1;
    drives_.drive[0].section_state = 0;
    drives_.drive[0].tank[0].manual_rate = 99999;  // not present: skipped
    // The rates sit in the fourth drive, behind one that is not present, so the search has to go
    // on past the first entry.
    drives_.drive[3].section_state = 1;
    drives_.drive[3].tank[0].manual_rate = c.row_a;
    drives_.drive[3].tank[1].manual_rate = c.row_b;
    drives_.serial[1].enabled = c.serial > 0 ? 1 : 0;
    drives_.serial[1].manual_rate = c.serial;
    post_drives();
    show();
    EXPECT_EQ(text_of(tile_.box(1)), c.text);
    EXPECT_EQ(tile_.box(1).bg(), c.color);
  }
}

// Mode 0 reads as a missing module even though one is active. Without sections or with the control
// disabled the box says "No Swath" although the mode is automatic; after that the mode alone picks
// text and colour.
TEST_F(LintrelTileTest, SwathState) {
  struct Case {
    const char* name;
    int32_t mode;
    int32_t sections;
    bool control;
    RgbColor color;
    const char* text;
  };
  const Case cases[] = {
      {"none", 0, 3, true, kMidGrey, "No LNM"},
      {"no swath sections", 2, 0, true, kMidGrey, "No Swath"},
      {"swath control disabled", 2, 3, false, kMidGrey, "No Swath"},
      {"off", 1, 3, true, kRed, "Swath Off"},
      {"hold", 4, 3, true, kYellow, "Swath Hold"},
      {"automatic", 2, 3, true, kGreen, "Swath"},
      {"manual", 3, 3, true, kYellow, "Manual"},
  };
  post_info(reachable_info());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = drive_config(PlanterConfig_Planter::DRIVE_SYSTEM_GROUND);
    if (!c.control) config.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_DISABLED);
    post_config(config);
    sections_.swath_mode = c.mode;
    sections_.controller_section_count = c.sections;
    post_drives();
    show();
    EXPECT_EQ(text_of(tile_.box(2)), c.text);
    EXPECT_EQ(tile_.box(2).bg(), c.color);
  }
  system_info_data sidedress = reachable_info();
  // Sidedress mode has to override an otherwise working swath control, hence the automatic mode
  // and three sections restored below; the last case had left the mode at manual.
  sidedress.system_mode = 2;
  post_info(sidedress);
  sections_.swath_mode = 2;
  sections_.controller_section_count = 3;
  post_drives();
  show();
  EXPECT_EQ(text_of(tile_.box(2)), "No Swath");
  EXPECT_FALSE(tile_.enabled());
}

// Adds the painted strip to the checks. config_ is kept as a member because slot_pixel looks up
// the hybrid colours in the same configuration the tile was given, so show_rows must run before
// the pixels are compared.
class LintrelStripTest : public LintrelTileTest {
 protected:
  // A wPrism planter whose active rows plant hybrid A, but those listed as B.
  void show_rows(int rows, std::vector<int> on_b, int mode = PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL) {
    config_ = drive_config(PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, rows);
    config_.mutable_variable_rate()->set_ksort_hybrid_mode(
        static_cast<PlanterConfig_VariableRate::KsortHybridMode>(mode));
    post_config(config_);
    // Starts from empty drives so no rate of an earlier call survives. The rate mode stays 0, as
    // these tests read box 3 and not the rate state.
    drives_ = {};
    for (int row = 0; row < rows; ++row) {
      const bool b = std::find(on_b.begin(), on_b.end(), row) != on_b.end();
      // The tank with a rate above zero tells which hybrid the row plants: tank 0 for slot 0, tank
      // 1 for slot 1.
      drives_.drive[static_cast<std::size_t>(row)].tank[0].rate = b ? 0.0 : 30000.0;
      drives_.drive[static_cast<std::size_t>(row)].tank[1].rate = b ? 30000.0 : 0.0;
    }
    post_drives();
    show();
    paint_in_cell(tile_, kSixTilesLayout, 6);
  }

  // The strip pixel of segment i near the strip's bottom edge (tile y 61).
  Pixel segment(int first_x, int width, int i) const { return at_in(tile_, first_x + i * width + width / 2, 61); }

  Pixel slot_pixel(int slot) const { return pixel_of(veltrin::config::hybrid_slot_colors(config_, slot).background); }

  PlanterConfig config_;
};

TEST_F(LintrelStripTest, OneHybridOnEveryRowIsNamedOverEqualSegments) {
  post_info(reachable_info());
  show_rows(16, {});
  EXPECT_EQ(tile_.strip_rows(), 16);
  EXPECT_EQ(text_of(tile_.box(3)), "Early Gold");
  // 116 pixels for 16 rows: segments of 7, 4 spare pixels, 2 on each side.
  EXPECT_EQ(at_in(tile_, 19, 61), status_pixel(8));
  // Segments start at x 20, the box edge at 18 plus 2 spare pixels. Row 5, for example, is probed
  // at 20 + 5 * 7 + 3 = 58.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(segment(20, 7, i), slot_pixel(0)) << i;
  EXPECT_EQ(at_in(tile_, 20 + 16 * 7, 61), status_pixel(8));

  show_rows(16, {5});
  // A single row on the other hybrid is enough to remove the name, since it would no longer hold
  // for the whole strip.
  EXPECT_EQ(text_of(tile_.box(3)), "");
  EXPECT_EQ(segment(20, 7, 5), slot_pixel(1));
  EXPECT_EQ(segment(20, 7, 4), slot_pixel(0));
  // Guards the comparisons above: if both slots had the same colour, they would pass whatever was
  // painted.
  EXPECT_NE(slot_pixel(0), slot_pixel(1));

  show_rows(16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  EXPECT_EQ(text_of(tile_.box(3)), "Late Red");
  // In the advanced mode no name appears, even with hybrid A on all rows.
  show_rows(16, {}, PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED);
  EXPECT_EQ(text_of(tile_.box(3)), "");
}

TEST_F(LintrelStripTest, SparePixelsAreSplitAndNoRowsLeaveTheWholeStripGrey) {
  post_info(reachable_info());
  show_rows(24, {});
  // 116 pixels for 24 rows: segments of 4, a strip of 96 from 10 pixels in.
  EXPECT_EQ(at_in(tile_, 18 + 9, 61), status_pixel(8));
  // 116 / 24 is 4 with 20 left over, 10 on each side, so the first segment starts at 18 + 10 = 28
  // and the last one is probed at 28 + 23 * 4 + 2 = 122.
  EXPECT_EQ(segment(28, 4, 0), slot_pixel(0));
  EXPECT_EQ(segment(28, 4, 23), slot_pixel(0));
  EXPECT_EQ(at_in(tile_, 28 + 96, 61), status_pixel(8));

  // No active row: nothing to divide by, the whole rect is grey.
  config_ = drive_config(PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, 16);
  // The configured row count stays 16; just the active flags go, which brings strip_rows to 0.
  config_.mutable_planter()->clear_row_active();
  post_config(config_);
  tile_.update(gui_data(), false);
  EXPECT_EQ(tile_.strip_rows(), 0);
  paint_in_cell(tile_, kSixTilesLayout, 6);
  // The first, an inner and the last pixel column of the box (18 + 116 - 1 = 133), so the grey
  // also covers the margins that otherwise show the tile's body.
  for (const int x : {18, 60, 133}) EXPECT_EQ(at_in(tile_, x, 61), pixel_of(kMidGrey)) << x;
  EXPECT_EQ(at_in(tile_, 18, 42), pixel_of(kMidGrey));  // one pixel above the box
}

// Posts no module information and no drive state beforehand: opening window 77 does not depend on
// them.
TEST_F(LintrelTileTest, ReleaseAlwaysOpensTheLintrelControl) {
  show();
  release_at(tile_, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{77});
}

}  // namespace
}  // namespace Gui::test
