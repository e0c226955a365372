// The GPS monitor's share of one speed packet and one loop pass: the speed
// packet's handler and a watchdog pass with every check running, the
// block's GUI packet drained after each, beside the floor of allocating,
// filling, posting and draining one 128-byte GUI packet. Goal: at most
// twice the floor. The argument is the receiver's rate in Hz: the speed
// window holds ten seconds of its packets, which the velocity check's
// spread reads every pass. Items are speed packets.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "dataproc/gps_monitor/gps_monitor.h"
#include "packets/dc_speed_packets.h"
#include "packets/gps_status_block.h"
#include "packets/gui_packets.h"
#include "support/manual_clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {


void drain_gui_inbox() {
  while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
}

void BM_GuiStatusPacketFloor(benchmark::State& state) {
  gps_status block;
  block.current_speed = 5.0f;
  const int32_t type = GUI_DATA_IN_GPS_STATE;
  for (auto _ : state) {
    block.gps_time_s += 1;
    auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof type + sizeof block));
    std::memcpy(packet, &type, sizeof type);
    std::memcpy(packet + sizeof type, &block, sizeof block);
    ThreadComm::gui_in_post(packet);
    drain_gui_inbox();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuiStatusPacketFloor);

void BM_GpsMonitorSpeedPacketAndPass(benchmark::State& state) {
  ManualClock clock;
  GpsMonitor monitor(clock, default_gps_monitor_outputs());
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(
      veltrin::config::PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_SEEDING);
  config.mutable_sensors()->mutable_radar()->set_pulses_per_foot(2.5f);
  GpsThreadInputs inputs;
  inputs.planting = true;
  inputs.lintrel_present = true;
  inputs.swath_control_mode = 2;
  monitor.block.comm_quality = 100.0f;
  monitor.block.average_satellites = 9.0f;
  monitor.block.position_rate_hz = 10.0f;
  monitor.block.sentence_rates = {10, 0, 0, 0, 10, 10, 0, 0, 0, 0};
  ThreadComm::DcSpeedDataPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SPEED_DATA, 0, 0};
  packet.gps_status = kGpsStateGood;
  packet.filtered_primary_mph = 5.0f;
  packet.filtered_secondary_mph = 5.0f;
  packet.receiver_speed_mph = 5.0f;
  packet.external_speed_mph = -1.0f;
  int32_t position_lost = 0;
  int32_t no_position = 0;
  const int64_t packet_period_us = 1'000'000 / state.range(0);
  for (auto _ : state) {
    clock.advance_us(packet_period_us);
    packet.header.time = clock.monotonic_us();
    benchmark::DoNotOptimize(gps_monitor_on_speed_data(monitor, packet));
    gps_monitor_tick(monitor, position_lost, no_position, inputs, config);
    drain_gui_inbox();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GpsMonitorSpeedPacketAndPass)->Arg(5)->Arg(10)->Arg(20);

}  // namespace
