// The conditions the row-control panels decide from, read from the GUI data
// model and its planter configuration copy at each refresh; nothing is
// stored. GTK thread only.
#pragma once

#include <cstdint>

struct SwathSectionStatus;
struct system_info_data;
struct vr_drive_state_t;

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class GuiDataImpl;

// The row-drive presence byte decides while either of its two low bits is
// set (bit 1: detected); otherwise the first Lintrel module's state is 1.
bool row_control_present(const system_info_data& info);
// The seeding variable-rate mode of the last report (0 before the first).
int32_t seeding_vr_mode(const vr_drive_state_t& drives);
// Row control present, and a detected-drive count above 0 (read as a
// signed byte) or a serial drive in state 1.
bool drives_detected(const system_info_data& info, const vr_drive_state_t& drives);
// Row control present, swath control not disabled, and one of the first
// entry-count entries of the swath status detected.
bool swath_sections_detected(const system_info_data& info, const SwathSectionStatus& swath,
                             const veltrin::config::PlanterConfig& config);

// The same over the model.
bool row_control_present(const GuiDataImpl& data);
bool drives_detected(const GuiDataImpl& data);
bool swath_sections_detected(const GuiDataImpl& data);

}  // namespace Gui
