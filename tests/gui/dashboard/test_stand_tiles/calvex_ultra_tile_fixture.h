// What the test-stand tile tests share: the figure tile fixture with the
// test stand's meter block, statistics block, settings and log rows posted
// to the model, and the stand's requests reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "config/test_stand/test_stand_settings.h"
#include "dataproc/test_stand/test_stand.h"
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "packets/gui_live_records.h"
#include "support/posted_popups.h"

namespace Gui::test {

// The test stand's run screen layout: slots 0 to 2 class 0, 3 and 5 class
// 4, 6, 8 and 10 class 1, 12 and 13 class 2, 14 class 7, 15 class 10, the
// strip class 11.
inline constexpr int kTestStandLayout = 10;

template <std::size_t kSize>
void put_text(std::array<char, kSize>& field, const char* text) {
  field.fill(0);
  std::memcpy(field.data(), text, std::min(std::strlen(text), kSize));
}

class CalvexUltraTileTest : public FigureTileTest {
 protected:
  void SetUp() override {
    FigureTileTest::SetUp();
    calvex_ultra_reset_test_stand();
  }
  void TearDown() override {
    calvex_ultra_reset_test_stand();
    drain_inboxes();
    FigureTileTest::TearDown();
  }

  void post_state(const CalvexUltraTestStatus& state) { post_record(GUI_DATA_IN_CXULTRA_TEST_STATE, state); }
  void post_run(const CalvexUltraTestRecord& run) { post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, run); }
  void post_settings(const veltrin::config::CalvexUltraSettings& settings) {
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    data.test_stand = settings;
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    apply_waiting();
  }

  static CalvexUltraTestStatus state_with(int32_t test_state, int32_t previous_run = 0, int32_t log_view = 0) {
    CalvexUltraTestStatus state{};
    state.test_state = test_state;
    state.completed_test_selected = previous_run;
    state.loaded_from_log = log_view;
    return state;
  }
};

}  // namespace Gui::test
