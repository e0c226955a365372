// The row-module driver's command state: the newest GPS time, Kalvorn tests,
// high-speed data request, kDose pump override, gyro configurations,
// planter height and load speed that other threads asked for, and the
// messages they turn into. next() fills at most one message per call, the
// first due in a fixed order: GPS time, the four Kalvorn tests (air purge,
// applied force, voltage/current, advanced applied force), the high-speed
// data requests, the pump override, the two gyro configurations, planter
// height, load speed. Pending state survives a driver reset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "comm/periodic_timer.h"
#include "packets/comm_in_srm_packets.h"

class ClockSource;

namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

// Commands lost before they were sent, since the last take_counters.
struct SrmCommandCounters {
  uint32_t gps_replaced = 0;    // GPS commands that replaced one not yet sent
  uint32_t motor_commands = 0;  // motor commands replaced or expired unsent
};

class SrmCommandState {
 public:
  // What the GPS time message needs of the device objects.
  class DeviceQuery {
   public:
    // True when any device object has a motor command due.
    virtual bool has_due_motor_command() const = 0;
    // Every device drops its motor commands older than the fix and counts them in missed.
    virtual void expire_motor_commands(int64_t fix_time_us, uint32_t& missed) = 0;

   protected:
    ~DeviceQuery() = default;
  };

  static constexpr int64_t kPlanterHeightPeriodUs = 100'000;
  static constexpr int kHighSpeedModules = 55;
  static constexpr int kMaxControlDelay = 4095;  // units of 2 ms

  // The clock stamps the log lines.
  explicit SrmCommandState(ClockSource& clock);

  // Takes sub-commands 3, 5, 6, 9 to 14, 17 and the load speed of 4; any
  // other command, or one whose class does not match its number, is ignored.
  void handle(const ThreadComm::CommInPacket& command);
  // The gyro offset of the planter configuration, pending and armed.
  void configure_gyro(const veltrin::config::PlanterConfig& config);
  // A module's J1939 request for the load speed or the gyro configuration.
  void request_load_speed() { load_speed_send_ = true; }
  void request_gyro_config() { planter_gyro_.pending = true; }

  // Fills packet with the next message and returns its length; 0 when none
  // is due or it does not fit (nothing is then marked sent).
  int next(int64_t now_us, std::span<uint8_t> packet, DeviceQuery& devices);

  // The counter the device objects add their lost motor commands to.
  uint32_t& motor_command_counter() { return counters_.motor_commands; }
  // Returns both counters and sets them to 0.
  SrmCommandCounters take_counters();

 private:
  struct GyroSlot {
    bool pending = false;
    bool armed = false;
    uint8_t type = 0;
    int16_t value = 0;
  };
  template <typename Test>
  struct PendingTest {
    bool pending = false;
    Test test;
  };

  void take_gps(const ThreadComm::SrmGpsTime& gps);
  void take_load_speed(uint8_t speed);
  void take_pump_override(const ThreadComm::comm_in_srm_override_kdose_pump_pwm& command);
  void take_high_speed(const ThreadComm::comm_in_srm_high_speed_data& command);
  // Keeps the test of a command of class Packet, pending; false for another class.
  template <typename Packet, typename Test>
  bool take_test(PendingTest<Test>& slot, const ThreadComm::CommInPacket& command);
  void log_received(const ThreadComm::SrmAirPurgeTest& test) const;
  void log_received(const ThreadComm::SrmAppliedForceTest& test) const;
  void log_received(const ThreadComm::SrmVoltageCurrentTest& test) const;

  int gps_message(int64_t now_us, std::span<uint8_t> packet, DeviceQuery& devices);
  int test_message(std::span<uint8_t> packet);
  int high_speed_request(std::span<uint8_t> packet);
  int pump_override_message(std::span<uint8_t> packet);
  int gyro_message(std::span<uint8_t> packet, GyroSlot& slot);
  int planter_height_message(int64_t now_us, std::span<uint8_t> packet);
  int load_speed_message(std::span<uint8_t> packet);

  ClockSource& clock_;
  std::optional<ThreadComm::SrmGpsTime> gps_;
  bool gps_replaced_ = false;
  PendingTest<ThreadComm::SrmAirPurgeTest> air_purge_;
  PendingTest<ThreadComm::SrmAppliedForceTest> applied_force_;
  PendingTest<ThreadComm::SrmVoltageCurrentTest> voltage_current_;
  PendingTest<ThreadComm::SrmAdvancedAppliedForceTest> advanced_applied_force_;
  uint16_t high_speed_mask_ = 0;
  uint16_t high_speed_fields_ = 0;
  int high_speed_index_ = 0;
  bool pump_override_pending_ = false;
  uint8_t pump_override_mode_ = 0;
  uint32_t pump_override_value_ = 0;
  GyroSlot planter_gyro_;
  GyroSlot requested_gyro_;
  bool planter_height_enabled_ = false;
  uint8_t planter_height_ = 0;
  PeriodicTimer planter_height_timer_{kPlanterHeightPeriodUs};
  uint8_t load_speed_ = 0;
  bool load_speed_send_ = false;
  SrmCommandCounters counters_;
};

// The control delay of a fix, in units of 2 ms: half the whole milliseconds
// since the fix plus one, from 0 (a fix in the future) to 4095.
int srm_control_delay(int64_t now_us, int64_t fix_time_us);

}  // namespace Comm
