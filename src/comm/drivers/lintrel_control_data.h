// The Lintrel module's control-and-VR data message with the accessors of
// its scaled fields: each a quotient computed and rounded as a float.
#pragma once

#include "comm/datasets/data_set.h"
#include "comm/drivers/lintrel_messages.h"

namespace Comm {

// "INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA".
struct LNM_DU_ControlAndVrData : FixedRecord<kLintrelDataBytes> {
  // Volts.
  float controller_12v() const;
  float protected_12v() const;
  float aux_harness_gnd() const;
  float battery_a_volts() const;
  float battery_b_volts() const;
  // Amperes plus the module's bias of 20: 20.0 is no current.
  float battery_a_amps() const;
  float battery_b_amps() const;
  float height_value() const;
};

}  // namespace Comm
