#include "comm/drivers/lintrel_control_data.h"

#include "comm/drivers/lnm_blocks.h"

namespace Comm {

namespace {

using namespace lnm_control;

constexpr float kLintrelTenths = 10.0f;
constexpr float kLintrelHundredths = 100.0f;

float lintrel_quotient(uint32_t raw, float divisor) { return static_cast<float>(raw) / divisor; }

}  // namespace

float LNM_DU_ControlAndVrData::controller_12v() const {
  return lintrel_quotient(bytes[kController12v], kLintrelTenths);
}
float LNM_DU_ControlAndVrData::protected_12v() const { return lintrel_quotient(bytes[kProtected12v], kLintrelTenths); }
float LNM_DU_ControlAndVrData::aux_harness_gnd() const {
  return lintrel_quotient(bytes[kAuxHarnessGnd], kLintrelTenths);
}
float LNM_DU_ControlAndVrData::battery_a_volts() const {
  return lintrel_quotient(bytes[kBatteryAVolts], kLintrelTenths);
}
float LNM_DU_ControlAndVrData::battery_b_volts() const {
  return lintrel_quotient(bytes[kBatteryBVolts], kLintrelTenths);
}
float LNM_DU_ControlAndVrData::battery_a_amps() const {
  return lintrel_quotient(view().word16(kBatteryAAmps), kLintrelHundredths);
}
float LNM_DU_ControlAndVrData::battery_b_amps() const {
  return lintrel_quotient(view().word16(kBatteryBAmps), kLintrelHundredths);
}
float LNM_DU_ControlAndVrData::height_value() const {
  return lintrel_quotient(view().word16(kHeight), kLintrelHundredths);
}

}  // namespace Comm
