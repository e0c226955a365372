// The row selection screen (window 176) on the real main window: the rows
// listed with their planted state, a touched planted row opening the row
// details for it, a disabled row doing nothing, and Enter, up and down.
#include "gui/planter_setup/plant_tab/row_selection_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;

constexpr int kRowSelectionWindow = 176;
constexpr int kRowSelectionFrom = 0;
constexpr int kRowDetails = 5;

// Rows of which the listed (0-based) are not planted.
PlanterConfig selection_planter(uint32_t rows, std::initializer_list<uint32_t> off) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  for (uint32_t r = 0; r < rows; ++r) config.mutable_planter()->add_row_active(true);
  for (uint32_t r : off) config.mutable_planter()->set_row_active(static_cast<int>(r), false);
  return config;
}

class RowSelectionScreenTest : public HiddenSetupTest {
 protected:
  RowSelectionScreen& shown_screen() { return shown<RowSelectionScreen>(kRowSelectionWindow, kRowSelectionFrom); }
  static int shown_row() {
    int param1 = 0;
    GtkWidget* widget = box();
    param1 = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "param1"));
    return param1;
  }
};

TEST_F(RowSelectionScreenTest, ListsTheRowsAndOpensAPlantedRowsDetails) {
  use_config(selection_planter(16, {0, 15}));
  RowSelectionScreen& screen = shown_screen();
  SelectionWindow& editor = screen.selection_window();
  EXPECT_EQ(std::string(screen.title_box().text()), "Row Details");
  EXPECT_EQ(screen.tab_bar_shown(), 1);
  EXPECT_EQ(screen.active_tab(), 4);
  ASSERT_TRUE(editor.is_open());
  EXPECT_EQ(editor.mode(), selection_mode::kGridTiny);
  ASSERT_EQ(editor.row_count(), 16);
  EXPECT_EQ(editor.text_at(0, 0), "1");
  EXPECT_EQ(editor.text_at(15, 0), "16");
  EXPECT_EQ(editor.item_value(15), 15);
  EXPECT_FALSE(screen.row_enabled(0));
  EXPECT_TRUE(screen.row_enabled(1));

  // A disabled row is drawn on grey, a planted one is not.
  ImageSurface image;
  screen.draw(image.cr());
  const Point offset = editor.hit_offset();
  const Rect off_cell = editor.place_of(0);
  const Rect on_cell = editor.place_of(1);
  EXPECT_TRUE(near(image.at(off_cell.x + offset.x + 3, off_cell.y + offset.y + 3), {128, 128, 128}));
  EXPECT_FALSE(near(image.at(on_cell.x + offset.x + 3, on_cell.y + offset.y + 3), {128, 128, 128}));

  // Touching the disabled first row leaves the screen as it is.
  tap_row(screen, editor, 0);
  EXPECT_EQ(get_current_window(), kRowSelectionWindow);
  EXPECT_TRUE(editor.is_open());

  tap_row(screen, editor, 4);
  EXPECT_EQ(get_current_window(), kRowDetails);
  EXPECT_EQ(shown_row(), 4);
}

TEST_F(RowSelectionScreenTest, EnterUpAndDownOpenTheFirstAndTheOuterPlantedRows) {
  struct Case {
    std::initializer_list<uint32_t> off;
    int up_row;
    int down_row;
  };
  const Case cases[] = {
      {{0, 15}, 1, 14},
      {{}, 0, 15},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.up_row);
    use_config(selection_planter(16, c.off));
    shown_screen();
    tap_up();
    EXPECT_EQ(get_current_window(), kRowDetails);
    EXPECT_EQ(shown_row(), c.up_row);
    shown_screen();
    tap_down();
    EXPECT_EQ(get_current_window(), kRowDetails);
    EXPECT_EQ(shown_row(), c.down_row);
    shown_screen();
    tap_enter();
    EXPECT_EQ(get_current_window(), kRowDetails);
    EXPECT_EQ(shown_row(), 0);
  }
  shown_screen();
  tap_back();
  EXPECT_EQ(get_current_window(), kRowSelectionFrom);
  EXPECT_TRUE(committed().empty());
  EXPECT_TRUE(take_commands().empty());
}

}  // namespace
}  // namespace Gui::test
