// Test helpers of the health checks: outputs that record every post, a
// system record with the module network up and module m on row m - 1,
// kRotor and insecticide planters, high-speed samples of sound drives and
// a run driven tick by tick with the auto-load switches held.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "dataproc/health_checks/high_speed_sample.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/planter_control_packets.h"
#include "support/manual_clock.h"

// Default switches argument of tick_health_check and run_health_check; a test passes its own value
// to run with other switches.
inline constexpr uint8_t kAutoloadHeld = 0x22;
inline constexpr int64_t kHealthCheckTickUs = 60'000;

// Each post is kept in a vector of its own kind. Commands also append a short text to calls, so a
// test can check the order of commands of different kinds. Every post reports success, except the
// GUI posts while gui_fails is set.
class RecordingHealthCheckOutputs final : public HealthCheckOutputs {
 public:
  struct Request {
    uint16_t device_mask;
    uint16_t field_bits;
    bool operator==(const Request&) const = default;
  };
  struct Event {
    int32_t code;
    std::string text;
    bool operator==(const Event&) const = default;
  };

  // A positive insecticide_rpm takes precedence over speed in the text: with insecticide_rpm 30 it
  // is "start 30" whatever speed holds, and with insecticide_rpm 0 it shows speed.
  bool post_start_cal_or_test(const PlanterControlStartCalPacket& packet) override {
    starts.push_back(packet);
    calls.push_back("start " + std::to_string(packet.insecticide_rpm > 0 ? packet.insecticide_rpm : packet.speed));
    return true;
  }
  bool post_stop_cal_or_test(int32_t code) override {
    stops.push_back(code);
    calls.push_back("stop " + std::to_string(code));
    return true;
  }
  // The packet must be at least four bytes long, because its leading int32_t is read as the type
  // without a size check. memcpy makes the read valid for a pointer of any alignment. The bytes
  // are copied, so the caller's packet need not outlive the call.
  bool post_planter_control(const void* packet, std::size_t size) override {
    const auto* bytes = static_cast<const uint8_t*>(packet);
    int32_t type = 0;
    std::memcpy(&type, bytes, sizeof type);
    control_packets.emplace_back(bytes, bytes + size);
    calls.push_back("control " + std::to_string(type));
    return true;
  }
  // Only a field_bits of zero counts as "data off". The device mask does not appear in calls, so a
  // test that cares about it compares requests.
  bool post_high_speed_data_request(uint16_t device_mask, uint16_t field_bits) override {
    requests.push_back({device_mask, field_bits});
    calls.push_back(field_bits != 0 ? "data on" : "data off");
    return true;
  }
  bool post_kalvorn_test(const KalvornTestCommand& command) override {
    kalvorn_tests.push_back(command);
    calls.push_back("kalvorn " + std::to_string(command.enable));
    return true;
  }
  // A failing post returns before anything is recorded. Otherwise gui_types and gui_first_words
  // grow together, so one index names the same record in both. A record shorter than four bytes
  // gets 0 as its first word. GUI records do not appear in calls.
  bool post_gui_record(int32_t type, const void* record, std::size_t size) override {
    if (gui_fails) return false;
    gui_types.push_back(type);
    int32_t first_word = 0;
    if (size >= sizeof first_word) std::memcpy(&first_word, record, sizeof first_word);
    gui_first_words.push_back(first_word);
    last_gui.assign(static_cast<const uint8_t*>(record), static_cast<const uint8_t*>(record) + size);
    return true;
  }
  // The leading zero word is recorded in gui_first_words but is not put into last_gui, which holds
  // just the bytes passed in. A test therefore decodes them with a type that lacks that word.
  bool post_gui_record_after_zero_word(int32_t type, const void* record, std::size_t size) override {
    if (gui_fails) return false;
    gui_types.push_back(type);
    gui_first_words.push_back(0);
    last_gui.assign(static_cast<const uint8_t*>(record), static_cast<const uint8_t*>(record) + size);
    return true;
  }
  bool post_kdose_pump_pwm_override(bool enabled, uint8_t percent) override {
    pwm_overrides.push_back({enabled, percent});
    calls.push_back("pwm " + std::to_string(enabled ? 1 : 0) + " " + std::to_string(percent));
    return true;
  }
  void post_event(int32_t code, const std::string& text) override { events.push_back({code, text}); }
  void commit_timestamp(HealthCheckTimestamp field, uint32_t seconds) override {
    timestamps.emplace_back(field, seconds);
  }
  void commit_vellox_ground_speed_min(float speed) override { ground_speed_mins.push_back(speed); }

  // Returns a value-initialized Record when the last GUI record has another size or none was
  // posted. Only the size is compared, so a different type of equal size would be decoded without
  // notice. Record must be trivially copyable for the memcpy.
  template <typename Record>
  Record last_gui_record() const {
    Record record{};
    if (last_gui.size() == sizeof record) std::memcpy(&record, last_gui.data(), sizeof record);
    return record;
  }

  // Set by a test to make both GUI posts fail; the other posts still succeed.
  bool gui_fails = false;
  std::vector<PlanterControlStartCalPacket> starts;
  std::vector<int32_t> stops;
  std::vector<Request> requests;
  std::vector<KalvornTestCommand> kalvorn_tests;
  std::vector<std::string> calls;
  // The other planter-control packets, whole.
  std::vector<std::vector<uint8_t>> control_packets;
  std::vector<int32_t> gui_types;
  std::vector<int32_t> gui_first_words;
  std::vector<uint8_t> last_gui;
  struct PwmOverride {
    bool enabled;
    uint8_t percent;
    bool operator==(const PwmOverride&) const = default;
  };
  std::vector<PwmOverride> pwm_overrides;
  std::vector<Event> events;
  std::vector<std::pair<HealthCheckTimestamp, uint32_t>> timestamps;
  std::vector<float> ground_speed_mins;
};

// The module network up, the in-cab module active and modules 1 to rows on
// rows 0 to rows - 1.
inline std::unique_ptr<system_info_data> health_check_info(int rows) {
  auto info = std::make_unique<system_info_data>();
  info->system_status = 2;
  info->incab.entry.periph_state = PERIPH_ACTIVE;
  // Modules without a row keep 0xFF, since 0 is a valid row. With rows = 2, srm_row[1] is 0,
  // srm_row[2] is 1 and every other entry stays 0xFF.
  info->srm_row.fill(0xFF);
  for (int row = 0; row < rows; ++row) info->srm_row[static_cast<std::size_t>(row + 1)] = static_cast<uint8_t>(row);
  return info;
}

// The config is copied, so changes the test makes to its own message afterwards do not reach the
// returned reference. The dependency list is empty.
inline veltrin::config::ConfigRef health_check_config(const veltrin::config::PlanterConfig& config) {
  return veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(config),
                                    std::make_shared<const veltrin::config::CTDependencyList>());
}

// A planter of rows active rows with the drive system.
inline veltrin::config::PlanterConfig krotor_health_check_planter(
    int rows, veltrin::config::PlanterConfig_Planter::DriveSystem drive =
                  veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_planter()->set_drive_system(drive);
  for (int row = 0; row < rows; ++row) config.mutable_planter()->add_row_active(true);
  return config;
}

// A kRotor insecticide section with a product enabling the rows marked.
inline veltrin::config::PlanterConfig insecticide_health_check_planter(const std::vector<bool>& section_rows) {
  // The vector's length also sets the planter's row count: {true, false, true} gives three active
  // rows, with the product enabled on rows 0 and 2.
  veltrin::config::PlanterConfig config = krotor_health_check_planter(static_cast<int>(section_rows.size()));
  auto* insecticide = config.mutable_insecticide();
  insecticide->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
  auto* section = insecticide->add_section();
  // Called for its side effect: it marks the product submessage as present though all its fields
  // keep their defaults.
  section->mutable_product();
  for (const bool enabled : section_rows) section->add_rows_enabled(enabled);
  return config;
}

inline HighSpeedSample high_speed_sample(uint16_t module, uint8_t device, HighSpeedMeasurement first,
                                         HighSpeedMeasurement second, uint16_t count = 2) {
  HighSpeedSample sample;
  sample.count = count;
  sample.module = module;
  sample.device = device;
  sample.measurements = {first, second};
  return sample;
}

// The two packets of a sound drive turning at rps: 13.0 V to 13.5 V,
// 0.20 A, a 14.6 % to 18.6 % duty cycle and the speed within 0.2 RPS.
inline std::vector<HighSpeedSample> sound_drive_samples(uint16_t module, uint8_t device, double rps) {
  // Raw speed counts 0.2 RPS a step, and the cast truncates. 2.0 RPS gives 10 and 11, that is 2.0
  // to 2.2 RPS; 2.5 RPS gives 12 and 13, that is 2.4 to 2.6 RPS.
  const auto raw_speed = static_cast<uint16_t>(rps * 5.0);
  // A sample carries two measurements, so the four quantities take two samples for the same module
  // and device.
  return {high_speed_sample(module, device, {kHighSpeedVoltage, 520, 540}, {kHighSpeedCurrent, 20, 0}),
          high_speed_sample(module, device, {kHighSpeedDutyCycle, 150, 190},
                            {kHighSpeedSpeed, raw_speed, static_cast<uint16_t>(raw_speed + 1)})};
}

// One tick of test 60 ms after the last.
template <typename Test>
void tick_health_check(Test& test, ManualClock& clock, const system_info_data& info, uint8_t switches = kAutoloadHeld) {
  // The clock moves first, so even the first update sees a full tick elapsed.
  clock.advance_us(kHealthCheckTickUs);
  test.update_state(switches, info);
}

// Ticks test every 60 ms with switches until it leaves "WAITING_FOR_AUTOLOAD"
// and "ACTIVE" or max_us passed; feed runs before every tick.
template <typename Test>
void run_health_check(Test& test, ManualClock& clock, const system_info_data& info, int64_t max_us,
                      const std::function<void()>& feed = {}, uint8_t switches = kAutoloadHeld) {
  // The bound is inclusive, so one more tick runs than max_us holds: 120,000 gives three ticks,
  // and 0 still gives one.
  for (int64_t elapsed = 0; elapsed <= max_us; elapsed += kHealthCheckTickUs) {
    // feed runs before the clock advances, so whatever it stamps with the clock is one tick old
    // when the test updates.
    if (feed) feed();
    tick_health_check(test, clock, info, switches);
    const auto state = test.state();
    // The state is checked after the tick, so a test that had already finished is still ticked
    // once. Running out of time returns the same way, so the caller has to check state() itself.
    if (state != decltype(state)::WaitingForAutoload && state != decltype(state)::Active) return;
  }
}
