// The display settings screen's editors and what a choice, a typed value
// or a button does: the display setters, the crop's change set and the mode
// command.
#include <filesystem>
#include <string>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/display/display_value_names.h"
#include "config/edits/crops/crop_alert_edits.h"
#include "config_manager/display_settings.h"
#include "gui/dashboard_base/tiles/bottom_strip_links.h"
#include "gui/dashboard_base/tiles/bottom_strip_state.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/home/display/config_display_screen.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

namespace item = display_item;

constexpr Rect kDisplayPageListRect{1, 91, 538, 388};
// The number of steps must equal kDisplayCustomRow, since the "Custom" row is added right after
// them and recognised by its position.
constexpr int kDisplayPopulationSteps[] = {100, 500, 1000, 2500, 5000};
constexpr int kDisplayCustomRow = 5;
// A placeholder that is not stored: apply_row() tests the row number first and opens the keypad
// instead.
constexpr int kDisplayCustomValue = -1;
constexpr int kDisplayZoomLevels[] = {1, 2, 4};
constexpr int kDisplayAutoscrollDelays[] = {3, 5, 10, 15};
constexpr int kDisplayKalvornPage = 8;
constexpr int kDisplaySidedressMode = 2;
// Not a system mode but the list value of the demo row, which stands for system mode 0 with the
// demo switched on.
constexpr int kDisplayDemoRowValue = 5;
constexpr int kDisplayReturnFromCropStep = 6;
// The demo data's GPS file: "%s/sim_%s_gps.txt" of the folder and "data".
constexpr const char* kDisplayDemoGpsFile = "./simdata/sim_data_gps.txt";

// Fills in the failure; which editor is shown next is decided by the caller's return value,
// usually the same item so that the list stays open.
void display_edit_failed(EditResult* result, const char* message) {
  result->ok = false;
  result->message = translate(message);
}

void post_display_notice(const char* message) {
  Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

// The demo data's GPS file exists; otherwise the notice of where to get it.
bool demo_files_present(EditResult* result) {
  // With the error_code overload a file system error does not throw; it counts as a missing file
  // and leads to the message below.
  std::error_code error;
  if (std::filesystem::exists(kDisplayDemoGpsFile, error)) return true;
  display_edit_failed(
      result,
      "No demo files were found in ./simdata.\n\nThe latest demo file package and the instructions for it "
      "can be obtained from your Trelix dealer.");
  return false;
}

}  // namespace

// True when another window opened this screen just to pick the crop's step. The edit then ends by
// going back to that window rather than to the settings buttons.
bool ConfigDisplayScreen::opened_for_crop_step() const { return side_param1() == kDisplayReturnFromCropStep; }

// Returns the first row carrying the value. The fallback lets a caller choose between no selection
// (-1) and a default row such as "Custom".
int ConfigDisplayScreen::row_of_value(int value, int otherwise) {
  SelectionWindow& editor = selection_window();
  for (int row = 0; row < editor.row_count(); ++row) {
    if (editor.item_value(row) == value) return row;
  }
  return otherwise;
}

void ConfigDisplayScreen::open_list(int list_item, const char* title) {
  selection_window().open(list_item, selection_mode::kGrid, title != nullptr ? translate(title) : nullptr, -1, -1);
}

// Rows get the values 0, 1, 2 in the order of the texts, and apply_row() stores those values.
// Reordering the texts therefore changes what is stored: for the units "English" is 0 and "Metric"
// is 1.
void ConfigDisplayScreen::add_rows(std::initializer_list<const char*> texts) {
  int value = 0;
  for (const char* text : texts) {
    selection_window().add_item(value++, translate(text), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                                nullptr, 0);
  }
}

// Selects its own row, which is why open_editor() leaves preselected at -1 for these lists. A
// current step of 1000 selects row 2; 750 is no preset and selects "Custom" in row 5.
void ConfigDisplayScreen::open_population_list(int list_item, int32_t current) {
  open_list(list_item, nullptr);
  SelectionWindow& editor = selection_window();
  for (const int step : kDisplayPopulationSteps) {
    const std::string text = format_with_number(TextArg("%d"), step);
    editor.add_item(step, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  }
  editor.add_item(kDisplayCustomValue, translate("Custom"), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                  nullptr, 0);
  editor.select_row(row_of_value(current, kDisplayCustomRow));
}

// The keypad starts from the current step, set after open() so that the text goes into the newly
// opened keypad.
void ConfigDisplayScreen::open_keypad(int keypad_item, int32_t current) {
  selection_window().open(keypad_item, selection_mode::kNumberPad, translate("Population Quick Adjust Value"), -1, -1);
  selection_window().set_edit_text(-1, format_with_number(TextArg("%d"), current).c_str());
}

// Fills the selection window for one item in a fixed order: rectangle, open, rows, preselection.
// The text boxes, tab bar and Enter label come last because they depend on what the window then
// shows.
void ConfigDisplayScreen::open_editor(int shown, int) {
  SelectionWindow& editor = selection_window();
  const Rect& rect = shown == item::kAutoscrollPages ? kDisplayPageListRect : kEditorRect;
  // The page list uses its own rectangle, so the window is set up again when switching to or from
  // it and left as it is otherwise.
  if (!(editor.rect() == rect)) editor.init(window_id(), drawing_area(), rect);
  const GuiData model = data();
  // Without data the editors open on default settings and a crop step of 0, which matches no
  // preset and so selects "Custom".
  const DisplayConfig settings = model ? model->display_config() : DisplayConfig();
  const uint32_t crop_step =
      model ? veltrin::config::active_crop(model->config().config.config()).display_population_adjustment() : 0;
  int preselected = -1;
  switch (shown) {
    case item::kMode:
      open_list(shown, "Change Mode");
      editor.add_item(0, translate("Planting\nMode"), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr,
                      0);
      editor.add_item(kDisplaySidedressMode, translate("Sidedress\nMode"), nullptr, 0, kSelectionTextColour,
                      kSelectionButtonColour, nullptr, 0);
      editor.add_item(kDisplayDemoRowValue, translate("Planting\nDemo Mode"), nullptr, 0, kSelectionTextColour,
                      kSelectionButtonColour, nullptr, 0);
      editor.add_item(4, translate("Calvex\nUltra Mode"), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                      nullptr, 0);
      // These are row positions, not mode values, and must follow the order of the rows added
      // above: planting 0, sidedress 1, demo 2, mode 4 in row 3. Mode 0 picks row 2 while the demo
      // runs; an unlisted mode selects nothing.
      preselected = system_mode_ == 0                       ? (demo_mode_ ? 2 : 0)
                    : system_mode_ == kDisplaySidedressMode ? 1
                    : system_mode_ == 4                     ? 3
                                                            : -1;
      break;
    case item::kPopulationStep:
      open_population_list(shown, settings.population_adjustment);
      break;
    case item::kPopulationStepCustom:
      open_keypad(shown, settings.population_adjustment);
      break;
    case item::kZoom:
      open_list(shown, "Quad Map Zoom Level");
      for (const int level : kDisplayZoomLevels) {
        // The row shows a percentage but carries the level: level 4 reads "25%" and 4 is what gets
        // stored.
        const std::string text = format_with_number(TextArg("%d%%"), 100 / level);
        editor.add_item(level, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
      }
      preselected = row_of_value(settings.quad_map_zoom_level, -1);
      break;
    case item::kAutoscrollPages:
      // Several pages can be ticked at once. Row number, item value and index into
      // autoscroll_pages are all the page number, which store_autoscroll_pages_from_list() relies
      // on when it reads the ticks back.
      editor.open(shown, selection_mode::kGridMultiple, nullptr, -1, -1);
      for (int page = 0; page < kAutoscrollPageCount; ++page) {
        const char* name = page == kDisplayKalvornPage && kalvorn_ ? "Kalvorn" : kAutoscrollPageNames[page];
        editor.add_item(page, translate(name), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        editor.set_check_mark(page, settings.autoscroll_pages[static_cast<std::size_t>(page)] != 0 ? 1 : 0);
      }
      break;
    case item::kCropPopulationStep:
      open_population_list(shown, static_cast<int32_t>(crop_step));
      break;
    case item::kCropPopulationStepCustom:
      open_keypad(shown, static_cast<int32_t>(crop_step));
      break;
    case item::kAutoscrollMode:
      open_list(shown, "Auto Scroll Mode");
      // Note the order: "Enabled" is stored as 0 and "Disabled" as 1.
      add_rows({"Enabled", "Disabled"});
      preselected = row_of_value(settings.dashboard_autoscroll_mode, -1);
      break;
    case item::kAutoscrollDelay:
      open_list(shown, "Auto Scroll Time");
      for (const int seconds : kDisplayAutoscrollDelays) {
        const std::string text = format_with_number(TextSpec{0, "%d seconds", nullptr}, seconds);
        editor.add_item(seconds, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
      }
      preselected = row_of_value(settings.autoscroll_delay, -1);
      break;
    case item::kUnits:
      open_list(shown, "Units");
      add_rows({"English", "Metric"});
      preselected = row_of_value(settings.display_units, -1);
      break;
    case item::kSummaryMode:
      open_list(shown, "End of Pass Summary");
      add_rows({"Disabled", "Last Pass", "Entire Field"});
      preselected = row_of_value(settings.end_of_pass_summary_mode, -1);
      break;
    case item::kRowFailure:
      open_list(shown, "Action for Single Row Failure");
      add_rows({"Jump to\nRow Details", "Jump to\nDashboard", "No Action"});
      preselected = row_of_value(settings.row_failure_details_mode, -1);
      break;
    case item::kDownForceMode:
      open_list(shown, "Down Force Display Mode");
      add_rows({"Low High", "Average"});
      preselected = row_of_value(settings.down_force_display_mode, -1);
      break;
    default:
      editor.open(item::kNone, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // Runs after the rows exist, because it addresses them by position.
  if (preselected >= 0) editor.select_row(preselected);
  // Asks the window for its active item instead of using the requested one, so the default branch,
  // which closes the editor, gets the boxes for no editor.
  show_boxes_for(editor.active_item());
  set_tab_bar(editor.is_open() ? 0 : 1, 1);
  update_enter_label();
}

// With no editor open the press belongs to a settings button; otherwise it belongs to a row of the
// open list. A press that hit no row keeps the editor as it is.
int ConfigDisplayScreen::apply_choice(GdkEventButton*, int shown, int row, const char*, int button_index,
                                      EditResult* result) {
  if (shown == item::kNone) return apply_button(button_index, result);
  if (row < 0) return shown;
  return apply_row(shown, row, result);
}

int ConfigDisplayScreen::apply_button(int button_index, EditResult* result) {
  switch (button_index) {
    case kDisplaySummaryButton:
      // The dashboard is shown first and its strip tile chosen afterwards. The strip may be
      // absent, and in sidedress mode no tile is selected.
      show_window(kDashboardWindow, -1, -1, 1, -1);
      if (BottomStripLinks* strip = bottom_strip_links(); strip && system_mode_ != kDisplaySidedressMode) {
        strip->select_strip_tile(kFieldSummaryStrip, false);
      }
      break;
    // Nothing restarts here: this posts the question, with a screen callback for the answer.
    case kDisplayRebootButton: {
      Popup question;
      question.set_text(TextSpec{0, "Are you sure you want to reboot?", nullptr});
      question.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
      question.set_screen_callback(0);
      question.post();
      break;
    }
    case kDisplayCoverageButton: {
      // Switches between 0 and 1 from the stored mode, which is taken as 0 when there is no data.
      const int8_t mode = data() ? data()->display_config().streaming_coverage_mode : 0;
      if (!ThreadComm::set_streaming_coverage_mode(static_cast<int8_t>((mode + 1) % 2))) {
        display_edit_failed(result, "Error setting the streaming coverage mode.");
      }
      break;
    }
    default:
      break;
  }
  return item::kNone;
}

// Stores the chosen row's value. The return value names the editor to show next: kNone for the
// settings buttons, the same item after a failure, or a related editor.
int ConfigDisplayScreen::apply_row(int shown, int row, EditResult* result) {
  const int value = selection_window().item_value(row);
  switch (shown) {
    case item::kMode:
      return apply_mode(row, result);
    case item::kPopulationStep:
    case item::kCropPopulationStep:
      // The custom items must be numbered directly after their lists, since adding 1 is what leads
      // from the list to its keypad.
      if (row >= kDisplayCustomRow) return shown + 1;
      return apply_population(shown, value, false, result);
    case item::kZoom:
      if (!ThreadComm::set_quad_map_zoom_level(static_cast<int8_t>(value))) {
        display_edit_failed(result, "Error setting the quad map zoom level.");
        return shown;
      }
      return item::kNone;
    case item::kAutoscrollMode:
      if (!ThreadComm::set_dashboard_autoscroll_mode(static_cast<int8_t>(value))) {
        display_edit_failed(result, "Error changing the autoscroll mode.");
        return shown;
      }
      // The autoscroll mode and delay belong to the page list, so a successful choice goes back
      // there rather than to the buttons.
      return item::kAutoscrollPages;
    case item::kAutoscrollDelay:
      if (!ThreadComm::set_autoscroll_delay(static_cast<int8_t>(value))) {
        display_edit_failed(result, "Error changing the autoscroll delay.");
        return shown;
      }
      return item::kAutoscrollPages;
    case item::kUnits:
      if (!ThreadComm::set_display_units(static_cast<int8_t>(value))) {
        display_edit_failed(result, "Error setting the display units.");
        return shown;
      }
      return item::kNone;
    case item::kSummaryMode:
      if (!ThreadComm::set_end_of_pass_summary_mode(static_cast<int8_t>(value))) {
        display_edit_failed(result, "Error setting the pass summary mode.");
        return shown;
      }
      return item::kNone;
    case item::kRowFailure:
      if (!ThreadComm::set_row_failure_details_mode(static_cast<int8_t>(value))) {
        display_edit_failed(result, "Error setting the row failure jump option.");
        return shown;
      }
      return item::kNone;
    case item::kDownForceMode:
      if (!ThreadComm::set_down_force_display_mode(static_cast<int8_t>(value))) {
        display_edit_failed(result, "Error setting the down force display mode.");
        return shown;
      }
      return item::kNone;
    default:
      return shown;
  }
}

// Handles Enter for the open editor. The keypads pass the typed number on, the page list stores
// its ticks, and the autoscroll mode and delay lists return to the page list without storing
// anything.
int ConfigDisplayScreen::apply_value(int shown, const char*, int int_value, double, EditResult* result) {
  switch (shown) {
    case item::kPopulationStepCustom:
      return apply_population(shown, int_value, true, result);
    case item::kAutoscrollPages:
      store_autoscroll_pages_from_list();
      return item::kNone;
    case item::kCropPopulationStep:
      // Enter without a picked row ends the visit from the other window with no step stored.
      if (opened_for_crop_step()) {
        show_previous_window(1);
        return shown;
      }
      return apply_population(shown, int_value, true, result);
    case item::kCropPopulationStepCustom:
      return apply_population(shown, int_value, true, result);
    case item::kAutoscrollMode:
    case item::kAutoscrollDelay:
      return item::kAutoscrollPages;
    default:
      return item::kNone;
  }
}

// Up to two stores take part: the display's own step, then the active crop's. The second runs only
// if the first did not fail. For the crop items the display's step is skipped when no crop is
// active.
int ConfigDisplayScreen::apply_population(int shown, int32_t value, bool typed, EditResult* result) {
  const char* refused = typed ? "Error setting the population adjustment." : "Failed to set population adjustment";
  const bool crop_only = shown == item::kCropPopulationStep || shown == item::kCropPopulationStepCustom;
  const bool crop_active = data() && veltrin::config::active_crop(data()->config().config.config()).active();
  bool stored = true;
  if (!crop_only || crop_active) {
    stored = ThreadComm::set_population_adjustment(value, true);
    if (!stored) display_edit_failed(result, refused);
  }
  if (stored) stored = store_crop_population_step(value, result);
  // Goes back to the calling window whether or not the store succeeded.
  if (crop_only && opened_for_crop_step()) {
    show_previous_window(1);
    return shown;
  }
  return stored ? item::kNone : shown;
}

// The crop is addressed by type and name, and the callback for refused commits is attached before
// the change is made. A refusal by validation puts its own message into the result. Without data
// it returns false and leaves the result untouched.
bool ConfigDisplayScreen::store_crop_population_step(int32_t value, EditResult* result) {
  if (!data()) return false;
  const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(data()->config().config.config());
  const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> handle;
  handle.on_commit(show_refused_commit());
  const veltrin::config::ValidationResult verdict = veltrin::config::set_crop_display_population_adjustment(
      handle, crop.ryzel().type(), crop.ryzel().name(), static_cast<uint32_t>(value));
  if (verdict.ok) return true;
  result->ok = false;
  result->message = verdict.message;
  return false;
}

void ConfigDisplayScreen::store_autoscroll_pages_from_list() {
  // Starts as all zeros, so a page whose tick is not written counts as off.
  std::array<uint8_t, kAutoscrollPageCount> pages{};
  selection_window().get_checks(pages.data(), kAutoscrollPageCount);
  ThreadComm::set_autoscroll_pages(pages);
}

// Works out what differs from the present state and sends just that. Choosing planting while in
// mode 4 with the demo off gives new_mode 0 and no demo change, so the packet carries the system
// mode alone.
int ConfigDisplayScreen::apply_mode(int row, EditResult* result) {
  const int chosen = selection_window().item_value(row);
  // Optional because 0 is a real system mode; an empty value means that the mode stays.
  std::optional<uint32_t> new_mode;
  bool new_demo = false;
  switch (chosen) {
    case 0:
    case 4:
      if (system_mode_ != chosen) new_mode = static_cast<uint32_t>(chosen);
      break;
    case kDisplaySidedressMode:
      if (system_mode_ != kDisplaySidedressMode) new_mode = kDisplaySidedressMode;
      new_demo = true;
      break;
    case kDisplayDemoRowValue:
      // Checked before anything is sent, so missing files leave the mode as it was and the list
      // open with the message.
      if (!demo_files_present(result)) return item::kMode;
      if (system_mode_ != 0) new_mode = 0;
      new_demo = true;
      break;
    default:
      return item::kMode;
  }
  // Picking the state already in force sends no packet.
  if (new_mode || new_demo != demo_mode_) change_mode(new_mode, new_demo);
  selection_window().redraw_row(row);
  update(data(), 0);
  return item::kNone;
}

// Fields left unset in the command mean no change. The packet is handed to the data processing
// inbox and must not be touched after posting.
void ConfigDisplayScreen::change_mode(std::optional<uint32_t> mode, bool demo) {
  auto* packet = new_data_proc_command_packet<SystemCommandPacket>();
  if (mode) packet->command.set_system_mode(*mode);
  if (demo != demo_mode_) packet->command.set_demo_mode_enabled(demo);
  ThreadComm::data_proc_in_post(packet);
  // demo_mode_ still holds the old state here, so the notice appears when the demo is being
  // switched on, not while it is already running. It is left out when the option to save demo
  // changes is set.
  if (demo && !demo_mode_ && opt::save_demo_config == 0) {
    post_display_notice("Please note: Any configuration changes made while demo mode is active will not be saved.");
  }
}

}  // namespace Gui
