// The seed packets' and the row calculation's services over the thread's
// own objects.
#pragma once

#include "dataproc/seeds/seed_services.h"

struct DataProcParts;

class ThreadSeedServices final : public SeedServices {
 public:
  explicit ThreadSeedServices(DataProcParts& parts) : parts_(parts) {}

  void set_planting(int16_t planting) override;
  // Nothing reads a planting state kept from the seed samples.
  void planting_state_step(int32_t, int32_t) override {}
  void counters_new_seeds(std::span<const uint8_t> counts) override;
  // The SRM events come from their own packets; the seed counts add nothing.
  void srm_events_new_seeds(std::span<const uint8_t>) override {}
  void swath_clutch_cal_new_seeds(std::span<const uint8_t> seeds, int32_t tnom) override;
  void lintrel_checks_new_seeds(std::span<const uint8_t> counts) override;
  void population_calculation(const PlantingFiguresReport& report,
                              std::span<const int32_t> row_update_seed_counts) override;
  void vr_gear_ratio_cal_report(const PlantingFiguresReport& report) override;
  void post_lift_state(const LiftStateGuiBlock& block) override;
  void active_row_counter_step(const ThreadComm::DcRowCalcPacket& packet) override;
  RowQualitySummary update_quality_blocks(const ThreadComm::DcRowCalcPacket& packet, int32_t* singulation_unstable,
                                          int32_t not_applicable, int32_t pause) override;
  void field_summary_update_pass(int16_t speed_period) override;
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override;
  void peak_tracker_row_calc_step(bool singulation_stable, bool display_off) override;
  void population_update_and_send() override;
  void counters_add_seeds(const ThreadComm::DcRowCalcPacket& packet) override;

 private:
  DataProcParts& parts_;
};
