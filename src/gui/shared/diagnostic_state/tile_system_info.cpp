/*
 * Answers what the tiles ask about equipment from one system_info_data record. Most answers are a
 * feature's byte in feature_status, found by index and masked down to its two presence bits. The
 * others combine such bits with the state of a module or with the demonstration mode. Nothing is
 * stored here, so an answer is only as fresh as the record passed in.
 */
#include "gui/shared/diagnostic_state/tile_system_info.h"

#include <cstddef>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "packets/planter_feature_packets.h"

namespace Gui {

namespace {

// The feature bytes of the insecticide drives, of the module that carries
// the CCS pressure, the weight management and the vacuum control, of the
// PDM, the flow reducer and the blower control.
constexpr int kFeatureInsecticide = 3;
constexpr int kFeatureControlModule = 7;
constexpr int kFeaturePdm = 8;
constexpr int kFeatureFlowReducer = 10;
constexpr int kFeatureBlowerControl = 11;
constexpr uint8_t kPresenceBits = kFeatureConfigured | kFeatureDetected;

// The index goes into feature_status unchecked, so callers pass only the fixed feature constants.
uint8_t presence_bits(const system_info_data& info, int feature) {
  return info.feature_status[static_cast<std::size_t>(feature)] & kPresenceBits;
}

}  // namespace

uint8_t down_force_present_bits(const system_info_data& info) { return presence_bits(info, kFeatureKalvornDownForce); }

uint8_t section_drive_bits(const system_info_data& info) { return presence_bits(info, kFeatureKrotorDrives); }

uint8_t ccs_wm_present_bits(const system_info_data& info) { return presence_bits(info, kFeatureControlModule); }

uint8_t insecticide_present_bits(const system_info_data& info) { return presence_bits(info, kFeatureInsecticide); }

uint8_t pdm_present_bits(const system_info_data& info) { return presence_bits(info, kFeaturePdm); }

uint8_t flow_reducer_bits(const system_info_data& info) { return presence_bits(info, kFeatureFlowReducer); }

uint8_t blower_bits(const system_info_data& info) { return presence_bits(info, kFeatureBlowerControl); }

bool down_force_module_active(const system_info_data& info) { return info.nbm.entry.periph_state == PERIPH_ACTIVE; }

bool down_force_module_online(const system_info_data& info) { return info.nbm.entry.expected == 1; }

bool demo_available(const system_info_data& info) { return info.demo_mode(); }

// An expected module counts only outside the demonstration. With expected 1, an inactive module
// and no presence bits this gives true, but false once demo_mode() holds.
bool down_force_control_available(const system_info_data& info) {
  return down_force_module_active(info) || (!demo_available(info) && down_force_module_online(info)) ||
         (down_force_present_bits(info) & 0x03) != 0;
}

// The feature index is the byte distance of pc from srm in the status packet, so it follows the
// packet's layout instead of a number kept here.
uint8_t planter_control_present_bits(const system_info_data& info) {
  constexpr int kFeaturePlanterControl = static_cast<int>(offsetof(ThreadComm::DcPlanterFeatureStatusPacket, pc) -
                                                          offsetof(ThreadComm::DcPlanterFeatureStatusPacket, srm));
  return presence_bits(info, kFeaturePlanterControl);
}

bool row_drives_reachable(const system_info_data& info) {
  const uint8_t bits = section_drive_bits(info);
  // The module's state is asked only when both bits are clear: drives configured but not detected
  // give false even while the first module is active.
  if (bits != 0) return (bits & kFeatureDetected) != 0;
  return info.lnm[0].periph_state == PERIPH_ACTIVE;
}

// Reads the whole byte, since presence_bits would drop bit 2. 0x01 and 0x06 give true, 0x02 or
// 0x04 alone false.
bool pdm_mounting_shown(const system_info_data& info) {
  const uint8_t flags = info.feature_status[static_cast<std::size_t>(kFeaturePdm)];
  return (flags & 0x01) != 0 || (flags & 0x06) == 0x06;
}

}  // namespace Gui
