// The display settings screen's show, refresh, drawing and navigation;
// the editors and what a choice does are in config_display_edits.cpp.
#include "gui/home/display/config_display_screen.h"

#include <gtk/gtk.h>

#include "PlanterConfig.pb.h"
#include "config/display/display_value_names.h"
#include "config_manager/change_classes.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/gui_toolkit.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

namespace item = display_item;

// The subscription mask has to include each bit that update() tests, or that change would never
// reach the screen: 0xC1C00 contains the 0x80000 of kDisplayScreenSystemModeChanged.
constexpr uint32_t kDisplayMask0 = 0xC1C00;
constexpr uint32_t kDisplayScreenSystemModeChanged = 0x80000;
constexpr int kDisplayScreenPanelStyle = 10;
constexpr Rect kDisplayScreenBrowsePanel{1, 97, 538, 382};
constexpr Rect kDisplayScreenStepNoteRect{1, 101, 538, 60};
constexpr int kDisplayScreenSystemsTab = 1;
constexpr int kDisplayScreenAutomaticBacklight = 1;
constexpr int kDisplayScreenAutoscrollDisabled = 1;
constexpr RgbColor kDisplayScreenAutoscrollOffColour{1, 1, 0};
// The cells' text colour, and their states (8 would light them).
constexpr int kDisplayScreenCellText = 1;
constexpr int kDisplayScreenCellPlain = 0;
// How long the reboot's notice shows before the program ends.
constexpr guint kRebootNoticeMs = 1500;

// Runs once from the GLib main loop; G_SOURCE_REMOVE drops the timer, so the quit isn't requested
// a second time.
gboolean end_for_reboot(gpointer) {
  gui_quit_for_restart();
  return G_SOURCE_REMOVE;
}

// The name of a value in a name list, translated; null outside the list.
TextArg display_value_name(DisplayValueNames names, int value) {
  const char* name = display_name_at(names, value);
  return name != nullptr ? TextArg(TextSpec{0, name, nullptr}) : TextArg();
}

// Demo mode renames only modes 0 and 1; modes 2 and 4 read the same either way. Any other number,
// 3 for instance, gives an empty text, so the box shows no name instead of a stale one.
TextArg display_mode_text(int mode, bool demo) {
  switch (mode) {
    case 0:
      return demo ? TextSpec{0, "P. Demo", nullptr} : TextSpec{0, "Planting", nullptr};
    case 1:
      return demo ? TextSpec{0, "R. Demo", nullptr} : TextSpec{0, "Replay", nullptr};
    case 2:
      return TextSpec{0, "Sidedress", nullptr};
    case 4:
      return TextSpec{0, "CX Ultra", nullptr};
    default:
      return TextArg("");
  }
}

// The zoom text of a level; null for a level without one.
const char* display_zoom_text(int level) {
  switch (level) {
    case 1:
      return "100%";
    case 2:
      return "50%";
    case 4:
      return "25%";
    default:
      return nullptr;
  }
}

}  // namespace

// The box rows are copied from the const table into a member, so the pointer given to
// set_text_boxes() stays valid as long as the screen and refers to rows of its own.
ConfigDisplayScreen::ConfigDisplayScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(config_display_text_boxes) {
  set_setting_buttons(config_display_buttons.data(), buttons_.data(), kDisplayButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kDisplayTextBoxCount, 0);
}

// The model holds this screen as a subscriber by its address, so the registration has to end
// before the object does. The model itself may already be gone, hence the test.
ConfigDisplayScreen::~ConfigDisplayScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The selection window holds the only record of which item is being edited. Drawing, labels and
// navigation all ask here, so there is no second copy to keep in step.
int ConfigDisplayScreen::item() const { return selection_window().active_item(); }

// A side parameter above 0 names the item to open at once; zero and negative values mean the plain
// button view. The item is opened last, when the boxes have their widget and the subscription
// exists. The number is kept because back() leaves the window from that item instead of going to
// the buttons.
void ConfigDisplayScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget, 1);
  opening_item_ = side_param1() > 0 ? side_param1() : 0;
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Display Settings", nullptr});
  set_tab_bar(1, kDisplayScreenSystemsTab);
  if (data) data->register_subscriber(this, window_id(), kDisplayMask0, 0, 0, 0);
  if (opening_item_ != item::kNone) select_item(opening_item_, -1, 0);
}

// Copies what the screen needs from the model, then refreshes the value texts on every call. The
// whole area is redrawn only for a first call or a system mode change. Without a model the earlier
// values stay as they are.
void ConfigDisplayScreen::update(GuiData data, int first) {
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  electric_drives_ = ThreadComm::has_electric_drives(config);
  kalvorn_ =
      config.down_force().down_force_system() == veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  system_mode_ = data->live().system_info.system_mode;
  // Demo mode is the lowest flag bit: flags of 5 mean on, flags of 4 mean off.
  demo_mode_ = (data->live().system_info.flags & 1) != 0;
  show_values();
  if ((first == 1 || (data->change_word(0) & kDisplayScreenSystemModeChanged) != 0) && drawing_area() != nullptr) {
    gtk_widget_queue_draw(drawing_area());
  }
}

// Reads the model afresh instead of taking it from update(), because back() calls this as well
// when an editor closes.
void ConfigDisplayScreen::show_values() {
  const GuiData model = data();
  if (!model) return;
  const DisplayConfig& settings = model->display_config();
  GtkWidget* widget = drawing_area();
  // One button stands for two settings: in backlight mode 1 it shows the automatic adjustment, in
  // every other mode the manual intensity.
  const int brightness = settings.backlight_mode == kDisplayScreenAutomaticBacklight
                             ? settings.automatic_backlight_adjustment
                             : settings.manual_backlight_intensity;
  buttons_[kDisplayBrightnessButton].value_box().set_int_value(widget, 0, 1, brightness);
  buttons_[kDisplayRowFailureButton].value_box().set_text(
      widget, display_value_name(kRowFailureDetailsNames, settings.row_failure_details_mode));
  buttons_[kDisplayDownForceButton].value_box().set_text(
      widget, display_value_name(kDownForceDisplayNames, settings.down_force_display_mode));
  buttons_[kDisplayUnitsButton].value_box().set_text(widget,
                                                     display_value_name(kDisplayUnitsNames, settings.display_units));
  buttons_[kDisplaySummaryModeButton].value_box().set_text(
      widget, display_value_name(kEndOfPassSummaryNames, settings.end_of_pass_summary_mode));
  buttons_[kDisplayPopulationButton].value_box().set_int_value(widget, 0, 1, settings.population_adjustment);
  // Only levels 1, 2 and 4 have a text. For another level, such as 3, nothing is set and the box
  // keeps what it showed before.
  if (const char* zoom = display_zoom_text(settings.quad_map_zoom_level)) {
    buttons_[kDisplayZoomButton].value_box().set_text(widget, TextArg(zoom));
  }
  buttons_[kDisplayCoverageButton].value_box().set_text(
      widget, display_value_name(kStreamingCoverageNames, settings.streaming_coverage_mode));

  text_boxes_[kDisplayModeBox].set_text(widget, display_mode_text(system_mode_, demo_mode_));
  TextBox& autoscroll = text_boxes_[kDisplayAutoscrollBox];
  autoscroll.set_text(widget, display_value_name(kDashboardAutoscrollNames, settings.dashboard_autoscroll_mode));
  // Autoscroll mode 1 turns the box yellow, so that disabled scrolling stands out; the other modes
  // get the usual grey. The colour is set on each refresh, since it must change back when the mode
  // does.
  autoscroll.set_appearance(1, 1, 0,
                            settings.dashboard_autoscroll_mode == kDisplayScreenAutoscrollDisabled
                                ? kDisplayScreenAutoscrollOffColour
                                : kBoxGrey,
                            kBlack);
  text_boxes_[kDisplayDelayBox].set_int_value(widget, 0, 1, settings.autoscroll_delay);
}

// The mode box belongs to the button view (item 0) and the other three to the autoscroll page
// list. Any other item, such as the zoom list, hides all four, which lets draw() call
// draw_text_boxes() without asking what is open.
void ConfigDisplayScreen::show_boxes_for(int shown_item) {
  text_boxes_[kDisplayModeBox].set_hidden(shown_item != item::kNone);
  for (int box : {kDisplayPagesNoteBox, kDisplayAutoscrollBox, kDisplayDelayBox}) {
    text_boxes_[static_cast<std::size_t>(box)].set_hidden(shown_item != item::kAutoscrollPages);
  }
}

// Paints from back to front: the panel, the frame, then either the tabs and buttons or the open
// editor, and the text boxes above them. The population note comes last so that nothing covers it.
void ConfigDisplayScreen::draw(cairo_t* cr) {
  const bool editing = selection_window().is_open();
  draw_button(cr, editing ? kConfigContent : kDisplayScreenBrowsePanel, kDisplayScreenPanelStyle, 0);
  draw_frame(cr);
  if (!editing) {
    draw_tab_bar(cr);
    draw_setting_buttons(cr);
  } else if (selection_window().draw(cr)) {
    update_enter_label();
  }
  draw_text_boxes(cr);
  const int shown = item();
  // The note belongs to the two step lists, items 2 and 6. Their custom entries, 3 and 7, go
  // without it.
  if (shown != item::kPopulationStep && shown != item::kCropPopulationStep) return;
  const TextArg note(electric_drives_ ? TextSpec{0,
                                                 "This is the value that the arrows adjust by on the\nkRotor control "
                                                 "page and in Terravo Express",
                                                 nullptr}
                                      : TextSpec{0,
                                                 "This is the value that the arrows adjust by on the\nLintrel control "
                                                 "page and in Terravo Express",
                                                 nullptr});
  draw_text_box(cr, &kDisplayScreenStepNoteRect, 0, &note, nullptr, kAlignCentre, 16, 14, 0, kBoxGrey, kWhite);
}

// update_nav_buttons() has to run first, because the two cases below then replace the up and down
// labels for their own views. For the remaining items its result stands.
void ConfigDisplayScreen::update_enter_label() {
  update_nav_buttons();
  const int shown = item();
  if (shown == item::kNone) {
    set_up_button(TextSpec{0, "Display\nMode\n\n", nullptr}, kDisplayScreenCellText, kDisplayScreenCellPlain);
    set_down_button(TextSpec{0, "Switch to\nKestrion", nullptr}, kDisplayScreenCellText, kDisplayScreenCellPlain);
  } else if (shown == item::kAutoscrollPages) {
    set_up_button(TextSpec{0, "Auto\nScroll\n\n", nullptr}, kDisplayScreenCellText, kDisplayScreenCellPlain);
    set_down_button(TextSpec{0, "Scroll\nDelay\n\n", nullptr}, kDisplayScreenCellText, kDisplayScreenCellPlain);
    // In the page list, up and down open other editors instead of moving through rows; browse_up()
    // and browse_down() hold the matching branches, so labels and branches must change together.
    selection_window().set_up_to_screen(1);
    selection_window().set_down_to_screen(1);
  }
}

// Goes back one level at a time. A custom step returns to its list, and the autoscroll mode and
// delay return to the page list, even when one of them was the opening item. Any other item
// returns to the buttons, unless the window was opened on it. Opened with 6, the path from item 7
// is 7, 6, previous window; opened without an item it is 7, 6, 0, previous window.
void ConfigDisplayScreen::back() {
  const int shown = item();
  switch (shown) {
    case item::kPopulationStepCustom:
      select_item(item::kPopulationStep, -1, 0);
      return;
    case item::kCropPopulationStepCustom:
      select_item(item::kCropPopulationStep, -1, 0);
      return;
    case item::kAutoscrollMode:
    case item::kAutoscrollDelay:
      select_item(item::kAutoscrollPages, -1, 0);
      return;
    default:
      break;
  }
  if (shown != item::kNone && shown != opening_item_) {
    select_item(item::kNone, -1, 0);
    // The editor may have changed a setting, so the button texts are refreshed as the buttons come
    // back into view.
    show_values();
    return;
  }
  show_previous_window(1);
}

void ConfigDisplayScreen::browse_enter() { show_previous_window(1); }

// Acts only in the button view and the autoscroll page list; with another item open it does
// nothing.
void ConfigDisplayScreen::browse_up() {
  const int shown = item();
  if (shown == item::kNone) {
    select_item(item::kMode, -1, 0);
  } else if (shown == item::kAutoscrollPages) {
    // The pages must be stored while their list is still the active item, because select_item()
    // replaces it with the mode list.
    store_autoscroll_pages_from_list();
    select_item(item::kAutoscrollMode, -1, 0);
  }
}

// From the buttons this only asks the question; nothing changes until on_popup_answer() gets the
// reply. From the page list it stores the pages first, as browse_up() does, and then opens the
// delay.
void ConfigDisplayScreen::browse_down() {
  const int shown = item();
  if (shown == item::kNone) {
    Popup question;
    question.set_text(TextSpec{0,
                               "The current mode is Orvane. Changing mode will close Orvane and start Kestrion. Data "
                               "will not be lost.\n\nWould you like to change your mode to Kestrion?",
                               nullptr});
    question.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    question.set_screen_callback(1);
    question.post();
  } else if (shown == item::kAutoscrollPages) {
    store_autoscroll_pages_from_list();
    select_item(item::kAutoscrollDelay, -1, 0);
  }
}

int ConfigDisplayScreen::scroll(int, int) { return 0; }

// Button 1 is the "Yes" of the question from browse_down(); every other answer leaves the program
// running. The quit is left to a timer because the notice can only be painted once control is back
// in the main loop; waiting here would block that drawing.
void ConfigDisplayScreen::on_popup_answer(int tag, int button) {
  if (tag != 0 || button != 1) return;
  Popup notice;
  notice.set_text(TextSpec{0, "Rebooting system ...", nullptr});
  // Three empty texts leave the notice without buttons, so the operator gets no choice that could
  // seem to stop the restart.
  notice.set_buttons(TextArg(), TextArg(), TextArg());
  notice.priority = true;
  notice.post();
  // No system restart runs here: once the notice has shown, the program
  // shuts down as the unit's restart ends it.
  g_timeout_add(kRebootNoticeMs, end_for_reboot, nullptr);
}

}  // namespace Gui
