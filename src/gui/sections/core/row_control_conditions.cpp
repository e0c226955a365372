/*
 * Tests whether row control, drives and swath sections are there, from the live data and the
 * configuration. Row control comes first: without it the drive and section tests fail before they
 * read their own blocks. The overloads on the GUI data model fetch those blocks and hand them to
 * the tests above, so the logic exists once.
 */
#include "gui/sections/core/row_control_conditions.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"

namespace Gui {

namespace {

using SwathControl = veltrin::config::PlanterConfig_SwathControl;

constexpr uint8_t kRowDrivesDetected = 0x2;

}  // namespace

bool row_control_present(const system_info_data& info) {
  const uint8_t bits = section_drive_bits(info);
  // A byte of 1 gives false even when the first module is active, while 2 or 3 gives true. Only 0
  // falls through to the module's state.
  if (bits != 0) return (bits & kRowDrivesDetected) != 0;
  return info.lnm[0].periph_state == PERIPH_ACTIVE;
}

int32_t seeding_vr_mode(const vr_drive_state_t& drives) {
  return drives.vr_mode == kVrModeNoReport ? 0 : drives.vr_mode;
}

bool drives_detected(const system_info_data& info, const vr_drive_state_t& drives) {
  if (!row_control_present(info)) return false;
  // Read as a signed byte, 0xFF is -1 and doesn't count as detected; the serial drives are still
  // searched then.
  if (static_cast<int8_t>(drives.detected_tanks) > 0) return true;
  return std::any_of(drives.serial.begin(), drives.serial.end(),
                     [](const vr_serial_drive_t& serial) { return drive_present(serial); });
}

bool swath_sections_detected(const system_info_data& info, const SwathSectionStatus& swath,
                             const veltrin::config::PlanterConfig& config) {
  if (!row_control_present(info)) return false;
  if (config.swath_control().control_style() == SwathControl::CONTROL_DISABLED) return false;
  // A negative count becomes 0 and finds nothing; one above kSwathStatusEntries is capped, which
  // bounds the range searched below.
  const int entries = std::clamp(swath.controller_section_count, 0, kSwathStatusEntries);
  return std::any_of(swath.controller_sections.begin(), swath.controller_sections.begin() + entries,
                     [](const SwathFlags& entry) { return entry.flag_a != 0; });
}

bool row_control_present(const GuiDataImpl& data) { return row_control_present(data.live().system_info); }

bool drives_detected(const GuiDataImpl& data) {
  return drives_detected(data.live().system_info, data.live().drive_section_block);
}

bool swath_sections_detected(const GuiDataImpl& data) {
  return swath_sections_detected(data.live().system_info, data.live().drive_control_status,
                                 data.config().config.config());
}

}  // namespace Gui
