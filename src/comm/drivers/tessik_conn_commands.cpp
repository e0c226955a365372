// The commands other threads send the Tessik Connector driver. Pending:
// the sub-commands are not handled yet; each command runs the state step.
#include "comm/drivers/tessik_conn.h"

namespace Comm {

void TessikConn::handle_command(ThreadComm::CommInPacket& /*command*/) { state_step(); }

}  // namespace Comm
