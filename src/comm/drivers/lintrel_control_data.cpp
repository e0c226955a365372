#include "comm/drivers/lintrel_control_data.h"

#include "comm/drivers/lnm_blocks.h"

namespace Comm {

namespace {

using namespace lnm_control;

constexpr float kTenths = 10.0f;
constexpr float kHundredths = 100.0f;

float quotient(uint32_t raw, float divisor) { return static_cast<float>(raw) / divisor; }

}  // namespace

float LNM_DU_ControlAndVrData::controller_12v() const { return quotient(bytes[kController12v], kTenths); }
float LNM_DU_ControlAndVrData::protected_12v() const { return quotient(bytes[kProtected12v], kTenths); }
float LNM_DU_ControlAndVrData::aux_harness_gnd() const { return quotient(bytes[kAuxHarnessGnd], kTenths); }
float LNM_DU_ControlAndVrData::battery_a_volts() const { return quotient(bytes[kBatteryAVolts], kTenths); }
float LNM_DU_ControlAndVrData::battery_b_volts() const { return quotient(bytes[kBatteryBVolts], kTenths); }
float LNM_DU_ControlAndVrData::battery_a_amps() const { return quotient(view().word16(kBatteryAAmps), kHundredths); }
float LNM_DU_ControlAndVrData::battery_b_amps() const { return quotient(view().word16(kBatteryBAmps), kHundredths); }
float LNM_DU_ControlAndVrData::height_value() const { return quotient(view().word16(kHeight), kHundredths); }

}  // namespace Comm
