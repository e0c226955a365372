// The Meridox level-two screens (windows 93 and 94): the sensor type, rate
// and flow columns, the pulses after a tap on the flow header, the row
// states drawn into a 640 x 480 surface, the product the screen has not,
// each page's own product, the rows-only list with its blank corner, and
// the own title button.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_meridox_one_screen.h"
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_meridox_screen.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/current_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "packets/gui_packets.h"
#include "packets/kdose_status_record.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using MeridoxProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Doubles as the number of modules in use: module m serves row m - 1, so slot kMeridoxRows of the
// module array belongs to the last row.
constexpr int kMeridoxRows = 4;
// System type of the page for product index 0. The product index is added to it, so the second
// page uses 13; the model's state arrays are indexed by the same number.
constexpr int kMeridoxProductOneType = 12;

// Makes three inherited members public for the tests and pins the system type, so the slot that
// fill_model() writes and the slot the page reads are chosen by the same sum.
class TestMeridoxScreen final : public ConfigDiagnosticLevelTwoMeridoxScreen {
 public:
  // The window follows the product: index 0 gives window 93 and index 1 gives window 94.
  explicit TestMeridoxScreen(int product = 0) : ConfigDiagnosticLevelTwoMeridoxScreen(93 + product, product) {}
  using ConfigDiagnosticLevelTwoScreen::title_count;
  using ConfigDiagnosticLevelTwoScreen::title_id;
  using ConfigDiagnosticLevelTwoScreen::use_diagnostic_result;
  // Must agree with the type passed to fill_model(): a screen for product 1 answers 13, so its
  // model has to be filled with kMeridoxProductOneType + 1.
  int get_system_type() const override { return kMeridoxProductOneType + product_index(); }
};

class MeridoxLevelTwoTest : public ConfigScreenTest {
 protected:
  // Four rows, the third switched off; one product monitored by the given
  // module.
  static void post_planter(MeridoxProduct::RowMonitorModule monitor, bool metric = false) {
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(kMeridoxRows);
    // Adds true, true, false, true. The entry for row 2 is what later makes that row DISABLED,
    // whatever the model says about it.
    for (int r = 0; r < kMeridoxRows; ++r) config.mutable_planter()->add_row_active(r != 2);
    MeridoxProduct* product = config.mutable_fertility()->add_product();
    product->set_control_style(MeridoxProduct::CONTROL_STYLE_MERIDOX);
    product->set_row_monitor_module(monitor);
    post_config_data(config);
    // The unit choice is a number here: 1 selects the metric texts and 0 the gallon and acre
    // texts.
    post_display_units(metric ? 1 : 0);
    gui_data()->tick();
  }
  // Modules 1..4 run rows 0..3; module 4 is lost.
  static void post_modules() {
    // Value-initialised, so whatever is not set below goes out as zero.
    system_info_data info{};
    info.incab.entry.periph_state = PERIPH_ACTIVE;
    // The bound is inclusive because modules count from 1: slots 0 to 4 become active, and slot 4
    // is then overwritten as lost. Swapping the two steps would leave row 3 with a working module.
    for (int m = 0; m <= kMeridoxRows; ++m) info.srm[static_cast<std::size_t>(m)].periph_state = PERIPH_ACTIVE;
    info.srm[4].periph_state = PERIPH_LOST;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    gui_data()->tick();
  }
  // Sensor slot 0 read; row kinds low, high, none, low.
  static void post_readings() {
    KDoseStatusRecord record{};
    KDoseProductStatus& product = record.products[0];
    // This is the sensor slot the readings belong to. Slot 0 goes with
    // ROW_MONITOR_MODULE_MERIDOX_1, and the two-product test pairs slot 1 with MERIDOX_2.
    product.diagnostics_flag = 0;
    // The page shows 6 as "Low Flow", 9 as "High Flow" and 0 as "No Meridox". The zero falls on
    // row 2, the one switched off.
    const uint16_t kinds[kMeridoxRows] = {6, 9, 0, 6};
    for (int r = 0; r < kMeridoxRows; ++r) {
      KDoseRowStatus& row = product.rows[static_cast<std::size_t>(r)];
      // Rates differ by row (5, 6, 7, 8) while the flow is 0.25 throughout, so a rate taken from
      // the wrong row shows up in the text.
      row.monitor_value = 5.0f + static_cast<float>(r);
      row.monitor_per_minute = 0.25f;
      row.meridox_sensor_kind = kinds[r];
      // Rows 0 to 3 get 37 to 40 pulses; the header tap test expects the first two.
      row.meridox_sensor_pulses = static_cast<uint16_t>(37 + r);
    }
    post_block(GUI_DATA_IN_KDOSE_FLOW_DATA, record);
    gui_data()->tick();
  }
  // Fills the model for one system type, with location l standing for row l, module l + 1 and the
  // label l + 1. Every state is READY, so a DISABLED or BLOCKED row on the page must come from the
  // posted configuration or module states.
  void fill_model(int type = kMeridoxProductOneType) {
    // Clearing first drops the states of a type filled earlier, which matters to the tests that
    // call this once per product.
    model_.clear_model();
    model_.loc_fill = kMeridoxRows;
    for (int l = 0; l < kMeridoxRows; ++l) {
      model_.location_rows[static_cast<std::size_t>(l)] = l;
      model_.location_modules[static_cast<std::size_t>(l)] = l + 1;
      model_.location_labels[static_cast<std::size_t>(l)] = std::to_string(l + 1);
      model_.system_location_states[static_cast<std::size_t>(type)][static_cast<std::size_t>(l)] = DiagState::READY;
      model_.location_states[static_cast<std::size_t>(l)] = DiagState::READY;
    }
    model_.system_states[static_cast<std::size_t>(type)] = DiagState::READY;
  }
  // Brings the page to the point where both its values and its pixels can be checked. The GUI data
  // and the diagnostic result go in before the drawing, and the blue fill removes what an earlier
  // screen left on the shared surface.
  void refresh(TestMeridoxScreen& screen) {
    screen.update(gui_data(), 0);
    screen.use_diagnostic_result(&model_);
    surface_.fill(kBlue);
    screen.draw(surface_.cr());
  }
  static std::string value(TestMeridoxScreen& screen, int displayable, int column, DiagState* state = nullptr) {
    std::string text;
    if (!screen.get_value_text(displayable, 0, column, &text, state)) return "<none>";
    return text;
  }
  static std::string header(TestMeridoxScreen& screen, int column) {
    std::string text;
    screen.get_column_header(column, text);
    return text;
  }
  // Samples three pixels in from the left edge at half height, past the frame and ahead of the
  // text, so the box's fill colour is read.
  Pixel fill_of(const Rect& r) const { return surface_.at(r.x + 3, r.y + r.h / 2); }

  // Screens are handed this object's address. As a fixture member it outlives the screens, which
  // are locals of the test bodies.
  ConfigDiagnosticInfo model_;
  ImageSurface surface_;
};

// Modules, readings and model are posted once, since the cases differ just in the planter's sensor
// module and the units. A new screen is built per case after its planter is posted.
TEST_F(MeridoxLevelTwoTest, TheColumnsNameTheSensorAndShowRateAndFlowInBothUnits) {
  post_modules();
  post_readings();
  fill_model();
  struct Case {
    MeridoxProduct::RowMonitorModule monitor;
    bool metric;
    const char* types[kMeridoxRows];
    const char* rate_header;
    const char* rate0;
    const char* flow0;
  };
  // Metric figures follow from the same readings: 5 gal/acre times 9.354 is 46.77 l/hec, and 0.25
  // gal/min times 3.785 is 0.946, shown as 0.95. With MERIDOX_2 the readings of slot 0 do not
  // match, so the type becomes "No Meridox" while rate and flow stay; with no module it is "Set
  // Sensor".
  const Case cases[] = {
      {MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1,
       false,
       {"Low Flow", "High Flow", "No Meridox", "Low Flow"},
       "gal/acre\nActual",
       "5.00",
       "0.25"},
      {MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1,
       true,
       {"Low Flow", "High Flow", "No Meridox", "Low Flow"},
       "l/hec\nActual",
       "46.77",
       "0.95"},
      {MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_2,
       false,
       {"No Meridox", "No Meridox", "No Meridox", "No Meridox"},
       "gal/acre\nActual",
       "5.00",
       "0.25"},
      {MeridoxProduct::ROW_MONITOR_MODULE_NONE,
       false,
       {"Set Sensor", "Set Sensor", "Set Sensor", "Set Sensor"},
       "gal/acre\nActual",
       "5.00",
       "0.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.monitor) + (c.metric ? " metric" : ""));
    post_planter(c.monitor, c.metric);
    TestMeridoxScreen screen;
    refresh(screen);
    // Rows that are switched off or have lost their module still count as displayable, so four are
    // expected. The assertion also guards the indexing that follows.
    ASSERT_EQ(screen.displayable_count(), kMeridoxRows);
    EXPECT_EQ(header(screen, 0), "Sensor\nType");
    EXPECT_EQ(header(screen, 1), c.rate_header);
    for (int d = 0; d < kMeridoxRows; ++d) {
      if (d == 2 || d == 3) continue;  // switched off, lost module
      EXPECT_EQ(value(screen, d, 0), c.types[d]) << d;
    }
    EXPECT_EQ(value(screen, 0, 1), c.rate0);
    EXPECT_EQ(value(screen, 0, 2), c.flow0);
  }
}

TEST_F(MeridoxLevelTwoTest, TheFlowHeaderTapSwitchesToPulsesAndBack) {
  post_planter(MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1);
  post_modules();
  post_readings();
  fill_model();
  TestMeridoxScreen screen;
  refresh(screen);
  EXPECT_EQ(header(screen, 2), "gal/min\nActual");
  // Column 2 is the flow column. The rectangle comes from the layout of the drawn page, so the
  // refresh has to come first.
  const Rect& h = screen.layout().header_rects[2];
  // A tap is a button release at the centre of the header, handed straight to the screen without
  // going through a window.
  const auto tap_header = [&] {
    GdkEventButton event{};
    event.type = GDK_BUTTON_RELEASE;
    event.x = h.x + h.w / 2;
    event.y = h.y + h.h / 2;
    EditResult edit;
    screen.apply_choice(&event, 0, -1, nullptr, -1, &edit);
  };
  tap_header();
  EXPECT_EQ(header(screen, 2), "Sensor\nPulses");
  // Row 0 was posted with 37 pulses and row 1 with 38; the text adds the 200mS period. Checking
  // two rows shows that the whole column switched, not one box.
  EXPECT_EQ(value(screen, 0, 2), "37 / 200mS");
  EXPECT_EQ(value(screen, 1, 2), "38 / 200mS");
  tap_header();
  EXPECT_EQ(header(screen, 2), "gal/min\nActual");
  EXPECT_EQ(value(screen, 0, 2), "0.25");
}

// Compares two views of the same state: the one get_value_text() reports and the colour found in
// the drawn box.
TEST_F(MeridoxLevelTwoTest, RowsAreDrawnInTheirStates) {
  post_planter(MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1);
  post_modules();
  post_readings();
  fill_model();
  TestMeridoxScreen screen;
  refresh(screen);
  // The model has all four rows READY. Row 2 turns DISABLED through its row_active entry, and row
  // 3 turns BLOCKED because it runs on module 4, which is lost.
  const struct {
    int line;
    DiagState state;
  } rows[] = {{0, DiagState::READY}, {1, DiagState::READY}, {2, DiagState::DISABLED}, {3, DiagState::BLOCKED}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    for (int c = 0; c < 3; ++c) {
      // Starts at NONE, which no row expects, so a call that leaves the state unwritten fails the
      // comparison below.
      DiagState state = DiagState::NONE;
      EXPECT_NE(value(screen, r.line, c, &state), "<none>") << c;
      EXPECT_EQ(state, r.state) << "the three columns share the state";
      EXPECT_TRUE(
          near(fill_of(screen.layout().cell_rects[static_cast<std::size_t>(r.line)][static_cast<std::size_t>(c)]),
               pixel_of(get_diag_state_colors(r.state).fill)))
          << fill_of(screen.layout().cell_rects[static_cast<std::size_t>(r.line)][static_cast<std::size_t>(c)]);
    }
  }
  EXPECT_EQ(value(screen, 2, 0), "No Meridox") << "a disabled row keeps its values";
  int window = 0;
  int param1 = 0;
  // Starts at 0 while -1 is expected, so the check below fails if the call does not write it.
  int param2 = 0;
  EXPECT_TRUE(screen.get_control_window(window, param1, param2));
  EXPECT_EQ(window, kMeridoxControlWindow);
  EXPECT_EQ(param1, 0);
  EXPECT_EQ(param2, -1);
}

// The model claims that system 13 is READY, but the planter has one product. The rows are still
// listed; their values are refused and the ready colour is missing from the first box.
TEST_F(MeridoxLevelTwoTest, TheSecondProductOfAOneProductPlanterDrawsNoValueBox) {
  post_planter(MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1);
  post_modules();
  post_readings();
  fill_model(kMeridoxProductOneType + 1);
  TestMeridoxScreen screen(1);
  refresh(screen);
  ASSERT_EQ(screen.displayable_count(), kMeridoxRows);
  for (int d = 0; d < kMeridoxRows; ++d) EXPECT_EQ(value(screen, d, 0), "<none>") << d;
  EXPECT_FALSE(near(fill_of(screen.layout().cell_rects[0][0]), pixel_of(get_diag_state_colors(DiagState::READY).fill)));
}

// Two Meridox products: the first read by sensor slot 0 (rates 5.., low
// flow), the second by slot 1 (rates 20.., high flow).
TEST_F(MeridoxLevelTwoTest, EachPageShowsTheSensorsOfItsOwnProduct) {
  PlanterConfig config;
  // No row_active entries are added here, unlike in post_planter(). Row 1 is still expected READY
  // below, so an empty list leaves the rows switched on.
  config.mutable_planter()->set_num_rows(kMeridoxRows);
  const MeridoxProduct::RowMonitorModule monitors[] = {MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1,
                                                       MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_2};
  for (const auto monitor : monitors) {
    MeridoxProduct* product = config.mutable_fertility()->add_product();
    product->set_control_style(MeridoxProduct::CONTROL_STYLE_MERIDOX);
    product->set_row_monitor_module(monitor);
  }
  post_config_data(config);
  post_display_units(0);
  gui_data()->tick();
  post_modules();
  KDoseStatusRecord record{};
  for (int p = 0; p < 2; ++p) {
    KDoseProductStatus& product = record.products[static_cast<std::size_t>(p)];
    // Product 0 reports slot 0 and product 1 reports slot 1, matching the order of the monitors
    // above. A mismatch would show "No Meridox" in place of the flow type.
    product.diagnostics_flag = static_cast<uint8_t>(p);
    for (int r = 0; r < kMeridoxRows; ++r) {
      KDoseRowStatus& row = product.rows[static_cast<std::size_t>(r)];
      row.monitor_value = (p == 0 ? 5.0f : 20.0f) + static_cast<float>(r);
      row.monitor_per_minute = p == 0 ? 0.25f : 1.5f;
      row.meridox_sensor_kind = p == 0 ? 6 : 9;
    }
  }
  post_block(GUI_DATA_IN_KDOSE_FLOW_DATA, record);
  gui_data()->tick();
  // The rate is read from row 1, hence 5 + 1 = 6.00 and 20 + 1 = 21.00. The pages share no
  // expected text, so a page showing the other product's data fails in all three columns.
  const struct {
    int product;
    const char* type;
    const char* rate1;
    const char* flow;
  } pages[] = {{0, "Low Flow", "6.00", "0.25"}, {1, "High Flow", "21.00", "1.50"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.product);
    fill_model(kMeridoxProductOneType + page.product);
    TestMeridoxScreen screen(page.product);
    refresh(screen);
    ASSERT_EQ(screen.displayable_count(), kMeridoxRows);
    EXPECT_EQ(value(screen, 0, 0), page.type);
    EXPECT_EQ(value(screen, 1, 1), page.rate1);
    EXPECT_EQ(value(screen, 1, 2), page.flow);
    EXPECT_TRUE(near(fill_of(screen.layout().cell_rects[1][1]), pixel_of(get_diag_state_colors(DiagState::READY).fill)))
        << fill_of(screen.layout().cell_rects[1][1]);
  }
}

// The rows plus the cab controller (no row) and a location whose row is
// beyond the planter: only the rows are listed, under a blank corner.
TEST_F(MeridoxLevelTwoTest, OnlyPlanterRowsAreListedUnderABlankCorner) {
  post_planter(MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1);
  post_modules();
  post_readings();
  // Product 1 is not configured in this planter, yet the list must be the same: it depends on the
  // locations and not on the product.
  for (const int product : {0, 1}) {
    SCOPED_TRACE(product);
    const int type = kMeridoxProductOneType + product;
    fill_model(type);
    model_.loc_fill = kMeridoxRows + 2;
    // The two ways of not being a row: -1 for a location without one, and an index past the rows
    // the page can hold.
    const int not_rows[] = {-1, kLevelTwoRows + 6};
    for (int k = 0; k < 2; ++k) {
      const auto l = static_cast<std::size_t>(kMeridoxRows + k);
      model_.location_rows[l] = not_rows[k];
      model_.location_modules[l] = 0;
      model_.location_labels[l] = k == 0 ? "CCM" : "X";
      // READY as well, so these locations can be left out because of their row index alone and not
      // because of their state.
      model_.system_location_states[static_cast<std::size_t>(type)][l] = DiagState::READY;
    }
    TestMeridoxScreen screen(product);
    refresh(screen);
    EXPECT_EQ(screen.displayable_count(), kMeridoxRows);
    // The extra locations sit at indices 4 and 5, so any index below 4 is a planter row.
    for (int d = 0; d < screen.displayable_count(); ++d) EXPECT_LT(screen.displayable_location(d), kMeridoxRows) << d;
    EXPECT_EQ(screen.label_count(), kMeridoxRows);
    // The title is a single space, not an empty text.
    EXPECT_EQ(screen.get_location_column_title(), " ");
    // The corner box is drawn in its fill with no text in it.
    const Rect& corner = screen.layout().location_header_rect;
    // The corner's own fill is the reference, so the scan does not depend on a particular colour.
    const Pixel fill = fill_of(corner);
    int marked = 0;
    // Leaves out a border of four pixels on each side, where the frame is drawn, and counts the
    // inner pixels that differ from the fill.
    for (int y = corner.y + 4; y < corner.y + corner.h - 4; ++y) {
      for (int x = corner.x + 4; x < corner.x + corner.w - 4; ++x) marked += near(surface_.at(x, y), fill) ? 0 : 1;
    }
    EXPECT_EQ(marked, 0) << "no text in the corner";
  }
}

TEST_F(MeridoxLevelTwoTest, TheOwnTitleButtonOpensTheDeviceStatus) {
  post_planter(MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1);
  post_modules();
  post_readings();
  fill_model();
  TestMeridoxScreen screen;
  refresh(screen);
  // Asserted before the tap, because the tap goes by position: if another system held slot 1, the
  // button pressed would not be the page's own.
  ASSERT_EQ(screen.title_id(1), kMeridoxProductOneType) << "the own system's slot";
  const Rect& own = screen.layout().title_rects[1];
  GdkEventButton event{};
  event.type = GDK_BUTTON_RELEASE;
  event.x = own.x + own.w / 2;
  event.y = own.y + own.h / 2;
  EditResult edit;
  screen.apply_choice(&event, 0, -1, nullptr, -1, &edit);
  EXPECT_EQ(get_current_window(), kDeviceStatusWindow);
}

// Uses the screens registered for the windows, not TestMeridoxScreen, so get_system_type() is the
// real one here. This is what ties the constant 12 used above to the product pages.
TEST_F(MeridoxLevelTwoTest, TheRegisteredWindowsAreTheMeridoxPagesOfTheirProducts) {
  auto& first = screen_of_window<ConfigDiagnosticLevelTwoMeridoxScreen>(93);
  auto& second = screen_of_window<ConfigDiagnosticLevelTwoMeridoxScreen>(94);
  EXPECT_EQ(first.get_system_type(), 12);
  EXPECT_EQ(second.get_system_type(), 13);
  EXPECT_EQ(second.product_index(), 1);
  EXPECT_EQ(first.get_column_count(), 3);
  EXPECT_TRUE(first.rows_only());
}

}  // namespace
}  // namespace Gui::test
