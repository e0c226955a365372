/*
 * Answers the tiles' questions about fitted modules from the system info, either as presence bits
 * of a feature or as a state of the nbm entry.
 */
#include "gui/dashboard/tile_system_info.h"

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"

namespace Gui {

namespace {

// The feature byte of the module that carries the CCS pressure, the weight
// management and the vacuum control.
constexpr int kFeatureControlModule = 7;
constexpr uint8_t kPresenceBits = kFeatureConfigured | kFeatureDetected;

// Returns the masked bits, not 0 or 1, so callers can tell the two apart or test for non-zero. The
// index is not checked and must lie within feature_status.
uint8_t presence_bits(const system_info_data& info, int feature) {
  return info.feature_status[static_cast<std::size_t>(feature)] & kPresenceBits;
}

}  // namespace

uint8_t down_force_present_bits(const system_info_data& info) { return presence_bits(info, kFeatureKalvornDownForce); }

uint8_t section_drive_bits(const system_info_data& info) { return presence_bits(info, kFeatureKrotorDrives); }

uint8_t ccs_wm_present_bits(const system_info_data& info) { return presence_bits(info, kFeatureControlModule); }

bool down_force_module_active(const system_info_data& info) { return info.nbm.entry.periph_state == PERIPH_ACTIVE; }

// Tests expected, not periph_state, so it can differ from the active test above.
bool down_force_module_online(const system_info_data& info) { return info.nbm.entry.expected == 1; }

bool demo_available(const system_info_data& info) { return info.demo_mode(); }

}  // namespace Gui
