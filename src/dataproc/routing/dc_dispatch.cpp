/*
 * Sends a DC packet to its handler through a table indexed by the packet's type, then releases the
 * packet. The table's entries are plain function pointers without state of their own, so whatever
 * a route reads or changes reaches it through the DcRouteContext. Many types go straight to a
 * SystemStatusHandlers method; others go to the thread, the module block feeds or the neighbour
 * objects, and some feed several of these in turn. Where a route makes several calls, a later one
 * may read what an earlier one has just updated. The packet is valid to a handler during its call,
 * since the release follows as soon as the handler returns.
 */
#include "dataproc/routing/dc_dispatch.h"

#include "config/change_set/config_ref.h"
#include "config/display/display_config.h"
#include "config_manager/change_classes.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/module_blocks/module_block_feeds.h"
#include "dataproc/monitors/kdose/kdose_flow_alarm.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/routing/system_status_handlers.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/test_stand/test_stand_inputs.h"
#include "options/options.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_config_packets.h"
#include "packets/dc_cpm_packets.h"
#include "packets/dc_down_force_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_new_seed_packet.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_speed_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/dc_status_packets.h"
#include "packets/dc_swath_mode_packet.h"
#include "packets/dc_tk_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "profiling/perf_stats.h"

namespace {

using ThreadComm::DcBodyHeader;

// The pointer must address the DcBodyHeader itself, with the packet's fields behind it. The result
// refers to the packet's own memory and copies nothing, so it must not be used after the release.
const DcBodyHeader& body(void* packet) { return *static_cast<const DcBodyHeader*>(packet); }

// The route chooses Packet, and the compiler cannot check that choice against the table because
// the packet arrives as void*. When a route is added or moved, the struct named here has to be the
// one sent under that route's type number.
template <typename Packet>
const Packet& as(void* packet) {
  return ThreadComm::dc_body_as<Packet>(body(packet));
}

// Shared by the three live seed routes, types 7, 21 and 23, so that they judge a seed by the same
// conditions. The values are gathered anew for each packet. The ground speed is the context's,
// while the clutch calibration routes 47, 48 and 61 take theirs from the GPS monitor's block.
LiveSeedInputs live_seed_inputs(const DcRouteContext& c) {
  // The values are matched to the fields of LiveSeedInputs by position, so a field added or moved
  // there needs the same change here. The mode is the one in system_info, not the context's own
  // system_mode.
  return {c.system_info.system_mode, c.system_info.system_status, c.system_info.seed_source(), c.ground_speed};
}

// Asked again at each use and not remembered here, so the routes that depend on it (19, 59 and 79)
// follow the configuration as it stands when their packet arrives.
bool electric_drives(const DcRouteContext& c) { return ThreadComm::has_electric_drives(c.config.config()); }

// Picks the two counts out of the type 113 body by byte offset, so that the thread's perf_data
// handler needs no knowledge of the packet's layout.
CommHealthCounts perf_counts(const DcBodyHeader& packet) {
  CommHealthCounts counts;
  // The field is read as 32 bits unsigned; the template argument must keep the width the packet
  // has at this offset, or neighbouring bytes would be read as part of the count.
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

// An ignored type still needs its row in the table, because rows are found by position: leaving
// one out would shift all later types to the wrong handler. The last rows would then be filled
// with null handlers without a compile error.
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
  {7, [](const DcRouteContext& c, void* p, int64_t) { c.objects.live_seed_subscriptions.process_tk_live_seed(body(p), live_seed_inputs(c)); }},
  {8, [](const DcRouteContext& c, void* p, int64_t) {
     // The thread may have no configuration copy, and process_data is given the object and not the
     // pointer. Without a copy the packet is dropped here and simply released.
     if (c.thread_config != nullptr)
       c.objects.snapshot.process_data(body(p), *c.thread_config, snapshot_inputs(c.system_info, c.system_mode));
   }},
  {9, kIgnored},
  {10, [](const DcRouteContext& c, void* p, int64_t) { c.objects.snapshot.process_status(body(p)); }},
  {11, status<&SystemStatusHandlers::ready>},
  {12, status<&SystemStatusHandlers::tk_reset>},
  {13, status<&SystemStatusHandlers::notification>},
  {14, status<&SystemStatusHandlers::rum_update_status>},
  {15, status<&SystemStatusHandlers::periph_update_failure>},
  {16, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_tk_voltage_readings(body(p), c.config); }},
  {17, status<&SystemStatusHandlers::basic_periph_stats>},
  {18, status<&SystemStatusHandlers::rs485_periph_stats>},
  {19, [](const DcRouteContext& c, void* p, int64_t) {
     NimbrelDataInputs in;
     in.system_mode = c.system_info.system_mode;
     in.demo = c.system_info.demo_mode();
     // Any state other than PERIPH_ACTIVE counts as not present.
     in.nimbrel_present = c.system_info.nbm.entry.periph_state == PERIPH_ACTIVE;
     // One of the four conditions is enough. With no electric drives, no matching down force
     // system and send_companion_data at 0, for example, force_protobuf_field_map at 1 still makes
     // this true.
     in.publishing = electric_drives(c) || ThreadComm::kalvorn_down_force(c.config.config()) ||
                     opt::force_protobuf_field_map != 0 || opt::send_companion_data != 0;
     in.metric = display_units_metric();
     // Zeroed first, so a counter that settings_snapshot might leave alone reaches the health
     // check as 0 and not as a random value. The counters are then carried over one by one; a new
     // one needs its own line below.
     NimbrelHourCounters hours{};
     c.objects.nimbrel_log.settings_snapshot(hours);
     in.hours.planting_hours = hours.planting_hours;
     in.hours.auto_control_hours = hours.auto_control_hours;
     in.hours.stable_tank_hours = hours.stable_tank_hours;
     in.hours.stable_control_hours = hours.stable_control_hours;
     c.objects.down_force_health_check.on_module_data(body(p), c.config.config(), in, c.objects.down_force_control);
   }},
  {20, [](const DcRouteContext& c, void* p, int64_t) {
     calvex_ultra_process_data(body(p), test_stand_inputs(c.config, c.system_info));
   }},
  {21, [](const DcRouteContext& c, void* p, int64_t) {
     // The test stand processes the packet first, whatever the outcome, because the call stands in
     // the condition. Its result then decides whether the seeds also go to the live seed
     // subscriptions: once it reports CXULTRA_TEST_COMPLETE they do not. The speed passed on is
     // that of the test record, not the context's.
     if (calvex_ultra_process_live_seeds(body(p), test_stand_inputs(c.config, c.system_info)) != CXULTRA_TEST_COMPLETE)
       c.objects.live_seed_subscriptions.process_test_stand_live_seed(body(p), calvex_ultra_get_test_record().ground_speed, live_seed_inputs(c));
   }},
  {22, status<&SystemStatusHandlers::cx_ready>},
  {23, [](const DcRouteContext& c, void* p, int64_t) {
     // Of the live seed routes this is the one that also hands over the master time offset.
     c.objects.live_seed_subscriptions.process_srm_live_seed(body(p), c.master_time_offset_us, live_seed_inputs(c));
   }},
  {24, kIgnored},
  {25, status<&SystemStatusHandlers::kv_ready>},
  {26, [](const DcRouteContext& c, void* p, int64_t) {
     c.objects.nimbrel_log.on_log_data(body(p), c.system_info.storage_used_percent);
   }},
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
     c.objects.autoload_status.autoload_status_process_report(body(p), c.incab_switches, c.config);
     // Has to follow the report's processing, so that the kind read back takes this packet into
     // account. The context is const, but vc_test_kind is a reference in it, so the assignment
     // changes the variable the context was built on.
     c.vc_test_kind = c.objects.autoload_status.vc_test_kind();
   }},
  {39, [](const DcRouteContext& c, void* p, int64_t) {
     swath_status_process_mode(c.objects.swath_status, as<ThreadComm::DcSwathControlModePacket>(p));
   }},
  {40, [](const DcRouteContext& c, void* p, int64_t) {
     vr_state_process_control_mode(c.objects.vr_drive_state, as<ThreadComm::DcVrControlModePacket>(p), c.config.config());
   }},
  {41, [](const DcRouteContext& c, void* p, int64_t) {
     // Any value but 0 enables. The post comes after the change so that it is made with the new
     // setting in place.
     c.objects.down_force_control.set_enabled(as<ThreadComm::DcKvControlPacket>(p).enabled != 0);
     c.objects.down_force_control.post();
   }},
  {42, status<&SystemStatusHandlers::enable_gps_logging>},
  {43, status<&SystemStatusHandlers::disable_gps_logging>},
  {44, status<&SystemStatusHandlers::delete_planted_map>},
  {45, status<&SystemStatusHandlers::incab_data>},
  {46, [](const DcRouteContext& c, void* p, int64_t) {
     c.objects.down_force_control.set_boundary_hold(as<ThreadComm::DcBoundaryHoldPacket>(p).hold);
   }},
  {47, [](const DcRouteContext& c, void* p, int64_t) { c.objects.swath_clutch_cal.process_seed_transitions(body(p), c.objects.gps_monitor.block.ground_speed); }},
  {48, [](const DcRouteContext& c, void* p, int64_t) { c.objects.swath_clutch_cal.process_output_transitions(body(p), c.objects.gps_monitor.block.ground_speed); }},
  {49, [](const DcRouteContext& c, void* p, int64_t) { gps_monitor_on_comm_stats(c.objects.gps_monitor, body(p)); }},
  {50, [](const DcRouteContext& c, void* p, int64_t) { c.objects.spacing_stability.set_spacing_variation(body(p)); }},
  {51, status<&SystemStatusHandlers::gps_end_of_sim>},
  {52, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.process_lintrel_events(body(p), c.system_mode, c.config); }},
  {53, [](const DcRouteContext& c, void* p, int64_t) {
     c.objects.cab_control_monitor.incab_event_update(as<ThreadComm::DcIncabEventPacket>(p));
   }},
  {54, [](const DcRouteContext& c, void* p, int64_t) {
     const double rate = ThreadComm::dc_body_as<ThreadComm::DcLiquidManualRatePacket>(body(p)).manual_rate;
     // One packet sets the same rate on both liquid controls, without asking which of them is in
     // use.
     for (LiquidRateControl* monitor : {&c.objects.lintrel_liquid_control, &c.objects.sidedress_liquid_control})
       monitor->set_manual_rate_from_peer(rate);
   }},
  {55, status<&SystemStatusHandlers::lnm_ready>},
  {56, [](const DcRouteContext& c, void* p, int64_t) { c.objects.vr_gear_ratio_cal.process_startup_pwm_results(body(p), gear_ratio_system(c.config.config(), c.system_info)); }},
  {57, status<&SystemStatusHandlers::tk_info>},
  {58, status<&SystemStatusHandlers::srm_info>},
  {59, [](const DcRouteContext& c, void* p, int64_t now) {
     // The drive state and the insecticide meters take this status with electric drives alone. The
     // diagnostics of type 60 go to the same two without this check.
     if (electric_drives(c)) {
       vr_state_process_krotor_status(c.objects.vr_drive_state, as<ThreadComm::DcKrotorStatusPacket>(p), c.config.config(),
                                      c.system_info, now);
       krotor_insecticide_process_meter_status(c.objects.krotor_insecticide, body(p), c.config.config(), now, c.system_info);
     }
     // Stands outside the electric drive check, so in mode 4 the motor status reaches the test
     // stand code with any kind of drive. The mode tested is the context's own.
     if (c.system_mode == 4) calvex_ultra_motor_status(body(p));
   }},
  {60, [](const DcRouteContext& c, void* p, int64_t now) {
     c.objects.srm_events.process_srm_krotor_diagnostics_packet(body(p));
     vr_state_process_krotor_diagnostics(c.objects.vr_drive_state, as<ThreadComm::DcKrotorDiagnosticsPacket>(p),
                                         c.config.config(), c.system_info, now);
     c.blocks.update_krotor_readings(body(p));
     krotor_insecticide_process_meter_diagnostics(c.objects.krotor_insecticide, body(p), c.config.config(), now, c.system_info);
   }},
  {61, [](const DcRouteContext& c, void* p, int64_t) { c.objects.swath_clutch_cal.process_drive_performance(body(p), c.objects.gps_monitor.block.ground_speed); }},
  {62, [](const DcRouteContext& c, void* p, int64_t) { krotor_insecticide_process_insecticide_status(c.objects.krotor_insecticide, body(p)); }},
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
  {69, [](const DcRouteContext& c, void* p, int64_t) {
     // In modes 1 and 2 the module's report must not reach down force control; type 77 holds back
     // the row forces in the same way. The return leaves this route alone, and the dispatcher
     // still releases the packet.
     if (c.system_info.system_mode == 1 || c.system_info.system_mode == 2) return;
     const auto& report = as<ThreadComm::DcCpmAdfStatusPacket>(p);
     c.objects.down_force_control.on_control_module_status(report.commanded_lift_force, report.supply_pressure,
                                                           report.status_value, report.status, c.config.config());
   }},
  {70, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_cpm_wheel_weight(body(p)); }},
  {71, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_cpm_applied_force(body(p)); }},
  {72, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_cpm_pcs(body(p), c.config); }},
  {73, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.update_cpm_vacuum(body(p)); }},
  {74, [](const DcRouteContext& c, void* p, int64_t) { c.blocks.post_cpm_status_if_changed(body(p)); }},
  {75, status<&SystemStatusHandlers::gps_beginning_of_sim>},
  {76, status<&SystemStatusHandlers::planter_lift_data>},
  {77, [](const DcRouteContext& c, void* p, int64_t) {
     if (c.system_info.system_mode != 1 && c.system_info.system_mode != 2)
       c.objects.down_force_control.on_row_forces(as<ThreadComm::DcAdfDataPacket>(p).values);
   }},
  {78, [](const DcRouteContext& c, void* p, int64_t) {
     c.objects.down_force_status.set_circuit_states(as<ThreadComm::DcDownForceStatusPacket>(p).statuses,
                                                    c.objects.down_force_control);
   }},
  {79, [](const DcRouteContext& c, void* p, int64_t) {
     c.blocks.update_srm_status(body(p));
     vr_state_process_srm_status(c.objects.vr_drive_state, as<ThreadComm::DcSrmStatusPacket>(p), c.config.config(),
                                 c.system_info);
      krotor_insecticide_process_module_status(c.objects.krotor_insecticide, body(p), c.config.config(), c.system_info);
      // The condition covers this one call. The kDose flow below gets every module status, with or
      // without electric drives.
      if (electric_drives(c)) c.objects.swath_clutch_cal.update_row_speeds(body(p), c.system_info);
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
     c.objects.kdose_flow.process_status(c.config, body(p));
     // The view is built on the kDose flow's products, so this comes after process_status;
     // earlier, the calibration would work from the products as they were before this packet.
     c.objects.health_checks.kdose_pump_calibration.process_kdose_diagnostics_data(
         KDoseProductView(c.objects.kdose_flow.status().products, c.system_info));
   }},
  {112, [](const DcRouteContext& c, void* p, int64_t now) {
     // Must run first: the alarm step below reads flow_alarm_status, and both health checks read
     // the products, all from this same kdose_flow object.
     c.objects.kdose_flow.process_diagnostics(body(p), c.config, now, c.system_info);
     kdose_flow_after_diagnostics(c.objects.kdose_flow_baseline, c.objects.kdose_flow.flow_alarm_status(),
                                  as<ThreadComm::DcLiquidStatusPacket>(p),
                                  KDoseFlowAlarmInputs{c.config.config(), c.ground_speed,
                                                       (c.incab_switches & kKDoseIncabHoldBit) != 0,
                                                       c.lift_state.is_lifted(), now});
     // Made once the diagnostics are processed and then shared, so the quick check and the pump
     // calibration see the same products.
     const KDoseProductView view(c.objects.kdose_flow.status().products, c.system_info);
     c.objects.health_checks.kdose_quick.process_kdose_status_data(now, view);
     c.objects.health_checks.kdose_pump_calibration.process_kdose_status_data(view);
   }},
  {113, [](const DcRouteContext& c, void* p, int64_t) { c.thread.perf_data(perf_counts(body(p))); }},
  {114, status<&SystemStatusHandlers::planter_control_status>},
  {115, status<&SystemStatusHandlers::srm_du_blower_control_status>},
  {116, [](const DcRouteContext& c, void* p, int64_t) {
     c.objects.kdose_flow.set_section_rates_from_peer(body(p));
   }},
}};
// clang-format on

void dispatch_dc_packet(void* packet, int64_t now_us, const DcRouteContext& context, void (*release)(void* packet)) {
  // Ties the release to leaving the function: it runs after the early return for unknown types,
  // after a null handler, after a normal call and when an exception unwinds through here. Handlers
  // must therefore never release the packet themselves, as that would release it twice.
  struct ReleaseOnExit {
    void* packet;
    void (*release)(void*);
    ~ReleaseOnExit() { release(packet); }
  } const release_on_exit{packet, release != nullptr ? release : ThreadComm::release_dc_packet};
  // Read before any check, so the packet pointer must not be null.
  const int32_t type = body(packet).type;
  // Rejects 0 and negative types before the cast below, where -1 would turn into a huge index. The
  // upper limit must stay within the table, whose last index is 116.
  if (type < 1 || type > ThreadComm::kDcPacketTypeCount) return;
  // The row is found by position alone and its type number is not compared, so the table must stay
  // in type order without gaps. Type 24, for example, finds a null handler, and the packet is just
  // released.
  if (const DcRouteHandler handle = kDcRoutes[static_cast<std::size_t>(type)].handle) handle(context, packet, now_us);
}
