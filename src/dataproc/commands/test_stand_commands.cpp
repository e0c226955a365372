#include "dataproc/commands/test_stand_commands.h"

#include <string>

#include "packets/data_proc_packets.h"

namespace {

// Runs the request and tells a refusal's message.
template <typename Request>
void tell_refusal(CommandServices& services, Request request) {
  std::string message;
  if (!request(&message) && !message.empty()) services.post_popup(message);
}

}  // namespace

bool handle_test_stand_command(int32_t type, const void* packet, CommandServices& services) {
  switch (type) {
    case PROC_CMD_DELETE_SELECTED_TEST:
      tell_refusal(services, [&](std::string* m) { return services.test_stand_delete_selected(m); });
      return true;
    case PROC_CMD_SELECT_PREVIOUS_TEST:
      services.test_stand_select_previous();
      return true;
    case PROC_CMD_SELECT_NEXT_TEST:
      services.test_stand_select_next();
      return true;
    case PROC_CMD_START_STAND_TEST:
      tell_refusal(services, [&](std::string* m) { return services.test_stand_start(m); });
      return true;
    case PROC_CMD_STOP_STAND_TEST:
      tell_refusal(services, [&](std::string* m) { return services.test_stand_stop(m); });
      return true;
    case PROC_CMD_SHOW_NEWEST_TEST:
      tell_refusal(services, [&](std::string* m) { return services.test_stand_show_newest(m); });
      return true;
    case PROC_CMD_SHOW_STORED_TEST:
      services.test_stand_show(static_cast<const DataProcValuesPacket<1>*>(packet)->values[0]);
      return true;
    default:
      return false;
  }
}
