// The replay of a recorded field-map record on any bytes: the bytes are the
// record found at the position (a shorter input fills its start), and the
// replay feeds it to the real row quality blocks. Whatever the record, the
// blocks keep their figures and statuses within their ranges, and the
// Lintrel blocks handed on are the record's own.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/gui_feeds/row_quality_blocks.h"
#include "dataproc/location/seed_accumulators.h"
#include "dataproc/replay/field_map_replay.h"
#include "dataproc/replay/replay_services.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/gui_config_packets.h"
#include "packets/population_status.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Copies the input into a zeroed record and runs one FieldMapReplay step on it. The step asks
// ReplayIntoBlocks for the record, gets a copy, and its quality updates come back through the same
// object into one RowQualityBlocks. Once the step returns, check_blocks reads the resulting
// blocks, and the entry function tests the values the step left in its local variables. A broken
// rule aborts, which the fuzzer reports as a crash. The services object holds the record and
// configuration by reference, so both must outlive it.
void require(bool condition) {
  if (!condition) std::abort();
}

// The accepted codes have gaps: 2 and 5 fail, as does anything negative or above 6.
bool known_status(int32_t status) { return status == 0 || status == 1 || status == 3 || status == 4 || status == 6; }

// Hands the quality updates to real blocks; the other neighbours do nothing.
class ReplayIntoBlocks : public ReplayServices {
 public:
  ReplayIntoBlocks(const planting_log_data_t& record, const veltrin::config::PlanterConfig& config)
      : record_(record), config_(config) {
    // Every row starts with flag 0x04 set, while the rest of the row state starts at zero.
    for (auto& row : rows_.row) row.flags = 0x04;
  }

  // The position is ignored and the lookup succeeds every time, so each input takes the
  // record-found path that the entry function later requires.
  bool field_map_index_replay(const Comm::GpsFix&, planting_log_data_t* record) override {
    *record = record_;
    return true;
  }
  void population_set_points_update(const planting_log_data_t&, int32_t) override {}
  // The block is a reference to an array, so sizeof covers all its bytes and not just a pointer.
  // The index is checked before it is used to pick the record's own block.
  void liquid_process_replay_product(int32_t index, const uint8_t (&block)[kLegacyLintrelBlockBytes]) override {
    require(index >= 0 && index < kLegacyLintrelSlots);
    require(std::memcmp(block, record_.lintrel[index], sizeof block) == 0);
  }
  void process_system_info_row_data(const ThreadComm::DcRowUnitPacket&) override {}
  void active_row_counter_step(const ThreadComm::DcRowCalcPacket&) override {}
  // The unstable value is passed on as a pointer, so the blocks can write to the replay's own
  // variable. The spacing and yield-loss updates take it by value.
  void update_singulation_block(const ThreadComm::DcRowCalcPacket& packet, int32_t* unstable, int32_t not_applicable,
                                int32_t pause) override {
    blocks_.update_singulation_block(packet, config_, rows_, unstable, not_applicable, pause);
  }
  void update_ride_quality_block(const ThreadComm::DcRowUnitPacket& packet) override {
    blocks_.update_ride_quality_block(packet, config_, RideQualityContext{});
  }
  void update_spacing_block(const ThreadComm::DcRowCalcPacket& packet, int32_t unstable,
                            int32_t not_applicable) override {
    blocks_.update_spacing_block(packet, config_, rows_, unstable, not_applicable);
  }
  void update_vacuum_block(const ThreadComm::DcRowUnitPacket& packet) override {
    blocks_.update_vacuum_block(packet, config_);
  }
  void liquid_process_row_unit_data(float, const ThreadComm::DcRowUnitPacket&) override {}
  void liquid_process_replay_record(const planting_log_data_t&) override {}
  void lift_fill_from_module_data(const planting_log_data_t&) override {}
  void send_lift_state_if_changed() override {}
  void down_force_process_row_unit_data(const ThreadComm::DcRowUnitPacket&) override {}
  void update_yield_loss_block(const ThreadComm::DcRowCalcPacket& packet, int32_t unstable,
                               int32_t not_applicable) override {
    blocks_.update_yield_loss_block(packet, config_, rows_, unstable, not_applicable);
  }
  void post_replay_state(const ReplayState&) override {}
  void send_live_planting_data(bool, std::optional<int64_t>, std::optional<int64_t>) override {}

  // Ranges are written as conditions that must hold, so a NaN fails them too: it compares false
  // with both 0 and 100.
  void check_blocks() const {
    const SingulationBlock& s = blocks_.singulation();
    require(known_status(s.status) && s.average_singulation >= 0.0f && s.average_singulation <= 100.0f);
    // kNoQualityRow is exempt from the row limit; any other value must be usable as a row index.
    require(s.lowest_row == kNoQualityRow || s.lowest_row < kQualityRows);
    for (const SingulationRow& row : s.rows) {
      require(known_status(row.status) && row.singulation >= 0.0f && row.singulation <= 100.0f);
      require(row.alarm_run <= 120 && row.alert_run <= 120);
    }
    for (const SpacingRow& row : blocks_.spacing().rows) {
      require(known_status(row.status) && row.good_spacing >= 0.0f && row.good_spacing <= 100.0f);
    }
    for (const RideQualityRow& row : blocks_.ride_quality().rows) require(known_status(row.status));
    // Vacuum has only a lower bound here, which rejects negative values and NaN.
    for (const VacuumRow& row : blocks_.vacuum().rows) require(known_status(row.status) && row.vacuum >= 0.0f);
    for (const YieldLossRow& row : blocks_.yield_loss().rows) require(known_status(row.status));
  }

 private:
  const planting_log_data_t& record_;
  const veltrin::config::PlanterConfig& config_;
  population_status_t rows_{};
  // The callable returns 0.0 each time, so the blocks get the same value from it in every run and
  // a failing input can be repeated.
  RowQualityBlocks blocks_{[] { return 0.0; }};
};

// Built on the first call and then shared, unchanged, by all inputs. All 54 rows are marked
// active, which the row count check after the step relies on.
const veltrin::config::PlanterConfig& fuzz_planter() {
  static const veltrin::config::PlanterConfig config = [] {
    veltrin::config::PlanterConfig c;
    c.mutable_planter()->set_num_rows(54);
    for (int row = 0; row < 54; ++row) c.mutable_planter()->add_row_active(true);
    c.mutable_population()->add_set_point(32000.0);
    c.add_crop();
    return c;
  }();
  return config;
}

// Popping hands over ownership, and the two queues free differently: GUI packets go through their
// release function, commands through delete. Each loop runs until its queue returns null.
void drain_inboxes() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  planting_log_data_t record{};
  // A short input leaves the tail of the record zero, and bytes beyond the record's size are
  // ignored.
  std::memcpy(&record, data, std::min(size, sizeof record));
  ReplayIntoBlocks services(record, fuzz_planter());
  FieldMapReplay replay(services);
  SeedAccumulators seeds;
  int32_t not_applicable = 0;
  int32_t unstable = 0;
  ReplayState state;
  int64_t last_hit_us = 0;
  Comm::GpsFix position;
  position.events = Comm::kGpsEventValidPosition;
  ReplayCycle cycle;
  cycle.replay_lookup = 1;
  cycle.new_position = true;
  // The time differs from the initial 0 of last_hit_us, so the later equality check proves that
  // the step stored it.
  cycle.now_us = 1'000'000;
  replay.step(cycle, position, fuzz_planter(), {seeds, not_applicable, unstable, state, last_hit_us});
  services.check_blocks();
  require(not_applicable == 0 || not_applicable == 1);
  // The count must be the configuration's 54 active rows, whatever row count the record's bytes
  // hold.
  require(seeds.active_row_count == 54);
  require(state.kind == kReplayRecordFound && last_hit_us == cycle.now_us);
  drain_inboxes();
  fuzz::drain_debug_log();
  return 0;
}
