// The replay behind the population recalculation of older field-map files:
// each record's GPS reading goes through a GPS filter of its own, and the
// record's seeds over the period and distance the filter gives go to the
// live population averager as a row-calculation record, whose history is
// trimmed as after a drive-rate change when a replayed drive's commanded
// value changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/gps_filter/timed_sample_window.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/population/population_averager.h"
#include "fieldmap/planting_log_data.h"
#include "fieldmap/record_replayer.h"

namespace Comm {
struct GpsFix;
}

class PopulationReplayer final : public RecordReplayer {
 public:
  static constexpr int kDriveSections = 6;
  static constexpr int kSerialDrives = 4;
  // Commanded values per Lintrel module slot: its drive sections, then its
  // serial drives (slot m carries sections 3m to 3m + 2 and serials 2m and
  // 2m + 1).
  using DriveValues = std::array<std::array<int16_t, kDriveSections + kSerialDrives>, kLegacyLintrelSlots>;

  void replay(const planting_log_data_t& record, const FieldMapConfigHolder& holder) override;
  RowPopulationSums row_sums(int row) const override;

  // The GPS reading a record gives the filter.
  static Comm::GpsFix gps_fix(const planting_log_data_t& record);
  // The row-calculation record of a replayed record over the period and
  // distance the filter gave it.
  static LocationRecord seed_record(const planting_log_data_t& record, float interval_s, float distance_ft);
  // The commanded values of the record's decoded module blocks for the
  // drive sections and serial drives configured; the others 0.
  static DriveValues drive_values(const planting_log_data_t& record, const veltrin::config::PlanterConfig& config);

 private:
  class DiscardedOutputs final : public GpsFilterOutputs {
   public:
    void post_speed(const ThreadComm::DcSpeedDataPacket& /*packet*/) override {}
    void post_state(const ThreadComm::DcGpsStatePacket& /*packet*/) override {}
  };

  GpsFilter filter_;
  TimedSampleWindow no_radar_;
  DiscardedOutputs outputs_;
  population_averager_t averager_;
  std::optional<LocationRecord> previous_;
  DriveValues previous_drives_{};
};
