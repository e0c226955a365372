// The Tessik Connector driver in the legacy demo: after every reset of all
// it waits 100 ms, then opens the recorded connector traffic and takes the
// configuration of #1A and #1B from it; from then on the recorded traffic
// answers every request the driver sends.
#include "comm/drivers/tessik_conn.h"

namespace Comm {

void TessikConn::legacy_demo_step() {
  if (!legacy_demo_due_us_ || now_us() < *legacy_demo_due_us_) return;
  legacy_demo_due_us_.reset();
  set_driver_state(TK_DRIVER_STATE_GET_SYS_CONFIG);
  sim_.tk_sim_open(sim_data_set_);
  sim_.tk_sim_set_nbm_mode(0);
  sim_.tk_sim_set_state(TkSimState::kOpenOnNextUse);
  for (auto& connector : connectors_) set_state(*connector, TK_STATE_GET_SYS_CONFIG_SIM);
  set_periph_value(0, 2);
  set_periph_value(0, 3);
}

int TessikConn::sim_read(rs485_periph& periph, std::span<uint8_t> buffer) {
  if (driver_state_ == TK_DRIVER_STATE_RESET || buffer.size() < periph.response.size()) return 0;
  const int length = sim_.tk_sim_get_response(sim_requests_.at(static_cast<std::size_t>(periph.index)), buffer,
                                              periph.slot, periph.channel);
  return length > 0 ? length : 0;
}

void TessikConn::sim_write(rs485_periph& periph, std::span<const uint8_t> frame) {
  if (driver_state_ == TK_DRIVER_STATE_RESET) return;
  TkTrafficSim::tk_sim_note_request(sim_requests_.at(static_cast<std::size_t>(periph.index)), frame);
}

}  // namespace Comm
