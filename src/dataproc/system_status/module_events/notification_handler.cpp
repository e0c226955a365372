/*
 * Turns a module's notification code into its effect. Codes that just post a system event are
 * looked up first and end there; the others go through a switch that sets request flags, shows a
 * popup or calls a service. The packet's argument changes meaning with the code: it may be an
 * event's component, a connector slot or an SRM number.
 */
#include "dataproc/system_status/module_events/notification_handler.h"

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/module_events/module_event_services.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "i18n/text_spec.h"
#include "packets/dc_status_packets.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace {

// The system event of each code that posts one plainly; 0: none.
constexpr int32_t notification_event(int32_t code) {
  // A code listed here never reaches the handler's switch, so a code that needs more than its
  // event must stay out of this table. The events are no plain offset: 6 gives 307, but 8 gives
  // 313.
  switch (code) {
    case 2:
      return 303;
    case 3:
      return 304;
    case 4:
      return 305;
    case 5:
      return 306;
    case 6:
      return 307;
    case 8:
      return 313;
    default:
      return 0;
  }
}

void post_module_event(const ModuleEventContext& context, int32_t code, int32_t component) {
  context.outputs.post_event(code, component, true, 1, "");
}

void post_plain_popup(const ModuleEventContext& context, const char* message) {
  Gui::Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  context.outputs.post_popup(popup);
}

}  // namespace

void handle_notification(const ModuleEventContext& context, const ThreadComm::DcNotificationPacket& packet) {
  const ModuleEventState& state = context.state;
  const int32_t argument = packet.argument;
  if (const int32_t event = notification_event(packet.code); event != 0) {
    post_module_event(context, event, argument);
    return;
  }
  switch (packet.code) {
    case 1:
      // Tests the old status, so it has to come before the next line sets it to 0.
      if (system_info().system_status == 2 && context.services.seed_monitoring()) state.reset_all_pending = 1;
      system_info().set_system_status(0);
      state.field_map_stop_request = 1;
      post_module_event(context, 302, argument);
      break;
    case 7:
      // The argument is a connector slot; another value has no flag.
      if (argument >= 0 && argument < static_cast<int32_t>(state.slot_notices.size()))
        state.slot_notices[static_cast<std::size_t>(argument)] = 1;
      break;
    case 9:
      // Repeated notices post nothing while the flag stays set.
      if (state.loss_of_power_reported == 0) {
        state.loss_of_power_reported = 1;
        post_module_event(context, 314, argument);
      }
      break;
    case 10:
    case 11:
      context.services.test_stand_shutdown_notice(packet.code);
      break;
    case 12:
      context.services.srm_events_record(argument, packet.second_argument);
      break;
    case 13:
      post_plain_popup(context, "Lost connection with the CPM.");
      break;
    // Accepted without effect; without this case it would be logged as unknown.
    case 14:
      break;
    case 15:
    case 16:
    case 18:
      // Codes 15, 16 and 18 become 1, 2 and 3. Code 17 has its own case, so 18 cannot use the
      // subtraction, which would give 4. A negative argument raises nothing.
      if (argument >= 0) context.services.srm_events_raise(packet.code == 18 ? 3 : packet.code - 14, argument);
      break;
    case 17:
      post_plain_popup(context, "Display INTERNAL ERROR - Lost connection with the Connect.");
      break;
    default:
      debug_printf(DLOG_TS "Unknown data_comm notification message (%d)\n", get_current_time_us(), packet.code);
      break;
  }
}
