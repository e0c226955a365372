// What the seed-report bookkeeping and the seed packet handling ask of the
// rest of the data processing thread: the monitors, calibrations, counters
// and health checks that take seed reports, the row quality blocks, the
// event bus and the GUI. The thread implements it over its own objects.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "dataproc/gui_feeds/row_quality_summary.h"

namespace ThreadComm {
struct DcRowCalcPacket;
}

namespace veltrin::event {
class EventObject;
}

struct PlantingFiguresReport;
struct LiftStateGuiBlock;

class SeedServices {
 public:
  virtual ~SeedServices() = default;

  // The planting flag of the system information changed: store and publish it.
  virtual void set_planting(int16_t planting) = 0;
  // The planting-state tracker of the live planting monitors.
  virtual void planting_state_step(int32_t planting, int32_t sample) = 0;

  // Feeds of the per-row seeds of one new-seed report.
  virtual void counters_new_seeds(std::span<const uint8_t> seeds) = 0;
  virtual void srm_events_new_seeds(std::span<const uint8_t> seeds) = 0;
  virtual void swath_clutch_cal_new_seeds(std::span<const uint8_t> seeds, int32_t last_spacing_sample) = 0;
  virtual void lintrel_checks_new_seeds(std::span<const uint8_t> seeds) = 0;

  // The population monitor's calculation of the planting figures; it
  // refreshes the population set-point record and its alarm summary.
  virtual void population_calculation(const PlantingFiguresReport& report,
                                      std::span<const int32_t> row_update_seed_counts) = 0;
  virtual void vr_gear_ratio_cal_report(const PlantingFiguresReport& report) = 0;

  // GUI data packet 62.
  virtual void post_lift_state(const LiftStateGuiBlock& block) = 0;

  // The row calculation's calls, in the order it makes them.
  virtual void active_row_counter_step(const ThreadComm::DcRowCalcPacket& packet) = 0;
  virtual RowQualitySummary update_quality_blocks(const ThreadComm::DcRowCalcPacket& packet,
                                                  int32_t* singulation_unstable, int32_t not_applicable,
                                                  int32_t pause) = 0;
  virtual void field_summary_update_pass(int16_t nominal_seed_time_ms) = 0;
  virtual void publish(std::shared_ptr<veltrin::event::EventObject> event) = 0;
  virtual void peak_tracker_row_calc_step(bool singulation_stable, bool display_off) = 0;
  // The population set-point update and the population send, both not initial.
  virtual void population_update_and_send() = 0;
  // The field counters' seed update.
  virtual void counters_add_seeds(const ThreadComm::DcRowCalcPacket& packet) = 0;
};
