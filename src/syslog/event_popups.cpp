#include "syslog/event_popups.h"

#include <string>
#include <utility>

#include "PlanterConfig.pb.h"
#include "SystemLog.pb.h"
#include "config/change_set/config_ref.h"
#include "config/modules/module_expected.h"
#include "i18n/catalogue.h"
#include "packets/gui_links.h"
#include "packets/gui_popup.h"
#include "syslog/event_placeholders.h"
#include "syslog/event_posting.h"
#include "syslog/water_separator_links.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace {

using veltrin::protobuf::SystemLog;

// Event popups are keyed {kEventPopupGroup, event code}.
constexpr int32_t kEventPopupGroup = 2;
constexpr int32_t kPopupWidth = 340;
constexpr int32_t kPopupHeight = 260;
constexpr int kComponentIndexShift = 24;

enum class ButtonAction {
  kNothing,
  kNimbrelNotExpected,
  kInCabNotExpected,
  kLintrelNotExpected,
  kWaterSeparatorReset,
  kOpenScreen,
  kSingleEventView,
};

// The labels and actions of a popup's two buttons. The screen and its first
// two parameters belong to a kOpenScreen action.
struct PopupVariant {
  int32_t code;
  const char* first_label;
  const char* second_label;
  ButtonAction first;
  ButtonAction second;
  int32_t screen;
  int32_t screen_param;
};

constexpr PopupVariant kDefaultVariant = {0, "OK", "More Info", ButtonAction::kNothing, ButtonAction::kSingleEventView,
                                          0, 0};

constexpr PopupVariant kVariants[] = {
    {SystemLog::EVENT_CODE_NIMBREL_MODULE_NOT_PRESENT, "Yes", "No", ButtonAction::kNimbrelNotExpected,
     ButtonAction::kNothing, 0, 0},
    {SystemLog::EVENT_CODE_NIMBREL_TANK_CKT_DRAIN_WATER, "Completed", "Ignore", ButtonAction::kWaterSeparatorReset,
     ButtonAction::kNothing, 0, 0},
    {SystemLog::EVENT_CODE_NIMBREL_INSUFFICIENT_LOAD_PINS, "OK", "More Info", ButtonAction::kOpenScreen,
     ButtonAction::kSingleEventView, SYSLOG_SCREEN_DOWN_FORCE_CONTROL, 0},
    {SystemLog::EVENT_CODE_LINTREL_MODULE_NOT_PRESENT, "Yes", "No", ButtonAction::kLintrelNotExpected,
     ButtonAction::kNothing, 0, 0},
    // The first popup of the run only; later ones take the default.
    {SystemLog::EVENT_CODE_LINTREL_UNCONFIGURED, "OK", "More Info", ButtonAction::kOpenScreen,
     ButtonAction::kSingleEventView, SYSLOG_SCREEN_DRIVE_MOTOR_SETUP, 0},
    {SystemLog::EVENT_CODE_LINTREL_AUX_VOLTAGE_LOW, "OK", "More Info", ButtonAction::kOpenScreen,
     ButtonAction::kSingleEventView, SYSLOG_SCREEN_LINTREL_DIAGNOSTICS, -1},
    {SystemLog::EVENT_CODE_LINTREL_ORIENTATION_INCORRECT, "Yes", "No", ButtonAction::kOpenScreen,
     ButtonAction::kNothing, SYSLOG_SCREEN_LNM_ORIENTATION, -1},
    {SystemLog::EVENT_CODE_INCAB_MODULE_NOT_PRESENT, "Yes", "No", ButtonAction::kInCabNotExpected,
     ButtonAction::kNothing, 0, 0},
    {SystemLog::EVENT_CODE_SRM_KALVORN_DISABLED_WHILE_PLANTING, "OK", "More Info", ButtonAction::kOpenScreen,
     ButtonAction::kSingleEventView, SYSLOG_SCREEN_DOWN_FORCE_CONTROL, 0},
};

const PopupVariant& variant_of(int32_t code, bool first_unconfigured_motor) {
  if (code == SystemLog::EVENT_CODE_LINTREL_UNCONFIGURED && !first_unconfigured_motor) return kDefaultVariant;
  for (const PopupVariant& variant : kVariants) {
    if (variant.code == code) return variant;
  }
  return kDefaultVariant;
}

// A translated format filled in; the English one when the translation's
// conversions do not fit the value.
template <typename Value>
std::string filled(const char* english, const PrintfArgConversions& accepted, Value value) {
  const char* translated = translate_chars(english);
  const char* format = check_printf_args(nullptr, accepted, TextArg(translated)) ? translated : english;
  std::string out;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  string_printf(&out, format, value);
#pragma GCC diagnostic pop
  return out;
}

// The Lintrel module at `module` (0 or 1) is not expected; the other keeps
// its flag.
void lintrel_not_expected(int32_t module) {
  if (module != 0 && module != 1) return;
  const veltrin::config::ConfigRef current = veltrin::config::ConfigRef::current();
  const auto& expected = current.config().lintrel().expected();
  const bool first = module == 0 ? false : !expected.empty() && expected.Get(0);
  const bool second = module == 1 ? false : expected.size() > 1 && expected.Get(1);
  veltrin::config::set_lintrel_expected(veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), first, second);
}

void reset_water_separator() {
  WaterSeparatorLinks* links = water_separator_links();
  if (links == nullptr) return;
  const double hours = links->service_hours();
  const std::string text = filled(" (%.1f hrs)", {{"f", "lf"}}, hours);
  syslog_post_event(SystemLog::EVENT_CODE_NIMBREL_MODULE_WATER_FILTER_SERVICE_RESET, 0, true, 1, text.c_str(),
                    nullptr);
  links->reset_service_counter();
}

// Opens a screen with its first two parameters, keeping the current one in
// the history.
void open_screen(int32_t window, int32_t param1, int32_t param2) {
  if (GuiLinks* links = gui_links()) links->show_window(window, param1, param2, true, -1);
}

void run_action(ButtonAction action, const PopupVariant& variant, int32_t code, int32_t component_index) {
  switch (action) {
    case ButtonAction::kNothing: break;
    case ButtonAction::kNimbrelNotExpected:
      veltrin::config::set_nimbrel_expected(veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), false);
      break;
    case ButtonAction::kInCabNotExpected:
      veltrin::config::set_advanced_incab_module_expected(
          veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), false);
      break;
    case ButtonAction::kLintrelNotExpected: lintrel_not_expected(component_index); break;
    case ButtonAction::kWaterSeparatorReset: reset_water_separator(); break;
    case ButtonAction::kOpenScreen: open_screen(variant.screen, variant.screen_param, variant.screen_param); break;
    case ButtonAction::kSingleEventView:
      open_screen(SYSLOG_SCREEN_SYSTEM_LOG, SystemLog::SYSTEM_ID_SHOW_SINGLE_EVENT, code);
      break;
  }
}

bool all_zero(const TextSpec& text) {
  return text.count == 0 && text.message_id == nullptr && text.plural_id == nullptr;
}

}  // namespace

void EventPopups::show(const SyslogEventRecord& event, const system_log_event_definition_t* definition) {
  if (definition == nullptr || !definition->popup || all_zero(definition->popup_text)) return;
  const char* popup_text = definition->popup_text.translated();
  if (popup_text == nullptr || popup_text[0] == '\0') return;

  const int32_t code = definition->code;
  Gui::Popup popup;
  popup.group = kEventPopupGroup;
  popup.number = code;
  if (code == SystemLog::EVENT_CODE_LINTREL_MODULE_NOT_PRESENT) {
    popup.number = static_cast<int32_t>(static_cast<uint32_t>(code) |
                                        (static_cast<uint32_t>(event.component_index) << kComponentIndexShift));
  }
  popup.width = kPopupWidth;
  popup.height = kPopupHeight;

  std::string message = filled("Event #%d:\n\n", {{"d", "i"}}, code);
  message += popup_text;
  syslog_expand_placeholders(message, event, veltrin::config::ConfigRef::current());
  popup.set_text(message.c_str());

  const bool first_unconfigured_motor =
      code == SystemLog::EVENT_CODE_LINTREL_UNCONFIGURED && !unconfigured_motor_shown_.test_and_set();
  const PopupVariant& variant = variant_of(code, first_unconfigured_motor);
  popup.set_buttons(TextSpec{0, variant.first_label, nullptr}, TextSpec{0, variant.second_label, nullptr}, TextArg());
  const int32_t component_index = event.component_index;
  popup.callback = [&variant, code, component_index](int32_t button) {
    if (button == 1) run_action(variant.first, variant, code, component_index);
    if (button == 2) run_action(variant.second, variant, code, component_index);
  };

  popup.active = !definition->lasting || event.active;
  popup.post();
}

void syslog_show_event_popup(const SyslogEventRecord& event, const system_log_event_definition_t* definition) {
  static EventPopups popups;
  popups.show(event, definition);
}
