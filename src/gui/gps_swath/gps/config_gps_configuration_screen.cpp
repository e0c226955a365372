/*
 * Shows the live GPS status and turns the navigation buttons into commands for the communication
 * side. update reads the GPS state and passes it to the show methods; flags derived from the state
 * number decide which receiver and speed panels carry values and which carry dashes. Commands
 * leave as posted packets and change nothing on the screen themselves: the label of the logging
 * button follows the state that a later update reads back. The constructor wires the panels and
 * boxes to member arrays, and show_screen gives the boxes their widget before the first update
 * fills them.
 */
#include "gui/gps_swath/gps/config_gps_configuration_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/gps_monitor/gps_logging_command.h"
#include "gui/diagnostic_model/diagnostic_value_texts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/comm_in_packets.h"
#include "packets/gps_status_block.h"
#include "thread_comm/queue_packet.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using CommScreen = ConfigGPSConfigurationScreen;

constexpr uint32_t kGpsCommMask = 0x1000 | 0x40000000;
constexpr int kGpsCommBackground = 10;
constexpr int kGpsCommWhite = 1;
constexpr int kGpsCommYellow = 8;
constexpr int kGpsSnapshotWindow = 75;
constexpr int32_t kGpsHemisphere = 1;
constexpr int32_t kGpsTrimble = 2;
constexpr double kGpsKmhPerMph = 1.609344;
// Compared with the current speed before any metric conversion; below it the reported heading is
// held.
constexpr float kGpsMovingSpeed = 0.5f;
constexpr int kGpsFewSatellites = 5;
constexpr Rect kGpsRatesPanel{21, 311, 272, 160};
constexpr Rect kGpsSpeedsPanel{299, 311, 224, 160};
constexpr RgbColor kGpsGreen{0, 1, 0};
constexpr RgbColor kGpsYellow{1, 1, 0};
constexpr RgbColor kGpsDarkGrey{0.25, 0.25, 0.25};
// The value boxes of the sentence rates: GGA, RMC, VTG, then the run-time
// rows with their label boxes.
constexpr int kGpsFixedRateBoxes[] = {10, 11, 12};
// Indices into sentence_rates, paired by position with the boxes above, so the two arrays must
// stay in step.
constexpr std::size_t kGpsFixedRates[] = {kGpsRateGga, kGpsRateRmc, kGpsRateVtg};
// Row i uses the i-th label and the i-th value box. There are six rows for the five sentences
// listed below, so filling them cannot run past the arrays.
constexpr int kGpsRunTimeLabels[] = {4, 5, 6, 7, 8, 9};
constexpr int kGpsRunTimeValues[] = {13, 14, 15, 16, 17, 18};
struct GpsOtherSentence {
  std::size_t rate;
  const char* name;
};
// The order here is the order of the rows on the screen; the number is the sentence's index in
// sentence_rates.
constexpr GpsOtherSentence kGpsOtherSentences[] = {{1, "GLL"}, {2, "GSA"}, {3, "GSV"}, {6, "MSS"}, {8, "ZDA"}};
constexpr int kGpsRadarSpeedBox = 25;
constexpr int kGpsRadarStateBox = 26;
constexpr int kGpsStabilityBox = 27;
constexpr int kGpsPrimarySpeedBox = 28;
constexpr int kGpsSpeedSourceBox = 29;

// Each flag presupposes the ones before it: no reading without communication, and no fix without a
// reading.
struct GpsStateFlags {
  bool communication;
  bool reading;
  bool fix;
};

GpsStateFlags gps_state_flags(int state) {
  switch (state) {
    case kGpsStateWaitingComm:
    case kGpsStateLostComm:
    // A time jump is treated like lost communication, so the values give way to dashes.
    case kGpsStateTimeJump:
      return {false, false, false};
    case kGpsStateWaitReading:
    case kGpsStateLostReadings:
      return {true, false, false};
    case kGpsStateWaitingFix:
    case kGpsStateLostFix:
      return {true, true, false};
    // All remaining states count as having a fix, including numbers outside the known ones.
    default:
      return {true, true, true};
  }
}

// Gives the English name, which show_receiver then translates. Quality 4 gives "RTK"; -1 and 6
// both give "Unknown".
const char* fix_quality_name(int quality) {
  static constexpr const char* kNames[] = {"Invalid", "Valid", "Enhanced", "PPS", "RTK", "Float RTK"};
  return quality >= 0 && quality < 6 ? kNames[quality] : "Unknown";
}

// Formats seconds since the epoch in UTC, so 0 gives "Thu Jan  1 00:00:00 1970" with English day
// and month names. A failed conversion, or a text too long for the buffer, gives dashes.
std::string utc_time_text(int32_t seconds) {
  const std::time_t when = seconds;
  std::tm broken{};
  char text[64] = "";
  if (gmtime_r(&when, &broken) == nullptr || std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &broken) == 0) {
    return "--";
  }
  return text;
}


// The packet is handed over as a raw pointer, and this side neither keeps nor deletes it.
void post_gps_command(int32_t type) { ThreadComm::post_comm_in(new ThreadComm::CommInPacket(type)); }

}  // namespace

std::string gps_stability_text(int state) {
  // The state number is the index, so the order of the texts must follow the numbering of the
  // states. State 3 gives "Good" and 12 gives "Unknown 12".
  static constexpr const char* kStability[] = {"Waiting Comm", "Wait Reading", "Waiting Fix",   "Good",
                                               "Unstable",     "Is Unusable",  "Lost Fix",      "Lost Readings",
                                               "Lost Comm",    "Time Jump"};
  if (state >= 0 && state < 10) return TextSpec{0, kStability[state], nullptr}.translated();
  return format_with_text_and_number(TextSpec{0, "%s %d", nullptr}, TextSpec{0, "Unknown", nullptr}.translated(),
                                     state);
}

ConfigGPSConfigurationScreen::ConfigGPSConfigurationScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kGpsCommunicationBoxes) {
  set_setting_buttons(kGpsCommunicationPanels.data(), panels_.data(), kGpsCommunicationPanelCount);
  // The rows are the screen's own copy of the shared table and live as long as the boxes that are
  // set up from them.
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kGpsCommunicationBoxCount);
}

ConfigGPSConfigurationScreen::~ConfigGPSConfigurationScreen() {
  // The GUI data is fetched afresh and may be absent by now. Leaving the registration in place
  // would let it call a destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigGPSConfigurationScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  // The boxes need their widget before the update below writes texts into them.
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "GPS Communication Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kGpsCommMask, 0, 0, 0);
  update(data, 1);
  update_enter_label();
}

void ConfigGPSConfigurationScreen::set_panel(int i, const std::string& text) {
  panel(i).value_box().set_text(drawing_area(), TextArg(text.c_str()));
}

void ConfigGPSConfigurationScreen::update(GuiData, int first) {
  // The data passed in is ignored in favour of the data the screen holds. show_sources reads that
  // data without a test of its own, so this guard has to come before it.
  if (!data()) return;
  const gps_status& gps = data()->live().gps_state;
  const GpsStateFlags flags = gps_state_flags(gps.state);
  show_receiver(gps, flags.communication, flags.reading, flags.fix);
  show_speeds(gps, flags.fix, data()->display_config().display_units == 1);
  show_rates(gps);
  show_sources(gps);
  // The buttons are relabelled only when the logging state has changed. The new state is saved
  // first, because update_enter_label picks the label and colour from it.
  if (gps.raw_log_active != gps_logging_) {
    gps_logging_ = gps.raw_log_active;
    update_enter_label();
  }
  // Only a call with first equal to 1, as made by show_screen, queues a redraw of the whole area
  // here.
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigGPSConfigurationScreen::show_receiver(const gps_status& gps, bool communication, bool reading, bool fix) {
  const std::string none = "--";
  set_panel(kFixQualityPanel, reading ? TextSpec{0, fix_quality_name(gps.fix_quality), nullptr}.translated() : none);
  char satellites[48];
  std::snprintf(satellites, sizeof satellites, "%d / %.0f", static_cast<int>(gps.satellites),
                static_cast<double>(gps.average_satellites));
  set_panel(kSatellitesPanel, reading ? std::string(satellites) : none);
  if (communication) {
    // The text may fill its array without a terminator. The search stops one short of the end, so
    // at most size minus one characters are copied. "38400" with a utilisation of 12 is shown as
    // "38400 / 12%".
    std::string baud(gps.baud_text.data(), std::find(gps.baud_text.begin(), gps.baud_text.end() - 1, '\0'));
    char text[64];
    std::snprintf(text, sizeof text, "%s / %i%%", baud.c_str(), static_cast<int>(gps.port_utilisation));
    set_panel(kBaudPanel, text);
    set_panel(kQualityPanel, format_with_number(TextArg("%.1f%%"), static_cast<double>(gps.comm_quality)));
  } else {
    set_panel(kBaudPanel, none);
    set_panel(kQualityPanel, none);
  }
  // Below 0.5 the last heading taken while moving is kept, so the second number in the panel stays
  // put at a standstill. It is 0 until the first reading at that speed or above, and it is updated
  // whether or not there is a fix.
  if (gps.current_speed >= kGpsMovingSpeed) reported_heading_ = gps.gps_heading;
  set_panel(kHeadingPanel,
            fix ? format_with_numbers(TextArg("%.0f / %.0f"), static_cast<double>(gps.heading), reported_heading_)
                : none);
  // The coordinate is rounded to a float before it is printed. Near 100 degrees neighbouring
  // floats lie about 0.0000076 apart, so the fifth decimal can differ by one from the double's.
  set_panel(kLongitudePanel,
            fix ? format_with_number(TextArg("%.5f"), static_cast<double>(static_cast<float>(gps.longitude))) : none);
  set_panel(kLatitudePanel,
            fix ? format_with_number(TextArg("%.5f"), static_cast<double>(static_cast<float>(gps.latitude))) : none);
  set_panel(kTimePanel, fix ? utc_time_text(gps.gps_time_s) : none);
  TextBox& hdop = panel(kHdopPanel).value_box();
  if (reading) {
    // An HDOP of 0 or less counts as no value, even while readings arrive.
    set_panel(kHdopPanel, gps.hdop > 0 ? format_with_number(TextArg("%.02f"), static_cast<double>(gps.hdop))
                                       : TextSpec{0, "Not Available", nullptr}.translated());
    // The colours of the HDOP box depend on the satellite count, not on the HDOP: with 5 or fewer
    // it turns dark grey with white text. Each path sets the colours, so a warning does not
    // outlast its cause.
    const bool few = gps.satellites <= kGpsFewSatellites;
    hdop.set_style_colors(1, few ? kGpsDarkGrey : kBoxGrey, few ? kWhite : kBlack);
  } else {
    set_panel(kHdopPanel, none);
    hdop.set_style_colors(1, kBoxGrey, kBlack);
  }
}

void ConfigGPSConfigurationScreen::show_speeds(const gps_status& gps, bool fix, bool metric) {
  const double factor = metric ? kGpsKmhPerMph : 1.0;
  const double current = gps.current_speed * factor;
  const double gps_speed = gps.gps_speed * factor;
  const double oem = gps.tractor_speed;
  const bool has_gps_speed = gps.gps_speed >= 0;
  char line[96];
  // A negative speed stands for one that is not available. Without a tractor speed, both the label
  // and the line drop their third part.
  if (gps.tractor_speed >= 0) {
    panel(kSpeedPanel).label_box().set_text(drawing_area(), TextSpec{0, "Current / GPS / OEM Speed", nullptr});
    // Without a fix the first two speeds are dashes, but the OEM speed does not depend on the fix
    // and is still shown.
    if (!fix) {
      std::snprintf(line, sizeof line, "-- / -- / %.02f", oem);
    } else if (has_gps_speed) {
      std::snprintf(line, sizeof line, "%.02f / %.02f / %.02f", current, gps_speed, oem);
    } else {
      std::snprintf(line, sizeof line, "%.02f / -- / %.02f", current, oem);
    }
  } else {
    panel(kSpeedPanel).label_box().set_text(drawing_area(), TextSpec{0, "Current / GPS Speed", nullptr});
    if (!fix) {
      std::snprintf(line, sizeof line, "--");
    } else if (has_gps_speed) {
      std::snprintf(line, sizeof line, "%.02f / %.02f", current, gps_speed);
    } else {
      std::snprintf(line, sizeof line, "%.02f / --", current);
    }
  }
  set_panel(kSpeedPanel, line);
}

void ConfigGPSConfigurationScreen::show_rates(const gps_status& gps) {
  GtkWidget* widget = drawing_area();
  const int units = data() ? data()->display_config().display_units : 0;
  for (std::size_t i = 0; i < std::size(kGpsFixedRates); ++i) {
    text_box(kGpsFixedRateBoxes[i]).set_int_value(widget, units, 1, gps.sentence_rates[kGpsFixedRates[i]]);
  }
  std::size_t row = 0;
  for (const GpsOtherSentence& sentence : kGpsOtherSentences) {
    const int rate = gps.sentence_rates[sentence.rate];
    // The row number advances only for sentences that arrive, so the rows close up without gaps.
    // If only GSA and ZDA have a rate, they take rows 0 and 1, and rows 2 to 5 are hidden below.
    if (rate == 0) continue;
    TextBox& label = text_box(kGpsRunTimeLabels[row]);
    TextBox& value = text_box(kGpsRunTimeValues[row]);
    label.set_text(widget, TextArg(format_message_with_string(TextArg("%s - "), sentence.name).c_str()));
    label.set_hidden(false);
    value.set_int_value(widget, units, 1, rate);
    value.set_hidden(false);
    ++row;
  }
  // Rows filled by an earlier update would otherwise stay visible after their sentence has
  // stopped.
  for (; row < std::size(kGpsRunTimeLabels); ++row) {
    text_box(kGpsRunTimeLabels[row]).set_hidden(true);
    text_box(kGpsRunTimeValues[row]).set_hidden(true);
  }
}

void ConfigGPSConfigurationScreen::show_sources(const gps_status& gps) {
  GtkWidget* widget = drawing_area();
  const PlanterConfig& config = data()->config().config.config();
  const int units = data()->display_config().display_units;
  std::string radar;
  bool has_speed = false;
  // Fills the state text and says whether there is a speed to show; the outputs not needed here
  // are passed as null.
  radar_state(DiagnosticTextSources{&data()->live(), &config, nullptr}, radar, nullptr, &has_speed, nullptr, false);
  TextBox& radar_speed = text_box(kGpsRadarSpeedBox);
  if (has_speed) {
    radar_speed.set_float_value(widget, units, 1, static_cast<float>(gps.radar_speed));
  } else {
    radar_speed.set_text(widget, TextSpec{0, "n/a", nullptr});
  }
  text_box(kGpsRadarStateBox).set_text(widget, TextArg(radar.c_str()));
  text_box(kGpsRadarStateBox).set_style_colors(1, kGpsGreen, kBlack);
  TextBox& stability = text_box(kGpsStabilityBox);
  stability.set_text(widget, TextArg(gps_stability_text(gps.state).c_str()));
  // Every state but the good one is yellow, the lost and waiting ones included.
  stability.set_style_colors(1, gps.state == kGpsStateGood ? kGpsGreen : kGpsYellow, kBlack);
  static constexpr const char* kPrimary[] = {"GPS", "Radar", "Wheel Speed"};
  const int primary = config.gps().primary_speed_source();
  // A source outside the table leaves the box with its previous text.
  if (primary >= 0 && primary < 3) text_box(kGpsPrimarySpeedBox).set_text(widget, TextSpec{0, kPrimary[primary], nullptr});
  static constexpr const char* kSources[] = {"GPS", "Radar", "Average", "Unused"};
  // A simulated speed takes precedence over whatever source is reported.
  if (gps.simulated_speed != 0) {
    text_box(kGpsSpeedSourceBox).set_text(widget, TextSpec{0, "Simulated", nullptr});
  } else if (gps.speed_source >= 0 && gps.speed_source < 4) {
    text_box(kGpsSpeedSourceBox).set_text(widget, TextSpec{0, kSources[gps.speed_source], nullptr});
  }
}

void ConfigGPSConfigurationScreen::update_enter_label() {
  // The general navigation labels come first and this screen's own go over them. With an editor
  // open the general ones stay, and only the down button's fonts are put back to the larger sizes.
  update_nav_buttons();
  if (selection_window().is_open()) {
    down_box().set_fonts(20, 13, 0);
    return;
  }
  set_enter_button(kGpsCommWhite, 0, TextSpec{0, "Reacquire\nGPS", nullptr});
  set_up_button(TextSpec{0, "View 1\nSec Data", nullptr}, kGpsCommWhite, 0);
  set_down_button(gps_logging_ == 1 ? TextSpec{0, "Disable\nGPS\nLog", nullptr} : TextSpec{0, "Enable\nGPS\nLog", nullptr},
                  gps_logging_ == 1 ? kGpsCommYellow : kGpsCommWhite, 0);
  down_box().set_fonts(17, 9, 0);
  SelectionWindow& editor = selection_window();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigGPSConfigurationScreen::browse_enter() { post_gps_command(ThreadComm::COMM_IN_REINITIALIZE_GPS); }

void ConfigGPSConfigurationScreen::browse_up() {
  // The log is emptied before the snapshot is requested; the other way round, lines already
  // captured could be lost.
  if (data()) data()->truncate_text_log(0);
  post_gps_command(ThreadComm::COMM_IN_CAPTURE_GPS_SNAPSHOT);
  show_window(kGpsSnapshotWindow, -1, -1, 1, -1);
}

// Asks for the opposite of the last state seen by update. A second press before the next update
// therefore sends the same command again.
void ConfigGPSConfigurationScreen::browse_down() { comm_in_enable_gps_logging_send(gps_logging_ == 1 ? 0 : 1); }

int ConfigGPSConfigurationScreen::scroll(int, int) { return 0; }

void ConfigGPSConfigurationScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item != kReceiverList) {
    // Any item but the receiver list puts the selection window in its closed mode, so no editor
    // appears.
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  editor.open(kReceiverList, selection_mode::kList, TextSpec{0, "GPS Receiver Type", nullptr}.translated(), -1, -1);
  editor.add_item(TextSpec{0, "Hemisphere", nullptr}.translated());
}

int ConfigGPSConfigurationScreen::apply_choice(GdkEventButton*, int item, int row, const char* row_text, int,
                                               EditResult*) {
  if (item != kReceiverList || row < 0 || row_text == nullptr) return item;
  const std::string chosen = row_text;
  // The row is recognised by its translated text, so the list and this comparison must translate
  // the same words. A text that matches neither name sends nothing, yet the method still returns
  // 0.
  int32_t receiver = 0;
  if (chosen == TextSpec{0, "Hemisphere", nullptr}.translated()) receiver = kGpsHemisphere;
  if (chosen == TextSpec{0, "Trimble", nullptr}.translated()) receiver = kGpsTrimble;
  if (receiver != 0) {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_CONFIG_GPS_RECEIVER, receiver));
  }
  return 0;
}

int ConfigGPSConfigurationScreen::apply_value(int, const char*, int, double, EditResult*) { return 0; }

void ConfigGPSConfigurationScreen::on_popup_answer(int tag, int button) {
  if (tag != 0 || button != 1) return;
  // Button 1 on the popup with tag 0 leads to the receiver list, which is not selected again if it
  // is already active.
  if (selection_window().active_item() != kReceiverList) select_item(kReceiverList, -1, 0);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
  if (event_box() != nullptr) gtk_widget_grab_focus(event_box());
}

void ConfigGPSConfigurationScreen::back() {
  // If the screen was opened for a single edit, with return_after_edit equal to 1, back leaves it
  // at once instead of closing the editor first.
  if (selection_window().is_open() && return_after_edit() != 1) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

void ConfigGPSConfigurationScreen::draw(cairo_t* cr) {
  if (selection_window().is_open()) {
    draw_button(cr, kConfigContent, kGpsCommBackground, 0);
    if (selection_window().draw(cr)) update_enter_label();
    draw_frame(cr);
    return;
  }
  draw_button(cr, kConfigContent, kGpsCommBackground, 0);
  for (const Rect& r : {kGpsRatesPanel, kGpsSpeedsPanel}) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Filling with preserve keeps the rectangle's path, so the stroke below can outline it without
    // building it again.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

}  // namespace Gui
