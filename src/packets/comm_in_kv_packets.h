// The down-force module commands of the planter control (COMM_IN_SUB_KV):
// sub-command 0 carries the configuration (comm_in_packets.h), sub-commands
// 1 to 9 carry up to six words.
#pragma once

#include <array>
#include <cstdint>

#include "packets/comm_in_packets.h"

namespace ThreadComm {

// Sub-commands 1..9 of the Nimbrel family: words 1 to 6 after the sub-command
// word.
template <int32_t Command>
class comm_in_kv_values_cmd : public comm_in_kv_cmd {
 public:
  comm_in_kv_values_cmd() : comm_in_kv_cmd(Command) {}
  std::array<int32_t, 6> value{};  // value[0] = word 1
};
using comm_in_kv_control_data_cmd = comm_in_kv_values_cmd<1>;
using comm_in_kv_status_data_cmd = comm_in_kv_values_cmd<2>;
using comm_in_kv_down_force_data_cmd = comm_in_kv_values_cmd<3>;
using comm_in_kv_ride_quality_data_cmd = comm_in_kv_values_cmd<4>;
using comm_in_kv_pass_summary_data_cmd = comm_in_kv_values_cmd<5>;
using comm_in_kv_tessik_conn_voltage_data_cmd = comm_in_kv_values_cmd<6>;
using comm_in_kv_set_serial_number_cmd = comm_in_kv_values_cmd<7>;
using comm_in_kv_get_log_data_cmd = comm_in_kv_values_cmd<8>;
using comm_in_kv_clear_timer_cmd = comm_in_kv_values_cmd<9>;

}  // namespace ThreadComm
