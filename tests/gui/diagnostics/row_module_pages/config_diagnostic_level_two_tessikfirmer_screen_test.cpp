// The TessikFirmer page: its headers and values in each channel and soil
// view, header presses that switch the views, the temperature in metric
// units, the black cells of a switched-off row and the drawing.
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_tessikfirmer_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "gui/diagnostics/row_module_pages/row_module_page_fixture.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_row_sensor_blocks.h"

namespace Gui::test {
namespace {

constexpr int kFirmerPageWindow = 100;
constexpr int kFirmerPageType = 7;

class TessikFirmerLevelTwoTest : public RowModulePageTest<ConfigDiagnosticLevelTwoTessikFirmerScreen> {
 protected:
  TessikFirmerLevelTwoTest() : RowModulePageTest(kFirmerPageWindow, kFirmerPageType) {}
  void SetUp() override {
    RowModulePageTest::SetUp();
    set_row(0, DiagState::READY);
    TessikFirmerRow& r = rows->rows[0];
    r.data_present = 1;
    const float data[7] = {3.25f, 21.5f, 88.0f, 95.5f, 70.0f, 12.5f, 50.0f};
    for (int i = 0; i < 7; ++i) r.data[i] = data[i];
    const float percent[4] = {40.5f, 41.5f, 42.5f, 43.5f};
    for (int i = 0; i < 4; ++i) r.normalized[i] = percent[i];
    const float volts[6] = {1.11f, 2.22f, 3.33f, 9.99f, 4.44f, 0.75f};
    for (int i = 0; i < 6; ++i) r.volts[i] = volts[i];
    readings->tessikfirmer_volts[0].a = 12.25f;
  }
  void post_page_data() override {
    post_block(GUI_DATA_IN_ROW_MODULE_DATA, *rows);
    post_block(GUI_DATA_IN_DIAGNOSTIC_DATA, *readings);
  }
  void press_header(int column) {
    draw();
    tap(page_.layout().header_rects[page_ix(column)]);
  }

  std::unique_ptr<GuiTessikFirmerBlock> rows = std::make_unique<GuiTessikFirmerBlock>();
  std::unique_ptr<GuiDiagnosticsBlock> readings = std::make_unique<GuiDiagnosticsBlock>();
};

TEST_F(TessikFirmerLevelTwoTest, TheRowShowsSupplyChannelsTemperatureAndOrganicMatter) {
  refreshed();
  const char* headers[] = {"Supply\nVolts", "Yellow\n%", "IR A\n%", "IR B\n%", "IR C\n%", "Temp\ndeg F", "OM\n%", "?"};
  const char* values[] = {"12.25", "40.5", "41.5", "42.5", "43.5", "50", "3.2"};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(header(c), headers[c]) << c;
    EXPECT_EQ(value(0, c), values[c]) << c;
  }
  EXPECT_EQ(header(7), headers[7]);
  EXPECT_EQ(value(0, 7), "<none>");
}

TEST_F(TessikFirmerLevelTwoTest, SevenPressesOnTheSoilHeaderWalkItsViewsAndReturn) {
  refreshed();
  const char* headers[] = {"Moisture\n%", "Uni Moist\n%", "Sgnl Qual\n%", "Cln Furr\n%", "CEC\n%", "Aux\nV", "OM\n%"};
  const char* values[] = {"21.5", "88.0", "95.5", "70.0", "12.5", "0.75", "3.2"};
  for (int i = 0; i < 7; ++i) {
    press_header(6);
    EXPECT_EQ(header(6), headers[i]) << i;
    EXPECT_EQ(value(0, 6), values[i]) << i;
  }
}

TEST_F(TessikFirmerLevelTwoTest, APressOnAChannelHeaderSwitchesAllFourChannelsToVolts) {
  refreshed();
  press_header(3);
  EXPECT_EQ(page_.firmer_channel_view(), kFirmerChannelVolts);
  const char* headers[] = {"Yellow\nV", "IR A\nV", "IR B\nV", "IR C\nV"};
  const char* values[] = {"1.11", "2.22", "3.33", "4.44"};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(header(c + 1), headers[c]);
    EXPECT_EQ(value(0, c + 1), values[c]) << "the second IR B field is skipped";
  }
  press_header(1);
  EXPECT_EQ(header(1), "Yellow\n%");
  press_header(5);
  EXPECT_EQ(page_.firmer_channel_view(), kFirmerChannelPercent) << "the temperature header switches nothing";
  EXPECT_EQ(page_.firmer_soil_view(), 0);
}

TEST_F(TessikFirmerLevelTwoTest, MetricUnitsShowTheTemperatureInCelsius) {
  post_units(1);
  refreshed();
  EXPECT_EQ(header(5), "Temp\ndeg C");
  EXPECT_EQ(value(0, 5), "10");
}

TEST_F(TessikFirmerLevelTwoTest, ModulesBeingUpdatedShowNoValuesAndSwitchedOffRowsAreBlack) {
  set_row(1, DiagState::UPDATING);
  set_row(2, DiagState::READY);
  config.mutable_planter()->set_row_active(2, false);
  refreshed();
  EXPECT_EQ(value(1, 0), "<none>");
  draw();
  EXPECT_EQ(fill_of(cell(0, 0)), (Pixel{0, 255, 0}));
  EXPECT_EQ(fill_of(cell(2, 0)), (Pixel{0, 0, 0}));
  EXPECT_EQ(fill_of(cell(2, 6)), (Pixel{0, 0, 0}));
}

TEST_F(TessikFirmerLevelTwoTest, TheRegisteredWindowIsTheTessikFirmerPage) {
  show_window(kFirmerPageWindow, 0, 0, 1, -1);
  auto& screen = screen_of_window<ConfigDiagnosticLevelTwoTessikFirmerScreen>(kFirmerPageWindow);
  EXPECT_EQ(screen.get_system_type(), kFirmerPageType);
  EXPECT_STREQ(screen.enter_box().text(), "Reset\nModules");
}

}  // namespace
}  // namespace Gui::test
