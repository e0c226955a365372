/*
 * Plays recorded planting records back through the same services that show live data. A step looks
 * up the record for the current position; a hit is unpacked into the two packet forms the services
 * take and passed through them in a fixed order, while a miss clears the seed sums and, after a
 * while, reports that nothing is recorded. Results go into the thread's own members through the
 * references in ReplayFigures, so that struct may be passed by value.
 */
#include "dataproc/replay/field_map_replay.h"

#include <algorithm>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/crops/active_crop.h"
#include "dataproc/location/seed_accumulators.h"
#include "dataproc/replay/replay_services.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_row_unit_packet.h"

namespace {

constexpr int64_t kReplayMissNoticeUs = 5'000'000;
constexpr int32_t kReplayMaxSeedTimeMs = 1499;
constexpr uint32_t kRecordedPlanting = 1u << 0;
// Seeds per second, compared with 1000 divided by the nominal seed time in milliseconds.
constexpr double kReplaySeedRateLimit = 40.0;
constexpr double kReplayElectricSeedRateLimit = 45.0;
constexpr double kReplaySquareFeetPerAcre = 43560.0;
// The float the Lintrel controller's statistics take, in the first block.
constexpr std::size_t kReplayLintrelStatisticsOffset = 104;

// The packets are filled with memcpy from the record, so a size that drifts apart must stop the
// build.
static_assert(sizeof(planting_log_data_t::row_calc) == sizeof(ThreadComm::DcRowCalcPacket::entries));
static_assert(sizeof(planting_log_data_t::row_calc2) == sizeof(ThreadComm::DcRowCalcPacket::block_counts));
static_assert(sizeof(planting_log_data_t::rum) == sizeof(ThreadComm::DcRowUnitPacket::entries));

int32_t replay_active_rows(const veltrin::config::PlanterConfig& config) {
  const int listed = std::min(config.planter().row_active_size(), kSeedRows);
  int32_t active = 0;
  for (int row = 0; row < listed; ++row) active += config.planter().row_active(row) ? 1 : 0;
  return active;
}

// The recorded Lintrel products: the lesser of the block count and the
// configured count, and never more than the record's two blocks.
int32_t replay_lintrel_products(uint8_t lintrel_status) {
  // Bits 0 and 1 hold the block count, bits 2 and 3 the configured count: status 0x0E gives 2
  // blocks and 3 configured, so 2 products.
  const int32_t blocks = lintrel_status & 0x3;
  const int32_t configured = (lintrel_status >> 2) & 0x3;
  return std::min({blocks, configured, static_cast<int32_t>(kLegacyLintrelSlots)});
}

ThreadComm::DcRowCalcPacket replay_row_calc_packet(const planting_log_data_t& record) {
  ThreadComm::DcRowCalcPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_ROW_CALC;
  // Widened to 64 bits before multiplying, since the seconds in microseconds do not fit 32 bits.
  packet.header.time = static_cast<int64_t>(record.time_sec) * 1'000'000 + record.time_usec;
  std::memcpy(packet.entries, record.row_calc, sizeof packet.entries);
  std::memcpy(packet.block_counts, record.row_calc2, sizeof packet.block_counts);
  return packet;
}

ThreadComm::DcRowUnitPacket replay_row_unit_packet(const planting_log_data_t& record) {
  ThreadComm::DcRowUnitPacket packet{};
  std::memcpy(static_cast<void*>(packet.entries), record.rum, sizeof packet.entries);
  return packet;
}

// The spacing judgement of a recorded nominal seed time: 1 when the seeds
// come too fast or too close for the spacing to be judged.
int32_t replay_spacing_judgement(int32_t nominal_seed_time_ms, const veltrin::config::PlanterConfig& config,
                                 bool electric_drives) {
  const auto& population = config.population();
  const double row_spacing_in = config.planter().effective_row_spacing();
  // Without a seed time, a set point or a row spacing nothing can be judged, and the divisions
  // below would have a zero divisor.
  if (nominal_seed_time_ms < 1 || population.set_point_size() < 1 || population.set_point(0) <= 0.0 ||
      row_spacing_in <= 0.0) {
    return 0;
  }
  const double limit = electric_drives ? kReplayElectricSeedRateLimit : kReplaySeedRateLimit;
  // A seed time of 24 ms is about 41.7 seeds per second: too fast for the limit of 40, but not for
  // the 45 of electric drives.
  if (1000.0 / nominal_seed_time_ms > limit) return 1;
  // A set point of 36300 at 30 inch rows gives 43560 / 36300 / 2.5 * 12 = 5.76 inches between
  // seeds.
  const double spacing_in = kReplaySquareFeetPerAcre / population.set_point(0) / (row_spacing_in / 12.0) * 12.0;
  return spacing_in < veltrin::config::active_crop(config).severe_misplacement_threshold() ? 1 : 0;
}

}  // namespace

void FieldMapReplay::step(const ReplayCycle& cycle, const Comm::GpsFix& position,
                          const veltrin::config::PlanterConfig& config, ReplayFigures figures) {
  const bool moved = (position.events & (Comm::kGpsEventFabricatedTick | Comm::kGpsEventValidPosition)) != 0;
  // Either a valid position or a fabricated tick will do, but without a new position the same
  // record would be fed in again.
  if (cycle.replay_lookup != 1 || !cycle.new_position || !moved) return;
  planting_log_data_t record{};
  if (!services_.field_map_index_replay(position, &record)) {
    nothing_recorded(cycle.now_us, figures);
    return;
  }
  replay_record(cycle, record, config, figures);
}

void FieldMapReplay::nothing_recorded(int64_t now_us, ReplayFigures figures) {
  figures.seeds.clear_sums();
  figures.seeds.active_row_count = 0;
  ReplayState& state = figures.state;
  // A gap of up to five seconds leaves the last state standing. The check on kind makes the notice
  // go out once per gap and not on every miss.
  if (now_us - figures.last_replay_hit_us > kReplayMissNoticeUs && state.kind != kReplayNothingRecorded) {
    state = ReplayState{};
    state.kind = kReplayNothingRecorded;
    services_.post_replay_state(state);
  }
}

// Everything derived from the record is set before the services run, because they take the
// validity, the judgement and the not-applicable flag as inputs.
void FieldMapReplay::replay_record(const ReplayCycle& cycle, const planting_log_data_t& record,
                                   const veltrin::config::PlanterConfig& config, ReplayFigures figures) {
  figures.last_replay_hit_us = cycle.now_us;
  figures.seeds.clear_sums();
  figures.seeds.active_row_count = replay_active_rows(config);

  const int32_t seed_time_ms = record.nominal_spacing;
  const int32_t valid =
      seed_time_ms >= 1 && seed_time_ms <= kReplayMaxSeedTimeMs && (record.planting_status & kRecordedPlanting) != 0;
  const int32_t judgement = replay_spacing_judgement(seed_time_ms, config, cycle.electric_drives);
  // Singulation applies only with a valid seed time and a judgement of 0; for example 1500 ms is
  // over the limit, so the flag becomes 1.
  figures.singulation_not_applicable = seed_time_ms != 0 && judgement == 0 && valid != 0 ? 0 : 1;

  const ThreadComm::DcRowCalcPacket calc = replay_row_calc_packet(record);
  const ThreadComm::DcRowUnitPacket unit = replay_row_unit_packet(record);
  // A reference, not a copy: update_singulation_block is given the address of this flag, and the
  // spacing and yield loss blocks after it must see the value it leaves.
  const int32_t& unstable = figures.singulation_unstable;
  const int32_t& not_applicable = figures.singulation_not_applicable;

  services_.population_set_points_update(record, valid);
  const int32_t products = replay_lintrel_products(record.lintrel_status);
  for (int32_t n = 0; n < products; ++n) services_.liquid_process_replay_product(n, record.lintrel[n]);
  services_.process_system_info_row_data(unit);
  services_.active_row_counter_step(calc);
  services_.update_singulation_block(calc, &figures.singulation_unstable, not_applicable, judgement);
  services_.update_ride_quality_block(unit);
  services_.update_spacing_block(calc, unstable, not_applicable);
  services_.update_vacuum_block(unit);
  float statistics_value = 0.0f;
  // Copied bytewise because the float lies inside a byte block, where a direct read could be
  // misaligned. It comes from the first block whatever the product count is.
  std::memcpy(&statistics_value, &record.lintrel[0][kReplayLintrelStatisticsOffset], sizeof statistics_value);
  services_.liquid_process_row_unit_data(statistics_value, unit);
  services_.liquid_process_replay_record(record);
  if (cycle.system_mode != 2) {
    services_.lift_fill_from_module_data(record);
    services_.send_lift_state_if_changed();
  }
  services_.down_force_process_row_unit_data(unit);
  services_.update_yield_loss_block(calc, unstable, not_applicable);

  ReplayState& state = figures.state;
  // Setting the kind here also lets a later gap post its notice again.
  state.kind = kReplayRecordFound;
  state.gps_seconds = static_cast<int32_t>(record.gps_time);
  state.latitude = record.latitude;
  state.longitude = record.longitude;
  state.ground_speed = record.speed;
  state.nominal_seed_time_ms = static_cast<int16_t>(seed_time_ms);
  services_.post_replay_state(state);

  // Carries both the present time and the time of the recording, taken from the packet header.
  if (opt::send_companion_data != 0) services_.send_live_planting_data(true, cycle.now_us, calc.header.time);
}
