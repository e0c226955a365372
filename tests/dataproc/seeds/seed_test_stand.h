// Test stand of the seed handling: a services fake that records each call
// in order with what it was given, and the records one seed report works
// against, with a planter of 16 active rows at 30 in that is ready.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/kdose/kdose_flow_baseline.h"
#include "dataproc/seeds/seed_reports.h"
#include "dataproc/seeds/seed_services.h"
#include "dataproc/system_info/system_info_data.h"
#include "event/event_object.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/population_status.h"

class RecordingSeedServices : public SeedServices {
 public:
  std::vector<std::string> calls;
  std::vector<int16_t> planting_values;
  std::vector<std::vector<uint8_t>> lintrel_seeds;
  int32_t swath_last_sample = 0;
  std::vector<PlantingFiguresReport> reports;
  std::vector<std::vector<int32_t>> update_counts;
  std::vector<LiftStateGuiBlock> lift_blocks;
  RowQualitySummary summary;
  int32_t unstable_to_set = 0;
  int32_t quality_not_applicable = -1;
  int32_t quality_pause = -1;
  int16_t update_pass_time = -1;
  std::vector<std::shared_ptr<veltrin::event::EventObject>> events;
  bool peak_stable = false;
  bool peak_display_off = false;

  void set_planting(int16_t planting) override {
    calls.push_back("set_planting");
    planting_values.push_back(planting);
  }
  void planting_state_step(int32_t, int32_t) override { calls.push_back("planting_state_step"); }
  void counters_new_seeds(std::span<const uint8_t>) override { calls.push_back("counters_new_seeds"); }
  void srm_events_new_seeds(std::span<const uint8_t>) override { calls.push_back("srm_events_new_seeds"); }
  void swath_clutch_cal_new_seeds(std::span<const uint8_t>, int32_t last_spacing_sample) override {
    calls.push_back("swath_clutch_cal_new_seeds");
    swath_last_sample = last_spacing_sample;
  }
  void lintrel_checks_new_seeds(std::span<const uint8_t> seeds) override {
    calls.push_back("lintrel_checks_new_seeds");
    lintrel_seeds.emplace_back(seeds.begin(), seeds.end());
  }
  void population_calculation(const PlantingFiguresReport& report, std::span<const int32_t> counts) override {
    calls.push_back("population_calculation");
    reports.push_back(report);
    update_counts.emplace_back(counts.begin(), counts.end());
  }
  void vr_gear_ratio_cal_report(const PlantingFiguresReport&) override { calls.push_back("vr_gear_ratio_cal_report"); }
  void post_lift_state(const LiftStateGuiBlock& block) override {
    calls.push_back("post_lift_state");
    lift_blocks.push_back(block);
  }
  void active_row_counter_step(const ThreadComm::DcRowCalcPacket&) override {
    calls.push_back("active_row_counter_step");
  }
  RowQualitySummary update_quality_blocks(const ThreadComm::DcRowCalcPacket&, int32_t* singulation_unstable,
                                          int32_t not_applicable, int32_t pause) override {
    calls.push_back("update_quality_blocks");
    *singulation_unstable = unstable_to_set;
    quality_not_applicable = not_applicable;
    quality_pause = pause;
    return summary;
  }
  void field_summary_update_pass(int16_t nominal_seed_time_ms) override {
    calls.push_back("field_summary_update_pass");
    update_pass_time = nominal_seed_time_ms;
  }
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override {
    calls.push_back("publish");
    events.push_back(std::move(event));
  }
  void peak_tracker_row_calc_step(bool singulation_stable, bool display_off) override {
    calls.push_back("peak_tracker_row_calc_step");
    peak_stable = singulation_stable;
    peak_display_off = display_off;
  }
  void population_update_and_send() override { calls.push_back("population_update_and_send"); }
  void counters_add_seeds(const ThreadComm::DcRowCalcPacket&) override { calls.push_back("counters_add_seeds"); }
};

struct SeedTestStand {
  veltrin::config::PlanterConfig config;
  system_info_data info;
  population_status_t population{};
  SeedAccumulators seeds;
  AlarmSummary alarms;
  RecordingSeedServices services;
  int32_t replay_lookup = 0;

  SeedTestStand() {
    auto* planter = config.mutable_planter();
    planter->set_num_rows(16);
    for (int row = 0; row < 16; ++row) planter->add_row_active(true);
    planter->set_effective_row_spacing(30.0f);
    info.system_status = 2;
  }

  KDoseFlowBaseline kdose_flow;

  SeedContext context() { return {config, info, population, replay_lookup, seeds, alarms, services, kdose_flow}; }
};
