/*
 * Runs the panel, load view, tank keypad, manual rate list, custom rate keypad and clutch section
 * list of one window; the selection window's active item decides what is drawn and what the
 * buttons do. Data enters through update, which refreshes the product, derives the enabled and
 * loading flags and passes the product to the section producer before the panel is refreshed.
 * Choices and entries leave as a row rate, a tank level, a clutch plan or calibration commands.
 * Opening the load view starts a load, so the paths that leave it must deal with the cancel.
 */
#include "gui/liquid/control/kdose_hd_control_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/limits/limit_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/section_commands.h"
#include "gui/sections/row_control/clutch_sections_list.h"
#include "gui/sections/row_control/kdose_control_producers.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

using Control = KDoseHDControlScreen;
using ControlProduct = veltrin::config::PlanterConfig_Fertility_Product;

constexpr int32_t kKDoseLoadCalibration = 23;
constexpr int kHDControlPanelStyle = 9;
constexpr int kHDLoadPanelStyle = 10;
constexpr int kHDControlSetupWindow = 186;
constexpr int kSetPointRows = 8;
constexpr RgbColor kHDWarningYellow{1, 1, 0};
constexpr Rect kHDControlOutlines[] = {{1, 281, 170, 99}, {371, 281, 170, 99}, {171, 51, 200, 329}};
constexpr int kHDLabelColour = 1;
constexpr int kHDActiveColour = 8;
constexpr int kHDGreyColour = 3;

// Both boxes belong to the load view alone: the constructor hides them and open_editor reveals
// them only for kLoadView.
const std::array<TextBoxDescriptor, 2> kLoadViewBoxes = {{
    {0, TextSpec{0, "WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear", nullptr}, {20, 0, 500, 200},
     kAlignCentre, 48, 28, 0, 0, kBlack, kHDWarningYellow, {}},
    {1, TextSpec{0, "Lift and Hold\nAuto-Load Switches\nto Spin the\nLiquid Motor", nullptr}, {220, 230, 320, 130},
     kAlignCentre, 28, 20, 0, 0, kBlack, kWhite, {}},
}};

// The packet comes from the data processing thread's inbox and is filled completely before the
// post hands it over.
void post_load_command(int32_t command, int32_t product) {
  auto* packet =
      static_cast<DataProcCalibrationPacket*>(ThreadComm::data_proc_in_alloc(sizeof(DataProcCalibrationPacket)));
  *packet = {command, kKDoseLoadCalibration, product};
  ThreadComm::data_proc_in_post(packet);
}

// The cancel carries product 0 whichever product is loading.
void post_load_cancel() { post_load_command(PROC_CMD_CANCEL_CALIBRATION, 0); }

}  // namespace

KDoseHDControlScreen::KDoseHDControlScreen(int32_t window_id)
    : KDoseControlPanelScreen(window_id, ProductParam::kFirstClamped),
      load_picture_("./images/DriveMotorCalibration.png", 30, 270, -1, -1),
      text_box_rows_(kLoadViewBoxes) {
  // The pointer is taken before the move because the section list becomes the owner; producer_
  // only borrows it and must not be deleted here.
  auto producer = std::make_unique<KDoseHDControlSectionsProducer>();
  producer_ = producer.get();
  add_producer(std::move(producer));
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), static_cast<int>(text_boxes_.size()));
  for (TextBox& box : text_boxes_) box.set_hidden(true);
}

int KDoseHDControlScreen::item() const { return selection_window().active_item(); }

void KDoseHDControlScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_control_panel(data, widget, false, kTankLevelEntry);
  // show_control_panel drops just one item from the recorded parameters, the tank entry. The
  // manual rate list is dropped here in the same way, so returning to the window does not reopen
  // it.
  if (open_item() == kManualRateList) set_window_params(side_param1(), 0, param3());
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  producer_->set_product(product_index());
  update(data, 1);
}

void KDoseHDControlScreen::set_hd_title() {
  set_control_title(item() == kLoadView ? "Load" : "Control");
  // The title takes the style that the panel does not: panel 9 with title 10 in the control view,
  // panel 10 with title 9 in the load view.
  set_title_style(item() == kLoadView ? kHDControlPanelStyle : kHDLoadPanelStyle);
}

// Acts on changes of the flags, not on their level, so repeated data with the same status posts
// nothing and leaves the buttons alone.
void KDoseHDControlScreen::read_product_flags(GuiData data) {
  bool enabled = false;
  bool loading = false;
  const int p = product_index();
  // With no GUI data, or a product that is not configured or lies outside the status array, both
  // flags stay false. If a load was running, that counts as its end.
  if (data && p < config().fertility().product_size() && p < kKDoseProductCount) {
    const KDoseProductStatus& status = data->live().kdose_flow.products[static_cast<std::size_t>(p)];
    enabled = status.enabled == 1;
    // A pump test counts as loading only while the product is enabled, so switching control off in
    // the middle of a load also ends the loading state and posts the cancel below.
    loading = enabled && status.pump_test_active == 1;
  }
  if (enabled == control_enabled_ && loading == loading_) return;
  control_enabled_ = enabled;
  // Once the pump test is reported the warning view gives way to the panel. loading_ still holds
  // the old value at this point, which is why the labels are set again at the end, after it has
  // been stored.
  if (loading && !loading_ && item() == kLoadView) select_item(kControlView, -1, 0);
  if (!loading && loading_) post_load_cancel();
  loading_ = loading;
  update_enter_label();
}

void KDoseHDControlScreen::update(GuiData data, int first) {
  refresh(data);
  read_product_flags(data);
  // Must precede refresh_panel, or the sections would be refreshed for the previously shown
  // product.
  producer_->set_product(product_index());
  refresh_panel(data);
  const veltrin::config::PlanterConfig& current = config();
  // Stored for open_clutch_sections: the producer's clutches must be enabled and swath control
  // must not be disabled in the configuration.
  clutch_sections_available_ =
      producer_->clutches().enabled() &&
      current.swath_control().control_style() != veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED;
  set_hd_title();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseHDControlScreen::draw(cairo_t* cr) {
  const int shown_item = item();
  draw_button(cr, kConfigContent, shown_item == kLoadView ? kHDLoadPanelStyle : kHDControlPanelStyle, 0);
  if (shown_item == kControlView) {
    draw_panel(cr, kHDControlOutlines);
  } else if (shown_item == kLoadView) {
    load_picture_.draw(cr);
    draw_text_boxes(cr);
  } else if (selection_window().draw(cr)) {
    update_enter_label();
  }
  draw_frame(cr);
}

void KDoseHDControlScreen::update_enter_label() {
  update_nav_buttons();
  const int shown_item = item();
  // While an editor is open, the labels set by update_nav_buttons stand and the three routings to
  // the screen below are not made.
  if (shown_item != kControlView && shown_item != kLoadView) return;
  if (shown_item == kControlView) {
    // The label names what a press will do, not the present state, so enabled control reads
    // "Disable".
    set_enter_button(control_enabled_ ? kHDLabelColour : kHDActiveColour, 0,
                     TextSpec{0, control_enabled_ ? "Disable\nControl" : "Enable\nControl", nullptr});
    if (loading_) {
      set_up_button(TextSpec{0, "Loading\nkDose", nullptr}, kHDActiveColour, 0);
    } else {
      // Grey while control is off, in step with browse_up, which opens the load view only for an
      // enabled product.
      set_up_button(TextSpec{0, "Load\nkDose", nullptr}, control_enabled_ ? kHDLabelColour : kHDGreyColour, 0);
    }
    set_down_button(TextSpec{0, "Setup", nullptr}, kHDLabelColour, 0);
  } else {
    set_enter_button(kHDLabelColour, 0, TextArg());
    set_up_button(TextSpec{0, "Cancel", nullptr}, kHDLabelColour, 0);
    set_down_button(TextArg(), kHDLabelColour, 0);
  }
  SelectionWindow& editor = selection_window();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void KDoseHDControlScreen::open_editor(int opened, int) {
  for (TextBox& box : text_boxes_) box.set_hidden(true);
  SelectionWindow& editor = selection_window();
  const bool metric_units = metric();
  char text[48];
  switch (opened) {
    case kLoadView:
      // Opening the view is itself what sends the start command. browse_up and back therefore post
      // a cancel when they leave it.
      post_load_command(PROC_CMD_START_CALIBRATION, product_index());
      editor.open(kLoadView, selection_mode::kGrid, nullptr, -1, -1);
      for (TextBox& box : text_boxes_) box.set_hidden(false);
      break;
    case kTankLevelEntry:
      open_tank_level_entry(opened);
      break;
    case kManualRateList: {
      editor.open(opened, selection_mode::kGrid,
                  TextSpec{0, metric_units ? "Manual Rate Selection (L/ha)" : "Manual Rate Selection (gallons/acre)",
                           nullptr}
                      .translated(),
                  -1, -1);
      const auto& rates = product().liquid_rate();
      // Custom takes the value after the last listed rate: three rates get values 0 to 2 and
      // Custom gets 3, while ten rates are cut to eight and Custom gets 8. apply_choice repeats
      // this bound to tell them apart, so the two must change together.
      const int rows = std::min(rates.size(), kSetPointRows);
      const float current = producer_->selected_row_rate();
      int selected = -1;
      for (int i = 0; i < rows; ++i) {
        std::snprintf(text, sizeof text, "%.1f", shown(rates.Get(i), kKDoseLitresHectarePerGallonAcre));
        editor.add_item(i, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        // Compares the stored rates exactly, so rounding to one decimal in the row text plays no
        // part. Of equal rates the first is marked; a current rate that is not in the list leaves
        // no row marked.
        if (selected < 0 && rates.Get(i) == current) selected = i;
      }
      editor.add_item(rows, TextSpec{0, "Custom", nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                      kSelectionButtonColour, nullptr, 0);
      if (selected >= 0) editor.select_row(selected);
      break;
    }
    case kCustomRateEntry:
      editor.open(opened, selection_mode::kNumberPad,
                  TextSpec{0, metric_units ? "Custom Manual Rate (L/ha)" : "Custom Manual Rate (gallons/acre)", nullptr}
                      .translated(),
                  -1, -1);
      std::snprintf(text, sizeof text, "%.1f",
                    shown(producer_->selected_row_rate(), kKDoseLitresHectarePerGallonAcre));
      editor.set_edit_text(-1, text);
      break;
    case kClutchSectionsList:
      open_clutch_sections();
      break;
    default:
      // Control view and unknown items alike close the selection window onto the panel.
      editor.open(kControlView, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // Title and labels depend on the active item, so they are set only after the switch has opened
  // it.
  set_hd_title();
  update_enter_label();
}

void KDoseHDControlScreen::open_clutch_sections() {
  static const SwathSectionStatus kNoSwath{};
  // Without GUI data the list is opened as unavailable and given a default status, so the live
  // record is never read through an empty pointer.
  open_clutch_sections_list(selection_window(), kClutchSectionsList, clutch_sections_available_ && data(), config(),
                            data() ? data()->live().drive_control_status : kNoSwath);
}

int KDoseHDControlScreen::apply_choice(GdkEventButton* event, int shown_item, int row, const char*, int,
                                       EditResult*) {
  if (shown_item == kControlView) {
    press_panel(event);
    return shown_item;
  }
  SelectionWindow& editor = selection_window();
  if (shown_item == kClutchSectionsList) {
    // A touch toggles the check list's row itself, which then reports no row.
    if (row >= 0 || (event != nullptr && editor.contains(event))) post_clutch_sections_plan(editor);
    return shown_item;
  }
  if (row < 0) return shown_item;
  if (shown_item != kManualRateList) return shown_item;
  const int value = editor.item_value(row);
  const auto& rates = product().liquid_rate();
  // The bound is worked out again at the press because the configured rates may have shrunk while
  // the list was open. A value beyond them, like the one for Custom, leads to the keypad and not
  // to a read past the end.
  if (value >= 0 && value < std::min(rates.size(), kSetPointRows)) {
    producer_->set_selected_row_rate(rates.Get(value));
    return kControlView;
  }
  return kCustomRateEntry;
}

// The returned item decides what is shown next: kControlView after an accepted entry, the same
// item after a refused one, which keeps the keypad up with the message in result.
int KDoseHDControlScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  if (shown_item == kTankLevelEntry) return send_tank_level(text, result) ? kControlView : shown_item;
  double stored_value = 0.0;
  if (shown_item == kCustomRateEntry) {
    // The text is in the displayed unit; stored_value comes back in gallons per acre, the unit the
    // producer is given.
    if (!kdose_checked_entry(text, kKDoseLitresHectarePerGallonAcre, metric(),
                       veltrin::config::PlanterConfig_Fertility_CTProduct_liquid_rate_limits(), &stored_value, result)) {
      return shown_item;
    }
    producer_->set_selected_row_rate(static_cast<float>(stored_value));
    return kControlView;
  }
  return shown_item;
}

void KDoseHDControlScreen::browse_enter() {
  if (item() != kControlView) return;
  // Requests the opposite of the last reported state. control_enabled_ is not touched here; it
  // follows when read_product_flags sees the new status.
  veltrin::config::set_fertility_product_enabled(kdose_change_set(), static_cast<unsigned>(product_index()),
                                                 !control_enabled_);
}

void KDoseHDControlScreen::browse_up() {
  const int shown_item = item();
  if (shown_item == kLoadView || (shown_item == kControlView && loading_)) {
    // Asked before anything is posted: when it returns true, neither the cancel nor the change of
    // view takes place.
    if (kdose_wizard_moved_on(*this)) return;
    post_load_cancel();
    if (shown_item == kLoadView) {
      select_item(kControlView, -1, 0);
    } else {
      // The item stays the same here, so the redraw is requested directly. loading_ is left alone,
      // and the cell keeps reading "Loading" until the status reports the end.
      if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
      update_enter_label();
    }
    return;
  }
  // Reached in the control view only when no load is running, as that case has returned above.
  if (shown_item == kControlView && control_enabled_) select_item(kLoadView, -1, 0);
}

void KDoseHDControlScreen::browse_down() { show_window(kHDControlSetupWindow, product_index(), 0, 1, -1); }

void KDoseHDControlScreen::back() {
  if (kdose_wizard_moved_on(*this)) return;
  const int shown_item = item();
  if (shown_item != kControlView) {
    // Leaving the load view this way cancels the load just as its Cancel cell does; the other
    // editors close without posting anything.
    if (shown_item == kLoadView) post_load_cancel();
    select_item(kControlView, -1, 0);
    return;
  }
  show_previous_window(1);
}

void KDoseHDControlScreen::home() { kdose_home(*this); }

int KDoseHDControlScreen::scroll(int, int) { return 0; }

}  // namespace Gui
