// The hidden Kalvorn setup screen: its row lists by selecting value and
// exclusion, and the settings and rows it shows from the configuration
// (values without a name are the name table's test).
#include "gui/planter_setup/config_kalvorn_hidden_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "packets/gui_config_packets.h"

namespace Gui {
namespace {

// Bit i of the mask belongs to row i + 1. The mask 0b11010111 has bits 0, 1, 2, 4, 6 and 7 set, so
// selecting 1 gives "1-3, 5, 7-8" and a count of 6, while selecting 0 gives the two clear bits,
// "4, 6". With an exclude of 1 the same mask gives an empty list. Bits at or beyond the row count
// are ignored, as the case with 0 rows shows.
TEST(FormatRowListTest, ListsTheRowsThatMatchTheSelectingValue) {
  struct Case {
    int rows;
    uint64_t mask;
    int32_t selecting;
    int32_t exclude;
    const char* text;
    int32_t listed;
  };
  const Case cases[] = {
      {8, 0b11010111, 1, 0, "1-3, 5, 7-8", 6},
      {8, 0b11010111, 0, 0, "4, 6", 2},
      {8, 0b11010111, 1, 1, "", 0},
      {4, 0, 0, 0, "1-4", 4},
      {2, 0b10, 1, 0, "2", 1},
      {0, ~uint64_t{0}, 1, 0, "", 0},
  };
  // One string serves all the cases and starts with text in it, so each call has to replace the
  // contents and not append to them.
  GString* text = g_string_new("left over");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mask << " " << c.selecting << " " << c.exclude);
    EXPECT_EQ(format_row_list(text, c.rows, c.mask, c.selecting, c.exclude), c.listed);
    EXPECT_STREQ(text->str, c.text);
  }
  g_string_free(text, TRUE);
  // Row 1 matches here, yet without a string to write to the count returned is 0.
  EXPECT_EQ(format_row_list(nullptr, 8, 1, 1, 0), 0);
}

class KalvornHiddenScreenTest : public GuiDataTest {
 protected:
  // Builds a new configuration on each call, so nothing of an earlier case remains in it. The
  // modes come as plain numbers and are cast to their enums, and each logging row becomes one
  // depth sensor with a planter row counted from 0.
  void post_kalvorn(int response, int row_control, std::initializer_list<int> logging_rows, int rows = 8) {
    auto config = std::make_shared<veltrin::config::PlanterConfig>();
    config->mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
    auto* kalvorn = config->mutable_kalvorn();
    kalvorn->set_response_mode(static_cast<veltrin::config::PlanterConfig_Kalvorn::ResponseMode>(response));
    kalvorn->set_row_control_mode(static_cast<veltrin::config::PlanterConfig_Kalvorn::RowControlMode>(row_control));
    for (const int row : logging_rows) config->mutable_sensors()->mutable_depth()->add_row()->set_planter_row(row);
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(config, std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    // Brings the posted packet into gui_data(), which the test hands to the screen's update
    // afterwards.
    apply_waiting();
  }
};

TEST_F(KalvornHiddenScreenTest, ShowsTheModesAndTheHighSpeedLoggingRows) {
  struct Case {
    int response;
    int row_control;
    std::initializer_list<int> logging_rows;
    const char* response_text;
    const char* row_control_text;
    const char* rows_text;
  };
  const Case cases[] = {
      {0, 2, {0, 1, 2, 4, 6, 7}, "Normal", "Section", "1-3, 5, 7-8"},
      // The PDM (-1) and rows outside 0..63 are not rows of the list.
      {1, 3, {-1, 70}, "Relaxed", "Manual", "None"},
      {1, 3, {}, "Relaxed", "Manual", "None"},
      // Rows beyond the planter's are not listed.
      {0, 4, {9, 1, 2, 3, 4, 5, 6, 7, 8}, "Normal", "Disabled", "2-8"},
  };
  // One screen goes through all the cases, so each update must replace the texts of the case
  // before. In the last case the sensors name rows 1 to 9 out of order. With 8 planter rows,
  // indices 8 and 9 fall away and 1 to 7 are shown as "2-8".
  ConfigKalvornHiddenScreen screen(169);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows_text);
    post_kalvorn(c.response, c.row_control, c.logging_rows);
    screen.update(gui_data(), 1);
    EXPECT_EQ(screen.value(0), c.response_text);
    EXPECT_EQ(screen.value(1), c.row_control_text);
    EXPECT_EQ(screen.value(2), c.rows_text);
  }
}

}  // namespace
}  // namespace Gui
