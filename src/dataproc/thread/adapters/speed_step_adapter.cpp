/*
 * Gives the speed step access to the GPS monitor, the two liquid controllers, the population
 * monitor, the field summary and the counters. A speed packet goes to the GPS monitor first,
 * because later calls take the speed from that monitor's block and not from the packet. When a
 * location record is matched, its area goes through the field summary and the counters, with the
 * applied products refreshed just before the summary uses them. Sidedress distance has its own
 * pair of calls, which share the controller's smoothed rate.
 */
#include "dataproc/thread/adapters/speed_step_adapter.h"

#include "PlanterConfig.pb.h"
#include "dataproc/events/live_planting_data.h"
#include "dataproc/location/area_result.h"
#include "dataproc/monitors/kdose/kdose_status_applied.h"
#include "dataproc/monitors/krotor/krotor_insecticide_applied.h"
#include "dataproc/population/row_seed_record.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/system_status.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"

float ThreadSpeedStepServices::gps_monitor_on_speed_data(const ThreadComm::DcSpeedDataPacket& packet) {
  // The leading :: picks the free function. Without it the name would find this one-argument
  // member, and the call would not compile.
  return ::gps_monitor_on_speed_data(parts_.objects.gps_monitor, packet);
}

LiquidControllerReading ThreadSpeedStepServices::liquid_controller(int controller) {
  // Any index other than kSidedressLiquidController selects the Lintrel controller, so an unknown
  // index is not reported. liquid_controller_process_speed_data makes the same choice, and the two
  // must agree.
  const LiquidRateControl& monitor = controller == kSidedressLiquidController
                                         ? parts_.objects.sidedress_liquid_control
                                         : parts_.objects.lintrel_liquid_control;
  const GuiLiquidStatusRecord& report = monitor.report();
  // The values are filled in by position, so their order has to match the fields of
  // LiquidControllerReading.
  return {monitor.state(), report.smoothed_rate, report.smoothed_pressure, report.flow};
}

// The controllers follow the ground speed the GPS monitor took from the packet.
void ThreadSpeedStepServices::liquid_controller_process_speed_data(int controller,
                                                                   const ThreadComm::DcSpeedDataPacket& /*packet*/) {
  LiquidRateControl& monitor = controller == kSidedressLiquidController ? parts_.objects.sidedress_liquid_control
                                                                        : parts_.objects.lintrel_liquid_control;
  // gps_monitor_on_speed_data must have handled the packet before this, or the controller follows
  // the previous ground speed.
  monitor.on_speed(parts_.objects.gps_monitor.block.ground_speed, parts_.clock.monotonic_us());
}

void ThreadSpeedStepServices::lintrel_orientation_set_speed(float speed) {
  parts_.objects.health_checks.lintrel_orientation.process_speed(speed);
}

void ThreadSpeedStepServices::peak_tracker_speed_sample(float speed, int64_t /*now_us*/) {
  parts_.objects.spacing_stability.set_speed(speed);
}

void ThreadSpeedStepServices::peak_tracker_add_distance(float distance_ft) {
  // The distance carries a flag telling whether it was covered while planting; only a planting
  // state of exactly 1 sets it.
  parts_.objects.spacing_stability.add_distance(distance_ft, system_info().planting_now() == 1);
}

void ThreadSpeedStepServices::peak_tracker_population_step() {
  const population_status_t& population = parts_.population();
  std::array<uint8_t, kPopulationRows> row_states{};
  // Only the status bits are copied out of the population rows, which need at least
  // kPopulationRows entries for this loop.
  for (std::size_t r = 0; r < row_states.size(); ++r) row_states[r] = population.row[r].status_bits;
  parts_.objects.spacing_stability.set_population_and_rows(population.average_population, row_states);
}

void ThreadSpeedStepServices::population_set_points_update(const LocationRecord& match,
                                                           const LocationRecord& previous) {
  const data_proc& record = parts_.record;
  // Both records are locals whose addresses are passed below, so the monitor may use them only
  // during the call.
  const RowSeedRecord latest(match);
  const RowSeedRecord before(previous);
  // The third argument is null because it is the place of a replayed record; the replay adapter
  // fills that one and leaves the first two null.
  parts_.objects.population_monitor.set_points_update(
      &latest, &before, nullptr, parts_.population_context(parts_.clock.monotonic_us()),
      record.singulation_unstable != 0, record.singulation_not_applicable != 0, system_info().planting);
}

// The kDose products' volumes and the insecticide meters as they stand at this step.
void ThreadSpeedStepServices::field_summary_step_area(const LocationRecord& match, AreaResult& area) {
  // Both refreshes write into applied_products, which update_planting reads below. Run after it,
  // they would credit this area with the amounts of the step before.
  kdose_applied_liquids(parts_.objects.kdose_flow.status(), parts_.planter(), parts_.objects.applied_products.liquids);
  krotor_insecticide_applied_rows(parts_.objects.krotor_insecticide.status,
                                  parts_.objects.applied_products.insecticide);
  parts_.objects.field_summary.update_planting(match, false, parts_.record.config, parts_.population(),
                                               parts_.objects.applied_products,
                                               parts_.objects.gps_monitor.block.current_speed, area);
}

// The area is read-only here, whereas field_summary_step_area takes it by plain reference and may
// change it.
void ThreadSpeedStepServices::counters_step(const LocationRecord& match, const AreaResult& area) {
  parts_.objects.counters.update_planting(match.planting == 1, area);
}

uint32_t ThreadSpeedStepServices::field_summary_pass_count() { return parts_.objects.field_summary.pass_count(); }

// Uses the controller's smoothed rate, the same figure counters_sidedress_step takes, so summary
// and counters work from one rate.
double ThreadSpeedStepServices::field_summary_sidedress_step(float distance_ft) {
  return parts_.objects.field_summary.update_sidedress(parts_.record.config,
                                                       parts_.objects.sidedress_liquid_control.report().smoothed_rate,
                                                       distance_ft, parts_.objects.gps_monitor.block.current_speed);
}

// The sidedress controller's figure is the gallons total the counters follow.
void ThreadSpeedStepServices::counters_sidedress_step(float distance_ft) {
  parts_.objects.counters.update_sidedress(parts_.planter().sidedress().effective_width(),
                                           parts_.objects.sidedress_liquid_control.report().smoothed_rate, distance_ft);
}

void ThreadSpeedStepServices::send_live_planting_data(int64_t now_us, int64_t packet_time_us) {
  // The send is forced, and both times are given, unlike in a replay where either may be missing.
  live_data_.send(true, now_us, packet_time_us);
}

void ThreadSpeedStepServices::snapshot_add_gps_record(const LocationRecord& record) {
  parts_.objects.snapshot.add_gps_record(record, parts_.objects.gps_monitor.block.current_speed);
}

void ThreadSpeedStepServices::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  DataProcParts::publish(std::move(event));
}

// The speed step gives no time: the thread's clock is read.
void ThreadSpeedStepServices::non_switch_lift_detection() {
  const data_proc& record = parts_.record;
  // replay_lookup is nonzero in system modes 1 and 2. The detector is also told whether the lift
  // state is already known.
  status_.lift_detector().detect(record.locations, record.replay_lookup != 0, record.lift_state.is_known(),
                                 parts_.clock.monotonic_us());
}
