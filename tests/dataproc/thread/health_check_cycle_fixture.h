// The fixture of the health checks inside the data processing thread's
// cycle: the thread over the program's services in a temporary working
// folder with its data folder, a running event log and a recording
// configuration manager, options and system record reset around each
// test, and the cab switches posted as the in-cab module sends them.
#pragma once

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "SystemLog.pb.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/thread/cycle_test_support.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/program_links/program_cycle_services.h"
#include "options/options.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/health_check_run.h"
#include "support/manual_clock.h"
#include "support/recording_config_manager.h"
#include "support/running_system_event_log.h"
#include "support/temp_dir.h"

class HealthCheckCycleTest : public BusTest {
 protected:
  explicit HealthCheckCycleTest(const veltrin::config::PlanterConfig& planter) {
    reset_options_to_defaults();
    reset_system_info();
    reset_system_info_publication();
    ::mkdir("data", 0755);
    record_->config.config = health_check_config(planter);
    services_.attach(*record_);
  }

  ~HealthCheckCycleTest() override {
    record_.reset();
    drain_cycle_test_inboxes();
    reset_options_to_defaults();
    reset_system_info();
    reset_system_info_publication();
  }

  // The planter-control packets posted since the last call: each start as
  // its test code, each stop as the code negated.
  static std::vector<int32_t> take_planter_control_codes() {
    std::vector<int32_t> codes;
    while (void* packet = ThreadComm::planter_control_in_try_pop()) {
      int32_t type = 0;
      int32_t code = 0;
      std::memcpy(&type, packet, sizeof type);
      std::memcpy(&code, static_cast<const char*>(packet) + sizeof type, sizeof code);
      if (type == PLANTER_CONTROL_IN_START_CAL_OR_TEST) codes.push_back(code);
      if (type == PLANTER_CONTROL_IN_STOP_CAL_OR_TEST) codes.push_back(-code);
      release_planter_control_packet(packet);
    }
    return codes;
  }

  // A high-speed data packet of the sample as the row modules send it.
  static void post_high_speed(const HighSpeedSample& sample) {
    ThreadComm::DcSrmHighSpeedDataPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA;
    packet.field_count = sample.count;
    packet.module = sample.module;
    uint64_t word = sample.device;
    for (int i = 0; i < 2; ++i) {
      const HighSpeedMeasurement& m = sample.measurements[static_cast<std::size_t>(i)];
      word |= uint64_t{m.kind} << (8 + 4 * i);
      word |= uint64_t{m.a} << (16 + 24 * i);
      word |= uint64_t{m.b} << (28 + 24 * i);
    }
    for (int i = 0; i < 8; ++i) packet.record[i] = static_cast<uint8_t>(word >> (8 * i));
    post_cycle_test_packet(packet);
  }

  // The module network up, the in-cab module active, modules 1 to rows
  // active on rows 1 to rows and the Vellox status byte.
  static void network_up_with_rows(int rows, uint8_t vellox_status) {
    system_info().system_status = 2;
    system_info().incab.entry.periph_state = PERIPH_ACTIVE;
    system_info().feature_status[4] = vellox_status;
    system_info().srm_row.fill(0xFF);
    for (int row = 0; row < rows; ++row) {
      const auto module = static_cast<std::size_t>(row + 1);
      system_info().srm_row[module] = static_cast<uint8_t>(row);
      system_info().row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(module);
      system_info().srm[module].periph_state = PERIPH_ACTIVE;
    }
  }

  // A command without values.
  static void post_plain_command(int32_t type) {
    void* packet = ThreadComm::data_proc_in_alloc(sizeof(DataProcValuesPacket<1>));
    new (packet) DataProcValuesPacket<1>{type, {0}};
    ThreadComm::data_proc_in_post(packet);
  }

  // The thread runs without a GPS receiver: after a while on its clock the
  // GPS monitor logs that mapping is disabled, which is no health check's.
  static bool gps_monitor_event(const SyslogEventRecord& event) {
    return event.event_code == veltrin::protobuf::SystemLog::EVENT_CODE_LINTREL_MAPPING_DISABLED_UNSTABLE_GPS;
  }

  // The codes of the health checks' events logged so far.
  static std::vector<int32_t> logged_event_codes() {
    std::vector<int32_t> codes;
    for (const SyslogEventRecord& event : RunningSystemEventLog::events())
      if (!gps_monitor_event(event)) codes.push_back(event.event_code);
    return codes;
  }

  static void post_switches(uint8_t switches) {
    ThreadComm::DcIncabDataPacket incab{};
    incab.header.type = ThreadComm::DC_PACKET_TYPE_INCAB_DATA;
    incab.switch_status = switches;
    post_cycle_test_packet(incab);
  }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  ScopedConfigManager config_manager_;
  RunningSystemEventLog event_log_;
  ManualClock clock_{100'000'000, 1'700'000'000'000'000};
  ProgramCycleServices services_{clock_};
  std::unique_ptr<data_proc> record_ = std::make_unique<data_proc>(services_);
};
