// The control module's configuration and command messages: their keys, the
// encoders that turn planter-configuration sections, the Kalvorn set-up and
// operator commands into their data bytes, and the log line of each sent
// message. nearest(x) is x + 0.5 cut toward zero; trunc(x) cuts toward zero.
// Fields "limited" to their byte or word saturate (NaN gives 0); the
// weight-management fields keep the low bits of the cut value, so they wrap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace veltrin::config {
class PlanterConfig_GPS;
class PlanterConfig_Kalvorn;
class PlanterConfig_PlanterControl;
class PlanterConfig_PlanterSensors_LiftSwitch;
class PlanterConfig_WeightManagement;
}  // namespace veltrin::config

namespace ThreadComm {
struct CpmAdfSetup;
}

namespace Comm {

// The keys of the messages: PDU formats of PDU1 messages, PGNs of broadcasts.
enum CpmConfigKey : uint32_t {
  PGN_DU_CPM_SetConfig = 0xA8,
  PGN_DU_PlanterHeightConfig = 0xF2B0,
  PGN_DU_CPM_KvSetup = 0xF205,
  PGN_DU_KvConfig = 0xF2AD,
  PGN_DU_CPM_WMConfigState = 0x88,
  PGN_DU_CPM_WMAppliedForce = 0x89,
  PGN_DU_CPM_WMCylConfig = 0x8A,
  PGN_DU_CPM_WMMechConfig = 0x96,
  PGN_DU_CPM_WMLoadPinCalOffsets = 0x94,
  PGN_DU_CPM_WMLoadPinCalGains = 0x95,
  PGN_DU_CPM_VacCCS_Config = 0x8D,
  PGN_DU_CPM_AuxConfig = 0xC6,
  PGN_DU_CPM_ExecuteCommand = 0xC3,
};

// The longest message's data bytes.
inline constexpr std::size_t kCpmConfigMaxBytes = 10;

// 1 when the primary speed source is the wheel speed.
std::array<uint8_t, 1> encode_cpm_speed_source(const veltrin::config::PlanterConfig_GPS& gps);
// nearest(x 2) of the lifted, planting and lowered percentages.
std::array<uint8_t, 3> encode_cpm_planter_height(const veltrin::config::PlanterConfig_PlanterSensors_LiftSwitch& lift);
std::array<uint8_t, 8> encode_cpm_kalvorn_setup(const ThreadComm::CpmAdfSetup& setup);
std::array<uint8_t, 8> encode_cpm_kv_config(const veltrin::config::PlanterConfig_Kalvorn& kalvorn);
std::array<uint8_t, 4> encode_cpm_wm_config_state(const veltrin::config::PlanterConfig_WeightManagement& wm);
std::array<uint8_t, 3> encode_cpm_wm_applied_force(const veltrin::config::PlanterConfig_WeightManagement& wm);
std::array<uint8_t, 8> encode_cpm_wm_cyl_config(const veltrin::config::PlanterConfig_WeightManagement& wm);
std::array<uint8_t, 8> encode_cpm_wm_mech_config(const veltrin::config::PlanterConfig_WeightManagement& wm);
std::array<uint8_t, 8> encode_cpm_wm_load_pin_offsets(const veltrin::config::PlanterConfig_WeightManagement& wm);
std::array<uint8_t, 8> encode_cpm_wm_load_pin_gains(const veltrin::config::PlanterConfig_WeightManagement& wm);
std::array<uint8_t, 10> encode_cpm_vac_ccs_config(const veltrin::config::PlanterConfig_PlanterControl& control);
// The fixed auxiliary configuration: 16-bit 25, then 16-bit 137.
std::array<uint8_t, 4> cpm_aux_config();
// Bit 1 of the operator command's flags.
std::array<uint8_t, 1> encode_cpm_execute_command(uint8_t flags);

// Logs the line of a sent message, its values decoded from its bytes, when
// the message has one and its options ask for it.
void trace_cpm_config_message(uint32_t key, std::span<const uint8_t> bytes);

}  // namespace Comm
