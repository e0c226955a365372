// What the kRotor seed and insecticide voltage/current test screens read
// alike from their records: the state names, the ends of a test, the rows
// the results list, the stage times, the stage line of the status text and
// the live readings of the drives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/config_screen/voltage_current_test_screen.h"
#include "gui/shared/voltage_tests/krotor_vc_progress.h"

struct GuiKRotorOverall;
struct GuiKRotorDriveRecord;

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

inline constexpr int kKRotorResultRows = 54;

// The record state's name, "?" below 0.
const char* krotor_state_name(int state);
// The record stage's name, "?" for another value.
const char* krotor_stage_name(uint32_t stage);
// The end of a test while in progress for the record's state (complete,
// stopped by the user, stopped by a switch or an error).
VcTestEnd krotor_test_end(const VcGuiStates& states, int record_state, uint32_t reporting_count);
// The larger of the record's rows, its reporting drives and the planter's
// rows, at most kKRotorResultRows.
int krotor_result_rows(uint32_t row_count, uint32_t reporting_count, const veltrin::config::PlanterConfig& config);
// The stage seconds of the record's overall figures.
KRotorStageTimes krotor_stage_times(const GuiKRotorOverall& overall);

// The status line formats: about to set a speed, then settling and
// collecting at the first and at the second speed.
struct KRotorStageFormats {
  const char* about_to_set;
  const char* settle_first;
  const char* collect_first;
  const char* settle_second;
  const char* collect_second;
};
// The status line of the stage: a format with the speed (0 the first, 1 the
// second) it names, filled by with_speed; the words of the last stage; else
// empty.
std::string krotor_stage_line(uint32_t stage, const KRotorStageFormats& formats,
                              const std::function<std::string(const char* format, std::size_t speed)>& with_speed);
// The volts, amps and duty lines of the active rows' drives, from the speed
// block of the stage.
std::string krotor_drive_lines(const veltrin::config::PlanterConfig& config, uint32_t stage,
                               const std::function<const GuiKRotorDriveRecord&(int row)>& drive);

}  // namespace Gui
