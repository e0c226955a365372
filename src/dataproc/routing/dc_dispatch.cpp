#include "dataproc/routing/dc_dispatch.h"

#include "config/config_ref.h"
#include "config_manager/change_classes.h"
#include "dataproc/module_blocks/module_block_feeds.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/routing/system_status_handlers.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_config_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_new_seed_packet.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_speed_packets.h"
#include "packets/dc_tk_packets.h"
#include "profiling/perf_stats.h"

namespace {

using ThreadComm::DcBodyHeader;

const DcBodyHeader& body(void* packet) { return *static_cast<const DcBodyHeader*>(packet); }

template <typename Packet>
const Packet& as(void* packet) {
  return ThreadComm::dc_body_as<Packet>(body(packet));
}

bool electric_drives(const DcRouteContext& c) { return ThreadComm::has_electric_drives(c.config.config()); }

// The offsets of the down-force control word and the kDose variable-rate mode (int32 each).
constexpr std::size_t kKvControlWordOffset = 16;
constexpr std::size_t kKdoseModeOffset = 16;

CommHealthCounts perf_counts(const DcBodyHeader& packet) {
  CommHealthCounts counts;
  counts.gps_packets_dropped = ThreadComm::dc_body_field<uint32_t>(packet, ThreadComm::kPerfGpsReplacedOffset);
  counts.motor_command_packets_dropped =
      ThreadComm::dc_body_field<uint32_t>(packet, ThreadComm::kPerfMotorCommandsOffset);
  return counts;
}

// A route that hands the packet to one system status handler.
template <void (SystemStatusHandlers::*Handler)(void*, int64_t)>
void status(const DcRouteContext& c, void* p, int64_t now) {
  (c.status.*Handler)(p, now);
}

constexpr DcRouteHandler kIgnored = nullptr;

}  // namespace

// clang-format off
const std::array<DcRoute, 117> kDcRoutes = {{
  {0, kIgnored},
  {1, [](const DcRouteContext& c, void* p, int64_t now) { c.thread.new_seed(as<ThreadComm::DcTkNewSeedPacket>(p), now); }},
  {2, [](const DcRouteContext& c, void* p, int64_t now) { c.thread.nominal_spacing(as<ThreadComm::DcNominalSpacingPacket>(p), now); }},
  {3, [](const DcRouteContext& c, void* p, int64_t now) { c.thread.row_status(as<ThreadComm::DcTkRowStatusPacket>(p), now); }},
  {4, [](const DcRouteContext& c, void* p, int64_t now) { c.thread.singulation_adjustment(as<ThreadComm::DcTkSingulationPacket>(p), now); }},
  {5, [](const DcRouteContext& c, void* p, int64_t now) { c.thread.row_calc(as<ThreadComm::DcRowCalcPacket>(p), now); }},
  {6, status<&SystemStatusHandlers::row_unit_data>},
  {7, [](const DcRouteContext& c, void* p, int64_t) { c.objects.live_seed_monitor.process_live_seed_data(body(p)); }},
  {8, [](const DcRouteContext& c, void* p, int64_t) { c.objects.snapshot_collector.process_data(body(p), c.config); }},
  {9, kIgnored},
  {10, [](const DcRouteContext& c, void* p, int64_t) { c.objects.snapshot_collector.process_status(body(p)); }},
  {11, status<&SystemStatusHandlers::ready>},
  {12, status<&SystemStatusHandlers::tk_reset>},
  {13, status<&SystemStatusHandlers::notification>},
  {14, status<&SystemStatusHandlers::rum_update_status>},
  {15, status<&SystemStatusHandlers::periph_update_failure>},
  {16, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_tk_voltage_readings(body(p), c.config); }},
  {17, status<&SystemStatusHandlers::basic_periph_stats>},
  {18, status<&SystemStatusHandlers::rs485_periph_stats>},
  {19, [](const DcRouteContext& c, void* p, int64_t) { c.objects.down_force_control.process_kv_data(body(p), c.config, c.processed_format); }},
  {20, [](const DcRouteContext& c, void* p, int64_t) { c.objects.meter_test_stand.process_data(body(p), c.config); }},
  {21, [](const DcRouteContext& c, void* p, int64_t) {
     if (c.objects.meter_test_stand.process_live_seed(body(p), c.config) != MeterTestStand::kRunStateOwnsLiveSeed)
       c.objects.live_seed_monitor.process_cx_live_seed(body(p));
   }},
  {22, status<&SystemStatusHandlers::cx_ready>},
  {23, [](const DcRouteContext& c, void* p, int64_t) { c.objects.live_seed_monitor.process_ls_live_seed(body(p), c.master_time_offset_us); }},
  {24, kIgnored},
  {25, status<&SystemStatusHandlers::kv_ready>},
  {26, [](const DcRouteContext& c, void* p, int64_t) { c.objects.nimbrel_log.process_log_data(body(p), c.system_info); }},
  {27, kIgnored},
  {28, status<&SystemStatusHandlers::gps_data>},
  {29, status<&SystemStatusHandlers::raw_gps_data>},
  {30, status<&SystemStatusHandlers::gps_state>},
  {31, [](const DcRouteContext& c, void* p, int64_t now) { c.thread.speed_data(as<ThreadComm::DcSpeedDataPacket>(p), now); }},
  {32, kIgnored},
  {33, kIgnored},
  {34, status<&SystemStatusHandlers::sv_data>},
  {35, status<&SystemStatusHandlers::swath_state>},
  {36, status<&SystemStatusHandlers::variable_rate_state>},
  {37, status<&SystemStatusHandlers::update_planter_location>},
  {38, [](const DcRouteContext& c, void* p, int64_t) {
     c.objects.autoload_status.autoload_failed_rows_text(body(p), c.incab_switches, c.config);
     c.vc_test_kind = c.objects.autoload_status.vc_test_kind();
   }},
  {39, [](const DcRouteContext& c, void* p, int64_t) { c.objects.swath_monitor.set_control_mode(body(p)); }},
  {40, [](const DcRouteContext& c, void* p, int64_t) { c.objects.manual_vr.process_control_mode(body(p)); }},
  {41, [](const DcRouteContext& c, void* p, int64_t) {
     c.objects.down_force_control.set_control_word(ThreadComm::dc_body_field<int32_t>(body(p), kKvControlWordOffset));
     c.objects.down_force_control.refresh();
   }},
  {42, status<&SystemStatusHandlers::enable_gps_logging>},
  {43, status<&SystemStatusHandlers::disable_gps_logging>},
  {44, status<&SystemStatusHandlers::delete_planted_map>},
  {45, status<&SystemStatusHandlers::incab_data>},
  {46, [](const DcRouteContext& c, void* p, int64_t) { c.objects.down_force_control.set_boundary_hold(body(p)); }},
  {47, [](const DcRouteContext& c, void* p, int64_t) { c.objects.swath_clutch_cal.process_tk_seed_transitions(body(p), c.objects.gps_monitor.block.ground_speed); }},
  {48, [](const DcRouteContext& c, void* p, int64_t) { c.objects.swath_clutch_cal.process_lnm_transitions(body(p), c.objects.gps_monitor.block.ground_speed); }},
  {49, [](const DcRouteContext& c, void* p, int64_t) { gps_monitor_on_comm_stats(c.objects.gps_monitor, body(p)); }},
  {50, [](const DcRouteContext& c, void* p, int64_t) { c.objects.peak_tracker.process_peak_nominal_spacing(body(p)); }},
  {51, status<&SystemStatusHandlers::gps_end_of_sim>},
  {52, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.process_lintrel_events(body(p), c.system_mode, c.config); }},
  {53, [](const DcRouteContext& c, void* p, int64_t) { c.objects.population_monitor.process_incab_event(body(p)); }},
  {54, [](const DcRouteContext& c, void* p, int64_t) {
     for (LiquidProductMonitor* monitor : {&c.objects.lintrel_liquid_control, &c.objects.sidedress_liquid_control})
       if (monitor->state != LiquidProductMonitor::kStateHeld) monitor->process_manual_rate(body(p));
   }},
  {55, status<&SystemStatusHandlers::lnm_ready>},
  {56, [](const DcRouteContext& c, void* p, int64_t) { c.objects.vr_gear_ratio_cal.process_startup_pwm_results(body(p)); }},
  {57, status<&SystemStatusHandlers::tk_info>},
  {58, status<&SystemStatusHandlers::srm_info>},
  {59, [](const DcRouteContext& c, void* p, int64_t) {
     if (electric_drives(c)) {
       c.objects.vr_drive_status.process_krotor_status(body(p), c.config, c.system_info);
       c.objects.krotor_row_status.process_krotor_status(body(p));
     }
     if (c.system_mode == 4) c.objects.meter_test_stand.check_motor_type(body(p));
   }},
  {60, [](const DcRouteContext& c, void* p, int64_t) {
     c.objects.srm_events.process_krotor_diagnostics(body(p));
     c.objects.vr_drive_status.process_krotor_diagnostics(body(p), c.config, c.system_info);
     c.blocks.update_krotor_readings(body(p));
     c.objects.krotor_row_status.process_krotor_diagnostics(body(p));
   }},
  {61, [](const DcRouteContext& c, void* p, int64_t) { c.objects.swath_clutch_cal.process_krotor_performance(body(p), c.objects.gps_monitor.block.ground_speed); }},
  {62, [](const DcRouteContext& c, void* p, int64_t) { c.objects.krotor_row_status.process_insecticide_status(body(p)); }},
  {63, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_vellox_status(body(p)); }},
  {64, [](const DcRouteContext& c, void* p, int64_t) {
     c.blocks.update_vellox_readings(body(p));
     c.blocks.update_vellox_diagnostics(body(p));
   }},
  {65, [](const DcRouteContext& c, void* p, int64_t) {
     c.blocks.update_wprism_readings(body(p));
     c.blocks.update_wprism_block(body(p));
   }},
  {66, [](const DcRouteContext& c, void* p, int64_t now) { c.thread.srm_new_seed(as<ThreadComm::DcNewSeedPacket>(p), now); }},
  {67, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.copy_cpm_true_speed(body(p)); }},
  {68, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.copy_cpm_accels(body(p)); }},
  {69, [](const DcRouteContext& c, void* p, int64_t) { c.objects.down_force_control.process_cpm_adf_status(body(p), c.config); }},
  {70, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_cpm_wheel_weight(body(p)); }},
  {71, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_cpm_applied_force(body(p)); }},
  {72, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_cpm_pcs(body(p), c.config); }},
  {73, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_cpm_vacuum(body(p)); }},
  {74, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.post_cpm_status_if_changed(body(p)); }},
  {75, status<&SystemStatusHandlers::gps_beginning_of_sim>},
  {76, status<&SystemStatusHandlers::planter_lift_data>},
  {77, [](const DcRouteContext& c, void* p, int64_t) {
     if (c.system_info.system_mode != 1 && c.system_info.system_mode != 2) c.objects.down_force_control.process_adf_data(body(p));
   }},
  {78, [](const DcRouteContext& c, void* p, int64_t) { c.objects.down_force_control.process_srm_status(body(p)); }},
  {79, [](const DcRouteContext& c, void* p, int64_t) {
     c.blocks.update_srm_status(body(p));
     c.objects.vr_drive_status.process_srm_status(body(p), c.config, c.system_info);
     c.objects.krotor_row_status.process_srm_status(body(p));
     if (electric_drives(c)) c.objects.swath_clutch_cal.process_srm_status(body(p), c.system_info);
     c.objects.kdose_flow.process_srm_status(body(p));
   }},
  {80, status<&SystemStatusHandlers::planter_feature_status>},
  {81, status<&SystemStatusHandlers::can_testdata>},
  {82, status<&SystemStatusHandlers::active_periph_config>},
  {83, status<&SystemStatusHandlers::reset>},
  {84, status<&SystemStatusHandlers::srm_packet_stats>},
  {85, [](const DcRouteContext& c, void* p, int64_t) { c.objects.srm_events.process_srm_events_packet(body(p), c.config); }},
  {86, status<&SystemStatusHandlers::system_loc_status>},
  {87, status<&SystemStatusHandlers::can_stats>},
  {88, status<&SystemStatusHandlers::srm_advanced_applied_force_test_response>},
  {89, status<&SystemStatusHandlers::srm_air_purge_test_response>},
  {90, status<&SystemStatusHandlers::srm_applied_force_test_response>},
  {91, status<&SystemStatusHandlers::srm_voltage_current_test_response>},
  {92, [](const DcRouteContext& c, void* p, int64_t) { c.objects.srm_events.process_srm_krotor_events_packet(body(p)); }},
  {93, [](const DcRouteContext& c, void* p, int64_t) { c.objects.srm_events.process_srm_vellox_events_packet(body(p)); }},
  {94, status<&SystemStatusHandlers::srm_high_speed_data>},
  {95, kIgnored},
  {96, kIgnored},
  {97, kIgnored},
  {98, status<&SystemStatusHandlers::srm_du_gyro_offset>},
  {99, status<&SystemStatusHandlers::dug_versions>},
  {100, kIgnored},
  {101, status<&SystemStatusHandlers::srm_gm_update_status>},
  {102, [](const DcRouteContext& c, void* p, int64_t now) { c.blocks.update_tessikfirmer_data(body(p), now); }},
  {103, [](const DcRouteContext& c, void* p, int64_t now) { c.blocks.update_tessikfirmer_normalized(body(p), now); }},
  {104, [](const DcRouteContext& c, void* p, int64_t now) { c.blocks.update_tessikfirmer_raw(body(p), now); }},
  {105, [](const DcRouteContext& c, void* p, int64_t now) {
     c.blocks.update_tessikfirmer_volts(body(p), now);
     c.blocks.update_tessikfirmer_voltages(body(p));
   }},
  {106, kIgnored},
  {107, kIgnored},
  {108, status<&SystemStatusHandlers::dug_status>},
  {109, status<&SystemStatusHandlers::srm_du_flow_reducer_status>},
  {110, [](const DcRouteContext& c, void* p, int64_t) { c.objects.srm_events.process_kdose_events_packet(body(p)); }},
  {111, [](const DcRouteContext& c, void* p, int64_t) {
     c.blocks.update_kdose_readings(body(p), c.system_info);
     c.objects.kdose_flow.process_status(c.system_info, body(p));
     c.objects.health_checks.kdose_pump_calibration.step();
   }},
  {112, [](const DcRouteContext& c, void* p, int64_t now) {
     c.objects.kdose_flow.process_diagnostics(body(p), c.config, now, c.system_info, c.incab_switches, c.lift_state);
     c.objects.health_checks.kdose_quick.process_kdose_status_data(now);
     c.objects.health_checks.kdose_pump_calibration.process_kdose_status_data();
   }},
  {113, [](const DcRouteContext& c, void* p, int64_t) { c.thread.perf_data(perf_counts(body(p))); }},
  {114, status<&SystemStatusHandlers::planter_control_status>},
  {115, status<&SystemStatusHandlers::srm_du_blower_control_status>},
  {116, [](const DcRouteContext& c, void* p, int64_t) {
     const int32_t mode = ThreadComm::dc_body_field<int32_t>(body(p), kKdoseModeOffset);
     if (mode >= 0) c.objects.kdose_flow.set_variable_rate_mode(mode);
   }},
}};
// clang-format on

void dispatch_dc_packet(void* packet, int64_t now_us, const DcRouteContext& context, void (*release)(void* packet)) {
  struct ReleaseOnExit {
    void* packet;
    void (*release)(void*);
    ~ReleaseOnExit() { release(packet); }
  } const release_on_exit{packet, release != nullptr ? release : ThreadComm::release_dc_packet};
  const int32_t type = body(packet).type;
  if (type < 1 || type > ThreadComm::kDcPacketTypeCount) return;
  if (const DcRouteHandler handle = kDcRoutes[static_cast<std::size_t>(type)].handle) handle(context, packet, now_us);
}
