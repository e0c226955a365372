// The planter control thread's swath control mode, its swath log and the
// request that deletes the field's swath data.
//
// Modes: 0 off, 1 forced by the in-cab switch, 2 to 4 from the operator or
// the auto-load calibration. Within one loop iteration the operator's
// request and the in-cab switch set the current and effective mode at
// once; the periodic step turns swath control off while no Lintrel module
// is present (saving the mode) and back on when one returns; the auto-load
// step may change the effective mode, which then becomes the current mode
// and is reported (DC 39) when it or the auto-load flag changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dataproc/control_ports/control_ports.h"
#include "dataproc/swath/swath_log.h"

class SwathMode final : public SwathModePort {
 public:
  void on_mode_request(int32_t mode, int32_t autoload_flag, int32_t autoload_active, bool change_allowed) override;
  void on_incab_switch(uint8_t switch_byte) override;
  bool on_field_change(std::string_view uuid, bool uuid_changed) override;
  void on_log_reset() override;
  int32_t before_autoload(bool lintrel_present) override;
  int32_t after_autoload(int32_t effective_mode, int32_t autoload_active, int64_t now_us) override;
  int32_t current_mode() const override { return current_; }
  void write_line(const PlanterLocationRecord& record, const PlanterControlModel& model,
                  const RateCommand& command) override;
  void note_delete_request(int64_t now_us) override;
  // A deletion request is handled when it is raised: nothing stays pending.
  void end_of_iteration(int64_t) override {}
  void close() override { log_.close(); }

 private:
  int32_t current_ = 0;
  int32_t effective_ = 0;
  int32_t saved_ = 2;
  int32_t reported_mode_ = -1;
  int32_t reported_autoload_ = 0;
  std::string field_uuid_;
  SwathLog log_;
  bool delete_sent_ = false;
  int64_t delete_sent_us_ = 0;
};
