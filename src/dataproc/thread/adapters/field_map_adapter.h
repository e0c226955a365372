// Field-map logging's and record completion's services over the thread's
// own objects.
#pragma once

#include "dataproc/field_map/field_map_logging.h"
#include "dataproc/field_map/record_completion.h"

struct DataProcParts;

class ThreadFieldMapServices final : public FieldMapServices, public RecordSources {
 public:
  explicit ThreadFieldMapServices(DataProcParts& parts) : parts_(parts) {}

  uint32_t field_summary_pass_count() override;
  DownForceRecordFigures down_force_figures() override;
  TkVoltageReading tk_voltage(int slot) override;
  // The drive records keep no motor distances: the record keeps zeros.
  VrDriveReading first_active_vr_drive() override { return {}; }
  LintrelPresence lintrel_presence() override;
  void copy_lintrel_legacy(planting_log_data_t& record, int blocks) override;
  // Which liquid controller figures the records take is not fixed: zeros.
  LintrelControllerReading lintrel_controller() override { return {}; }
  bool cpm_reported() override;
  int pop_cpm_samples(std::span<uint8_t, kRecordCpmSampleBytes> destination) override;
  PlanterBarPoints planter_bar_points() override;
  SidedressControllerReading sidedress_controller() override { return {}; }
  // No sidedress controller data block reaches the thread: zeros.
  SidedressBlock latest_sidedress_block() override { return {}; }
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override;

 private:
  DataProcParts& parts_;
};
