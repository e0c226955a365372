/*
 * Takes one row calculation packet through seed monitoring. While the system is ready and no
 * replay lookup is on, it decides whether singulation can be judged, runs the quality blocks with
 * that verdict, and passes their summary on as an event and the packet's row figures to the
 * pending legacy record. The verdict and the unstable flag live behind references in the context,
 * so steps that read them have to follow the ones that set them. New seeds and the field counters
 * are handled after that block, under conditions of their own.
 */
#include "dataproc/seeds/row_calculation.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config_manager/change_classes.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/messages/processed_seed_data_message.h"
#include "dataproc/seeds/seed_reports.h"
#include "dataproc/seeds/seed_services.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "packets/dc_row_calc_packet.h"
#include "platform/clock.h"

namespace {

using ThreadComm::DcRowCalcPacket;
using veltrin::config::PlanterConfig_Crop;

// The seed fields of the legacy record and the packet blocks they copy.
static_assert(sizeof(planting_log_data_t::row_calc) == sizeof(DcRowCalcPacket::entries));
// Equal sizes matter because fill_row_calc_legacy_fields copies by the record's size: a smaller
// packet block would be read past its end, and a larger one would lose its tail.
static_assert(sizeof(planting_log_data_t::row_calc2) == sizeof(DcRowCalcPacket::block_counts));
static_assert(sizeof(planting_log_data_t::new_seed_time) == sizeof(DcRowCalcPacket::block_duration_ms));

constexpr int32_t kRowCalcSystemReady = 2;
constexpr double kRowCalcSeedRateLimit = 40.0;  // seeds per second
constexpr double kRowCalcElectricDriveSeedRateLimit = 45.0;
constexpr float kRowCalcStandingSpeedMph = 1.0f;
constexpr uint8_t kRowCalcNewSeedsPresent = 1u << 0;
constexpr int64_t kRowCalcMicrosecondsPerSecond = 1'000'000;

// 1 when the seeds come too fast or too close for a singulation figure.
int32_t too_fast_or_close(const RowCalcContext& ctx, const PlanterConfig_Crop& crop) {
  const population_status_t& points = ctx.seeds.population;
  // An interval below 1 ms gives no seed rate to divide by, so it does not count as too fast here;
  // row_calc_not_applicable catches the zero interval itself. The ALWAYS display mode skips both
  // the rate and the spacing test.
  if (points.planter_interval_ms < 1 ||
      crop.singulation_spacing_display_mode() == PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ALWAYS) {
    return 0;
  }
  const double limit =
      ThreadComm::has_electric_drives(ctx.seeds.config) ? kRowCalcElectricDriveSeedRateLimit : kRowCalcSeedRateLimit;
  // The comparison is strict: 25 ms is exactly 40 seeds per second and passes, while 24 ms is 41.7
  // and returns 1. With electric drives 23 ms (43.5) still passes and 22 ms (45.5) does not.
  if (1000.0 / points.planter_interval_ms > limit) return 1;
  // The target spacing is turned from feet into inches to match the threshold: 0.5 ft becomes 6,
  // so a threshold of 7 returns 1 and a threshold of 6 returns 0.
  return crop.moderate_misplacement_threshold() > points.target_spacing_ft * 12.0 ? 1 : 0;
}

int32_t row_calc_not_applicable(const RowCalcContext& ctx, int32_t too_fast) {
  const population_status_t& points = ctx.seeds.population;
  // Both conditions are needed: a planter that is not planting but stands still, or moves at no
  // more than 1.0, keeps its singulation figure applicable.
  const bool moving_without_planting = ctx.seeds.info.planting == 0 && ctx.ground_speed > kRowCalcStandingSpeedMph;
  return points.planter_interval_ms == 0 || points.misplacement_disabled == 1 || too_fast == 1 ||
                 moving_without_planting
             ? 1
             : 0;
}

void publish_row_calc_seed_data(const RowCalcContext& ctx, const DcRowCalcPacket& packet,
                                const RowQualitySummary& summary) {
  ProcessedSeedInput in;
  // The packet's own time is used for the message and the event, not the time of handling.
  in.time_usec = static_cast<uint64_t>(packet.header.time);
  in.not_applicable = ctx.singulation_not_applicable != 0;
  in.unstable = ctx.singulation_unstable != 0;
  in.singulation_alarm_level = summary.singulation_state;
  in.singulation_pct = summary.singulation_avg_pct;
  in.skips_pct = summary.skips_avg_pct;
  in.doubles_pct = summary.doubles_avg_pct;
  in.singulation_low_row = summary.singulation_low_row;
  in.spacing_alarm_level = summary.spacing_state;
  in.good_spacing_pct = summary.good_spacing_avg_pct;
  in.good_spacing_low_row = summary.good_spacing_low_row;
  auto event = std::make_shared<veltrin::event::ProcessedSeedDataEvent>(packet.header.time);
  // The message is filled before publish, since the move hands the event over and leaves this
  // function without a pointer to it.
  build_processed_seed_data(in, event->message());
  ctx.seeds.services.publish(std::move(event));
}

void fill_row_calc_legacy_fields(const RowCalcContext& ctx, const DcRowCalcPacket& packet,
                                 planting_log_data_t& record) {
  const int64_t time_us = packet.header.time;
  // Splits microseconds into whole seconds and the remainder: 12345678 becomes 12 s and 345678 us.
  record.time_sec = static_cast<uint32_t>(time_us / kRowCalcMicrosecondsPerSecond);
  record.time_usec = static_cast<uint32_t>(time_us % kRowCalcMicrosecondsPerSecond);
  std::memcpy(record.row_calc, packet.entries, sizeof record.row_calc);
  const bool log_rows = opt::d_newseed != 0 && opt::d_dump != 0;
  for (int row = 0; row < kLegacyRows; ++row) {
    // Copied row by row for kLegacyRows rows; unlike the memcpy fields, new_seeds has no size
    // check above.
    record.new_seeds[row] = packet.block_seeds[row];
    if (log_rows) {
      debug_printf(DLOG_TS "Field map row %d new seeds = %d in %d ms\n", get_current_time_us(), row,
                   int{packet.block_seeds[row]}, int{packet.block_duration_ms[row]});
    }
  }
  std::memcpy(record.row_calc2, packet.block_counts, sizeof record.row_calc2);
  std::memcpy(record.new_seed_time, packet.block_duration_ms, sizeof record.new_seed_time);
  // Both singulation bits are cleared first so that a flag from an earlier packet cannot linger,
  // while the other status bits stay. For example, 0b1101 with only the unstable flag set becomes
  // 0b0101.
  uint8_t status =
      record.map_status & static_cast<uint8_t>(~(kMapStatusSingulationUnstable | kMapStatusSingulationNotApplicable));
  if (ctx.singulation_unstable != 0) status |= kMapStatusSingulationUnstable;
  if (ctx.singulation_not_applicable != 0) status |= kMapStatusSingulationNotApplicable;
  record.map_status = status;
}

}  // namespace

void handle_row_calc_packet(RowCalcContext& ctx, const DcRowCalcPacket& packet, int64_t now_us) {
  SeedContext& seeds = ctx.seeds;
  SeedServices& services = seeds.services;
  if (seeds.info.system_status == kRowCalcSystemReady && seeds.replay_lookup == 0) {
    const PlanterConfig_Crop& crop = veltrin::config::active_crop(seeds.config);
    const int32_t too_fast = too_fast_or_close(ctx, crop);
    // Has to be stored before the quality blocks run: they take it as an argument, and the event
    // and the legacy record read it from the context afterwards.
    ctx.singulation_not_applicable = row_calc_not_applicable(ctx, too_fast);
    services.active_row_counter_step(packet);
    // The unstable flag goes in by pointer so that the quality blocks can change it; the event,
    // the peak tracker and the legacy status bits below read the value they leave.
    const RowQualitySummary summary =
        services.update_quality_blocks(packet, &ctx.singulation_unstable, ctx.singulation_not_applicable, too_fast);
    services.field_summary_update_pass(seeds.population.planter_interval_ms);
    if (ctx.processed_format || opt::force_protobuf_field_map != 0 || opt::send_companion_data != 0) {
      publish_row_calc_seed_data(ctx, packet, summary);
    }
    services.peak_tracker_row_calc_step(
        ctx.singulation_unstable == 0,
        crop.singulation_spacing_display_mode() == PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_OFF);
    if (ctx.legacy_record != nullptr) fill_row_calc_legacy_fields(ctx, packet, *ctx.legacy_record);
    // Set even when there is no pending legacy record, so the record time follows each packet that
    // passes the gate.
    ctx.record_time_us = packet.header.time;
    services.population_update_and_send();
  }
  // Stands outside the ready check because count_new_seeds makes its own: it drops a row
  // calculation report while the system is not ready or replay_lookup is 1.
  if ((packet.tail[0] & kRowCalcNewSeedsPresent) != 0) {
    std::array<float, kSeedRows> seconds{};
    for (std::size_t row = 0; row < seconds.size(); ++row) seconds[row] = packet.block_duration_ms[row] / 1000.0f;
    // With empty weights and flags each active row gains a weight of 1.0 per packet, and
    // total_area grows by 1.0. Block durations become row seconds, so 250 ms adds 0.25 s, while
    // the planter's own counting time gains nothing.
    count_new_seeds(seeds, now_us, ThreadComm::DC_PACKET_TYPE_ROW_CALC, {}, packet.block_seeds, {}, 1.0f,
                    {seconds, 0.0f});
  }
  // Depends on the replay lookup alone, so the field counters also get packets that arrive before
  // the system is ready.
  if (seeds.replay_lookup == 0) services.counters_add_seeds(packet);
}
