/*
 * Turns the health checks' requests into packets for the planter-control, comm and GUI inboxes,
 * and into system events and configuration changes. Each post takes the same path: get memory,
 * fill it, hand it to the inbox; if the memory cannot be had, it returns false before anything is
 * posted. Planter-control and GUI packets are raw bytes from those inboxes' own allocators, while
 * comm commands are typed objects made with new. The implementation has no fields, so one shared
 * instance serves its callers.
 */
#include "dataproc/health_check_outputs/health_check_outputs.h"

#include <cstring>
#include <new>

#include "config/change_set/change_set.h"
#include "config/modules/module_expected.h"
#include "config/health_checks/monitor_settings.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/planter_control_packets.h"
#include "syslog/event_posting.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

class InboxHealthCheckOutputs final : public HealthCheckOutputs {
 public:
  bool post_start_cal_or_test(const PlanterControlStartCalPacket& packet) override {
    // The memory comes from the allocator of the inbox that will receive it; after the post this
    // code neither touches nor frees it.
    void* memory = allocate(ThreadComm::planter_control_in_alloc, sizeof packet);
    if (memory == nullptr) return false;
    std::memcpy(memory, &packet, sizeof packet);
    ThreadComm::planter_control_in_post(memory);
    return true;
  }

  bool post_stop_cal_or_test(int32_t code) override {
    void* memory = allocate(ThreadComm::planter_control_in_alloc, sizeof(PlanterControlStopCalPacket));
    if (memory == nullptr) return false;
    // Constructed in place, because the allocator hands out raw memory; the code is the only value
    // the caller chooses.
    new (memory) PlanterControlStopCalPacket{PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, code};
    ThreadComm::planter_control_in_post(memory);
    return true;
  }

  bool post_planter_control(const void* packet, std::size_t size) override {
    void* memory = allocate(ThreadComm::planter_control_in_alloc, size);
    if (memory == nullptr) return false;
    // The bytes go over unchanged, so the caller must pass a complete packet that is at least size
    // bytes long.
    std::memcpy(memory, packet, size);
    ThreadComm::planter_control_in_post(memory);
    return true;
  }

  bool post_high_speed_data_request(uint16_t device_mask, uint16_t field_bits) override {
    ThreadComm::comm_in_srm_high_speed_data* command = nullptr;
    try {
      command = new ThreadComm::comm_in_srm_high_speed_data();
    } catch (const std::bad_alloc&) {
      return false;
    }
    // Both fields are set before the post, since the receiver may read the command as soon as it
    // is in the inbox.
    command->device_mask = device_mask;
    command->field_bits = field_bits;
    ThreadComm::post_comm_in(command);
    return true;
  }

  bool post_kalvorn_test(const KalvornTestCommand& command) override {
    // The sub-command picks the command type, and each case copies just the fields its test has.
    // An unknown sub-command posts nothing and returns false, the same answer as a failed
    // allocation.
    switch (command.sub_command) {
      case ThreadComm::COMM_IN_SRM_AIR_PURGE_TEST:
        return post_test<ThreadComm::comm_in_srm_air_purge_test>([&](ThreadComm::SrmAirPurgeTest& test) {
          test = {command.id, command.enable, command.pressure, command.first, command.second, command.third};
        });
      case ThreadComm::COMM_IN_SRM_APPLIED_FORCE_TEST:
        return post_test<ThreadComm::comm_in_srm_applied_force_test>([&](ThreadComm::SrmAppliedForceTest& test) {
          test = {command.id, command.enable, command.pressure, command.first, command.second, command.third};
        });
      case ThreadComm::COMM_IN_SRM_VOLTAGE_CURRENT_TEST:
        // This test has no place for third, so that value is dropped.
        return post_test<ThreadComm::comm_in_srm_voltage_current_test>(
            [&](ThreadComm::SrmVoltageCurrentTest& test) {
              test = {command.id, command.enable, command.pressure, command.first, command.second};
            });
      case ThreadComm::COMM_IN_SRM_ADVANCED_APPLIED_FORCE_TEST:
        // Of the last three values only first is carried; second and third are dropped.
        return post_test<ThreadComm::comm_in_srm_advanced_applied_force_test>(
            [&](ThreadComm::SrmAdvancedAppliedForceTest& test) {
              test = {command.id, command.enable, command.pressure, command.first};
            });
      default:
        return false;
    }
  }

  bool post_gui_record(int32_t type, const void* record, std::size_t size) override {
    // Room for the type and the record in one block: a 12-byte record takes 16 bytes, with the
    // record starting at offset 4.
    auto* memory = static_cast<unsigned char*>(allocate(ThreadComm::gui_in_alloc, sizeof type + size));
    if (memory == nullptr) return false;
    std::memcpy(memory, &type, sizeof type);
    std::memcpy(memory + sizeof type, record, size);
    ThreadComm::gui_in_post(memory);
    return true;
  }

  bool post_gui_record_after_zero_word(int32_t type, const void* record, std::size_t size) override {
    constexpr int32_t kZeroWord = 0;
    // The zero word moves the record to offset 8, so a 12-byte record takes 20 bytes here.
    auto* memory = static_cast<unsigned char*>(allocate(ThreadComm::gui_in_alloc, 2 * sizeof type + size));
    if (memory == nullptr) return false;
    std::memcpy(memory, &type, sizeof type);
    std::memcpy(memory + sizeof type, &kZeroWord, sizeof kZeroWord);
    std::memcpy(memory + 2 * sizeof type, record, size);
    ThreadComm::gui_in_post(memory);
    return true;
  }

  bool post_kdose_pump_pwm_override(bool enabled, uint8_t percent) override {
    ThreadComm::comm_in_srm_override_kdose_pump_pwm* command = nullptr;
    try {
      command = new ThreadComm::comm_in_srm_override_kdose_pump_pwm();
    } catch (const std::bad_alloc&) {
      return false;
    }
    command->enabled = enabled ? 1 : 0;
    // Sent as given, also when the override is off; keeping it in range is up to the caller.
    command->percent = percent;
    ThreadComm::post_comm_in(command);
    return true;
  }

  void post_event(int32_t code, const std::string& text) override {
    // The text is passed as a C string, so it ends at its first null character.
    syslog_post_event(code, 0, true, 0, text.c_str(), nullptr);
  }

  void commit_timestamp(HealthCheckTimestamp field, uint32_t seconds) override {
    // Lives until the function returns, so it outlasts the setter chosen below.
    auto change_set = veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>();
    // One field is set per call. There is no default, so a new enumerator needs its own case here;
    // without one the change set would be let go with nothing set.
    switch (field) {
      case HealthCheckTimestamp::Krotor:
        veltrin::config::set_health_check_timestamps_krotor(change_set, seconds);
        break;
      case HealthCheckTimestamp::KrotorNoload:
        veltrin::config::set_health_check_timestamps_krotor_noload(change_set, seconds);
        break;
      case HealthCheckTimestamp::KrotorInsecticide:
        veltrin::config::set_health_check_timestamps_krotor_insecticide(change_set, seconds);
        break;
      case HealthCheckTimestamp::Lintrel:
        veltrin::config::set_health_check_timestamps_lintrel(change_set, seconds);
        break;
      case HealthCheckTimestamp::Kalvorn:
        veltrin::config::set_health_check_timestamps_kalvorn(change_set, seconds);
        break;
      case HealthCheckTimestamp::KalvornAppliedForce:
        veltrin::config::set_health_check_timestamps_kalvorn_applied_force(change_set, seconds);
        break;
      case HealthCheckTimestamp::KalvornAdvanced:
        veltrin::config::set_health_check_timestamps_kalvorn_advanced(change_set, seconds);
        break;
      case HealthCheckTimestamp::KalvornAirpurge:
        veltrin::config::set_health_check_timestamps_kalvorn_airpurge(change_set, seconds);
        break;
      case HealthCheckTimestamp::Vellox:
        veltrin::config::set_health_check_timestamps_vellox(change_set, seconds);
        break;
      case HealthCheckTimestamp::System:
        veltrin::config::set_health_check_timestamps_system(change_set, seconds);
        break;
      case HealthCheckTimestamp::KDose:
        veltrin::config::set_health_check_timestamps_kdose(change_set, seconds);
        break;
    }
  }

  void commit_vellox_ground_speed_min(float speed) override {
    // The temporary change set lasts until the end of this statement, past the setter's return.
    veltrin::config::set_vellox_ground_speed_min(veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), speed);
  }

 private:
  // Makes a Command, lets fill write its test member and posts it. fill runs before this function
  // returns and is not kept, which is why the callers' lambdas can capture by reference.
  template <typename Command, typename Fill>
  static bool post_test(Fill fill) {
    Command* command = nullptr;
    try {
      command = new Command();
    } catch (const std::bad_alloc&) {
      return false;
    }
    fill(command->test);
    ThreadComm::post_comm_in(command);
    return true;
  }

  // The pools allocate from the heap and throw when it is exhausted.
  static void* allocate(void* (*alloc)(std::size_t), std::size_t size) {
    // Turns the exception into null, so the posts that use it need one test and no try block of
    // their own; other exceptions pass through.
    try {
      return alloc(size);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
};

}  // namespace

HealthCheckOutputs& default_health_check_outputs() {
  // Constructed on the first call, which the language makes safe across threads, and kept until
  // the program ends. Callers get a reference and must not delete it.
  static InboxHealthCheckOutputs outputs;
  return outputs;
}
