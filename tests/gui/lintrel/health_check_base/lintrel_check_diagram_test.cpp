// The module diagram on the Lintrel check screens (windows 122, 123, 125
// and 127), view by view: the swath grids of both modules, the row strips
// with each row framed by what the check found on it, the motor under test
// framed in the motor panel, the legend squares, the motor picture while
// the auto-load switches are awaited and the whole module picture while
// the voltage and stability checks run.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/lintrel/health_check_base/lintrel_health_check_screen.h"
#include "gui/lintrel/lintrel_health_check_fixture.h"
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using CheckSwath = veltrin::config::PlanterConfig_SwathControl;

constexpr int kCheckRows = 8;
const Pixel kCheckGreenFrame{14, 142, 49};
const Pixel kCheckModulePanel = pixel_of(diagram_kind_fill(DiagramKind::kPanel));

// On the check screens the first harness's first branch starts at y 281;
// rows 1 to 8 of the planter sit at its positions 0 to 7.
Pixel check_strip_frame(const ImageSurface& image, int row) { return image.at(113 + 26 * row + 1, 281 + 10); }
Pixel check_strip_fill(const ImageSurface& image, int row) { return image.at(113 + 26 * row + 8, 281 + 4); }
// The top edge of motor i's frame in the motor panel, beside its centred text.
Pixel check_motor_frame(const ImageSurface& image, int motor) {
  return image.at(65 + 52 * (motor % 3) + 8, 97 + 38 * (motor / 3));
}
// Inside the second module's swath grid, below its last grid row.
Pixel check_second_grid(const ImageSurface& image) { return image.at(176, 270); }
// Inside the large motor panel of the whole module picture, below its labels.
Pixel check_large_motor_panel(const ImageSurface& image) { return image.at(314, 440); }

// The pixel of a PNG of the shipped pictures, which must be opaque there.
Pixel check_picture_pixel(const std::string& name, int x, int y) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png((std::string(ORV_RUNTIME_IMAGES) + "/" + name).c_str());
  EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  uint32_t value = 0;
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
    std::memcpy(&value, row + x * 4, sizeof value);
  }
  cairo_surface_destroy(picture);
  EXPECT_EQ(value >> 24, 0xFFu) << name << " is not opaque at " << x << ", " << y;
  return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

// The motor's body in the motor picture drawn at (31, 271).
Pixel check_motor_picture(const ImageSurface& image) { return image.at(31 + 85, 271 + 95); }

class LintrelCheckDiagramTest : public LintrelHealthCheckTest {
 protected:
  void SetUp() override {
    LintrelHealthCheckTest::SetUp();
    ASSERT_EQ(symlink(ORV_RUNTIME_IMAGES, dir_.file("images").c_str()), 0);
    cwd_.emplace(dir_.path());
    // Eight rows on air row clutches, section r on row r.
    Config config = lintrel_planter(kCheckRows);
    CheckSwath* swath = config.mutable_swath_control();
    swath->set_control_style(CheckSwath::CONTROL_ROW_CLUTCHES);
    swath->set_clutch_type(CheckSwath::CLUTCH_TYPE_AIR);
    swath->set_section_count(kCheckRows);
    for (int row = 0; row < kCheckRows; ++row) swath->add_row_swath_section(row);
    use_config(config);
    // The Lintrel system present and the first Tessik connector reporting
    // every row.
    system_info_data info{};
    info.lintrel_overrides = 0x03;
    info.system_mode = 1;
    info.tk_slots[0].seen = 1;
    info.tk_slots[0].periph_state = 1;
    for (int row = 0; row < kCheckRows; ++row) info.rows[static_cast<std::size_t>(row)].row_presence = 1;
    post_system_info(info);
  }
  void TearDown() override {
    cwd_.reset();
    LintrelHealthCheckTest::TearDown();
  }

  static void post_swath(int section, std::vector<int> rows_seen) {
    GuiLnmManualSwathTestRecord record{};
    record.test_state = 2;
    record.current_section = section;
    if (section >= 0) {
      for (int row : rows_seen) record.rows_detected[static_cast<std::size_t>(section)][static_cast<std::size_t>(row) + 1] = 1;
    }
    post_record(GUI_DATA_IN_LNM_MANUAL_SWATH_TEST, record);
  }
  // A wiring step: the swath section step (state 3) or the motor step
  // (state 2) at `index`, tested or not, with the rows expected and detected.
  static void post_wiring_step(int state, int index, bool tested, std::vector<int> expected,
                               std::vector<int> detected) {
    GuiLnmWiringTestRecord record{};
    record.test_state = state;
    LintrelWiringSectionResult& step =
        state == 3 ? record.swath_sections[static_cast<std::size_t>(index)]
                   : record.drive_motor_sections[static_cast<std::size_t>(index)];
    record.active_swath_section = state == 3 ? index : -1;
    record.active_drive_motor_section = state == 2 ? index : -1;
    step.enabled = 1;
    step.tested = tested ? 1 : 0;
    for (int row : expected) step.rows_expected[static_cast<std::size_t>(row)] = 1;
    for (int row : detected) step.rows_detected[static_cast<std::size_t>(row)] = 1;
    post_record(GUI_DATA_IN_LNM_WIRING_TEST, record);
  }
  static void post_power_state(int state) {
    GuiLnmPowerTestRecord record{};
    record.test_state = state;
    post_record(GUI_DATA_IN_LNM_POWER_TEST, record);
  }
  static void post_stability_state(int state) {
    GuiLnmStabilityTestRecord record{};
    record.test_state = state;
    post_record(GUI_DATA_IN_LNM_STABILITY_TEST, record);
  }

  TempDir dir_;
  std::optional<ScopedWorkingDir> cwd_;
};

struct CheckProbe {
  const char* what;
  std::function<Pixel(const ImageSurface&)> at;
  Pixel expected;
  bool equal = true;  // false: the pixel differs from `expected`
};

struct CheckViewCase {
  const char* what;
  int window;
  // Starts the check from view 0 and posts what opens the view.
  std::function<void()> reach;
  int view;
  std::vector<CheckProbe> probes;
};

TEST_F(LintrelCheckDiagramTest, EachViewDrawsWhatTheCheckFound) {
  const Pixel motor_body = check_picture_pixel("DriveMotorCalibration.png", 85, 95);
  const Pixel plain_cell = kGreenPixel;  // a present, active row
  const auto frame = [](int row) { return [row](const ImageSurface& i) { return check_strip_frame(i, row); }; };
  const auto motor = [](int m) { return [m](const ImageSurface& i) { return check_motor_frame(i, m); }; };
  const std::vector<CheckViewCase> cases = {
      {"manual swath: section 3 saw seed on rows 3 and 5",
       122,
       [] {
         tap_enter();
         post_swath(2, {2, 4});
       },
       1,
       {{"row 3 framed green", frame(2), kCheckGreenFrame},
        {"row 5 framed green", frame(4), kCheckGreenFrame},
        {"row 4 plain", frame(3), plain_cell},
        {"row 4 filled", [](const ImageSurface& i) { return check_strip_fill(i, 3); }, plain_cell},
        {"the second module's grid", check_second_grid, kCheckModulePanel},
        {"the green legend square", [](const ImageSurface& i) { return i.at(345, 123 + 12); }, kCheckGreenFrame}}},
      {"wiring: waiting for the auto-load switches",
       123,
       [] { tap_start(); },
       1,
       {{"the motor picture", check_motor_picture, motor_body}}},
      {"wiring: swath section 2 tested",
       123,
       [] {
         tap_start();
         post_wiring_step(3, 1, true, {0, 1}, {1, 2});
       },
       2,
       {{"row 1 expected only: red", frame(0), kRedPixel},
        {"row 2 expected and detected: green", frame(1), kCheckGreenFrame},
        {"row 3 detected only: white", frame(2), kWhitePixel},
        {"row 4 neither: plain", frame(3), plain_cell},
        {"the second module's grid", check_second_grid, kCheckModulePanel},
        {"the red legend square", [](const ImageSurface& i) { return i.at(345, 123 + 12); }, kRedPixel},
        {"the white legend square", [](const ImageSurface& i) { return i.at(345, 71 + 12); }, kWhitePixel}}},
      {"wiring: a swath section not tested yet",
       123,
       [] {
         tap_start();
         post_wiring_step(3, 1, false, {0, 1}, {1});
       },
       2,
       {{"row 1 plain", frame(0), plain_cell}, {"row 2 plain", frame(1), plain_cell}}},
      {"wiring: drive motor 2 tested",
       123,
       [] {
         tap_start();
         post_wiring_step(2, 1, true, {0, 1, 2, 3}, {0, 1, 2});
       },
       2,
       {{"motor 2 framed white", motor(1), kWhitePixel},
        {"motor 1 not framed", motor(0), kWhitePixel, false},
        {"row 3 green", frame(2), kCheckGreenFrame},
        {"row 4 red", frame(3), kRedPixel},
        {"no swath grids in the motor step", check_second_grid, kCheckModulePanel, false}}},
      {"voltage: waiting for the auto-load switches",
       125,
       [] {
         tap_start();
         post_power_state(1);
       },
       2,
       {{"the motor picture", check_motor_picture, motor_body}}},
      {"voltage: running",
       125,
       [] {
         tap_start();
         post_power_state(2);
       },
       3,
       {{"the module picture's motor panel", check_large_motor_panel, kCheckModulePanel},
        {"no motor picture", check_motor_picture, motor_body, false}}},
      {"stability: waiting for the auto-load switches",
       127,
       [] { tap_start(); },
       1,
       {{"the motor picture", check_motor_picture, motor_body},
        {"no module picture", check_large_motor_panel, kCheckModulePanel, false}}},
      {"stability: running",
       127,
       [] {
         tap_start();
         post_stability_state(2);
       },
       2,
       {{"the module picture's motor panel", check_large_motor_panel, kCheckModulePanel}}},
  };
  for (const CheckViewCase& c : cases) {
    SCOPED_TRACE(c.what);
    LintrelHealthCheckScreen& screen = shown_from_hub<LintrelHealthCheckScreen>(c.window);
    c.reach();
    ASSERT_EQ(screen.view(), c.view);
    const std::unique_ptr<ImageSurface> image = drawn(screen);
    for (const CheckProbe& probe : c.probes) {
      const Pixel got = probe.at(*image);
      if (probe.equal) {
        EXPECT_EQ(got, probe.expected) << probe.what;
      } else {
        EXPECT_NE(got, probe.expected) << probe.what;
      }
    }
    // Clears the run so that the next showing starts afresh.
    post_record(GUI_DATA_IN_LNM_MANUAL_SWATH_TEST, GuiLnmManualSwathTestRecord{});
    post_record(GUI_DATA_IN_LNM_WIRING_TEST, GuiLnmWiringTestRecord{});
    post_power_state(0);
    post_stability_state(0);
  }
}

TEST_F(LintrelCheckDiagramTest, ManualSwathKeepsTheMarksWhileNoSectionIsCurrent) {
  LintrelHealthCheckScreen& screen = shown_from_hub<LintrelHealthCheckScreen>(122);
  tap_enter();
  post_swath(5, {5});
  EXPECT_EQ(check_strip_frame(*drawn(screen), 5), kCheckGreenFrame);
  post_swath(-1, {});
  EXPECT_EQ(check_strip_frame(*drawn(screen), 5), kCheckGreenFrame);
  // The next section, its rows not yet counted, frames none.
  post_swath(6, {});
  EXPECT_EQ(check_strip_frame(*drawn(screen), 5), kGreenPixel);
}

}  // namespace
}  // namespace Gui::test
