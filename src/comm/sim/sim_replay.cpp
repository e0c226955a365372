// The replay step: the look-ahead, the move of recorded times to the
// present, and the routing of each recorded value to its simulated module.
#include "comm/sim/sim_replay.h"

#include <algorithm>
#include <limits>

#include "FieldMapData.pb.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/nbm_sim_periph.h"
#include "comm/sim/sim_population.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "comm/sources/gps_sim_data_source.h"
#include "fieldmap/field_map_record_stream.h"

namespace Comm {

namespace {

using veltrin::protobuf::FieldMapDataSet;

// The seed source of records that row modules reported.
constexpr uint32_t kSimRowModuleSeedSource = 10;
// The ring size of the row data sets: module data carry sequence numbers modulo this.
constexpr uint32_t kSimSequenceRing = 30;
// Module data of the srm records go to the first modules, at most this many.
constexpr int kSimMaxSrmDetails = 55;
// The liquid products whose sections have a map.
constexpr int kSimReplayedProducts = kSimLiquidProducts;

// A recorded byte-sized diagnostic value, held to 0..255.
uint8_t sim_diagnostic_byte(uint32_t value) {
  // Limiting before the cast keeps large values from wrapping: a recorded 300 becomes 255 rather
  // than 44.
  return static_cast<uint8_t>(std::min<uint32_t>(value, std::numeric_limits<uint8_t>::max()));
}

// The rows of a repeated per-row field that stand for planter rows.
template <typename Rows>
int sim_row_count(const Rows& rows) {
  // Callers use the position in the field as the planter row or section, so entries past
  // kSimMaxRows are dropped and a short field leaves the later rows without a value.
  return std::min(rows.size(), kSimMaxRows);
}

// Routes one record's values to the simulated modules; shifted times use the replay's offset.
class SimReplayRouter {
 public:
  // Keeps references to the targets, and a copy of the offset as it stands after the data set's
  // locations have been played.
  SimReplayRouter(SimReplayTargets& targets, int64_t offset_us, uint64_t now_us)
      : targets_(targets), population_(targets.population), offset_us_(offset_us), now_us_(now_us) {}

  void route(const FieldMapDataSet& set) {
    // A test stand takes none of the recorded values; its locations have already been played by
    // then, since step handles them before routing.
    if (population_.test_stand()) return;
    for (const auto& record : set.seeds()) seeds(record);
    for (const auto& record : set.row_units()) row_units(record);
    for (const auto& record : set.srm()) srm(record);
    for (const auto& record : set.krotor()) drives(record);
    diagnostics(set);
    for (const auto& record : set.vellox()) belts(record);
    for (const auto& record : set.kdose()) liquid(record);
    for (const auto& record : set.lintrel()) lintrel(record);
    for (const auto& record : set.nimbrel()) nimbrel(record);
    for (const auto& record : set.lift_force()) lift_force(record);
    for (const auto& record : set.firmer_data()) firmer(record);
  }

 private:
  // The sum wraps modulo 2^64, so a negative offset works too: 50 s recorded with an offset of -20
  // s gives 30 s. sim_play_location forms the same sum, which keeps values and locations on one
  // time line.
  uint64_t shifted(uint64_t recorded_us) const { return recorded_us + static_cast<uint64_t>(offset_us_); }

  void seeds(const veltrin::protobuf::RowSeedData& record) {
    const uint64_t time = shifted(record.monotonic_time_usec());
    // Sequence 61 becomes 1, for example.
    const uint32_t seq = record.sequence_number() % kSimSequenceRing;
    // The source index decides who reported the seeds. Row module records are split up, each row
    // going to the module that serves it; in other records the index is the connector's own, and
    // the connector takes the record whole. An index beyond the connectors is dropped.
    if (record.source_index() == kSimRowModuleSeedSource) {
      for (const auto& row : record.row()) {
        if (SrmSimPeriph* module = population_.row_module_of_row(row.planter_row())) {
          module->queue_seed_data(time, seq, row);
        }
      }
    } else if (record.source_index() < static_cast<uint32_t>(population_.connector_count())) {
      population_.connector(static_cast<int>(record.source_index()))->queue_seed_data(time, record);
    }
  }

  void row_units(const veltrin::protobuf::RowUnitData& record) {
    const uint64_t time = shifted(record.monotonic_time_usec());
    const uint32_t seq = record.sequence_number() % kSimSequenceRing;
    for (const auto& row : record.row()) {
      const int planter_row = row.planter_row();
      // The row number is read from the file, so it is checked before it is used for a lookup.
      if (planter_row < 0 || planter_row >= kSimMaxRows) continue;
      // Row modules take precedence: connectors get row unit data only when the population has no
      // row modules at all, and then without time or sequence number.
      if (population_.row_module_count() > 0) {
        if (SrmSimPeriph* module = population_.row_module_of_row(planter_row)) {
          module->queue_row_unit_data(time, seq, row);
        }
      } else if (population_.connector_count() > 0) {
        const SimConnectorOutput output = population_.connector_output_of_row(planter_row);
        // Both halves of the looked-up output are checked, because a row may have no output on the
        // simulated connectors.
        if (output.connector < 0 || output.connector >= population_.connector_count()) continue;
        if (output.output < 0 || output.output >= kTkSimChannels) continue;
        population_.connector(output.connector)->queue_row_unit_data(output.output, row);
      }
    }
  }

  void srm(const veltrin::protobuf::SrmData& record) {
    const uint64_t time = shifted(record.monotonic_time_usec());
    const uint32_t seq = record.sequence_number() % kSimSequenceRing;
    const int count = population_.row_module_count();
    // Entry i belongs to module i, so the loop must stop at the shortest of the record, the
    // modules present and the limit.
    const int details = std::min({record.srm_size(), count, kSimMaxSrmDetails});
    for (int i = 0; i < details; ++i) population_.row_module(i)->queue_srm_status(time, seq, record.srm(i));
    // A record one short of the modules stands for the last module too.
    if (record.srm_size() > 0 && record.srm_size() == count - 1) {
      // With 56 modules and 55 entries, modules 0 to 54 get their own entries and module 55 gets a
      // second copy of entry 54. The test for a non-empty record matters with a single module,
      // where an empty record would also be one short and the index would be -1.
      population_.row_module(count - 1)->queue_srm_status(time, seq, record.srm(record.srm_size() - 1));
    }
  }

  void drives(const veltrin::protobuf::kRotorData& record) {
    const uint64_t time = shifted(record.monotonic_time_usec());
    const uint32_t seq = record.sequence_number() % kSimSequenceRing;
    // The three lists are each indexed by planter row and share one time and sequence number; kind
    // tells the module which of the row's drives a value belongs to.
    const auto each_row = [&](const auto& rows, SrmSimDrive kind) {
      for (int row = 0; row < sim_row_count(rows); ++row) {
        if (SrmSimPeriph* module = population_.row_module_of_row(row)) {
          module->queue_drive_data(time, seq, kind, rows.Get(row));
        }
      }
    };
    each_row(record.row(), SrmSimDrive::kRow);
    each_row(record.ksort_row(), SrmSimDrive::kKSortRow);
    each_row(record.insecticide_row(), SrmSimDrive::kInsecticideRow);
  }

  void diagnostics(const FieldMapDataSet& set) {
    // Also guards the access to the first diagnostic record further down.
    if (set.diagnostic_data_size() == 0) return;
    // The records are stamped with the time of the set's first location. Without a location the
    // current time serves, and it must not be shifted because it is already in the present.
    const uint64_t time = set.location_size() > 0 ? shifted(set.location(0).monotonic_time_usec()) : now_us_;
    for (const auto& record : set.diagnostic_data()) {
      if (targets_.gateway_is_dug) {
        targets_.gateway.add_diagnostics(time, record);
      } else {
        targets_.incab.queue_can_stats(time, record);
      }
    }
    // Only the first diagnostic record supplies the row modules' values. They are set at once
    // instead of being queued for a time.
    for (const auto& entry : set.diagnostic_data(0).srm()) {
      // The index comes from the file; an entry for a module that is not simulated is skipped.
      if (entry.srm_index() >= static_cast<uint32_t>(population_.row_module_count())) continue;
      population_.row_module(static_cast<int>(entry.srm_index()))
          ->set_diagnostics(sim_diagnostic_byte(entry.srm_supply_voltage_x10()),
                            sim_diagnostic_byte(entry.planter_can_bus_error_percent()),
                            sim_diagnostic_byte(entry.row_can_bus_error_percent()));
    }
  }

  void belts(const veltrin::protobuf::VelloxData& record) {
    const uint64_t time = shifted(record.monotonic_time_usec());
    const uint32_t seq = record.sequence_number() % kSimSequenceRing;
    for (int row = 0; row < sim_row_count(record.row()); ++row) {
      if (SrmSimPeriph* module = population_.row_module_of_row(row)) {
        module->queue_belt_data(time, seq, record.row(row));
      }
    }
  }

  void liquid(const veltrin::protobuf::kDoseData& record) {
    // Without a recorded time there is nothing to shift, so the whole record is left out.
    if (!record.has_monotonic_time_usec()) return;
    const uint64_t time = shifted(record.monotonic_time_usec());
    const uint32_t seq = record.sequence_number() % kSimSequenceRing;
    const int products = std::min(record.product_size(), kSimReplayedProducts);
    for (int p = 0; p < products; ++p) {
      const auto& product = record.product(p);
      const auto product_index = static_cast<uint8_t>(p);
      // Pump values go to the first row module, and only if the population has a pump module and
      // the product carries module data. The product's sections are routed separately, each to the
      // module that serves it.
      if (population_.has_pump_module() && product.has_module()) {
        if (SrmSimPeriph* pump = population_.row_module(0)) {
          pump->queue_liquid_module(time, seq, product_index, product.module());
        }
      }
      for (int section = 0; section < sim_row_count(product.section()); ++section) {
        if (SrmSimPeriph* module = population_.row_module_of_section(p, section)) {
          module->queue_liquid_section(time, seq, product_index, product.section(section));
        }
      }
    }
  }

  void lintrel(const veltrin::protobuf::LintrelModuleData& record) {
    if (record.lnm_index() < 0 || record.lnm_index() >= population_.lintrel_count()) return;
    LnmSimPeriph* module = population_.lintrel_module(record.lnm_index());
    // Each part has its own time and is queued on its own. A time of 0 means the part has no data;
    // shifting it would yield the bare offset as a time.
    if (record.data1().monotonic_time_usec() != 0) {
      module->queue_data_part1(shifted(record.data1().monotonic_time_usec()), record.data1());
    }
    if (record.data2().monotonic_time_usec() != 0) {
      module->queue_data_part2(shifted(record.data2().monotonic_time_usec()), record.data2());
    }
  }

  void nimbrel(const veltrin::protobuf::NimbrelData& record) {
    NbmSimPeriph* module = population_.nimbrel_module();
    if (module == nullptr || !record.has_monotonic_time_usec()) return;
    module->queue_record(shifted(record.monotonic_time_usec()), record);
  }

  void lift_force(const veltrin::protobuf::LiftForceData& record) {
    // Lift force is handed to row module 0, so at least one row module must exist besides the lift
    // module setting.
    if (population_.row_module_count() == 0 || !population_.has_lift_module()) return;
    population_.row_module(0)->queue_lift_force(shifted(record.monotonic_time_usec()), record);
  }

  void firmer(const veltrin::protobuf::TessikFirmerData& record) {
    const uint64_t time = shifted(record.monotonic_time_usec());
    // These records number themselves with sequence_id, which is reduced to the same ring as the
    // other records' sequence numbers.
    const uint32_t seq = record.sequence_id() % kSimSequenceRing;
    for (int row = 0; row < sim_row_count(record.data_row()); ++row) {
      if (SrmSimPeriph* module = population_.row_module_of_row(row)) {
        module->queue_firmer_data(time, seq, record.data_row(row));
      }
    }
  }

  SimReplayTargets& targets_;
  SimPopulation& population_;
  int64_t offset_us_;
  uint64_t now_us_;
};

// Moves a location's recorded time to the present, closing gaps of more
// than kSimMaxGapUs, and hands the location to the GPS source and, while
// active, to the gateway or in-cab module, the connectors, the row modules
// (the nominal seed time, and to the head module's accelerometer the fix)
// and the Lintrel modules.
void sim_play_location(const veltrin::protobuf::SystemLocationData& location, uint64_t now_us,
                       SimReplayTargets& targets, int64_t& time_offset_us, uint64_t& last_record_us) {
  const uint64_t recorded = location.monotonic_time_usec();
  // A last time of 0 means no location has been played since the file was opened. The first one is
  // placed at the present: recorded at 40 s and played at 100 s, it sets the offset to 60 s.
  if (last_record_us == 0) {
    time_offset_us = static_cast<int64_t>(now_us - recorded);
  } else {
    // Unsigned sums: recorded times come from a file and may be anything.
    const auto gap = static_cast<int64_t>(recorded + static_cast<uint64_t>(time_offset_us) - last_record_us);
    // After a location at 100 s with an offset of 60 s, one recorded at 75 s would land at 135 s.
    // That gap of 35 s is too long, so the offset becomes 25 s and the location also lands at 100
    // s. Jumps backwards are treated alike, and a gap of exactly 10 s is kept.
    if (gap > kSimMaxGapUs || gap < -kSimMaxGapUs) time_offset_us = static_cast<int64_t>(last_record_us - recorded);
  }
  const uint64_t shifted = recorded + static_cast<uint64_t>(time_offset_us);
  // Updated before the active check, so the look-ahead in step also advances while only the GPS
  // source is fed.
  last_record_us = shifted;
  // The GPS source gets the location with its recorded time and the offset separately, unlike the
  // modules below, which get the shifted time.
  if (targets.gps != nullptr) targets.gps->add_location(location, time_offset_us);
  if (!targets.active) return;
  if (targets.gateway_is_dug) {
    if (targets.gateway.application_running()) targets.gateway.add_location(location);
  } else if (targets.incab.application_running()) {
    targets.incab.queue_incab_data(location);
  }
  SimPopulation& population = targets.population;
  for (int i = 0; i < population.connector_count(); ++i) population.connector(i)->queue_new_seeds(shifted, location);
  for (int i = 0; i < population.row_module_count(); ++i) {
    population.row_module(i)->set_nominal_seed_time_ms(location.planter_nominal_spacing());
    population.row_module(i)->queue_motion(shifted, location);
  }
  for (int i = 0; i < population.lintrel_count(); ++i) {
    population.lintrel_module(i)->queue_swath_data(shifted, location);
  }
}

}  // namespace

// Defined here so that the header needs neither the protobuf nor the record stream types. The data
// set lives as long as the stream and is refilled for each record.
struct SimReplay::Stream {
  FieldMapRecordStream records;
  FieldMapDataSet set;
};

SimReplay::SimReplay() = default;

// Must stay in this file: the unique_ptr can only delete a Stream where the type is complete.
SimReplay::~SimReplay() = default;

bool SimReplay::open(const std::string& path, int64_t first_record) {
  // Closing first means that a failed open leaves no earlier file behind; the new stream is stored
  // only once its file is open.
  close();
  auto stream = std::make_unique<Stream>();
  if (!stream->records.open(path, first_record)) return false;
  stream_ = std::move(stream);
  return true;
}

void SimReplay::close() {
  stream_.reset();
  at_end_ = false;
  time_offset_us_ = 0;
  // Back at 0, this makes the next file's first location set a new offset.
  last_record_us_ = 0;
}

bool SimReplay::is_open() const { return stream_ != nullptr; }

void SimReplay::step(uint64_t now_us, SimReplayTargets& targets) {
  if (!stream_) return;
  FieldMapDataSet& set = stream_->set;
  // One call may read many records. With the clock at 100 s, reading stops once the last location
  // is at 105 s or later. Records without locations do not move that time, and before the first
  // location the look-ahead does not stop the loop.
  while (!at_end_) {
    // Signed: a clock ahead of the replay reads as behind, not as far ahead.
    if (last_record_us_ != 0 && static_cast<int64_t>(last_record_us_ - now_us) >= kSimLookAheadUs) return;
    // Any status other than a record ends the replay, not just the end of the file. at_end_ then
    // keeps later steps from reading or telling the GPS source again, until close resets it.
    if (stream_->records.next(set) != FieldMapRecordStream::Status::kRecord) {
      at_end_ = true;
      if (targets.gps != nullptr) targets.gps->mark_end_of_data();
      return;
    }
    // Locations go first because they may change the offset; the values of the same set are then
    // shifted by the offset its last location left.
    for (const auto& location : set.location()) {
      sim_play_location(location, now_us, targets, time_offset_us_, last_record_us_);
    }
    if (targets.active) SimReplayRouter(targets, time_offset_us_, now_us).route(set);
  }
}

}  // namespace Comm
