/*
 * Shows where a product's liquid leaves relative to the seed exit and lets the operator type its
 * start and stop offsets on a number pad. The selection window's active item decides the mode: 0
 * is the plain page, and kStartEntry or kStopEntry means that offset's pad is open. open_editor
 * switches between the two, and drawing, navigation and Back all test that item. A typed value
 * passes a range check in apply_value before it goes into a change set, and update rewrites the
 * cells from the configuration. Offsets are held in inches and converted for display when metric
 * units are on.
 */
#include "gui/liquid/swath/kdose_product_swath_calibration_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_row_edits.h"
#include "config/crops/hybrid_labels.h"
#include "config/limits/limit_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using SwathCal = KDoseProductSwathCalibrationScreen;

// Configuration and units; the display settings' 0x100 of the third word.
constexpr uint32_t kSwathCalMask0 = 0x1400;
constexpr uint32_t kSwathCalMask2 = 0x100;
constexpr int kSwathCalBackground = 10;
constexpr int kSwathCalButtonStyle = 11;
constexpr int kSwathCalValueLayout = 1;
constexpr int kGpsSetupWindow = 22;
constexpr int kGpsOffsetCheckWindow = 112;
// The swath clutch calibration that Back and Home cancel.
constexpr int32_t kSwathClutchCalibrationId = 4;
constexpr RgbColor kSwathCalGrey{0.5, 0.5, 0.5};
constexpr RgbColor kSwathCalText{1, 1, 1};
constexpr RgbColor kSwathCalBlack{0, 0, 0};

// The value fills a cell without label.
constexpr int kSwathCalValueOnlyLayout = 7;

SettingButtonDescriptor swath_cal_button(int32_t index, Rect rect, const char* label, int32_t item) {
  // The label also picks the layout: without one the value fills the cell, as for the exit point
  // text in button 0.
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index,     kSwathCalButtonStyle,
          rect,      text,
          TextArg(), label != nullptr ? kSwathCalValueLayout : kSwathCalValueOnlyLayout,
          {},        -1,
          item,      -1,
          nullptr,   0};
}

// The items of buttons 1 and 2 are the ids that open_editor and apply_value test, so they have to
// stay equal to kStartEntry and kStopEntry. Button 0 has item -1 because it just displays text.
const std::array<SettingButtonDescriptor, SwathCal::kButtons> kSwathCalButtons = {{
    swath_cal_button(0, {225, 15, 290, 40}, nullptr, -1),
    swath_cal_button(1, {115, 255, 140, 94}, "Start Application\nOffset", SwathCal::kStartEntry),
    swath_cal_button(2, {285, 255, 140, 94}, "Stop Application\nOffset", SwathCal::kStopEntry),
}};

TextBoxDescriptor swath_cal_box(int32_t id, const char* text, Rect rect) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignLeft, 18, 16, 0, 0, kSwathCalGrey, kSwathCalText, {}};
}

const std::array<TextBoxDescriptor, SwathCal::kBoxes> kSwathCalBoxes = {{
    swath_cal_box(0, "The liquid exit point is:", {20, 25, 200, 20}),
    swath_cal_box(1,
                  "The values below can be used to adjust the liquid start\nand stop offsets.  Relative to the "
                  "placement set above,\npositive offset numbers apply the liquid ahead, and\nnegative offset "
                  "numbers apply the liquid behind.\n\nBefore adjusting these, it is recommmended that you:\n  - "
                  "Confirm and adjust GPS offsets\n  - Run a GPS offset check",
                  {20, 60, 500, 160}),
    swath_cal_box(2,
                  "To start or stop liquid SOONER, INCREASE the value.\nTo start or stop liquid LATER,   DECREASE "
                  "the value.",
                  {20, 360, 500, 60}),
}};

void post_swath_cal_cancel() {
  // The packet is constructed in place in storage from the inbox's own allocator, not with
  // ordinary new, and this function does not touch it again after posting.
  auto* packet = new (ThreadComm::data_proc_in_alloc(sizeof(DataProcCalibrationPacket)))
      DataProcCalibrationPacket{PROC_CMD_CANCEL_CALIBRATION, kSwathClutchCalibrationId, 0};
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace

std::string kdose_liquid_exit_text(float application_position, bool metric) {
  // An exact zero counts as unset. A small nonzero position still gets a side, so 0.3 inches reads
  // "0 inches ahead of".
  if (application_position == 0.0f) return TextSpec{0, "Not Set", nullptr}.translated();
  // The sign is dropped here and expressed by the side word instead. In metric, -2 inches becomes
  // 5.08, rounds to 5 and reads "5 cm behind the seed exit".
  const double magnitude = std::fabs(application_position) * (metric ? kKDoseCentimetresPerInch : 1.0);
  const unsigned whole = static_cast<unsigned>(magnitude + 0.5);
  // The singular is chosen from the rounded number, so 1.3 inches also reads "1 inch".
  const char* unit = metric ? "cm" : (whole == 1 ? "inch" : "inches");
  const char* side = TextSpec{0, application_position > 0.0f ? "ahead of" : "behind", nullptr}.translated();
  char text[96];
  std::snprintf(text, sizeof text, " %u %s %s the seed exit ", whole, TextSpec{0, unit, nullptr}.translated(), side);
  return text;
}

KDoseProductSwathCalibrationScreen::KDoseProductSwathCalibrationScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirstClamped), text_box_rows_(kSwathCalBoxes) {
  set_setting_buttons(kSwathCalButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kBoxes);
  button(0).value_box().set_colors(kSwathCalGrey, kSwathCalBlack);
}

KDoseProductSwathCalibrationScreen::~KDoseProductSwathCalibrationScreen() {
  // Ends the subscription made in show_screen, so that the data does not go on holding a pointer
  // to a destroyed screen. The data can be null here, hence the test.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// 0 means the page itself is showing; any other value is the open editor's id.
int KDoseProductSwathCalibrationScreen::item() const { return selection_window().active_item(); }

void KDoseProductSwathCalibrationScreen::show_screen(GuiData data, GtkWidget* widget) {
  // This has to come first, because the text boxes take their widget from drawing_area() on the
  // next line.
  show_product_screen(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kSwathCalMask0, 0, kSwathCalMask2, 0);
  // Puts the screen in page mode, with the editor closed and cells and texts visible. update
  // follows because open_editor sets a plain title, which update replaces with the product's own.
  open_editor(0, -1);
  update(data, 0);
}

std::string KDoseProductSwathCalibrationScreen::offset_text(float inches) const {
  char text[48];
  // Rounds to whole units for display: 10 inches shows as "10 in", or as "25 cm" in metric.
  std::snprintf(text, sizeof text, "%.0f%s", shown(inches, kKDoseCentimetresPerInch),
                TextSpec{0, metric() ? " cm" : " in", nullptr}.translated());
  return text;
}

void KDoseProductSwathCalibrationScreen::update(GuiData data, int first) {
  // Comes before the reads of config() and product() below, so the texts are built after the
  // refresh.
  refresh(data);
  set_title(TextArg(kdose_product_title(config(), product_index(), " Swath Calibration (").c_str()));
  GtkWidget* widget = drawing_area();
  const auto& p = product();
  button(0).value_box().set_text(widget, TextArg(kdose_liquid_exit_text(p.application_position(), metric()).c_str()));
  button(1).value_box().set_text(widget, TextArg(offset_text(p.swath_start_application_offset()).c_str()));
  button(2).value_box().set_text(widget, TextArg(offset_text(p.swath_stop_application_offset()).c_str()));
  update_enter_label();
  // A nonzero first asks for a redraw of the whole area; show_screen passes 0.
  if (first != 0 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void KDoseProductSwathCalibrationScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kSwathCalBackground, 0);
  if (selection_window().is_open()) {
    // A true result from the editor's draw triggers a relabelling of the navigation buttons.
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_frame(cr);
  // Needs no test of the mode, since open_editor has already hidden the boxes while a number pad
  // is open.
  draw_text_boxes(cr);
}

void KDoseProductSwathCalibrationScreen::update_enter_label() {
  // Runs in both modes. On the page the three calls below then replace the Enter, Up and Down
  // labels to match browse_enter, browse_up and browse_down.
  update_nav_buttons();
  if (item() != 0) return;
  set_enter_button(0, 0, TextSpec{0, "Enter", nullptr});
  set_up_button(TextSpec{0, "GPS\nSetup", nullptr}, 1, 0);
  set_down_button(TextSpec{0, "GPS\nOffset\nCheck", nullptr}, 1, 0);
}

void KDoseProductSwathCalibrationScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  if (opened == kStartEntry || opened == kStopEntry) {
    GString* title = g_string_new(nullptr);
    veltrin::config::fertility_product_type_name(title, config(), product_index(), true);
    g_string_append_c(title, ' ');
    g_string_append(title, TextSpec{0, opened == kStartEntry ? "Start" : "Stop", nullptr}.translated());
    g_string_append(title, TextSpec{0, " Application Offset", nullptr}.translated());
    // Opening under this id is what makes item() nonzero for the rest of the screen. The title
    // string is freed right after the call, so title->str must not be used later.
    editor.open(opened, selection_mode::kNumberPad, title->str, -1, -1);
    g_string_free(title, TRUE);
    const auto& p = product();
    const float inches = opened == kStartEntry ? p.swath_start_application_offset() : p.swath_stop_application_offset();
    char text[32];
    // The pad starts with the current offset in the displayed unit, rounded to a whole number and
    // without the unit text.
    std::snprintf(text, sizeof text, "%.0f", shown(inches, kKDoseCentimetresPerInch));
    editor.set_edit_text(-1, text);
  } else {
    set_title(TextSpec{0, "Swath Calibration", nullptr});
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  // Tested after the editor was opened or closed, because item() reads the editor's state. Testing
  // it earlier would apply the previous mode to the boxes and buttons.
  const bool page = item() == 0;
  GtkWidget* widget = drawing_area();
  for (TextBox& box : text_boxes_) box.set_hidden(!page);
  for (SettingButton& b : buttons_) b.set_style(widget, page ? kSwathCalButtonStyle : kHiddenButtonStyle, 0);
  update_enter_label();
}

int KDoseProductSwathCalibrationScreen::apply_choice(GdkEventButton*, int shown_item, int, const char*, int,
                                                     EditResult*) {
  // Both editors here are number pads, so there is no list row to apply and the item is handed
  // back as it came.
  return shown_item;
}

int KDoseProductSwathCalibrationScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  if (shown_item != kStartEntry && shown_item != kStopEntry) return shown_item;
  double inches = 0.0;
  const bool start = shown_item == kStartEntry;
  // Start and stop have separate limits. The check parses the text, takes the unit setting into
  // account and leaves the accepted value in inches.
  const bool in_range =
      start ? kdose_checked_entry(
                  text, kKDoseCentimetresPerInch, metric(),
                  veltrin::config::PlanterConfig_Fertility_CTProduct_swath_start_application_offset_limits(), &inches,
                  result)
            : kdose_checked_entry(
                  text, kKDoseCentimetresPerInch, metric(),
                  veltrin::config::PlanterConfig_Fertility_CTProduct_swath_stop_application_offset_limits(), &inches,
                  result);
  // A rejected entry returns before any change set is created, so the configuration stays as it
  // was.
  if (!in_range) return shown_item;
  const auto index = static_cast<unsigned>(product_index());
  const auto value = static_cast<float>(inches);
  return kdose_edit_outcome(
      start ? veltrin::config::set_fertility_product_swath_start_application_offset(kdose_change_set(), index, value)
            : veltrin::config::set_fertility_product_swath_stop_application_offset(kdose_change_set(), index, value),
      shown_item, result);
}

void KDoseProductSwathCalibrationScreen::browse_enter() {
  // Does nothing while a number pad is open. Unlike back(), it leaves the page without posting the
  // cancel.
  if (item() == 0) show_previous_window(1);
}

void KDoseProductSwathCalibrationScreen::browse_up() {
  if (item() == 0) show_window(kGpsSetupWindow, 0, 0, 1, -1);
}

void KDoseProductSwathCalibrationScreen::browse_down() {
  if (item() == 0) show_window(kGpsOffsetCheckWindow, 0, 0, 1, -1);
}

void KDoseProductSwathCalibrationScreen::back() {
  // Back works in two steps. With a pad open it returns to the page, unless the wizard has moved
  // on, and leaves the calibration alone; on the page it cancels the calibration and goes to the
  // previous window.
  if (item() != 0) {
    if (!kdose_wizard_moved_on(*this)) select_item(0, -1, 0);
    return;
  }
  post_swath_cal_cancel();
  show_previous_window(1);
}

void KDoseProductSwathCalibrationScreen::home() {
  // There is no test of item() here, so Home cancels and leaves even with a number pad open.
  post_swath_cal_cancel();
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

int KDoseProductSwathCalibrationScreen::scroll(int, int) { return 0; }

}  // namespace Gui
