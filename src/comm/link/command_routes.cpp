#include "comm/link/command_routes.h"

#include <utility>

namespace Comm {

void add_command_route(DataComm& comm, int type, CommandRoute route) {
  if (type < 0 || type >= ThreadComm::kCommInTypeCount || !route) return;
  CommandRoute& slot = comm.routes[static_cast<std::size_t>(type)];
  if (!slot) {
    slot = std::move(route);
    return;
  }
  slot = [first = std::move(slot), second = std::move(route)](ThreadComm::CommInPacket& command) {
    first(command);
    second(command);
  };
}

}  // namespace Comm
