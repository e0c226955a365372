/*
 * Spreads the seed packets and the row calculation over the thread's counters, calibrations,
 * population monitor, quality blocks and field summary. Raw seed counts go straight to the
 * counters and checks, while a planting report is first translated into a row report that can lead
 * to a snapshot when a row fails. A row calculation refreshes the quality blocks in a fixed order,
 * and the field summary's pass later reads those blocks as they stand. The planting state lives in
 * the program-wide system info, where set_planting stores it and other steps pick it up.
 */
#include "dataproc/thread/adapters/seed_services_adapter.h"

#include <algorithm>
#include <array>

#include "PlanterConfig.pb.h"
#include "dataproc/field_summary/row_calc_results.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/seeds/seed_reports.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/gui_packets.h"
#include "platform/clock_source.h"

// field_summary_update_pass and the speed step's set point update read this state from the system
// info later, so a stale value would reach both.
void ThreadSeedServices::set_planting(int16_t planting) { system_info().set_planting(planting); }

void ThreadSeedServices::swath_clutch_cal_new_seeds(std::span<const uint8_t> seeds, int32_t tnom) {
  std::array<uint8_t, GlimoraPrepStatus::kRows> counts{};
  // The array starts at zero and the copy is capped at its size: a span 4 entries shorter than
  // kRows leaves the last 4 counts at 0, and a longer one loses its tail.
  std::copy_n(seeds.begin(), std::min(seeds.size(), counts.size()), counts.begin());
  GlimoraPrepStatus& glimora = parts_.objects.glimora_prep_status;
  // The seeds are added before the calibration runs, because the calibration receives this status
  // object and should find the new seeds in it.
  glimora.add_seeds(counts);
  parts_.objects.swath_clutch_cal.add_seed_counts(counts, tnom, glimora);
}

// The report's row bytes are seeds in a new-seed report and the row status
// otherwise; a row-status report's status is valid with its flag, a row
// module's always.
void ThreadSeedServices::population_calculation(const PlantingFiguresReport& report,
                                                std::span<const int32_t> row_update_seed_counts) {
  const bool new_seeds = report.kind == ThreadComm::DC_PACKET_TYPE_NEW_SEED;
  RowFailReport row_report;
  row_report.time_us = report.time_us;
  row_report.seed_intervals = report.spacing_words;
  // In a new-seed report these bytes are seed counts; copying them would make the monitor read
  // counts as status bits, so the status keeps its default.
  if (!new_seeds) row_report.status = report.row_data;
  row_report.status_valid = report.kind == ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA ||
                            (report.kind == ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA && report.row_flag == 1);
  // The report's sample is the planter interval in milliseconds, and the spacing stability gets
  // the same number below.
  row_report.planter_interval_ms = report.sample;
  row_report.report_code = report.extra;
  row_report.system_planting = report.planting;
  row_report.elapsed_s = report.elapsed_s;
  row_report.seed_counts = row_update_seed_counts;
  PopulationMonitor& monitor = parts_.objects.population_monitor;
  monitor.row_fail_update(row_report, parts_.population_context(report.time_us), parts_.objects.swath_status.record);
  // Asked after the update above, so a failure found in this very report requests its snapshot at
  // once.
  if (monitor.take_new_row_failure()) {
    parts_.objects.snapshot.request_row_failure(parts_.record.config,
                                                snapshot_inputs(system_info(), parts_.record.system_mode));
  }
  // Other report kinds leave the spacing stability's planting state and interval as they were.
  if (new_seeds)
    parts_.objects.spacing_stability.set_planting(report.planting == 1, report.sample, parts_.electric_drives());
}

// The calibration counts the seeds of the new-seed reports.
void ThreadSeedServices::vr_gear_ratio_cal_report(const PlantingFiguresReport& report) {
  if (report.kind != ThreadComm::DC_PACKET_TYPE_NEW_SEED) return;
  parts_.objects.vr_gear_ratio_cal.process_row_calculation(report.row_data, report.spacing_words, report.sample,
                                                           parts_.objects.glimora_prep_status,
                                                           gear_ratio_system(parts_.planter(), system_info()));
}

// The rows are processed by the dusty conditions object. The replay adapter calls this method too,
// so a change here affects both live and replayed packets.
void ThreadSeedServices::active_row_counter_step(const ThreadComm::DcRowCalcPacket& packet) {
  parts_.objects.dusty_conditions.process_rows(packet, parts_.planter());
}

// Despite the name, the two flags are stored in the spacing stability object.
void ThreadSeedServices::peak_tracker_row_calc_step(bool singulation_stable, bool display_off) {
  parts_.objects.spacing_stability.set_singulation(singulation_stable, display_off);
}

void ThreadSeedServices::population_update_and_send() {
  // One context serves both sends, so thresholds and set points are worked out for the same
  // moment.
  const PopulationContext context = parts_.population_context(parts_.clock.monotonic_us());
  parts_.objects.population_monitor.population_send_mp_thresholds(context, false);
  parts_.objects.population_monitor.population_send_set_points(context, false);
}

void ThreadSeedServices::post_lift_state(const LiftStateGuiBlock& block) {
  post_gui_block(GUI_DATA_IN_LIFT_STATE, block);
}

RowQualitySummary ThreadSeedServices::update_quality_blocks(const ThreadComm::DcRowCalcPacket& packet,
                                                            int32_t* singulation_unstable, int32_t not_applicable,
                                                            int32_t pause) {
  const population_status_t& rows = parts_.population();
  // This has to run first: it may change *singulation_unstable, and the two updates below read the
  // flag by value. In another order they would work with the flag of the previous calculation.
  parts_.quality.update_singulation_block(packet, parts_.planter(), rows, singulation_unstable, not_applicable, pause);
  parts_.quality.update_spacing_block(packet, parts_.planter(), rows, *singulation_unstable, not_applicable);
  parts_.quality.update_yield_loss_block(packet, parts_.planter(), rows, *singulation_unstable, not_applicable);
  // Taken last, so the summary covers all three blocks just updated.
  return parts_.quality.summary();
}

namespace {

// System modes 1 and 2 (2 is sidedress) accumulate no planter passes.
bool accumulates_planter_passes(uint8_t system_mode) { return system_mode != 1 && system_mode != 2; }

}  // namespace

// Passes accumulate while seeds are planted.
void ThreadSeedServices::field_summary_update_pass(int16_t speed_period) {
  const system_info_data& info = system_info();
  // Planting must be exactly 1, so any other value of the state adds no pass. With planting at 1,
  // mode 0 accumulates and mode 2 returns here.
  if (info.planting != 1 || !accumulates_planter_passes(info.system_mode)) return;
  NeighbourObjects& objects = parts_.objects;
  // The row results are built from the quality blocks as they are now, so update_quality_blocks
  // must already have run for the pass to include the latest packet.
  objects.field_summary.update_pass(parts_.record.config, speed_period,
                                    row_calc_results(parts_.quality, objects.population_monitor.hex_shaft_error()),
                                    objects.down_force_status.get(), objects.gps_monitor.block.current_speed);
}

void ThreadSeedServices::counters_new_seeds(std::span<const uint8_t> counts) {
  // The row count comes from the planter configuration, not from the length of the span, so the
  // two are handed over separately.
  parts_.objects.counters.add_row_seeds(static_cast<int32_t>(parts_.planter().planter().num_rows()), counts);
}

// Takes the packet's block_seeds through add_row_counts, a different entry into the counters from
// the one counters_new_seeds uses.
void ThreadSeedServices::counters_add_seeds(const ThreadComm::DcRowCalcPacket& packet) {
  parts_.objects.counters.add_row_counts(static_cast<int32_t>(parts_.planter().planter().num_rows()),
                                         packet.block_seeds);
}

void ThreadSeedServices::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  DataProcParts::publish(std::move(event));
}

void ThreadSeedServices::lintrel_checks_new_seeds(std::span<const uint8_t> counts) {
  parts_.objects.health_checks.lintrel_new_seeds(counts);
}
