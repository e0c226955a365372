/*
 * Shows the diagnostic tab: a diagram of the machine's systems with their states or, on a test
 * stand, a diagram of the stand. Each update refreshes the diagnostic model, copies it into a
 * view, lays out a scene from that view and queues a redraw. Drawing paints this prepared view and
 * scene, and a press is matched against the same scene, so picture and touch areas agree as long
 * as the two are rebuilt together. The navigation buttons reset modules, open the systems list or
 * reset counts, and open the device status.
 */
#include "gui/diagnostics/diag_tab/config_diagnostic_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config_manager/config_distribution.h"
#include "debuglog/debug_log.h"
#include "gui/diagnostics/diag_tab/device_status_screen.h"
#include "gui/diagnostics/diag_tab/diagnostic_notes.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/shared/service/test_stand_seed_sensor_counts.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using ProductOfDiagTab = veltrin::config::PlanterConfig_Fertility_Product;

// Every tick, and the blink phase.
constexpr uint32_t kDiagTabMask = 520;
constexpr int kDiagTabTab = 3;
constexpr int kDiagTabBackgroundStyle = 10;
constexpr Rect kDiagTabBackground{1, 97, 538, 382};
constexpr RgbColor kDiagTabButtonGrey{0.878, 0.878, 0.878};
constexpr RgbColor kDiagTabWhite{1, 1, 1};
constexpr RgbColor kDiagTabYellow{1, 1, 0};
constexpr int kReplayStatusWindow = 6;
constexpr int kSeedSensorWindow = 85;
// The presses are counted from the moment the screen is shown, not within a time limit.
constexpr int kStandModulePressesToOpen = 5;
// The stand's device press areas and the pages they open.
struct StandPress {
  int button;
  int window;
};
constexpr StandPress kStandPresses[] = {{ConfigDiagnosticScreen::kStandSrmButton, 101},
                                        {ConfigDiagnosticScreen::kStandDriveButton, 105},
                                        {ConfigDiagnosticScreen::kStandVelloxButton, 99}};
constexpr int kSystemsListWindow = 102;
constexpr int kDiagTabDeviceStatusWindow = 15;
constexpr int kDeviceStatusDisplaySection = 1;
constexpr int kReplayMode = 1;
constexpr int kReplayLikeMode = 2;

// Fills the fields that are the same for all buttons of this tab. Note that param2 comes before
// param1 here, the reverse of the order show_window takes.
SettingButtonDescriptor diag_tab_button(int32_t index, int32_t style, Rect rect, const char* label, int32_t window,
                                        int32_t param2, int32_t param1) {
  return {index,  style,   rect, TextSpec{0, label, nullptr}, TextArg(), kLabelOnlyLayout, {}, window, param2,
          param1, nullptr, 0};
}

// Buttons are found by their index, so the order must match the index constants of the class.
// Entries after the module box are the test-stand areas, which the constructor disables as a
// block; a new ordinary button must therefore not be put after it. Snapshot has window -1 because
// apply_choice handles its press.
const std::array<SettingButtonDescriptor, ConfigDiagnosticScreen::kButtons> kDiagTabButtons = {{
    diag_tab_button(0, 10, {0, 380, 179, 50}, "Snapshot", -1, -1, 0),
    diag_tab_button(1, 10, {179, 380, 180, 50}, "System Log", 157, 0, 0),
    diag_tab_button(2, 10, {359, 380, 179, 50}, "Advanced Logs", 58, -1, -1),
    diag_tab_button(3, 12, {185, 15, 160, 170}, "", -1, -1, 0),
    diag_tab_button(4, 12, {10, 256, 120, 53}, "", -1, -1, 0),
    diag_tab_button(5, 12, {150, 256, 90, 53}, "", -1, -1, 0),
    diag_tab_button(6, 12, {150, 319, 90, 53}, "", -1, -1, 0),
}};

// The enumerator a log line names a system by.
const char* const kDiagTabEnumerators[kDiagSystemTypes] = {
    "CONFIG_DIAG_SYSTEM_KROTOR",
    "CONFIG_DIAG_SYSTEM_VELLOX",
    "CONFIG_DIAG_SYSTEM_SEED_DATA",
    "CONFIG_DIAG_SYSTEM_LOAD_CELL",
    "CONFIG_DIAG_SYSTEM_RUM",
    "CONFIG_DIAG_SYSTEM_TK",
    "CONFIG_DIAG_SYSTEM_WPRISM",
    "CONFIG_DIAG_SYSTEM_TESSIKFIRMER",
    "CONFIG_DIAG_SYSTEM_AUX",
    "CONFIG_DIAG_SYSTEM_KROTOR",
    "CONFIG_DIAG_SYSTEM_KALVORN",
    "CONFIG_DIAG_SYSTEM_SRM",
    "CONFIG_DIAG_SYSTEM_KDOSE_PRODUCT_1",
    "CONFIG_DIAG_SYSTEM_KDOSE_PRODUCT_2",
    "CONFIG_DIAG_SYSTEM_FLOW_REDUCER",
    "CONFIG_DIAG_SYSTEM_BLOWER_CONTROL",
    "CONFIG_DIAG_SYSTEM_SYSTEMS",
    "CONFIG_DIAG_SYSTEM_NIMBREL",
    "CONFIG_DIAG_SYSTEM_CPM",
    "CONFIG_DIAG_SYSTEM_PDM",
    "CONFIG_DIAG_SYSTEM_DISPLAY",
    "CONFIG_DIAG_SYSTEM_DUG",
    "CONFIG_DIAG_SYSTEM_CLM",
    "CONFIG_DIAG_SYSTEM_IPAD",
    "CONFIG_DIAG_SYSTEM_CCM",
    "CONFIG_DIAG_SYSTEM_CCM2",
    "CONFIG_DIAG_SYSTEM_SDRM",
    "CONFIG_DIAG_SYSTEM_PCS",
    "CONFIG_DIAG_SYSTEM_LINTREL",
};

// An index beyond the configured products gives false, so such a product opens the ordinary page.
bool meridox_product(const PlanterConfig& config, int index) {
  const auto& products = config.fertility().product();
  return products.size() > index && products[index].control_style() == ProductOfDiagTab::CONTROL_STYLE_MERIDOX;
}

// Copies the text and empties the GString, so one buffer can serve all labels in turn without
// carrying one over into the next.
std::string text_of(GString* text) {
  std::string out(text->str, text->len);
  g_string_truncate(text, 0);
  return out;
}

bool replay_mode(int mode) { return mode == kReplayMode || mode == kReplayLikeMode; }

}  // namespace

// Maps a system type to the page its symbol opens. Types out of range and types without a page
// give the default target; the caller opens a page only when the window is 0 or more.
DiagTabTarget diag_tab_press_target(int type, const PlanterConfig& config) {
  using enum DiagSystemType;
  if (type < 0 || type >= kDiagSystemTypes) return {};
  switch (static_cast<DiagSystemType>(type)) {
    case KROTOR_INSECTICIDE:
      return {106, -1, -1};
    case VELLOX:
      return {99, -1, -1};
    case SEED_DATA:
      return {98, -1, -1};
    case LOAD_CELL:
      return {95, 0, 0};
    case RUM:
      return {96, -1, -1};
    case TESSIK_CONNECTOR:
      return {97, -1, -1};
    case WPRISM:
      return {107, -1, -1};
    case TESSIKFIRMER:
      return {100, -1, -1};
    case AUX:
      return {89, 0, 0};
    case KROTOR:
      return {105, -1, -1};
    case KALVORN:
      return {91, -1, -1};
    case SRM:
      return {101, -1, -1};
    case PRODUCT_1:
      // Both products choose between two pages by control style: 93 or 103 for the first, 94 or
      // 104 for the second.
      return {meridox_product(config, 0) ? 93 : 103, -1, -1};
    case PRODUCT_2:
      return {meridox_product(config, 1) ? 94 : 104, -1, -1};
    case FLOW_REDUCER:
      return {92, -1, 3};
    case BLOWER_CONTROL:
      return {90, -1, 3};
    case NIMBREL:
      return {80, -1, -1};
    case DISPLAY:
      // The display, the tablet group and the cab controllers share one window, and the last value
      // tells them apart.
      return {kDiagTabDeviceStatusWindow, -1, 1};
    case CLM:
    case IPAD:
      return {kDiagTabDeviceStatusWindow, -1, 3};
    case CCM:
    case CCM2:
      return {kDiagTabDeviceStatusWindow, -1, 2};
    case LINTREL:
      return {79, -1, -1};
    default:
      return {};
  }
}

// Gives the text of the first button. At 40 percent, one active snapshot adds the line "40%" and
// three add "40% of 3"; with none the plain word is left. In the replay modes the counts are
// ignored, since the button then opens the replay status.
std::string diag_tab_snapshot_label(int operating_mode, int snapshots, int percent) {
  if (replay_mode(operating_mode)) return TextSpec{0, "Replay Status", nullptr}.translated();
  const std::string label = TextSpec{0, "Snapshot", nullptr}.translated();
  if (snapshots <= 0) return label;
  std::string value = snapshots == 1 ? format_with_number(TextArg("%d%%"), percent)
                                     : format_with_numbers(TextArg("%d%% of %d"), percent, snapshots);
  return label + "\n" + value;
}

ConfigDiagnosticScreen::ConfigDiagnosticScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kDiagTabButtons.data(), buttons_.data(), kButtons);
  // The test-stand press areas answer only on a test stand.
  for (int i = kModuleBoxButton + 1; i < kButtons; ++i) buttons_[static_cast<std::size_t>(i)].set_invalid();
}

ConfigDiagnosticScreen::~ConfigDiagnosticScreen() {
  // The data may outlive the screen, so the subscription has to end here or a later tick would
  // call a destroyed object. There may be no data at all, hence the test.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The base class call comes first because the buttons need the drawing area. The direct update at
// the end fills the view at once, without waiting for the first tick.
void ConfigDiagnosticScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (SettingButton& b : buttons_) b.set_widget(drawing_area());
  set_title(TextSpec{0, "Setup & Configuration", nullptr});
  set_tab_bar(1, kDiagTabTab);
  module_box_presses_ = 0;
  if (data) data->register_subscriber(this, window_id(), kDiagTabMask, 0, 0, 0);
  // This passes true, as the Reset Counts button does, while the repeated call in draw passes
  // false.
  publish_seed_sensor_counts(true);
  update(data, 1);
}

// Refreshes the model first, since the labels, locations and fault mark below are all copied from
// it, and builds the scene last from the finished view. It queues no redraw; callers do that.
void ConfigDiagnosticScreen::rebuild(GuiData data) {
  info_.update_diagnostic_info(data);
  const system_info_data* status = data && data->system_info_received() != 0 ? &data->live().system_info : nullptr;
  const bool omap = opt::omap != 0;
  // Starting from an empty view clears the labels of systems that have gone since the last update.
  view_ = DiagTabView();
  view_.states = info_.system_states;
  GString* text = g_string_new(nullptr);
  const veltrin::config::ConfigRef defaults;
  const PlanterConfig& config = data ? data->config().config.config() : defaults.config();
  for (int t = 0; t < kDiagSystemTypes; ++t) {
    if (!diag_tab_shows_type(view_.states, t, omap)) continue;
    // Products use the short type name, without the status that get_system_label works out, so
    // their labels are given no update percentage.
    if (t == diag_type_index(DiagSystemType::PRODUCT_1) || t == diag_type_index(DiagSystemType::PRODUCT_2)) {
      SystemNameForm form;
      form.short_name = true;
      get_system_type_name(text, t, form, SystemNameInputs{config, status});
    } else {
      get_system_label(text, t, info_, true);
    }
    view_.labels[t] = text_of(text);
  }
  g_string_free(text, TRUE);
  // The model's count is limited to the size of the view's arrays, so the loop below stays within
  // them.
  view_.location_count = std::clamp(info_.loc_fill, 0, kDiagTabLocations);
  for (int i = 0; i < view_.location_count; ++i) {
    view_.location_labels[i] = info_.location_labels[i];
    view_.location_states[i] = info_.location_states[i];
  }
  view_.chain_fault = info_.all_srms_lost != 0;
  // The marked location is used only if it fits the view and its module does too; otherwise -1
  // stands for no fault location.
  const int fault = info_.first_marked_location;
  view_.fault_location = fault >= 0 && fault < kDiagTabLocations && info_.location_modules[fault] >= 0 &&
                                 info_.location_modules[fault] < kDiagTabLocations
                             ? fault
                             : -1;
  view_.forced_systems = opt::diag_forced_systems != 0;
  scene_ = diag_tab_scene(view_.states, view_.location_count, omap, legend_shown_);
  if (scene_.has_notes) {
    // Without data the blink counts as on, so blinking parts are not left hidden. draw uses the
    // same rule.
    const bool blink = data ? data->blink_phase() != 0 : true;
    view_.notes_text = diagnostic_notes_text(status, info_, scene_.notes.w, legend_shown_, blink);
  }
}

// The stand's press areas follow what was found: the drive and Vellox areas also need the SRM,
// because both work through it on the diagram. Off the test stand all three are invalid, which
// also clears them when the mode changes.
void ConfigDiagnosticScreen::rebuild_stand(GuiData data) {
  const bool ksort = data && data->config().config.config().planter().drive_system() ==
                                 veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT;
  stand_view_ = data ? stand_diagram_view(data->live(), ksort) : StandDiagramView{};
  const bool stand = test_stand();
  buttons_[kStandSrmButton].set_validity(stand && stand_view_.srm_present);
  buttons_[kStandDriveButton].set_validity(stand && stand_view_.srm_present && stand_view_.drive_present);
  buttons_[kStandVelloxButton].set_validity(stand && stand_view_.srm_present && stand_view_.vellox_present);
}

// Reports how many symbols found a place and which did not. It reads the view and scene, so it has
// to run after rebuild.
void ConfigDiagnosticScreen::log_placement() const {
  if (opt::d_config_diagnostic_info == 0) return;
  debug_printf(DLOG_TS
               "ConfigDiagnosticScreen - %d out of %d system button locations and %d system button types used\n",
               get_current_time_us(), diag_tab_present_count(view_.states, opt::omap != 0), scene_.placement.slot_count,
               kDiagSystemTypes);
  for (int i = 0; i < scene_.placement.skipped_count; ++i) {
    debug_printf(DLOG_TS "ConfigDiagnosticScreen - buttons too full for %s\n", get_current_time_us(),
                 kDiagTabEnumerators[scene_.placement.skipped[i]]);
  }
}

void ConfigDiagnosticScreen::update(GuiData data, int) {
  rebuild(data);
  log_placement();
  if (data) {
    const system_info_data& status = data->live().system_info;
    // The navigation labels depend on the mode, so they are rewritten when it changes and not on
    // every tick.
    if (operating_mode_ != status.system_mode) {
      operating_mode_ = status.system_mode;
      update_enter_label();
    }
    const GuiSnapshotStatusRecord& snapshots = data->live().snapshot_status;
    SettingButton& snapshot = buttons_[kSnapshotButton];
    const std::string label = diag_tab_snapshot_label(operating_mode_, snapshots.active, snapshots.percent);
    // The label is kept in a named string so that the pointer passed here is valid for the whole
    // call.
    snapshot.label_box().set_text(drawing_area(), TextArg(label.c_str()));
    TextBox& log_label = buttons_[kSystemLogButton].label_box();
    // Yellow marks a system log that has entries.
    log_label.set_colors(kDiagTabButtonGrey, data->syslog_count() != 0 ? kDiagTabYellow : kDiagTabWhite);
  }
  rebuild_stand(data);
  queue_diagram_redraw();
}

void ConfigDiagnosticScreen::queue_diagram_redraw() {
  // Before the screen is shown there is no drawing area to redraw.
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// The background goes first because everything else is painted over it. The frame, tab bar and
// buttons use screen coordinates; the diagram is then drawn relative to its own origin, and save
// and restore keep that shift from reaching later drawing.
void ConfigDiagnosticScreen::draw(cairo_t* cr) {
  draw_button(cr, kDiagTabBackground, kDiagTabBackgroundStyle, 0);
  draw_frame(cr);
  draw_tab_bar(cr);
  draw_setting_buttons(cr);
  cairo_save(cr);
  cairo_translate(cr, kDiagTabOrigin.x, kDiagTabOrigin.y);
  if (test_stand()) {
    draw_stand_diagram(cr, stand_view_);
    // Publishing from draw ties the seed sensor counts to the redraws, which each update queues.
    publish_seed_sensor_counts(false);
  } else {
    const bool blink = data() ? data()->blink_phase() != 0 : true;
    draw_diag_tab(cr, view_, scene_, blink);
  }
  cairo_restore(cr);
}

// The stand's figures are painted directly and belong to no button or text box here, so they are
// added by hand.
void ConfigDiagnosticScreen::collect_shown_texts(std::vector<std::string>* texts) {
  ConfigScreen::collect_shown_texts(texts);
  if (!test_stand()) return;
  texts->insert(texts->end(), stand_view_.figures.begin(), stand_view_.figures.end());
}

void ConfigDiagnosticScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_button(1, 0, TextSpec{0, "Reset\nModules", nullptr});
  // The up button has two meanings; its label and browse_up must test for the stand in the same
  // way.
  set_up_button(TextSpec{0, test_stand() ? "Reset\nCounts" : "Systems\nList", nullptr}, 1, 0);
  set_down_button(TextSpec{0, "Device\nStatus", nullptr}, 1, 0);
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void ConfigDiagnosticScreen::open_editor(int item, int) {
  // There is no value to edit, so the selection window is opened in its closed mode and the press
  // is acted on in apply_choice.
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

// Decides who gets a press, in fixed order: the snapshot button, then the test stand, then a
// system symbol, and last the legend. The item is returned unchanged on every path.
int ConfigDiagnosticScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int button_index,
                                         EditResult*) {
  if (button_index == kSnapshotButton) {
    press_snapshot();
    return item;
  }
  if (test_stand()) {
    press_stand(button_index);
    return item;
  }
  // The release comes with y one above the screen's.
  const int x = static_cast<int>(event->x) - kDiagTabOrigin.x;
  const int y = static_cast<int>(event->y) + 1 - kDiagTabOrigin.y;
  const int type = scene_.type_at(x, y);
  // A symbol takes the press even if its type has no page, so touching it does not switch the
  // legend.
  if (type >= 0) {
    const veltrin::config::ConfigRef defaults;
    const PlanterConfig& config = data() ? data()->config().config.config() : defaults.config();
    const DiagTabTarget target = diag_tab_press_target(type, config);
    if (target.window >= 0) show_window(target.window, target.param1, target.param2, 1, -1);
    return item;
  }
  // A press beside all buttons or on the module box switches the legend. The scene is laid out
  // differently with it, so the view is rebuilt at once and does not wait for the next tick.
  if (button_index == -1 || button_index == kModuleBoxButton) {
    legend_shown_ = !legend_shown_;
    rebuild(data());
    queue_diagram_redraw();
  }
  return item;
}

void ConfigDiagnosticScreen::press_stand(int button_index) {
  if (button_index == kModuleBoxButton) {
    // The count is cleared only in show_screen, so once five presses are reached a further press
    // opens the window again.
    if (++module_box_presses_ >= kStandModulePressesToOpen) show_window(kSeedSensorWindow, 0, 0, 1, -1);
    return;
  }
  for (const StandPress& press : kStandPresses) {
    // The validity is tested here as well, so an area whose module was not found opens nothing.
    if (press.button == button_index && buttons_[static_cast<std::size_t>(button_index)].is_valid())
      show_window(press.window, 0, 0, 1, -1);
  }
}

// Outside the replay modes this only posts the command. The progress comes back with the live
// snapshot status and reaches the button's label in update.
void ConfigDiagnosticScreen::press_snapshot() {
  if (replay_mode(operating_mode_)) {
    show_window(kReplayStatusWindow, 0, 0, 1, -1);
    return;
  }
  ThreadComm::post_data_proc_command(PROC_CMD_TAKE_SNAPSHOT);
}

int ConfigDiagnosticScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

// Nothing is reset yet: the reset runs in on_popup_answer once the question has been confirmed.
void ConfigDiagnosticScreen::browse_enter() { confirm_reset_modules(); }

void ConfigDiagnosticScreen::browse_up() {
  if (test_stand()) {
    publish_seed_sensor_counts(true);
    return;
  }
  show_window(kSystemsListWindow, 0, 0, 1, -1);
}

void ConfigDiagnosticScreen::browse_down() { open_device_status(kDeviceStatusDisplaySection); }

int ConfigDiagnosticScreen::scroll(int, int) { return 0; }

void ConfigDiagnosticScreen::on_popup_answer(int tag, int button) {
  // Answers to other popups and any button but 1 leave the modules alone.
  if (tag != kResetModulesPopupTag || button != 1) return;
  const system_info_data* status =
      data() && data()->system_info_received() != 0 ? &data()->live().system_info : nullptr;
  reset_diagnostic_modules(status);
}

}  // namespace Gui
