// The GPS monitor's popups, created once and posted again: shown by a post
// with the shown flag set, withdrawn by a post with it clear.
#pragma once

#include <cstdint>

#include "packets/gui_popup.h"

class GpsMonitorOutputs;

inline constexpr int64_t kGpsPopupReshowUs = 1'800'000'000;  // 30 minutes

// A popup and whether its last post showed it.
struct ShownPopup {
  Gui::Popup popup;
  bool shown = false;
};

struct GpsMonitorPopups {
  GpsMonitorPopups();

  ShownPopup reliability;  // "Yes" stops the fabricated GPS
  ShownPopup date;         // opens the date and time setup; its text is set when shown
  ShownPopup unstable;     // "Yes" opens the advanced settings for a simulated speed
  Gui::Popup no_gps;
  Gui::Popup swath_rate;   // its callback is set when shown
  Gui::Popup speed_sentences;
};

// Posts the popup shown or withdrawn when that differs from its last post.
void post_shown(GpsMonitorOutputs& outputs, ShownPopup& popup, bool shown);

// The date popup's text: the longer one asks for the RMC sentence.
const char* gps_missing_date_text(bool ask_for_rmc);

// "Disable" of the swath-rate popup: planter control sets swath control
// mode 3 while the reported mode is 4 or lower.
void set_gps_swath_rate_answer(Gui::Popup& popup, int32_t reported_mode, int32_t autoload_flag);
