#include "dataproc/commands/test_stand_commands.h"

#include <cstring>
#include <string>

#include "i18n/language.h"
#include "packets/data_proc_packets.h"

namespace {

// Runs the request and tells a refusal's message, or the fallback when the
// refusal wrote none and a fallback is given.
template <typename Request>
void tell_refusal(CommandServices& services, Request request, const char* fallback = nullptr) {
  std::string message;
  if (request(&message)) return;
  if (message.empty() && fallback != nullptr) message = fallback;
  if (!message.empty()) services.post_popup(message);
}

// The text before the first zero byte, or the whole array.
template <std::size_t Size>
std::string test_command_text(const std::array<char, Size>& text) {
  return std::string(text.data(), strnlen(text.data(), Size));
}

void update_stored_test_field(const DataProcTestFieldPacket& packet, CommandServices& services) {
  if (services.test_stand_update_field(test_command_text(packet.column), test_command_text(packet.value))) return;
  const std::string failure = test_command_text(packet.failure);
  if (!failure.empty()) services.post_popup(failure);
}

void clear_test_log(const DataProcClearTestLogPacket& packet, CommandServices& services) {
  std::string message;
  const bool cleared = services.test_stand_clear_log(packet.display_serial, packet.display_version, &message);
  services.withdraw_popup(packet.popup_group, packet.popup_number);
  if (cleared) {
    message = translate("The test log data has been deleted.");
  } else if (message.empty()) {
    message = translate("Error deleting the test data.");
  }
  services.post_popup(message);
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
    case PROC_CMD_SHOW_STORED_TEST: {
      const int32_t test_number = static_cast<const DataProcValuesPacket<1>*>(packet)->values[0];
      tell_refusal(
          services, [&](std::string* m) { return services.test_stand_show(test_number, m); },
          "Error loading the data for the selected test.");
      return true;
    }
    case PROC_CMD_TEST_STAND_PUBLISH:
      services.test_stand_publish(static_cast<const DataProcValuesPacket<1>*>(packet)->values[0] == 1);
      return true;
    case PROC_CMD_UPDATE_STORED_TEST_FIELD:
      update_stored_test_field(*static_cast<const DataProcTestFieldPacket*>(packet), services);
      return true;
    case PROC_CMD_CLEAR_TEST_LOG:
      clear_test_log(*static_cast<const DataProcClearTestLogPacket*>(packet), services);
      return true;
    default:
      return false;
  }
}
