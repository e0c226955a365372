/*
 * Builds the GPS monitor's popups with their texts, buttons and answers, and posts the ones that
 * are shown and withdrawn. The constructor fixes what stays the same; the date text and the
 * swath-rate answer depend on the moment and have to be set before those popups are posted.
 * Answers run later, as callbacks, and act by opening a setup window or by sending a packet to
 * another thread's inbox. Only the popups with a shown flag go through post_shown, which keeps
 * repeated passes from posting the same state again.
 */
#include "dataproc/gps_monitor/gps_monitor_popups.h"

#include <cstring>

#include "dataproc/gps_monitor/gps_monitor_outputs.h"
#include "packets/gui_links.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "packets/comm_in_packets.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int32_t kDateTimeSetupWindow = 171;
constexpr int32_t kAdvancedConfigWindow = 70;
constexpr int32_t kSwathModeSectionsOff = 3;
constexpr int32_t kSwathModeLastReplaced = 4;

void show_setup_window(int32_t window, int32_t param2) {
  // With no GUI links the request is silently skipped.
  if (GuiLinks* links = gui_links()) links->show_window(window, 1, param2, true, -1);
}

void request_swath_mode(int32_t mode, int32_t autoload_flag) {
  const int64_t now = get_monotonic_time_us();
  // The monotonic time is split into whole seconds and the remaining microseconds: 12,345,678 us
  // goes out as 12 and 345,678.
  const PlanterControlSwathModePacket request{PLANTER_CONTROL_IN_SWATH_CONTROL_MODE,
                                              static_cast<int32_t>(now / 1'000'000),
                                              static_cast<int32_t>(now % 1'000'000), mode, autoload_flag};
  void* packet = ThreadComm::planter_control_in_alloc(sizeof request);
  if (packet == nullptr) return;
  std::memcpy(packet, &request, sizeof request);
  ThreadComm::planter_control_in_post(packet);
}

// A "Yes"/"No" question shown again 30 minutes after its answer; "Yes" runs on_yes.
void set_question(Gui::Popup& popup, const char* text, void (*on_yes)()) {
  popup.set_text(TextSpec{0, text, nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.repeat_interval_us = kGpsPopupReshowUs;
  // The callback outlives this call, so it holds the function pointer by value. Button 1 is the
  // first button, "Yes"; any other answer does nothing.
  popup.callback = [on_yes](int button) {
    if (button == 1) on_yes();
  };
}

}  // namespace

GpsMonitorPopups::GpsMonitorPopups() {
  set_question(reliability.popup,
               "GPS reception appears to be reliable.  Would you like to disable simulated speed mode and return to "
               "using the actual GPS data?",
               [] { ThreadComm::post_comm_in(new ThreadComm::CommInPacket(ThreadComm::COMM_IN_DISABLE_FAB_GPS)); });
  // The button number is ignored, so whatever the answer, the date and time setup opens.
  date.popup.callback = [](int) { show_setup_window(kDateTimeSetupWindow, 6); };
  set_question(unstable.popup,
               "To continue without GPS data, you may enter a simulated speed value that matches your current actual "
               "planting speed.  Do you want to enable simulated speed mode?",
               [] { show_setup_window(kAdvancedConfigWindow, 5); });

  no_gps.set_text(TextSpec{0, "GPS data is not available.", nullptr});

  swath_rate.set_text(TextSpec{0,
                               "Swath Control requires 5 Hz GPS data to provide accurate Swath Control! Would you "
                               "like to continue planting or disable swath control?",
                               nullptr});
  swath_rate.set_buttons(TextSpec{0, "Continue", nullptr}, TextSpec{0, "Disable", nullptr}, TextArg());

  speed_sentences.set_text(
      TextSpec{0, "GPS speed data is not available, using lat/long to calculate speed instead", nullptr});
}

void post_shown(GpsMonitorOutputs& outputs, ShownPopup& popup, bool shown) {
  // Callers may ask on every pass, as only a change gets through. The flag starts false, so a
  // first request to withdraw posts nothing.
  if (popup.shown == shown) return;
  popup.shown = shown;
  popup.popup.active = shown;
  outputs.post_popup(popup.popup);
}

const char* gps_missing_date_text(bool ask_for_rmc) {
  return ask_for_rmc ? "The connected GPS unit is not transmitting the current date.  Please contact your GPS "
                       "vendor and ask for instructions to enable the GPRMC GPS NMEA packet.  Please set the date "
                       "now so that field map data can be logged.  NO DATA WILL BE LOGGED UNTIL THE DATE IS SET!"
                     : "The connected GPS unit is not transmitting the current date.  Please set the date now so "
                       "that field map data can be logged.  NO DATA WILL BE LOGGED UNTIL THE DATE IS SET!";
}

void set_gps_swath_rate_answer(Gui::Popup& popup, int32_t reported_mode, int32_t autoload_flag) {
  // Mode and flag are captured by value when the answer is set, not read when the button is
  // pressed, so set it again before each showing. Button 2 is "Disable": a captured mode of 4
  // sends the request for mode 3, while a mode of 5 sends nothing.
  popup.callback = [reported_mode, autoload_flag](int button) {
    if (button == 2 && reported_mode <= kSwathModeLastReplaced) request_swath_mode(kSwathModeSectionsOff, autoload_flag);
  };
}
