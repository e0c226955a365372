// What the GPS monitor asks of the rest of the program: GUI packets and
// popups, system events, the configuration's GPS correction mode and the
// program's date. One object implements it over the real functions; tests
// record the calls.
#pragma once

#include <cstdint>

struct gps_status;
namespace Gui {
struct Popup;
}  // namespace Gui

class GpsMonitorOutputs {
 public:
  virtual ~GpsMonitorOutputs() = default;

  // GUI data packet GUI_DATA_IN_GPS_STATE with a copy of the block.
  virtual void post_status(const gps_status& block) = 0;
  // Posts the popup; its first post gives it its key.
  virtual void post_popup(Gui::Popup& popup) = 0;
  // A system event of component 0 with no text.
  virtual void post_event(int32_t code, bool active, int32_t popup) = 0;
  // One change set that sets the GPS correction mode.
  virtual void set_gps_correction_mode(int32_t mode) = 0;
  // The program's date is known from the GPS time (seconds since 1970 UTC);
  // with send_to_test_stand the test stand's clock follows.
  virtual void set_date_from_gps(bool send_to_test_stand, int64_t seconds) = 0;
};

// The real functions.
GpsMonitorOutputs& default_gps_monitor_outputs();
