// The Tessik Connectors behind the in-cab gateway. Pending: the gateway
// passes and answers are not built yet; the write call runs the state step
// and sends nothing, and packets read are not looked at.
#include "comm/drivers/tessik_conn.h"

namespace Comm {

int TessikConn::get_write_data(std::span<uint8_t> /*packet*/) {
  state_step();
  return 0;
}

void TessikConn::process_read_data(std::span<const uint8_t> /*packet*/) {}

}  // namespace Comm
