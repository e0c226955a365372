// The summary tiles of the strip (79 and 80) with the figures of the field
// or the last pass in their boxes, and the system information tile (25) in
// its two size classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SummaryData.pb.h"
#include "gui/dashboard/seeding_tiles/dashboard_summary_tiles.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

using veltrin::protobuf::SummaryData;
using Value = veltrin::protobuf::SummaryData_SummaryValue;
using RowData = veltrin::protobuf::SummaryData_PassData_RowData;

void set_average(Value* value, double average) {
  value->set_value(average * 100.0);
  value->set_distance(100.0);
}

struct PassFigures {
  double population = 30'000;
  double singulation = 98;
  double spacing = 85;
  double margin = 120;
  double ground_contact = 97;
};

void fill_pass(veltrin::protobuf::SummaryData_PassData* pass, const PassFigures& f) {
  RowData* average = pass->mutable_average();
  set_average(average->mutable_population(), f.population);
  set_average(average->mutable_population_set_point(), 32'000);
  set_average(average->mutable_population_deviation(), f.population - 32'000);
  set_average(average->mutable_singulation(), f.singulation);
  set_average(average->mutable_skips(), 1);
  set_average(average->mutable_doubles(), 1);
  set_average(average->mutable_good_spacing(), f.spacing);
  set_average(average->mutable_down_force(), 200);
  set_average(average->mutable_down_force_margin(), f.margin);
  set_average(average->mutable_ground_contact(), f.ground_contact);
  pass->set_acres(10);
  pass->set_seeds(300'000);
}

class SummaryTileTest : public StripTileTest {
 protected:
  // A field summary whose field and last pass show these figures; the view
  // of `tile` fills the model's summary record from it.
  void show_summary(const PassFigures& field, const PassFigures& last_pass, int32_t view) {
    auto summary = std::make_unique<SummaryData>();
    fill_pass(summary->mutable_field(), field);
    fill_pass(summary->mutable_last_pass(), last_pass);
    post_struct<GuiSummaryDataPacket>(GUI_DATA_IN_SUMMARY_DATA, std::move(summary));
    apply_waiting();
    model().set_window(0, 0);
    model().set_window(0, view);
  }
};

TEST_F(SummaryTileTest, TheStripShowsTheTitleTheColumnsAndTheirFiguresOnADarkRedBody) {
  DashboardLastPassDUV tile(kFieldSummaryTileId);
  EXPECT_EQ(tile.status(), 9);
  show_summary({34'567, 97.25, 88.04, 140.6, 96.4}, {}, kFieldSummaryTileId);
  EXPECT_EQ(place_and_paint(tile), 9);
  EXPECT_EQ(text_of(tile.box(0)), "Field Data Summary");
  EXPECT_EQ(tile.box(0).rect(), (Rect{5, 389 + 3, 546, 18}));
  const char* labels[] = {"Population", "Singulation", "Spacing", "KV Margin", "Gnd Contact"};
  const int xs[] = {2, 109, 216, 323, 430};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text_of(tile.box(1 + i)), labels[i]);
    EXPECT_EQ(tile.box(1 + i).rect(), (Rect{5 + xs[i], 389 + 27, 110, 24}));
    EXPECT_EQ(tile.box(6 + i).rect(), (Rect{5 + xs[i] + 5, 389 + 57, 100, 24}));
    EXPECT_EQ(tile.box(6 + i).font_size(), 25);
    EXPECT_EQ(tile.box(6 + i).style(), 1);
  }
  EXPECT_EQ(text_of(tile.box(6)), "34.6");
  EXPECT_EQ(text_of(tile.box(7)), "97.2");
  EXPECT_EQ(suffix_of(tile.box(7)), "%");
  EXPECT_EQ(text_of(tile.box(8)), "88.0");
  EXPECT_EQ(text_of(tile.box(9)), "141");
  EXPECT_EQ(suffix_of(tile.box(9)), " lbs");
  EXPECT_EQ(text_of(tile.box(10)), "96");
  EXPECT_EQ(at(300, 389 + 24), kDarkRed);
  EXPECT_EQ(at(5 + 7 + 2, 389 + 57 + 2), pixel_of(kBoxGrey)) << "a value box";

  DashboardLastPassDUV last_pass(kLastPassSummaryTileId);
  show_summary({}, {31'000, 90, 80, 50, 90}, kLastPassSummaryTileId);
  place_and_paint(last_pass);
  EXPECT_EQ(text_of(last_pass.box(0)), "Last Pass Summary");
  EXPECT_EQ(text_of(last_pass.box(6)), "31.0");
}

TEST_F(SummaryTileTest, TheFiguresFollowTheirFormatsThresholdsAndUnits) {
  struct Case {
    int units;
    PassFigures figures;
    const char* population;
    const char* singulation;
    const char* margin;
    const char* margin_units;
    const char* ground_contact;
  };
  const Case cases[] = {
      {0, {34'567, 99.96, 50, -20, 99.94}, "34.6", "100", "0", " lbs", "100"},
      {0, {134'567, 99.94, 50, 0, 12.4}, "135", "99.9", "0", " lbs", "12"},
      {0, {1'000'000, 50, 50, 10, 50}, "1000", "50.0", "10", " lbs", "50"},
      {0, {1'000'100, 50, 50, 10, 50}, "1000", "50.0", "10", " lbs", "50"},
      {1, {500'000, 50, 50, 100, 50}, "1000", "50.0", "45", " kg", "50"},
      {1, {400'000, 50, 50, -1, 50}, "988", "50.0", "0", " kg", "50"},
      {1, {30'000, 50, 50, 10, 50}, "74.1", "50.0", "5", " kg", "50"},
  };
  DashboardLastPassDUV tile(kLastPassSummaryTileId);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figures.population);
    post_units(c.units);
    show_summary({}, c.figures, kLastPassSummaryTileId);
    tile.update(gui_data(), false);
    EXPECT_EQ(text_of(tile.box(6)), c.population);
    EXPECT_EQ(suffix_of(tile.box(6)), "");
    EXPECT_EQ(text_of(tile.box(7)), c.singulation);
    EXPECT_EQ(text_of(tile.box(9)), c.margin);
    EXPECT_EQ(suffix_of(tile.box(9)), c.margin_units);
    EXPECT_EQ(text_of(tile.box(10)), c.ground_contact);
  }
}

TEST_F(SummaryTileTest, TheSidedressModeDisablesTheSummary) {
  DashboardLastPassDUV tile(kLastPassSummaryTileId);
  post_system_mode(2);
  place_and_paint(tile);
  EXPECT_FALSE(tile.enabled());
}

class SystemInfoTileTest : public StripTileTest {
 protected:
  void place_in(int size_class, const Rect& rect) {
    tile_.place(0, nullptr, gui_data(), size_class, rect);
    tile_.update(gui_data(), true);
  }
  DashboardSystemInfo tile_;
};

TEST_F(SystemInfoTileTest, TheWideCellShowsMemoryProcessorIdleAndLoad) {
  EXPECT_EQ(tile_.tile_id(), 25u);
  EXPECT_EQ(tile_.status(), 1);
  GuiSystemStatsRecord stats{{12.34f, 5.0f, 0.5f}, {87.66f, 95.0f, 99.5f}, {0.52f, 0.31f, 1.0f}, 512.4f};
  post_record(GUI_DATA_IN_SYSTEM_STATS, stats);
  const Rect cell{397, 197, 154, 84};
  place_in(kWideTileClass, cell);
  struct Case {
    int box;
    Rect rect;
    const char* text;
  };
  const Case cases[] = {
      {0, {0, 0, 77, 17}, "Mem"},       {1, {0, 17, 77, 17}, "512"},      {2, {0, 42, 77, 17}, "CPU"},
      {3, {0, 59, 45, 25}, "12.3"},     {4, {38, 59, 35, 17}, " 5.0 "},   {5, {38, 73, 35, 11}, " 0.5 "},
      {6, {78, 42, 76, 17}, "Idle"},    {7, {78, 59, 45, 25}, "87.7"},    {8, {116, 59, 35, 17}, " 95.0 "},
      {9, {116, 73, 35, 11}, " 99.5 "}, {10, {78, 0, 76, 17}, "Load"},    {11, {78, 17, 25, 17}, " 0.5 "},
      {12, {103, 17, 25, 17}, " 0.3 "}, {13, {128, 17, 25, 17}, " 1.0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    EXPECT_EQ(tile_.box(c.box).rect(), (Rect{cell.x + c.rect.x, cell.y + c.rect.y, c.rect.w, c.rect.h}));
    EXPECT_EQ(text_of(tile_.box(c.box)), c.text);
    EXPECT_EQ(tile_.box(c.box).fg(), RgbColor{});
  }
  EXPECT_EQ(suffix_of(tile_.box(1)), "MB");
  ImageSurface surface;
  tile_.draw(0, kWideTileClass, cell, surface.cr());
  EXPECT_EQ(surface.at(cell.x + 70, cell.y + 36), (Pixel{0, 255, 0}));
}

TEST_F(SystemInfoTileTest, TheSmallCellShowsOnlyMemoryAndTheFirstProcessorFigure) {
  const Rect cell{400, 60, 71, 84};
  place_in(kSmallTileClass, cell);
  for (int i = 0; i < DashboardSystemInfo::kBoxCount; ++i) {
    SCOPED_TRACE(i);
    const Rect& r = tile_.box(i).rect();
    EXPECT_EQ(r.w > 0 && r.h > 0, i <= 3);
  }
  EXPECT_EQ(tile_.box(1).rect(), (Rect{400, 77, 71, 17}));
  EXPECT_EQ(tile_.box(3).rect(), (Rect{400, 119, 71, 17}));
  EXPECT_EQ(text_of(tile_.box(3)), "0.0");
}

}  // namespace
}  // namespace Gui::test
