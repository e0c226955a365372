// The level-two base's event log filters: the missing cab controller, a
// module's lost communication, and any code active for a module and tank.
#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/gui_data/gui_data_impl.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_row_event_flags.h"
#include "support/scoped_option.h"
#include "syslog/component_index.h"

namespace Gui::test {
namespace {

// Checks how the level-two base picks an event log filter from live data: a lost cab controller, a
// module's lost communication, or a given code active for a module. The subclass stubs out the
// drawing side and exposes the three protected filter methods. A test posts the configuration,
// event flags and controller state, ticks the GUI data so that they arrive, and calls update() to
// give them to the screen; only then does it ask for a filter. The fixture returns each answer as
// one comparable Filter.
class FilterLevelTwoScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  FilterLevelTwoScreen() : ConfigDiagnosticLevelTwoScreen(95) {}
  using ConfigDiagnosticLevelTwoScreen::_event_filter_for_code;
  using ConfigDiagnosticLevelTwoScreen::_event_filter_for_controller;
  using ConfigDiagnosticLevelTwoScreen::_event_filter_for_module;

  bool get_value_text(int, int, int, std::string*, DiagState*) override { return false; }
  bool get_column_header(int, std::string&) override { return false; }
  int get_bottom_value_count() override { return 0; }
  int get_bottom_value_id(int) override { return 0; }
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override { return _location_state(displayable); }
  bool get_status_window(int&, int&, int&) override { return false; }
  bool get_event_filter(int&, int&, int&, int, int, int) override { return false; }
  int get_system_type() const override { return 4; }
  int get_column_count() override { return 1; }
  void update_enter_button() override {}
  void update_states() override {}
};

// The -7 is a value no filter in these tests returns. Comparing with Filter{} thus checks two
// things: that nothing was found, and that the outputs were left untouched.
struct Filter {
  bool found = false;
  int system = -7;
  int code = -7;
  int index = -7;
  bool operator==(const Filter&) const = default;
};

class LevelTwoEventFilterTest : public ConfigScreenTest {
 protected:
  static void post_controller(uint8_t state) {
    system_info_data info{};
    info.incab.entry.periph_state = state;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    gui_data()->tick();
  }
  // Event 901 for module 3 and event 1210 for module 5.
  static void post_flags() {
    RowEventFlags flags{};
    // The two events lie in separate blocks: 38 bytes per module in the first, so module 3 is at 3
    // * 38 + 1 = 115, and 54 per module in the block from 8470, so module 5 is at 8470 + 270 + 10
    // = 8750.
    flags.bytes[3 * 38 + 1] = 1;
    flags.bytes[8470 + 5 * 54 + 10] = 1;
    post_block(GUI_DATA_IN_SRM_EVENTS, flags);
    gui_data()->tick();
  }
  Filter controller() {
    Filter f;
    f.found = screen_._event_filter_for_controller(f.system, f.code, f.index);
    return f;
  }
  Filter module(int m) {
    Filter f;
    f.found = screen_._event_filter_for_module(f.system, f.code, f.index, m);
    return f;
  }
  Filter code(int event, int m, int tank) {
    Filter f;
    f.found = screen_._event_filter_for_code(f.system, f.code, f.index, event, m, tank);
    return f;
  }

  FilterLevelTwoScreen screen_;
};

TEST_F(LevelTwoEventFilterTest, AMissingControllerFiltersForItsEventOnEveryModule) {
  post_config_data(veltrin::config::PlanterConfig());
  post_flags();
  post_controller(PERIPH_ACTIVE);
  screen_.update(gui_data(), 1);
  EXPECT_EQ(controller(), Filter{});
  post_controller(PERIPH_LOST);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(controller(), (Filter{true, 9999, 801, 0}));
  // Module 7 has no event set, so this answer can come only from the controller, which is looked
  // at before the module's own flags.
  EXPECT_EQ(module(7), (Filter{true, 9999, 801, 0})) << "the controller first";
  {
    // The option changes the code from 801 to 112. It holds only inside this block and is put back
    // at its end.
    ScopedOption omap(opt::omap, 1);
    EXPECT_EQ(controller(), (Filter{true, 9999, 112, 0}));
  }
}

TEST_F(LevelTwoEventFilterTest, AModuleOrCodeFilterNeedsTheEventActiveThere) {
  const veltrin::config::PlanterConfig config;
  post_config_data(config);
  post_flags();
  post_controller(PERIPH_ACTIVE);
  screen_.update(gui_data(), 1);
  // The expected index is worked out from the same live configuration that the screen reads, so
  // the test does not depend on how modules are packed into the number.
  const int32_t module_three = syslog_event_code_flags(gui_data()->config().config, 3, -1, -1);
  EXPECT_EQ(module(3), (Filter{true, 9999, 901, module_three}));
  EXPECT_EQ(module(4), Filter{});
  const int32_t module_five = syslog_event_code_flags(gui_data()->config().config, 5, -1, -1);
  EXPECT_EQ(code(1210, 5, -1), (Filter{true, 9999, 1210, module_five}));
  // Code 1210 is active for module 5 alone: the code by itself is not enough, the module must
  // match too.
  EXPECT_EQ(code(1210, 4, -1), Filter{});
  // A negative or too large module number must give no filter rather than index into the flags.
  for (int bad : {-1, 55, 1000}) EXPECT_EQ(module(bad), Filter{}) << bad;
}

TEST_F(LevelTwoEventFilterTest, WithoutGuiDataNothingFilters) {
  // update() has not been called, so the screen holds no GUI data and both methods must return
  // before they read any.
  EXPECT_EQ(controller(), Filter{});
  EXPECT_EQ(module(3), Filter{});
}

}  // namespace
}  // namespace Gui::test
