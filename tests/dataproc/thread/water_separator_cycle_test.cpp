// The water-separator popup in the program: "Completed" logs the hours of
// the data processing thread's Nimbrel log, and the thread then has the
// module reset its water-separator service timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "SystemLog.pb.h"
#include "dataproc/down_force/nimbrel_log_packets.h"
#include "dataproc/down_force/nimbrel/water_separator_service.h"
#include "dataproc/thread/health_check_cycle_fixture.h"
#include "packets/comm_in_kv_packets.h"
#include "support/posted_popups.h"
#include "syslog/event_posting.h"

namespace {

using veltrin::protobuf::SystemLog;

class WaterSeparatorCycleTest : public HealthCheckCycleTest {
 protected:
  WaterSeparatorCycleTest() : HealthCheckCycleTest(veltrin::config::PlanterConfig()) {
    set_water_separator_links(&water_separator_service());
  }
  ~WaterSeparatorCycleTest() override { set_water_separator_links(nullptr); }

  // The module's hour counters with `tenths` of water-separator service.
  void report_service_tenths(uint16_t tenths) {
    post_cycle_test_packet(nimbrel_hour_counters({0, 0, tenths}));
    cycle();
  }

  void cycle() {
    clock_.advance_us(50'000);
    record_->run();
  }

  // The drain-water popup as the posted event raises it.
  static Gui::Popup drain_water_popup() {
    take_posted_popups();
    syslog_post_event(SystemLog::EVENT_CODE_NIMBREL_TANK_CKT_DRAIN_WATER, 0, true, 1, nullptr, nullptr);
    std::vector<Gui::Popup> popups = take_posted_popups();
    EXPECT_EQ(popups.size(), 1u);
    return popups.empty() ? Gui::Popup() : popups.front();
  }

  // The timers the thread has asked the module to clear since the last call.
  static std::vector<int32_t> take_cleared_timers() {
    std::vector<int32_t> timers;
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      if (const auto* clear = dynamic_cast<const ThreadComm::comm_in_kv_clear_timer_cmd*>(command)) {
        timers.push_back(clear->value[0]);
      }
      delete command;
    }
    return timers;
  }

  // The texts of the logged service resets.
  static std::vector<std::string> logged_resets() {
    std::vector<std::string> texts;
    for (const SyslogEventRecord& event : RunningSystemEventLog::events()) {
      if (event.event_code == SystemLog::EVENT_CODE_NIMBREL_MODULE_WATER_FILTER_SERVICE_RESET) {
        texts.push_back(event.text);
      }
    }
    return texts;
  }
};

TEST_F(WaterSeparatorCycleTest, CompletedLogsTheHoursAndHasTheModuleResetTheWaterSeparatorTimer) {
  report_service_tenths(123);
  const Gui::Popup popup = drain_water_popup();
  ASSERT_EQ(popup.buttons[0], "Completed");
  take_cleared_timers();

  popup.callback(1);
  EXPECT_EQ(logged_resets(), (std::vector<std::string>{" (12.3 hrs)"}));
  EXPECT_TRUE(take_cleared_timers().empty()) << "the thread resets it, not the GUI";
  cycle();
  EXPECT_EQ(take_cleared_timers(), (std::vector<int32_t>{1}));
}

TEST_F(WaterSeparatorCycleTest, IgnoreNeitherLogsNorResets) {
  report_service_tenths(40);
  const Gui::Popup popup = drain_water_popup();
  ASSERT_EQ(popup.buttons[1], "Ignore");
  take_cleared_timers();

  popup.callback(2);
  cycle();
  EXPECT_TRUE(logged_resets().empty());
  EXPECT_TRUE(take_cleared_timers().empty());
}

}  // namespace
