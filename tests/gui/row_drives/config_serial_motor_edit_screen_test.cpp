// The serial motor setup screen (window 45): its chain of editors, what
// each answer writes, the metric base population, the crop's copy of
// serial drive 0's values and the out-of-prescription switch.
#include "gui/row_drives/config_serial_motor_edit_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using Serial = ConfigSerialMotorEditScreen;

constexpr int kSerialWindow = 45;
// The tests open the screen from this window, so ending up back here is how they tell that an
// answer has closed the setup screen.
constexpr int kMotorList = 40;

// Eight rows, four serial drives (drive 1 on rows 3-4), a corn crop.
PlanterConfig serial_planter() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  auto* rate = config.mutable_variable_rate();
  // All four drives start at 32000, so a write that lands on the wrong drive can't be told by its
  // value alone; the tests read back the index they opened.
  for (int j = 0; j < 4; ++j) rate->add_planting_serial_drive()->set_base_population(32000.0);
  // The index is zero-based, so 2 and 3 are rows 3 and 4. They carry 7, the value a newly ticked
  // row must receive for drive 1, while -1 shows as an unticked row.
  for (int r = 0; r < 8; ++r) rate->add_row_section(r == 2 || r == 3 ? 7 : -1);
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Corn");
  // The copies of drive 0's values are expected in crop(0), so the one crop has to be the active
  // one.
  config.set_crop_active_index(0);
  return config;
}

class SerialMotorEditTest : public CropScreenTest {
 protected:
  // The configuration is put in place before the screen opens. Opening may itself queue work,
  // popups or commits, so these are drained and thrown away, and a later committed() returns just
  // what the test's own taps caused.
  Serial& shown(const PlanterConfig& config, int serial, int item) {
    use_config(config);
    Serial& screen = shown_from<Serial>(kMotorList, kSerialWindow, serial, item);
    drain();
    take_posted_popups();
    committed();
    return screen;
  }
  // Paints the screen first and then asks for the row's rectangle, so the tap goes to the place
  // the row has in the list now open. Rows count from zero.
  static void tap_row(Serial& screen, int row) {
    ImageSurface image;
    screen.draw(image.cr());
    tap_rect(screen.selection_window().place_of(row));
  }
  static int item(Serial& screen) { return screen.selection_window().active_item(); }
};

TEST_F(SerialMotorEditTest, DisabledWritesTheStateAndLeaves) {
  Serial& screen = shown(serial_planter(), 1, Serial::kStateList);
  EXPECT_EQ(screen.serial_motor(), 1);
  // The drive number is zero-based in the configuration and one-based in the title, so drive 1
  // reads as motor 2.
  EXPECT_STREQ(screen.title_box().text(), "Serial Motor 2 Setup");
  ASSERT_EQ(item(screen), Serial::kStateList);
  tap_row(screen, 1);  // Enabled: no write, the rows list
  EXPECT_TRUE(committed().empty());
  ASSERT_EQ(item(screen), Serial::kRowsList);
  // None is not offered.
  EXPECT_EQ(screen.selection_window().row_count(), 6);
  // Going back from the rows list returns to the state list within the same window, so the other
  // answer can be tried without reopening the screen.
  screen.back();
  ASSERT_EQ(item(screen), Serial::kStateList);
  tap_row(screen, 0);
  const std::vector<PlanterConfig> changes = committed();
  // A fatal assertion guards the indexing below it: with no commit, changes[0] would read past the
  // end of the vector.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].variable_rate().planting_serial_drive(1).state(), SerialDrive::VR_SERIAL_STATE_DISABLED);
  EXPECT_EQ(get_current_window(), kMotorList);
}

TEST_F(SerialMotorEditTest, ListRowsAreAssignedToTheDrivesSectionThenItIsEnabled) {
  Serial& screen = shown(serial_planter(), 1, Serial::kRowsList);
  tap_row(screen, 5);  // List
  ASSERT_EQ(item(screen), Serial::kRowTicks);
  SelectionWindow& editor = screen.selection_window();
  // The ticks come from the row sections: row index 2 already holds 7, while index 4 holds -1.
  EXPECT_TRUE(editor.has_check_mark(2));
  EXPECT_FALSE(editor.has_check_mark(4));
  editor.set_check_mark(4, 1);
  // Throws away anything committed up to this point, so the two changes checked below can be put
  // down to Enter.
  committed();
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  // The order matters: the row's section is written first and the drive is enabled in a second
  // commit, so each snapshot is checked for its own step.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].variable_rate().row_section(4), 7);
  EXPECT_EQ(changes[1].variable_rate().planting_serial_drive(1).state(), SerialDrive::VR_SERIAL_STATE_ENABLED);
  EXPECT_EQ(get_current_window(), kMotorList);
}

TEST_F(SerialMotorEditTest, AMetricBasePopulationIsStoredPerAcreAndCopiedToTheCropForDriveZero) {
  struct Case {
    int serial;
    bool crop_copy;
  };
  // Units are switched before the screen opens, because the editor's starting text is expected in
  // metric already.
  post_units(true);
  for (const Case c : {Case{0, true}, Case{2, false}}) {
    SCOPED_TRACE(c.serial);
    Serial& screen = shown(serial_planter(), c.serial, Serial::kBasePopulation);
    // One hectare is about 2.471 acres, so 32000 per acre becomes 79073.6 and shows as 79074.
    // Converted back, 79074 gives about 32000.2, which is why the stored values are compared
    // within 0.5 and not exactly.
    EXPECT_EQ(screen.selection_window().edit_text(), "79074");
    screen.selection_window().set_edit_text(-1, "79074");
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    // Enter commits the default population first, then the base population. Drive 0 adds a third
    // commit for the crop's copy; drive 2 stops at two.
    ASSERT_EQ(changes.size(), c.crop_copy ? 3u : 2u);
    EXPECT_NEAR(changes[0].variable_rate().planting_serial_drive(c.serial).default_population(), 32000.0, 0.5);
    EXPECT_NEAR(changes[1].variable_rate().planting_serial_drive(c.serial).base_population(), 32000.0, 0.5);
    if (c.crop_copy) {
      EXPECT_NEAR(changes[2].crop(0).serial_drive().base_population(), 32000.0, 0.5);
    }
    EXPECT_EQ(get_current_window(), kMotorList);
  }
  // Puts the units back, so that later tests do not start in metric.
  post_units(false);
}

TEST_F(SerialMotorEditTest, UpSwitchesTheOutOfPrescriptionPopulationAndDownReturns) {
  PlanterConfig config = serial_planter();
  // Starts from true so that the switch has to write false, which the field's default could
  // otherwise be mistaken for.
  config.mutable_variable_rate()->mutable_planting_serial_drive(3)->set_use_current_population(true);
  Serial& screen = shown(config, 3, Serial::kBasePopulation);
  tap_up();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].variable_rate().planting_serial_drive(3).use_current_population());
  // Reading an unset field also gives false, so presence is checked too: the switch must store an
  // explicit false and not clear the field.
  EXPECT_TRUE(changes[0].variable_rate().planting_serial_drive(3).has_use_current_population());
  ImageSurface image;
  // The screen is painted again after the switch, so the pixel shows the state that Up left
  // behind.
  screen.draw(image.cr());
  EXPECT_EQ(image.at(555, 248), (Pixel{224, 224, 224}));
  tap_down();
  EXPECT_EQ(get_current_window(), kMotorList);
}

TEST_F(SerialMotorEditTest, TheIncrementOfDriveZeroGoesToTheCropToo) {
  Serial& screen = shown(serial_planter(), 0, Serial::kIncrementList);
  ASSERT_EQ(screen.selection_window().row_count(), 3);
  EXPECT_EQ(screen.selection_window().text_at(2, 0), "6.67%");
  tap_row(screen, 2);
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 3u);
  // The label is rounded but the stored value is not: the third choice is 20/3, about 6.6667, and
  // a stored 6.67 would fail this comparison. The drive is written first, then the crop, and the
  // enabled state last.
  EXPECT_FLOAT_EQ(changes[0].variable_rate().planting_serial_drive(0).incremental_change(), 20.0f / 3.0f);
  EXPECT_FLOAT_EQ(changes[1].crop(0).serial_drive().incremental_change(), 20.0f / 3.0f);
  EXPECT_EQ(changes[2].variable_rate().planting_serial_drive(0).state(), SerialDrive::VR_SERIAL_STATE_ENABLED);
}

}  // namespace
}  // namespace Gui::test
