// The aux sensor calibration screen (window 180): the positions with aux
// readings and their raw percentages, the cell that reopens the screen on
// its editor, the six setters through change sets and the refusal popup.
#include "gui/planter_setup/calibrations/firmer_cal_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/sections/service/firmer_pin_sections.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "packets/gui_row_sensor_blocks.h"

namespace Gui::test {
namespace {

constexpr int kFirmerWindow = 180;
constexpr int kFirmerPreviousWindow = 5;

class FirmerCalScreenTest : public CropScreenTest {
 protected:
  // Adds eight firmer rows, so indices 0 to 7 exist before mutable_row(7) is taken. Position i
  // reads row(i) of the configuration. Row 7 gets one offset and one gain, so the tests can tell a
  // configured value from the 0 shown for a field that was not set.
  void SetUp() override {
    CropScreenTest::SetUp();
    veltrin::config::PlanterConfig config;
    for (int i = 0; i < 8; ++i) config.mutable_sensors()->mutable_firmer()->add_row();
    auto* row7 = config.mutable_sensors()->mutable_firmer()->mutable_row(7);
    row7->set_aux2_offset(-3);
    row7->set_aux3_gain(120);
    use_config(config);
  }
  // Shows window 5 first, so that window 180 is entered afresh on each call, even when it is
  // already the current one. The position and the item travel as the window's first two
  // parameters. Item 0 opens no editor, and items 1 to 6 are gain and offset of Aux 1, 2 and 3 in
  // turn.
  FirmerCalScreen& shown_screen(int position = 0, int item = 0) {
    show_window(kFirmerPreviousWindow, 0, 0, 1, -1);
    show_window(kFirmerWindow, position, item, 1, -1);
    return screen_of_window<FirmerCalScreen>(kFirmerWindow);
  }
  // Aux 1, 2, 3 raw bytes of positions.
  static void post_raw(const std::vector<std::array<int, 4>>& positions) {
    // Zero-filled, so a position that the caller does not name has three raw bytes of 0 and drops
    // out of the list.
    GuiAuxSensorBlock block{};
    for (const auto& p : positions) {
      block.readings[p[0]][kAux1RawByte] = static_cast<uint8_t>(p[1]);
      block.readings[p[0]][kAux2RawByte] = static_cast<uint8_t>(p[2]);
      block.readings[p[0]][kAux3RawByte] = static_cast<uint8_t>(p[3]);
    }
    post_block(GUI_DATA_IN_AUX_SENSORS, block);
    // The tick makes the GUI data take in the posted block, so it has to come before the screen is
    // shown or updated.
    gui_data()->tick();
  }
  static std::vector<int> listed(FirmerCalScreen& screen) {
    std::vector<int> positions;
    for (Section* section : screen.list().sections()) {
      // The cast to a reference throws std::bad_cast for a section of another type, which fails
      // the test instead of reading a wrong object.
      positions.push_back(dynamic_cast<FirmerPinSection&>(*section).position());
    }
    return positions;
  }
  static std::vector<std::string> row_texts(FirmerCalScreen& screen, int position) {
    std::vector<std::string> texts;
    for (TextBox& box : screen.producer().row(position).text_boxes()) texts.emplace_back(text_in(box));
    return texts;
  }
};

TEST_F(FirmerCalScreenTest, PositionsWithAReadingAreListedWithTheirPercentages) {
  // Position 3 has a single nonzero byte, in Aux 3, and that is enough to list it. The percentages
  // expected below follow (raw - 50) / 2: 50 gives 0.0%, 255 gives 102.5%, 2 gives -24.0% and 0
  // gives -25.0%.
  post_raw({{0, 50, 0, 255}, {3, 0, 0, 1}, {7, 100, 2, 0}});
  FirmerCalScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Aux Sensor Calibration");
  EXPECT_EQ(text_in(screen.header(9)), "Aux3\nOffset");
  // Position 5, whose three raw bytes are 0, is not listed.
  EXPECT_EQ(listed(screen), (std::vector<int>{0, 3, 7}));
  // The texts run label, then raw percentage, gain and offset for each of the three sensors.
  // Position 0 carries a name in the list where position 7 shows its number.
  EXPECT_EQ(row_texts(screen, 0),
            (std::vector<std::string>{"pdm", "0.0%", "0", "0", "-25.0%", "0", "0", "102.5%", "0", "0"}));
  EXPECT_EQ(row_texts(screen, 7),
            (std::vector<std::string>{"7", "25.0%", "0", "0", "-24.0%", "0", "-3", "-25.0%", "120", "0"}));
  EXPECT_EQ(screen.list().sections()[0]->rect(), (Rect{4, 96, 528, 42}));
  EXPECT_FALSE(screen.down_shows_arrow());

  ImageSurface image;
  screen.draw(image.cr());
  // The Aux 1 raw box of the first row is grey with black text.
  EXPECT_TRUE(near(image.at(4 + 56 + 2, 96 + 7 + 2), {224, 224, 224})) << image.at(62, 105);

  // The new block replaces the whole previous one, so positions 0 and 7 fall back to zero bytes
  // and must leave the list on the next update.
  post_raw({{3, 0, 0, 1}});
  screen.update(gui_data(), 0);  // the one-second refresh
  EXPECT_EQ(listed(screen), (std::vector<int>{3}));
}

TEST_F(FirmerCalScreenTest, ACellReopensTheScreenOnItsEditorAndEnterStoresTheValue) {
  post_raw({{7, 100, 2, 0}});
  FirmerCalScreen& screen = shown_screen();
  // Buttons count from 0 over gain and offset pairs, so index 3 is the Aux 2 offset. The editor's
  // item is one higher, 4, because item 0 stands for no editor.
  const Rect cell = screen.producer().row(7).buttons()[3].rect();  // Aux 2 offset
  tap_rect(cell);
  EXPECT_EQ(get_current_window(), kFirmerWindow);
  EXPECT_EQ(screen.position(), 7);
  ASSERT_TRUE(screen.selection_window().is_open());
  EXPECT_EQ(screen.selection_window().active_item(), 4);
  EXPECT_EQ(std::string(screen.selection_window().title_box().text()), "Row 7 Aux 2 Offset");
  EXPECT_EQ(screen.selection_window().edit_text(), "-3");
  screen.selection_window().set_edit_text(-1, "-12");
  tap_enter();
  // Taking the change sets here also empties them, which the checks for no further commits in the
  // loop below depend on.
  std::vector<veltrin::config::PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].sensors().firmer().row(7).aux2_offset(), -12);
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_TRUE(popup_messages().empty());

  // Item 3 is the Aux 2 gain. "12x" begins with a number and is still refused, so the whole text
  // must parse. A refusal commits nothing, posts one popup and leaves the editor open for another
  // try.
  for (const char* bad : {"abc", "", "12x"}) {
    SCOPED_TRACE(bad);
    shown_screen(7, 3);
    screen.selection_window().set_edit_text(-1, bad);
    tap_enter();
    EXPECT_TRUE(committed().empty());
    EXPECT_EQ(popup_messages(), std::vector<std::string>{"Error saving calibration values"});
    EXPECT_TRUE(screen.selection_window().is_open());
  }
  shown_screen(7, 3);
  screen.selection_window().set_edit_text(-1, "-1");  // a gain is unsigned
  tap_enter();
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Error saving calibration values"});
}

TEST_F(FirmerCalScreenTest, PositionZeroIsNumberedZeroAndAPositionOutOfRangeIsZero) {
  // Position 60 is past the end and falls back to 0, while the item is kept, so the editor still
  // opens on the Aux 1 gain. The title counts from 0 and does not use the name that the list shows
  // for that position.
  FirmerCalScreen& screen = shown_screen(60, 1);
  EXPECT_EQ(screen.position(), 0);
  EXPECT_EQ(std::string(screen.selection_window().title_box().text()), "Row 0 Aux 1 Gain");
  shown_screen(-1, 0);
  EXPECT_EQ(screen.position(), 0);
  EXPECT_EQ(screen.return_after_edit(), 0);
}

TEST_F(FirmerCalScreenTest, ManyRowsScrollOneAtATimeAndStopAtTheLast) {
  std::vector<std::array<int, 4>> all;
  // A raw value of 1 in each byte is enough to list a position, so the list holds kFirmerPositions
  // rows.
  for (int p = 0; p < kFirmerPositions; ++p) all.push_back({p, 1, 1, 1});
  post_raw(all);
  FirmerCalScreen& screen = shown_screen();
  EXPECT_TRUE(screen.down_shows_arrow());
  EXPECT_FALSE(screen.up_shows_arrow());
  tap_down();
  EXPECT_EQ(screen.list().first_row(), 1);
  EXPECT_TRUE(screen.up_shows_arrow());
  // With the tap above this makes 61 taps, more than there are rows to pass. The offset stops with
  // the last row at the top of the list, and one tap up then moves back by exactly one.
  for (int i = 0; i < 60; ++i) tap_down();
  EXPECT_EQ(screen.list().first_row(), kFirmerPositions - 1);
  tap_up();
  EXPECT_EQ(screen.list().first_row(), kFirmerPositions - 2);
}

}  // namespace
}  // namespace Gui::test
