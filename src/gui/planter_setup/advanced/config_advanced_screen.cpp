#include "gui/planter_setup/advanced/config_advanced_screen.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/display/display_config.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/edits/planter/gps_tractor_edits.h"
#include "config/limits/shown_value.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/display_settings.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/advanced/advanced_configuration_tables.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/gui_toolkit.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::ValidationResult;
using AdvancedGps = veltrin::config::PlanterConfig_GPS;
using AdvancedSection = veltrin::config::PlanterConfig_Advanced;

constexpr uint32_t kAdvancedChangeMask = 0x1410;
constexpr int32_t kAdvancedScreenBackgroundStyle = 10;
constexpr int32_t kFirstHiddenWindow = 57;
constexpr float kAdvancedKmPerMile = 1.60934f;
// The keypad's conversion of typed km/h.
constexpr double kAdvancedKeypadKmPerMile = 1.609344;
constexpr double kSimulatedSpeedMax = 100.0;
constexpr double kSpeedStep = 0.2;
constexpr double kSpeedFastStep = 0.5;
constexpr int32_t kSpeedDigits = 6;
constexpr int kSpeedOpenedFromTile = 5;
constexpr int kEnabledRow = 0;
constexpr int kDisabledRow = 1;
constexpr Rect kAccessCodeRect{5, 55, 260, 428};
constexpr RgbColor kMotorDriveOnColour{1, 1, 0};

int advanced_report(const ValidationResult& verdict, EditResult* result, int accepted, int refused) {
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
  return verdict.ok ? accepted : refused;
}

void post_disable_fab_gps() {
  ThreadComm::post_comm_in(new ThreadComm::CommInPacket(ThreadComm::COMM_IN_DISABLE_FAB_GPS));
}

void post_system_command(const veltrin::protobuf::SystemCommand& command) {
  auto* packet = new_data_proc_command_packet<SystemCommandPacket>();
  packet->command = command;
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace

ConfigAdvancedScreen::ConfigAdvancedScreen(int32_t window_id)
    : ConfigScreen(window_id), box_rows_(kAdvancedConfigurationBoxes) {
  set_setting_buttons(kAdvancedConfigurationButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(box_rows_.data(), boxes_.data(), kBoxes, 0);
}

ConfigAdvancedScreen::~ConfigAdvancedScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigAdvancedScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Advanced Setup", nullptr});
  set_tab_bar(1, 1);
  for (TextBox& b : boxes_) b.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kAdvancedChangeMask, 0, 0, 0);
  speed_at_opening_ = 0.0f;
  if (data && return_after_edit() == 1 && open_item() == kSpeedOpenedFromTile) {
    speed_at_opening_ = data->live().gps_state.current_speed;
  }
  show_values();
}

void ConfigAdvancedScreen::update(GuiData data, int first) {
  if (!data) return;
  metric_ = data->display_config().display_units == 1 ? 1 : 0;
  pass_lines_mode_ = data->display_config().planting_lbp_display;
  const system_info_data& info = data->live().system_info;
  system_mode_ = info.system_mode;
  demo_mode_ = info.demo_mode();
  const gps_status& gps = data->live().gps_state;
  current_speed_ = gps.simulated_speed != 0 && gps.ground_speed >= 0.0f ? gps.ground_speed : -1.0f;
  show_motor_drive_state();
  show_values();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigAdvancedScreen::show_motor_drive_state() {
  TextBox& state = box(kMotorDriveBox);
  const bool on = opt::allow_lintrel_with_sim_gps != 0;
  state.set_text(drawing_area(), on ? TextArg(TextSpec{0, "ON", nullptr}) : TextArg(TextSpec{0, "OFF", nullptr}));
  state.set_colors(on ? kMotorDriveOnColour : kBoxGrey, kBlack);
}

void ConfigAdvancedScreen::show_values() {
  GtkWidget* widget = drawing_area();
  const veltrin::config::PlanterConfig& config =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const AdvancedGps& gps = config.gps();
  auto name = [](const char* id) { return TextArg(TextSpec{0, id, nullptr}); };
  button(kCorrectionButton).value_box().set_text(widget, kBadCorrectionSpeedNames.name(gps.correction_mode()));
  box(kPrimaryPacketBox).set_text(widget, veltrin::config::kGpsPrimaryPacketNames.name(gps.primary_packet()));
  box(kHeadingBox).set_text(widget, veltrin::config::kGpsHeadingModeNames.name(gps.heading_mode()));
  box(kLevelBox).set_text(widget, veltrin::config::kGpsCorrectionLevelNames.name(gps.correction_level()));

  const float speed = shown_speed();
  TextBox& speed_box = button(kSimulatedSpeedButton).value_box();
  if (speed >= 0.0f) {
    speed_box.set_float_value(widget, 0, 1, metric_ ? speed * kAdvancedKmPerMile : speed);
  } else {
    speed_box.set_text(widget, name("Off"));
  }
  button(kSimulatedGpsButton).value_box().set_text(widget, name(opt::sim_gps == 1 ? "Enabled" : "Disabled"));
  const char* calvex = calvex_switch_label(calvex_switch_action(system_mode_, bus_scan_state_, demo_mode_));
  button(kCalvexButton).label_box().set_text(widget, calvex[0] != '\0' ? name(calvex) : TextArg(" "));
  const int language = display_language_row(read_language_code().c_str());
  button(kLanguageButton).value_box().set_text(widget, name(display_language(language).name));
  button(kPassClosureButton)
      .value_box()
      .set_text(widget, veltrin::config::kPassClosureModeNames.name(config.advanced().pass_closure_mode()));
  button(kPassLinesButton).value_box().set_text(widget, name(pass_lines_mode_text(pass_lines_mode_)));
}

float ConfigAdvancedScreen::shown_speed() const {
  if (return_after_edit() == 1) return speed_at_opening_ > 0.0f ? speed_at_opening_ : -1.0f;
  return current_speed_;
}

int ConfigAdvancedScreen::current_item() const {
  return selection_window().is_open() ? selection_window().active_item() : kMainView;
}

void ConfigAdvancedScreen::draw(cairo_t* cr) {
  if (!selection_window().is_open()) {
    ConfigScreen::draw(cr);
    return;
  }
  draw_frame(cr);
  draw_button(cr, kConfigContent, kAdvancedScreenBackgroundStyle, 0);
  if (selection_window().draw(cr)) update_enter_label();
  draw_text_boxes(cr);
}

void ConfigAdvancedScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  const int item = current_item();
  if (item == kCorrectionList) {
    set_enter_button(1, 0, TextSpec{0, "Packet\n\n", nullptr});
    set_up_button(TextSpec{0, "Heading\n\n", nullptr}, 1, 0);
    set_down_button(TextSpec{0, "Level\n\n", nullptr}, 1, 0);
    editor.set_enter_to_screen(1);
  } else if (item == kSimulatedGpsList) {
    set_up_button(TextArg(), 0, 0);
    set_down_button(TextSpec{0, "Motor\nDrive\n\n", nullptr}, 1, 0);
  } else {
    return;
  }
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigAdvancedScreen::open_list(int item, const char* title) {
  selection_window().init(window_id(), drawing_area(), kEditorRect);
  selection_window().open(item, selection_mode::kGrid, TextSpec{0, title, nullptr}.translated(), -1, -1);
}

void ConfigAdvancedScreen::add_names(const veltrin::config::EnumNameMap& names) {
  for (const veltrin::config::EnumName& entry : names.entries()) add_row(entry.value, entry.text);
}

void ConfigAdvancedScreen::add_row(int value, const char* name) {
  const std::string text = TextSpec{0, name, nullptr}.translated();
  selection_window().add_item(value, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr,
                              0);
}

void ConfigAdvancedScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const veltrin::config::PlanterConfig& config =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const AdvancedGps& gps = config.gps();
  int selected = -1;
  switch (item) {
    case kCorrectionList:
      open_list(item, "Bad GPS Correction");
      add_names(kBadCorrectionSpeedNames);
      selected = gps.correction_mode();
      break;
    case kLevelList:
      open_list(item, "GPS Correction Level");
      add_names(veltrin::config::kGpsCorrectionLevelNames);
      selected = gps.correction_level();
      break;
    case kPrimaryPacketList:
      open_list(item, "GPS Primary Packet");
      add_names(kForceRmcNames);
      selected = gps.primary_packet();
      break;
    case kSimulatedSpeedList:
      open_list(item, "Simulated Speed");
      add_row(kEnabledRow, "Enabled");
      add_row(kDisabledRow, "Disabled");
      break;
    case kSimulatedSpeedPad: {
      editor.init(window_id(), drawing_area(), kEditorRect);
      editor.open(item, selection_mode::kNumberPad, TextSpec{0, "Simulated Speed", nullptr}.translated(), -1, -1);
      const float speed = shown_speed();
      char text[32] = "";
      if (speed >= 0.0f) {
        std::snprintf(text, sizeof text, "%.2f", metric_ ? speed * kAdvancedKeypadKmPerMile : speed);
      }
      editor.set_edit_text(kSpeedDigits, text);
      break;
    }
    case kSimulatedGpsList:
      open_list(item, "Simulated GPS Data");
      add_row(kEnabledRow, "Enabled");
      add_row(kDisabledRow, "Disabled");
      selected = opt::sim_gps == 1 ? kEnabledRow : kDisabledRow;
      break;
    case kLanguageList:
      open_list(item, "Language");
      for (int row = 0; row < kDisplayLanguageCount; ++row) add_row(row, display_language(row).name);
      selected = display_language_row(read_language_code().c_str());
      break;
    case kAccessCodePad:
      editor.init(window_id(), drawing_area(), kAccessCodeRect);
      editor.open(item, selection_mode::kDigitPad, "", -1, -1);
      editor.set_edit_text(-1, "");
      break;
    case kPassClosureList:
      open_list(item, "Pass Closure Mode");
      add_names(veltrin::config::kPassClosureModeNames);
      selected = config.advanced().pass_closure_mode();
      break;
    case kPassLinesList:
      open_list(item, "Show Pass Lines");
      add_row(0, "Enabled");
      add_row(1, "Disabled");
      selected = pass_lines_mode_;
      break;
    default:
      editor.init(window_id(), drawing_area(), kEditorRect);
      editor.open(kMainView, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  if (selected >= 0 && selected < editor.row_count()) editor.select_row(selected);
  const int shown = editor.is_open() ? editor.active_item() : kMainView;
  for (int i = kPrimaryPacketBox; i <= kLevelBox; ++i) box(i).set_hidden(shown != kCorrectionList);
  box(kMotorDriveBox).set_hidden(shown != kSimulatedGpsList);
  for (int i = kFirstCodeBox; i < kBoxes; ++i) box(i).set_hidden(shown != kAccessCodePad);
  update_enter_label();
}

int ConfigAdvancedScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                       EditResult* result) {
  if (item == kMainView || !selection_window().is_open()) {
    switch (button_index) {
      case kCalvexButton:
        switch_calvex_mode();
        break;
      case kRebootButton:
        ask(kRebootTag, "Are you sure that you want to shut down and reboot the Display Unit?");
        break;
      case kRestartButton:
        ask(kRestartTag, "Are you sure that you want to restart the Display Unit application?");
        break;
      case kRestartCommButton:
        ask(kRestartCommTag, "Are you sure that you want to restart peripheral communication?");
        break;
      case kRepairButton:
        ask(kRepairTag, "Are you sure that you want to repair the data storage?  This will initiate a system restart.");
        break;
      default:
        break;
    }
    show_values();
    return kMainView;
  }
  if (row < 0) return item;
  const int value = selection_window().item_value(row);
  int next = item;
  switch (item) {
    case kCorrectionList:
      if (AdvancedGps::CorrectionMode_IsValid(value)) {
        next = advanced_report(veltrin::config::set_gps_correction_mode(
                                   setup_change_set(), static_cast<AdvancedGps::CorrectionMode>(value)),
                               result, kMainView, item);
      }
      break;
    case kLevelList:
      if (AdvancedGps::CorrectionLevel_IsValid(value)) {
        next = advanced_report(veltrin::config::set_gps_correction_level(
                                   setup_change_set(), static_cast<AdvancedGps::CorrectionLevel>(value)),
                               result, kCorrectionList, item);
      }
      break;
    case kPrimaryPacketList:
      if (AdvancedGps::PrimaryPacket_IsValid(value)) {
        next = advanced_report(
            veltrin::config::set_gps_primary_packet(setup_change_set(), static_cast<AdvancedGps::PrimaryPacket>(value)),
            result, kCorrectionList, item);
      }
      break;
    case kSimulatedSpeedList:
      if (row == kDisabledRow) {
        post_disable_fab_gps();
        next = kMainView;
      } else {
        next = kSimulatedSpeedPad;
      }
      break;
    case kSimulatedGpsList:
      if ((row == kEnabledRow) != (opt::sim_gps == 1)) set_simulated_gps(row == kEnabledRow);
      next = kMainView;
      break;
    case kLanguageList:
      pending_language_ = display_language(row).code;
      if (pending_language_ != read_language_code()) {
        ask(kLanguageTag,
            "Changing the current language requires a restart. Are you sure that you want to restart the "
            "application?");
      }
      next = kMainView;
      break;
    case kPassClosureList:
      if (AdvancedSection::PassClosureMode_IsValid(value)) {
        next = advanced_report(veltrin::config::set_advanced_pass_closure_mode(
                                   setup_change_set(), static_cast<AdvancedSection::PassClosureMode>(value)),
                               result, kMainView, item);
      }
      break;
    case kPassLinesList: {
      std::string error;
      const bool ok = ThreadComm::set_planting_lbp_display(static_cast<int8_t>(row), &error);
      result->ok = ok;
      if (!ok) result->message = error;
      next = ok ? kMainView : item;
      break;
    }
    default:
      break;
  }
  show_values();
  return next;
}

int ConfigAdvancedScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item == kSimulatedSpeedPad) return apply_speed(text, result);
  if (item == kAccessCodePad) return apply_access_code(text, result);
  return kMainView;
}

int ConfigAdvancedScreen::apply_speed(const char* text, EditResult* result) {
  if (text == nullptr || *text == '\0') {
    post_disable_fab_gps();
    return kMainView;
  }
  double typed = 0.0;
  if (!veltrin::config::read_typed_number(text, &typed) || typed < 0.0 || typed > kSimulatedSpeedMax) {
    result->ok = false;
    result->message = TextSpec{0, "Error setting the simulated speed.", nullptr}.translated();
    post_disable_fab_gps();
    return kSimulatedSpeedPad;
  }
  float mph = static_cast<float>(typed);
  if (metric_) mph = static_cast<float>(mph / kAdvancedKeypadKmPerMile);
  if (mph > 0.0f) {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_enable_fab_gps(mph));
  } else {
    post_disable_fab_gps();
  }
  return kMainView;
}

int ConfigAdvancedScreen::apply_access_code(const char* text, EditResult* result) {
  const std::string& configured =
      data() ? data()->display_config().motor_drive_access_code : display_config_defaults.motor_drive_access_code;
  if (text != nullptr && access_code_matches(text, configured)) {
    unlocked_ = 1;
    opt::allow_lintrel_with_sim_gps = opt::allow_lintrel_with_sim_gps != 0 ? 0 : 1;
    show_motor_drive_state();
    return kSimulatedGpsList;
  }
  result->ok = false;
  result->message = TextSpec{0, "The password entered is incorrect. Please try again.", nullptr}.translated();
  return kAccessCodePad;
}

void ConfigAdvancedScreen::toggle_motor_drive() {
  if (unlocked_ == 1 || opt::allow_lintrel_with_sim_gps != 0) {
    opt::allow_lintrel_with_sim_gps = opt::allow_lintrel_with_sim_gps != 0 ? 0 : 1;
    show_motor_drive_state();
    return;
  }
  select_item(kAccessCodePad, -1, 0);
}

void ConfigAdvancedScreen::switch_calvex_mode() {
  veltrin::protobuf::SystemCommand command;
  switch (calvex_switch_action(system_mode_, bus_scan_state_, demo_mode_)) {
    case CalvexSwitch::kLeave:
      command.set_system_mode(0);
      break;
    case CalvexSwitch::kEnter:
      command.set_system_mode(kCalvexUltraSystemMode);
      command.set_demo_mode_enabled(false);
      break;
    case CalvexSwitch::kNone:
      return;
  }
  post_system_command(command);
}

void ConfigAdvancedScreen::set_simulated_gps(bool on) {
  opt::sim_gps = on ? 1 : 0;
  veltrin::protobuf::SystemCommand command;
  command.set_reset_modules(true);
  post_system_command(command);
}

void ConfigAdvancedScreen::ask(int tag, const char* question) {
  Popup popup;
  popup.set_text(TextSpec{0, question, nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
}

void ConfigAdvancedScreen::on_popup_answer(int tag, int button) {
  if (button != 1) return;
  switch (tag) {
    case kRestartTag:
      gui_quit_for_restart();
      break;
    case kRestartCommTag:
      // The data communication thread tells when the sources are open again.
      ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_RESET_PORT, 0));
      break;
    case kLanguageTag:
      if (!write_language_code(pending_language_)) {
        Popup popup;
        popup.set_text(TextSpec{0, "Failed to change language.", nullptr});
        popup.post();
        return;
      }
      gui_quit_for_restart();
      break;
    default:
      break;
  }
}

void ConfigAdvancedScreen::browse_enter() {
  if (current_item() == kCorrectionList) {
    select_item(kPrimaryPacketList, -1, 0);
    return;
  }
  show_previous_window(1);
}

void ConfigAdvancedScreen::browse_up() {
  if (current_item() != kCorrectionList || !data()) return;
  const bool calculated = data()->config().config.config().gps().heading_mode() == 0;
  static_cast<void>(veltrin::config::set_gps_heading_mode(
      setup_change_set(), calculated ? AdvancedGps::GPS_HEADING_MODE_RAW : AdvancedGps::GPS_HEADING_MODE_CALCULATED));
}

void ConfigAdvancedScreen::browse_down() {
  switch (current_item()) {
    case kCorrectionList:
      select_item(kLevelList, -1, 0);
      break;
    case kSimulatedGpsList:
      toggle_motor_drive();
      break;
    case kMainView:
      if (down_release_count() >= kServiceChainDownReleases) show_window(kFirstHiddenWindow, 0, 0, 1, -1);
      break;
    default:
      break;
  }
}

int ConfigAdvancedScreen::scroll(int direction, int accelerated) {
  if (current_item() != kSimulatedSpeedPad) return 0;
  double value = 0.0;
  if (!veltrin::config::read_typed_number(selection_window().edit_text(), &value)) value = 0.0;
  value += (accelerated == 1 ? kSpeedFastStep : kSpeedStep) * (direction > 0 ? 1 : -1);
  value = std::min(std::max(value, 0.0), kSimulatedSpeedMax);
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  selection_window().set_edit_text(kSpeedDigits, text);
  return 1;
}

void ConfigAdvancedScreen::back() {
  switch (current_item()) {
    case kLevelList:
    case kPrimaryPacketList:
      select_item(kCorrectionList, -1, 0);
      return;
    case kSimulatedSpeedPad:
      select_item(kSimulatedSpeedList, -1, 0);
      return;
    case kAccessCodePad:
      select_item(kSimulatedGpsList, -1, 0);
      return;
    case kMainView:
      show_previous_window(1);
      return;
    default:
      select_item(kMainView, -1, 0);
      return;
  }
}

}  // namespace Gui
