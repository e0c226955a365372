// The vacuum tile: the rows' readings cut to first, last and middle, the
// columns they take by count and class, its titles, the control's reading
// and its target or manual outputs, placeholders, and its release.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "gui/dashboard/seeding_tiles/dashboard_vacuum.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig_PlanterControl;

// A row: its vacuum and pressure flags and its reading.
struct VacuumReading {
  uint8_t vacuum;
  uint8_t pressure;
  float value;
};

VacuumBlock vacuum_block(int status, float average, std::initializer_list<VacuumReading> rows) {
  VacuumBlock block{};
  block.status = status;
  block.average = average;
  for (const VacuumReading& row : rows) {
    VacuumRow& entry = block.rows[block.row_count++];
    entry.status = 1;
    entry.first_sensor = row.vacuum;
    entry.second_sensor = row.pressure;
    entry.vacuum = row.value;
  }
  return block;
}

class VacuumTileTest : public FigureTileTest {
 protected:
  void show(const VacuumBlock& block, int layout = kSixTilesLayout, int slot = 6) {
    post_record(GUI_DATA_IN_VACUUM, block);
    place_in_cell(tile_, layout, slot);
  }

  // The vacuum control module configured, with its block and settings.
  void post_control(int status, float reading, bool output_1, bool output_2, bool automatic, float target) {
    system_info_data info{};
    info.feature_status[7] = 0x1;
    post_info(info);
    GuiCpmVacuumControlBlock block{};
    block.present = 1;
    block.control_status = status;
    block.vacuum_present = output_1 ? 1 : 0;
    block.pressure_present = output_2 ? 1 : 0;
    block.measured_vacuum = reading;
    post_record(GUI_DATA_IN_CCS_PRESSURE, block);
    veltrin::config::PlanterConfig config;
    auto* control = config.mutable_planter_control();
    control->set_vacuum_control_mode(automatic ? PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO
                                               : PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_MANUAL);
    control->set_vacuum_control_auto_target(target);
    control->set_vacuum1_control_manual_pct(55.0f);
    control->set_vacuum2_control_manual_pct(60.0f);
    post_config(config);
  }

  Rect in_tile(Rect r) const { return {tile_.rect().x + r.x, tile_.rect().y + r.y, r.w, r.h}; }

  DashboardVacuum tile_;
};

TEST_F(VacuumTileTest, RowReadingsAreCutToFirstLastAndMiddle) {
  struct Case {
    const char* name;
    std::initializer_list<VacuumReading> rows;
    float average;
    int count;
    const char* left;
    const char* right;
    const char* middle;
  };
  const Case cases[] = {
      {"four rows", {{1, 0, 12.3f}, {1, 0, 0.5f}, {0, 1, 14.0f}, {1, 0, 13.1f}}, 9.0f, 3, "12.3", "13.1", "14.0"},
      {"two rows", {{1, 0, 12.3f}, {0, 0, 40.0f}, {0, 1, 11.0f}}, 9.0f, 2, "12.3", "11.0", nullptr},
      {"three rows, one below 1", {{1, 0, 12.3f}, {1, 0, 0.9f}, {1, 0, 13.0f}}, 9.0f, 3, "12.3", "13.0", "--"},
      {"one row: the planter's average", {{1, 0, 12.3f}, {0, 0, 40.0f}}, 9.5f, 1, "9.5", nullptr, nullptr},
      {"no row", {}, 0.7f, 1, "--", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(vacuum_block(1, c.average, c.rows));
    EXPECT_EQ(tile_.reading_count(), c.count);
    EXPECT_EQ(shown(tile_.box(3)), c.left);
    if (c.right != nullptr) {
      EXPECT_EQ(shown(tile_.box(7)), c.right);
    }
    if (c.middle != nullptr) {
      EXPECT_EQ(shown(tile_.box(5)), c.middle);
    }
  }
}

TEST_F(VacuumTileTest, TheReadingCountPlacesTheColumns) {
  struct Case {
    int layout;
    int slot;
    std::initializer_list<VacuumReading> rows;
    Rect left_label;
    Rect left;
    Rect middle;
    Rect right;
  };
  const Case cases[] = {
      {kSixTilesLayout, 6, {{1, 0, 10}}, {}, {1, 35, 152, 42}, {}, {}},
      {kSixTilesLayout, 6, {{1, 0, 10}, {1, 0, 11}}, {0, 26, 75, 18}, {0, 44, 75, 40}, {}, {77, 44, 75, 40}},
      {kSixTilesLayout,
       6,
       {{1, 0, 10}, {1, 0, 11}, {1, 0, 12}},
       {0, 26, 52, 18},
       {0, 44, 52, 40},
       {54, 44, 52, 40},
       {108, 44, 46, 40}},  // cut to the tile
      {kLargeTilesLayout, 7, {{1, 0, 10}}, {}, {0, 35, 70, 38}, {}, {}},
      {kLargeTilesLayout, 7, {{1, 0, 10}, {1, 0, 11}}, {0, 22, 21, 30}, {21, 22, 49, 30}, {}, {21, 52, 49, 30}},
      {kLargeTilesLayout,
       7,
       {{1, 0, 10}, {1, 0, 11}, {1, 0, 12}},
       {0, 21, 21, 20},
       {21, 21, 49, 20},
       {21, 42, 49, 20},
       {21, 63, 49, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << " " << c.rows.size());
    show(vacuum_block(1, 10.0f, c.rows), c.layout, c.slot);
    const auto expect_at = [this](int box, const Rect& r) {
      const Rect& placed = tile_.box(box).rect();
      if (r.w == 0) {
        EXPECT_TRUE(placed.w == 0 && placed.h == 0) << box;
      } else {
        EXPECT_EQ(placed, in_tile(r)) << box;
      }
    };
    expect_at(2, c.left_label);
    expect_at(3, c.left);
    expect_at(5, c.middle);
    expect_at(7, c.right);
  }
  // A later paint keeps the columns of the count.
  paint_in_cell(tile_, kLargeTilesLayout, 7);
  EXPECT_EQ(tile_.box(7).rect(), in_tile({21, 63, 49, 20}));
}

TEST_F(VacuumTileTest, TitleNamesVacuumOrPressure) {
  struct Case {
    std::initializer_list<VacuumReading> rows;
    const char* title;
  };
  const Case cases[] = {{{{0, 1, 10}, {0, 1, 11}}, "Pressure"}, {{{1, 0, 10}, {0, 1, 11}}, "Vacuum"}, {{}, "Vacuum"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    show(vacuum_block(1, 10.0f, c.rows));
    EXPECT_EQ(text_of(tile_.box(0)), c.title);
    EXPECT_EQ(text_of(tile_.box(1)), "");
    EXPECT_TRUE(tile_.box(8).hidden());
  }
}

TEST_F(VacuumTileTest, ControlShowsItsReadingWithTheTargetOrTheManualOutputs) {
  struct Case {
    const char* name;
    bool automatic;
    bool output_1;
    bool output_2;
    float target;
    const char* line;
  };
  const Case cases[] = {
      {"automatic", true, true, true, 15.5f, "15.5"},
      {"automatic, negative target", true, true, true, -1.0f, "--"},
      {"manual, both outputs", false, true, true, 0.0f, "55.0% 60.0%"},
      {"manual, first output", false, true, false, 0.0f, "55.0%"},
      {"manual, second output", false, false, true, 0.0f, "60.0%"},
      {"manual, no output", false, false, false, 0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_control(4, 14.2f, c.output_1, c.output_2, c.automatic, c.target);
    show(vacuum_block(1, 9.0f, {{1, 0, 10}, {1, 0, 11}, {1, 0, 12}}));
    EXPECT_EQ(tile_.status(), 4);
    EXPECT_EQ(tile_.reading_count(), 1);
    EXPECT_EQ(shown(tile_.box(3)), "14.2");
    EXPECT_FALSE(tile_.box(8).hidden());
    EXPECT_EQ(shown(tile_.box(8)), c.line);
    EXPECT_EQ(text_of(tile_.box(0)), "Vac Pressure");
  }
  place_in_cell(tile_, kLargeTilesLayout, 7);
  EXPECT_EQ(text_of(tile_.box(0)), "Vac");
  EXPECT_EQ(text_of(tile_.box(1)), "Pressure");
}

TEST_F(VacuumTileTest, NoFigureShowsPlaceholders) {
  for (const auto& [status, kind] :
       {std::pair{0, kReplayRecordFound}, {13, kReplayRecordFound}, {1, kReplayNothingRecorded}}) {
    SCOPED_TRACE(status);
    post_planting_data_state(kind);
    show(vacuum_block(status, 9.0f, {{1, 0, 10}, {1, 0, 11}, {1, 0, 12}}));
    EXPECT_EQ(shown(tile_.box(3)), "--");
    EXPECT_EQ(shown(tile_.box(5)), "--");
    EXPECT_EQ(shown(tile_.box(7)), "--");
  }
}

TEST_F(VacuumTileTest, PaintsTheReadingsOnTheStatusColour) {
  show(vacuum_block(4, 9.0f, {{1, 0, 10}, {1, 0, 11}}));
  EXPECT_EQ(paint_in_cell(tile_, kSixTilesLayout, 6), 4);
  EXPECT_EQ(at_in(tile_, 2, 2), status_pixel(4));
  EXPECT_EQ(at_in(tile_, 76, 60), status_pixel(4));  // between the columns
  post_system_mode(2);
  tile_.update(gui_data(), false);
  paint_in_cell(tile_, kSixTilesLayout, 6);
  EXPECT_TRUE(near(at_in(tile_, 2, 2), {128, 128, 0})) << at_in(tile_, 2, 2);  // under the veil
}

TEST_F(VacuumTileTest, ReleaseOpensTheControlsDiagnosticsOrTheDetailScreen) {
  show(vacuum_block(1, 9.0f, {}));
  release_at(tile_, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{165});
  show(vacuum_block(0, 9.0f, {}));
  release_at(tile_, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{});
  post_control(1, 14.0f, true, true, true, 15.0f);
  tile_.update(gui_data(), false);
  release_at(tile_, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{137});
}

}  // namespace
}  // namespace Gui::test
