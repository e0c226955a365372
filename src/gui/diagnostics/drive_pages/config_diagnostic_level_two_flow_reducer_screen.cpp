/*
 * Turns the flow reducer status packet, the module readings and the active events into the texts,
 * colours and event filters of a diagnostic line. update works out the active tank from the raw
 * valve position, and update_states works out one colour per column. The value methods read those
 * two stored results, so they show what the last run of each left behind. Colours belong to
 * columns and not to lines. The supply and current event lists serve twice: they raise a column to
 * the problem colour, and they choose the event filter for that same column.
 */
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_flow_reducer_screen.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_krotor_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_row_event_flags.h"
#include "syslog/component_index.h"

namespace Gui {

namespace {

constexpr int kReducerBottomIds[] = {kBottomLiftState, kBottomRadarSpeed, kBottomGpsSpeed, kBottomForwardAcceleration,
                                     kBottomMasterPlant};
constexpr int kReducerBottomCount = static_cast<int>(sizeof kReducerBottomIds / sizeof kReducerBottomIds[0]);
constexpr std::size_t kReducerFeatureByte = 10;
constexpr int kReducerLastModule = 54;
constexpr int kReducerKRotorWindow = 105;
constexpr float kReducerFullScalePressure = 34.6f;
constexpr float kReducerRawMax = 65535.0f;
constexpr int kReducerTankOneLow = 38;
constexpr int kReducerTankOneHigh = 126;
constexpr int kReducerSupplyColumn = 5;
constexpr int kReducerCurrentColumn = 6;
constexpr int32_t kReducerFaultEvent = 1010;
constexpr int32_t kReducerFaultSecondEvent = 1011;
constexpr int32_t kReducerDriveLostEvent = 1032;
constexpr int32_t kReducerSeedingEvent = 928;
constexpr int kReducerLogSystem = 10;
// Order matters here and in the list below: first_active stops at the first active code, so with
// both 1034 and 1033 active the filter is the one for 1034. The lengths 2 and 3 are written out at
// each call, in update_states and get_event_filter, and must follow any change to these lists.
constexpr int32_t kReducerSupplyEvents[] = {1034, 1033};
constexpr int32_t kReducerCurrentEvents[] = {1035, 1039, 1040};

// The range test leans on the declaration order of DiagState: a state added between UNEXPECTED and
// DISABLED counts as shown, and reordering the enum changes which cells have text.
bool reducer_shown_state(DiagState s) { return s >= DiagState::UNEXPECTED && s <= DiagState::DISABLED; }

// Answers only whether one of the codes is active for the module, which is enough to colour a
// column. first_active walks the same lists when the caller needs the filter as well.
bool any_event(const RowEventFlags& events, const int32_t* codes, int count, int module) {
  for (int k = 0; k < count; ++k) {
    if (row_event_active(events, codes[k], module, -1)) return true;
  }
  return false;
}

}  // namespace

// Dividing by 65535 makes the highest raw reading a full 360 degrees, so the ends map to -180 and
// 180. The fraction is cut before 180 is taken off, which keeps the rounding direction the same on
// both sides of zero. Raw 49152 gives 270.004, cut to 270, so 90 degrees; raw 32768 gives 0.
int flow_reducer_degrees(uint16_t raw) {
  const float turn = static_cast<float>(raw) * 360.0f / kReducerRawMax;
  return static_cast<int>(std::trunc(turn)) - 180;
}

// Both ranges include their ends, and the offset is subtracted first. With an offset of 10, a
// position of 90 becomes 80 and selects tank 1, while -90 becomes -100 and selects tank 0. A
// position of 40 becomes 30, inside the middle gap of -37 to 37, and counts as both.
int flow_reducer_active_tank(int degrees, int offset) {
  const int a = degrees - offset;
  if (a >= kReducerTankOneLow && a <= kReducerTankOneHigh) return 1;
  if (a >= -kReducerTankOneHigh && a <= -kReducerTankOneLow) return 0;
  return kFlowReducerBothTanks;
}

ConfigDiagnosticLevelTwoFlowReducerScreen::ConfigDiagnosticLevelTwoFlowReducerScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  // Same starting colour as update_states uses, so a cell asked for before the first pass does not
  // read the enum's zero value.
  colours_.fill(DiagState::READY);
}

int ConfigDiagnosticLevelTwoFlowReducerScreen::get_system_type() const {
  return diag_type_index(DiagSystemType::FLOW_REDUCER);
}

// The base class runs first, and live() is read only after it. Without live data or GUI data the
// previous active tank is kept.
void ConfigDiagnosticLevelTwoFlowReducerScreen::update(GuiData data, int first) {
  ConfigDiagnosticLevelTwoScreen::update(data, first);
  if (live() == nullptr || !data) return;
  const int degrees = flow_reducer_degrees(live()->flow_reducer_status.status[0]);
  active_tank_ = flow_reducer_active_tank(degrees, data->config().config.config().krotor().flowreducer_offset());
}

// A tap on the kRotor supply or current header is tested by its coordinates alone, before the base
// class sees it. A null event, or a tap elsewhere, goes to the base class unchanged.
int ConfigDiagnosticLevelTwoFlowReducerScreen::apply_choice(GdkEventButton* event, int item, int row,
                                                            const char* row_text, int button_index,
                                                            EditResult* result) {
  if (event != nullptr) {
    for (const int column : {kReducerSupplyColumn, kReducerCurrentColumn}) {
      if (point_in_rect(static_cast<int>(event->x), static_cast<int>(event->y),
                        layout().header_rects[static_cast<std::size_t>(column)])) {
        // The screen is left before the next window is shown; browse_enter and the box presses of
        // the Kv screen keep the same order.
        on_leave();
        show_window(kReducerKRotorWindow, 0, 0, 1, -1);
        return item;
      }
    }
  }
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

DiagState ConfigDiagnosticLevelTwoFlowReducerScreen::reducer_flags_state() const {
  if (live() == nullptr) return DiagState::NONE;
  return detect_flags_to_diag_state(live()->system_info.feature_status[kReducerFeatureByte]);
}

// Tries the codes in list order and leaves the out parameters as the first match filled them.
bool ConfigDiagnosticLevelTwoFlowReducerScreen::first_active(int& system_id, int& code, int& component_index,
                                                             const int32_t* codes, int count, int module,
                                                             int tank) const {
  for (int k = 0; k < count; ++k) {
    if (_event_filter_for_code(system_id, code, component_index, codes[k], module, tank)) return true;
  }
  return false;
}

// Folds every unusable case into -1: no diagnostic model, an invalid location, or a slot outside 0
// to 54. Callers therefore need only test for a negative result.
int ConfigDiagnosticLevelTwoFlowReducerScreen::control_module() const {
  if (diag() == nullptr || !_is_valid_location(diag()->pdm_location)) return -1;
  const int module = diag()->location_modules[static_cast<std::size_t>(diag()->pdm_location)];
  return module >= 0 && module <= kReducerLastModule ? module : -1;
}

// Two kRotor motors per row stand for two tanks. Absent data counts as not two tanks, which turns
// the tank colours off.
bool ConfigDiagnosticLevelTwoFlowReducerScreen::two_tanks() const {
  const GuiData data = update_data();
  if (!data || live() == nullptr) return false;
  return krotor_motors_per_row(data->config().config.config(), &live()->system_info) == 2;
}

void ConfigDiagnosticLevelTwoFlowReducerScreen::update_states() {
  colours_.fill(DiagState::READY);
  const int module = _module_of(first_shown());
  // With no usable line the columns stay READY. The module check also comes before any event
  // lookup for that module.
  if (first_shown() >= displayable_count() || _location_of(first_shown()) < 0 || module < 0 ||
      module > kReducerLastModule)
    return;
  // a colours columns 0 to 4 from the detection flags, and c colours the two kRotor drive columns.
  // Both are merged with BLOCKED when the PDM is not in a shown state.
  DiagState a = reducer_flags_state();
  // The model carries no drive-supply colour of its own: a working supply.
  const DiagState b = DiagState::READY;
  DiagState c = b;
  if (!reducer_shown_state(diag()->system_state(DiagSystemType::PDM))) {
    c = merge_diag_state(b, DiagState::BLOCKED);
    a = merge_diag_state(a, DiagState::BLOCKED);
  }
  for (int k = 0; k < kFlowReducerLevelTwoColumns; ++k)
    colours_[static_cast<std::size_t>(k)] = k < kReducerSupplyColumn ? a : c;
  const RowEventFlags& events = live()->srm_events;
  // Events are merged in after the base colours, because the loop above overwrites every column.
  if (any_event(events, kReducerSupplyEvents, 2, module))
    colours_[kReducerSupplyColumn] = merge_diag_state(colours_[kReducerSupplyColumn], DiagState::PROBLEM);
  if (any_event(events, kReducerCurrentEvents, 3, module))
    colours_[kReducerCurrentColumn] = merge_diag_state(colours_[kReducerCurrentColumn], DiagState::PROBLEM);
  // The headers take the finished cell colours, so this copy has to come last.
  for (int k = 0; k < kFlowReducerLevelTwoColumns; ++k)
    column_states()[static_cast<std::size_t>(k)] = colours_[static_cast<std::size_t>(k)];
}

// Columns 5 and 6 share the default branch, so the caller must have limited the column to 0 to 6
// first. Each path ends with a text, with dashes standing in where there is no usable module.
bool ConfigDiagnosticLevelTwoFlowReducerScreen::value_text(int column, int row, int module, std::string& text) const {
  const GuiFlowReducerStatusPacket& reducer = live()->flow_reducer_status;
  char buffer[48];
  switch (column) {
    case 0: {
      if (active_tank_ == kFlowReducerBothTanks) {
        text = translate("Both");
        return true;
      }
      GString* name = g_string_new("");
      veltrin::config::hybrid_name_for_row_or_tank(name, update_data()->config().config.config(), row, active_tank_);
      // The characters are copied into text before g_string_free, which with TRUE releases them
      // along with the GString.
      text = name->str;
      g_string_free(name, TRUE);
      return true;
    }
    case 1:
      std::snprintf(buffer, sizeof buffer, "%d", flow_reducer_degrees(reducer.status[0]));
      break;
    case 2:
    case 3:
      // Columns 2 and 3 read status[1] and status[2]. Full scale is 34.6, so a raw 32768 prints as
      // 17.3.
      std::snprintf(buffer, sizeof buffer, "%.1f",
                    static_cast<double>(static_cast<float>(reducer.status[column - 1]) / kReducerRawMax *
                                        kReducerFullScalePressure));
      break;
    case 4:
      std::snprintf(buffer, sizeof buffer, "%.2f V", static_cast<double>(live()->diagnostics.flow_reducer.a));
      break;
    default: {
      if (control_module() < 0 || module < 0 || module > kReducerLastModule) {
        text = "---";
        return true;
      }
      const DiagnosticReading& drive = live()->diagnostics.drive_groups[static_cast<std::size_t>(module)][0];
      if (column == kReducerSupplyColumn) {
        // The added 0.025 moves the rounding point of the one-decimal figure: 12.03 becomes 12.055
        // and prints as 12.1 V. The current below does the same with 0.0025 at two decimals, so
        // 1.233 prints as 1.24 A.
        std::snprintf(buffer, sizeof buffer, "%.1f V", static_cast<double>(drive.a + 0.025f));
      } else {
        std::snprintf(buffer, sizeof buffer, "%.2f A", static_cast<double>(drive.c + 0.0025f));
      }
      break;
    }
  }
  text = buffer;
  return true;
}

// The cell has a value only if its location is neither NONE nor BLOCKED and its column colour is a
// shown one. The colour is written before the text, and a null text asks for the colour alone.
bool ConfigDiagnosticLevelTwoFlowReducerScreen::get_value_text(int displayable, int sub_line, int column,
                                                               std::string* text, DiagState* state) {
  if (sub_line < 0 || sub_line >= get_sub_line_count() || column < 0 || column >= kFlowReducerLevelTwoColumns)
    return false;
  const DiagState location = get_location_state(displayable);
  if (location == DiagState::NONE || location == DiagState::BLOCKED || live() == nullptr) return false;
  const DiagState colour = colours_[static_cast<std::size_t>(column)];
  if (!reducer_shown_state(colour)) return false;
  if (state != nullptr) *state = colour;
  if (text == nullptr) return true;
  return value_text(column, _row_of(displayable), _module_of(displayable), *text);
}

// Gives a cell the colours of the tank it speaks of: the active tank for column 0, tank 0 for
// column 2 and tank 1 for column 3. Other columns, a position that selects both tanks, and a
// planter without two tanks return false and leave fill and text untouched.
bool ConfigDiagnosticLevelTwoFlowReducerScreen::get_value_colors(int displayable, int, int column, RgbColor* fill,
                                                                 RgbColor* text) {
  if (!two_tanks() || _location_of(displayable) < 0) return false;
  int tank = -1;
  if (column == 0 && active_tank_ != kFlowReducerBothTanks) tank = active_tank_;
  if (column == 2 || column == 3) tank = column - 2;
  if (tank < 0) return false;
  const veltrin::config::LabelColors colours = veltrin::config::tank_colors(tank);
  if (fill != nullptr) *fill = colours.background;
  if (text != nullptr) *text = colours.text;
  return true;
}

bool ConfigDiagnosticLevelTwoFlowReducerScreen::get_column_header(int column, std::string& text) {
  // One entry per column, in the column order value_text uses; the range check below relies on the
  // table being that long.
  static const char* const kHeaders[] = {"Active\nTank",   "Position\ndegrees", "Pressure\ninH2O", "Pressure\ninH2O",
                                         "Module\nSupply", "kRotor\nSupply",    "kRotor\nCurrent"};
  text = column >= 0 && column < kFlowReducerLevelTwoColumns ? translate(kHeaders[column]) : "?";
  return true;
}

int ConfigDiagnosticLevelTwoFlowReducerScreen::get_bottom_value_count() { return kReducerBottomCount; }

int ConfigDiagnosticLevelTwoFlowReducerScreen::get_bottom_value_id(int index) {
  return index >= 0 && index < kReducerBottomCount ? kReducerBottomIds[index] : kBottomSpacer;
}

DiagState ConfigDiagnosticLevelTwoFlowReducerScreen::get_location_state(int displayable) {
  const int location = _location_of(displayable);
  if (location < 0) return DiagState::NONE;
  return diag()
      ->system_location_states[static_cast<std::size_t>(get_system_type())][static_cast<std::size_t>(location)];
}

// Searches from the general to the particular: first a filter for the module as a whole, then
// events of the line or column, and last the detection flags. Only the line at the PDM location
// can have a filter.
bool ConfigDiagnosticLevelTwoFlowReducerScreen::get_event_filter(int& system_id, int& component_or_event,
                                                                 int& component_index, int displayable, int,
                                                                 int column) {
  if (diag() == nullptr || _location_of(displayable) != diag()->pdm_location) return false;
  const int module = control_module();
  if (module < 0) return false;
  int& system = system_id;
  int& code = component_or_event;
  int& component = component_index;
  if (_event_filter_for_module(system, code, component, module)) return true;
  // A negative column asks about the whole line, so the reducer fault, the lost drive and the
  // seeding event are tried in that order.
  if (column < 0) {
    return _event_filter_for_code(system, code, component, kReducerFaultEvent, module, -1) ||
           _event_filter_for_code(system, code, component, kReducerDriveLostEvent, module, 0) ||
           _event_filter_for_code(system, code, component, kReducerSeedingEvent, module, -1);
  }
  if (column == kReducerSupplyColumn) return first_active(system, code, component, kReducerSupplyEvents, 2, module, 0);
  if (column == kReducerCurrentColumn)
    return first_active(system, code, component, kReducerCurrentEvents, 3, module, 0);
  if (column >= kReducerSupplyColumn) return false;
  // Columns 0 to 4 take their colour from the detection flags, so they have an event to point at
  // only when those flags say MISSING or PROBLEM.
  const DiagState flags = reducer_flags_state();
  if (flags != DiagState::MISSING && flags != DiagState::PROBLEM) return false;
  if (_event_filter_for_code(system, code, component, kReducerFaultEvent, module, -1) ||
      _event_filter_for_code(system, code, component, kReducerFaultSecondEvent, module, -1)) {
    return true;
  }
  const GuiData data = update_data();
  if (!data) return false;
  // The flags report trouble but neither fault event is active, so the filter falls back to system
  // 10 with code 0 and the component flags of this module. system, code and component are
  // references to the caller's out parameters.
  system = kReducerLogSystem;
  code = 0;
  component = syslog_event_code_flags(data->config().config, static_cast<uint8_t>(module), -1, -1);
  return true;
}

}  // namespace Gui
