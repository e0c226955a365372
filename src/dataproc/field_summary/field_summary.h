// The field summary of the data processing thread: the running pass that
// the planting updates feed, committed into the field's totals at each end
// of pass and published to the field-map writer, which stores it in the
// field's summary file. One mutex guards it all; every update first checks
// that the snapshot names the field the summary belongs to.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "SummaryData.pb.h"
#include "config/change_set/config_data_snapshot.h"
#include "dataproc/field_summary/pass/pass_entries.h"
#include "dataproc/field_summary/pass/planting_layout.h"
#include "dataproc/field_summary/product_step.h"
#include "dataproc/field_summary/pass/row_sums.h"
#include "dataproc/field_summary/pass/summary_totals.h"

struct AreaResult;
struct DownForceStatus;
struct LocationRecord;
struct RowCalcResults;
struct population_status_t;
class SummaryOutputs;

// What a load reads besides the snapshot.
struct SummaryLoadContext {
  int32_t crop_year = 0;
  bool sidedress = false;
  bool demo = false;
};

class FieldSummary {
 public:
  static constexpr int kRows = 54;
  static constexpr uint16_t kPassCountMax = 65535;

  explicit FieldSummary(SummaryOutputs& outputs);

  // One row-calculation step: seed quality, vacuum, loss, downforce and
  // hex-shaft averages of the running pass, weighted by the ground speed.
  void update_pass(const ThreadComm::ConfigData& snapshot, int32_t speed_period, const RowCalcResults& results,
                   const DownForceStatus& down_force, float ground_speed_mph);

  // One speed step: seeds, hybrids, acres, speed, population, liquid
  // products and insecticide of the running pass, and the increment the
  // field map and the counters take (overwritten; one kept between steps
  // reuses its storage).
  void update_planting(const LocationRecord& record, bool no_planting, const ThreadComm::ConfigData& snapshot,
                       const population_status_t& population, const AppliedProducts& products, float ground_speed_mph,
                       AreaResult& increment);
  // One sidedress step; returns its acres (0 when refused).
  double update_sidedress(const ThreadComm::ConfigData& snapshot, float gallons_total, float distance_ft,
                          float ground_speed_mph);
  // The Lintrel liquid dispensed in total.
  void update_liquid(const ThreadComm::ConfigData& snapshot, float total);

  // Commits the old field, then loads the snapshot's field and crop year;
  // a summary file it cannot read is kept aside (read_loaded_file).
  void load(const ThreadComm::ConfigData& snapshot, const SummaryLoadContext& context);
  void update_config(const ThreadComm::ConfigData& snapshot);
  // The commit; with wait it blocks (bounded) until the file is written.
  void save(const ThreadComm::ConfigData& snapshot, bool end_of_pass, bool long_pass_only, bool wait);
  // Publishes the totals with the running pass added, changing nothing.
  void auto_save(const ThreadComm::ConfigData& snapshot);
  // A change of the lift's pass number ends the pass.
  void check_end_of_pass(int32_t pass_number, const ThreadComm::ConfigData& snapshot);
  // Any thread: the acres of a field and crop year (below 1: the loaded one).
  bool field_acres(const std::string& uuid, int32_t crop_year, float* out);

  // "./data/<uuid>/field_summary_<year>.dat" (or sidedress_summary_...).
  // Empty, with a debug line, for a uuid that is not uuid-shaped and, in a
  // write mode, for a nearly full drive or a missing field folder.
  static std::string summary_path(const std::string& uuid, int crop_year, bool sidedress, const char* mode);
  // Reads the file of that field and crop year: 1 when a data block was
  // read. A snapshot given gets a fresh planter configuration and change
  // set and the header's configuration keys.
  static int read_file(const std::string& uuid, int crop_year, bool sidedress, veltrin::protobuf::SummaryData* out,
                       ThreadComm::ConfigData* snapshot);

  uint16_t pass_count() const;
  // The field's acres with the running pass's.
  double acres() const;
  std::string field_uuid() const;

 private:
  // The operation whose refusal line the field guard logs.
  enum class Refusal { kCalc, kPopulation, kLiquid, kConfig, kSave, kLift };
  bool same_field(const ThreadComm::ConfigData& snapshot, Refusal refusal) const;
  // Reads the loaded field's file into the cleared summary. A file that holds bytes
  // but no readable block (damaged, or of another format), or cannot be
  // opened, is moved aside under a ".damaged-" name (wall time wall_us) and
  // logged, so that the summary starts empty and its next write replaces
  // nothing. One that cannot be moved is held: never written over, and the
  // operator is told once.
  void read_loaded_file(const std::string& uuid, int64_t wall_us);
  // A running pass with the field's entries, its sums and indexes cleared.
  void start_running_pass();
  void publish(const ThreadComm::ConfigData& snapshot, const veltrin::protobuf::SummaryData& message, bool wait);
  void publish_bytes(const ThreadComm::ConfigData& snapshot, std::string bytes, bool wait);
  // The summary's last pass and pass count, serialised.
  const std::string& unchanged_summary_bytes();
  void post_summary_copy();
  void post_last_pass_flag(int32_t flag);
  void post_totals();

  SummaryOutputs& outputs_;
  mutable std::mutex mutex_;
  veltrin::protobuf::SummaryData summary_;
  veltrin::protobuf::SummaryData auto_save_copy_;       // only its field is set
  std::optional<std::string> unchanged_summary_bytes_;  // reset when the last pass or pass count changes
  veltrin::protobuf::SummaryData_PassData running_;
  // The running pass's row and average figures, written into it when it is read.
  RowSums row_sums_;
  ThreadComm::ConfigData config_;
  int32_t loaded_crop_year_ = 0;
  bool sidedress_at_load_ = false;
  bool demo_at_load_ = false;
  int32_t calc_streak_ = 0;
  PlantingLayoutCache layouts_;
  PassEntryIndexes running_entries_;  // cleared whenever running_'s entries are replaced
  LiquidVolumeReferences liquid_volumes_;
  bool liquid_seen_ = false;
  float last_liquid_total_ = 0.0f;
  bool sidedress_seen_ = false;
  float last_sidedress_total_ = 0.0f;
  bool lift_pass_seen_ = false;
  int32_t last_lift_pass_ = 0;
  SummaryTotals totals_;
  int32_t last_posted_end_time_ = 0;
  std::string last_posted_field_;
  bool publish_timeout_logged_ = false;
  std::string held_file_;                    // the loaded field's file, not to be written over
  std::set<std::string> told_held_files_;  // the operator has been told of these
};
