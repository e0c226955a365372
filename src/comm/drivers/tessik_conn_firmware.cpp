// Firmware updates of the Tessik Connectors, their RUMs and Glimora
// sensors. Pending: the update path is not built yet, so no update starts
// and a connector in an update state is sent nothing.
#include "comm/drivers/tessik_conn.h"

namespace Comm {

bool TessikConn::start_update_if_needed(TkConnector& /*connector*/) { return false; }

bool TessikConn::firmware_request(TkConnector& /*connector*/) { return false; }

}  // namespace Comm
