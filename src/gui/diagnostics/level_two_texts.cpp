// The texts of the level-two diagnostic screens' bottom values and the
// helpers that format GPS speed, the cab controller, radar, gyro and
// forward acceleration for them and for other screens.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/lift/planter_lift_state.h"
#include "gui/diagnostics/config_diagnostic_info.h"
#include "gui/diagnostics/config_diagnostic_level_two_screen.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/calibration_hub_queries.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/gps_status_block.h"
#include "packets/gui_incab_status.h"

namespace Gui {

namespace {

// The GPS speed's factor to km/h: 1.609344 as a 32-bit float holds it.
constexpr double kGpsKmhPerMph = 1.6093440055847168;
constexpr double kRadarKmhPerMph = 1.609344;
constexpr double kStandardGravity = 9.80665;
constexpr double kMetresPerFoot = 0.3048;
constexpr int kTestStandMode = 4;
constexpr int kKalvornDownForce = 5;
constexpr int kGyroNotZeroed = 1;
constexpr int kGyroReady = 2;
constexpr int kGyroUnstable = 3;

std::string level_two_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// "%.1f %s" (decimals 1) or "%.3f %s" (decimals 3).
std::string number_and_unit(double value, int decimals, const std::string& unit) {
  char buffer[64];
  if (decimals == 3) {
    std::snprintf(buffer, sizeof buffer, "%.3f %s", value, unit.c_str());
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f %s", value, unit.c_str());
  }
  return buffer;
}

void level_two_set_state(DiagState* out, DiagState state) {
  if (out != nullptr) *out = state;
}

bool is_drive_system_type(int type) { return type == 9 || type == 0 || type == 1; }

}  // namespace

bool ConfigDiagnosticLevelTwoScreen::gyro_fitted() const {
  return live_ != nullptr && gyro_present(live_->manual_rate) != 0;
}

void ConfigDiagnosticLevelTwoScreen::_format_gps_speed(const gps_status& gps, int units, std::string* text,
                                                       float* speed, bool two_line) const {
  if (speed != nullptr) *speed = 0.0f;
  std::string out;
  switch (gps.state) {
    case kGpsStateWaitingComm:
      out = two_line ? level_two_tr("Waiting\nFor Comm") : level_two_tr("Waiting Comm");
      break;
    case kGpsStateWaitReading:
      out = two_line ? level_two_tr("Waiting\nFor Readings") : level_two_tr("Waiting Readings");
      break;
    case kGpsStateWaitingFix:
      out = two_line ? level_two_tr("Waiting\nFor Fix") : level_two_tr("Waiting For Fix");
      break;
    case kGpsStateGood:
    case kGpsStateUnstable: {
      if (speed != nullptr) *speed = gps.gps_speed;
      const bool metric = units == 1;
      const double value = metric ? gps.gps_speed * kGpsKmhPerMph : gps.gps_speed;
      if (gps.state == kGpsStateUnstable) out = level_two_tr("Unstable ");
      out += number_and_unit(value, 1, metric ? level_two_tr("km/h") : level_two_tr("mph"));
      break;
    }
    case kGpsStateUnusable:
      out = level_two_tr("Is Unusable");
      break;
    case kGpsStateLostFix:
      out = level_two_tr("Lost Fix");
      break;
    case kGpsStateLostReadings:
      out = level_two_tr("Lost Readings");
      break;
    case kGpsStateLostComm:
      out = level_two_tr("Lost Comm");
      break;
    case kGpsStateTimeJump:
      out = level_two_tr("Time Jump");
      break;
    default: {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "Unknown State %u", static_cast<unsigned>(static_cast<uint8_t>(gps.state)));
      out = buffer;
      break;
    }
  }
  if (text != nullptr) *text += out;
}

bool ConfigDiagnosticLevelTwoScreen::_format_controller_state(const system_info_data& info, std::string& text,
                                                              DiagState* state) const {
  const PeriphEntry& controller = info.incab.entry;
  const bool detected = controller.seen != 0 || controller.periph_state != PERIPH_INACTIVE;
  if (!detected) {
    text += level_two_tr("Detecting ...");
    level_two_set_state(state, DiagState::DETECTING);
    return true;
  }
  if (controller.periph_state == PERIPH_ACTIVE) return false;
  const bool internal = opt::omap != 0;
  switch (controller.periph_state) {
    case PERIPH_INACTIVE:
      text += internal ? level_two_tr("Internal Error") : level_two_tr("No CCM");
      break;
    case PERIPH_UPDATING:
      text += internal ? level_two_tr("Internal Update") : level_two_tr("CCM Updating");
      break;
    case PERIPH_LOST:
      text += internal ? level_two_tr("Internal Error") : level_two_tr("CCM Missing");
      break;
    default:
      text += internal ? level_two_tr("Internal Error") : level_two_tr("CCM Error");
      break;
  }
  level_two_set_state(state, DiagState::BLOCKED);
  return true;
}

DiagState ConfigDiagnosticLevelTwoScreen::_active_cells_state() const {
  if (live_ == nullptr) return DiagState::MISSING;
  const PeriphEntry& controller = live_->system_info.incab.entry;
  if (controller.seen == 0 && controller.periph_state == PERIPH_INACTIVE) return DiagState::DETECTING;
  const int active = live_->down_force.active_sensors;
  if (active == 0) return DiagState::MISSING;
  const int down_force_system =
      gui_data_ ? static_cast<int>(gui_data_->config().config.config().down_force().down_force_system()) : 0;
  return active >= (down_force_system == kKalvornDownForce ? 1 : 3) ? DiagState::READY : DiagState::PROBLEM;
}

void ConfigDiagnosticLevelTwoScreen::_format_forward_acceleration(const gps_status& gps, int units,
                                                                  std::string& text) const {
  const double metres = gps.forward_acceleration * kStandardGravity;
  text += level_two_tr("Fwd Accel\n");
  text += units == 1 ? number_and_unit(metres, 3, level_two_tr("M/s/s"))
                     : number_and_unit(metres / kMetresPerFoot, 3, level_two_tr("ft/s/s"));
}

void ConfigDiagnosticLevelTwoScreen::_format_gyro(std::string& text, DiagState* state, bool with_turn,
                                                  bool with_turn_label, bool with_heading) const {
  text.clear();
  level_two_set_state(state, DiagState::READY);
  if (live_ == nullptr) return;
  const vr_drive_state_t& drive = live_->manual_rate;
  const bool valid = gyro_present(drive) != 0;
  const int gyro = gyro_state(drive);
  const float rate = gyro_turn_rate(drive);
  if (with_heading) text += level_two_tr("Gyro\n");
  if (with_turn || with_turn_label) {
    if (valid && gyro == kGyroReady && rate > 0) {
      text += level_two_tr("Right Turn\n");
    } else if (valid && gyro == kGyroReady && rate < 0) {
      text += level_two_tr("Left Turn\n");
    } else if (with_turn) {
      text += level_two_tr("Turn Rate\n");
    }
  }
  const system_info_data& info = live_->system_info;
  if (_format_controller_state(info, text, state)) return;
  // The gyro sits in the power distribution module.
  const bool pdm = diag_ != nullptr && diag_->pdm_location >= 0;
  if (!gyro_fitted() || !pdm) {
    text += level_two_tr("no PDM");
    level_two_set_state(state, DiagState::BLOCKED);
  } else if (!valid || gyro == 0) {
    text += level_two_tr("missing");
    level_two_set_state(state, DiagState::MISSING);
  } else if (gyro == kGyroNotZeroed) {
    text += level_two_tr("Not Zeroed");
    level_two_set_state(state, DiagState::PROBLEM);
  } else {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%3g %s", static_cast<double>(rate), level_two_tr("deg/s").c_str());
    text += buffer;
    if (gyro == kGyroUnstable) level_two_set_state(state, DiagState::PROBLEM);
  }
}

void ConfigDiagnosticLevelTwoScreen::_radar_state(std::string& text, DiagState* state, bool* has_speed, bool* stable,
                                                  bool drive_system) const {
  if (has_speed != nullptr) *has_speed = false;
  if (stable != nullptr) *stable = false;
  const DiagState fault = drive_system ? DiagState::PROBLEM : DiagState::READY;
  const gps_status* gps = live_ != nullptr ? &live_->gps_state : nullptr;
  const float calibration = gui_data_ ? gui_data_->config().config.config().sensors().radar().pulses_per_foot() : 0.0f;
  const bool speed_valid = gps != nullptr && gps->radar_speed >= 0.0f && gps->radar_present != 0;
  if (gps == nullptr || gps->radar_missing != 0) {
    text = level_two_tr("No Signal");
    level_two_set_state(state, fault);
    if (has_speed != nullptr) *has_speed = speed_valid && calibration > 0.0f;
  } else if (!(calibration > 0.0f)) {
    text = level_two_tr("Uncalibrated");
    level_two_set_state(state, fault);
  } else if (!speed_valid) {
    text = level_two_tr("Wait Signal");
    level_two_set_state(state, DiagState::NONE);
  } else if (gps->radar_stable != 0) {
    text = level_two_tr("Stable");
    level_two_set_state(state, DiagState::READY);
    if (has_speed != nullptr) *has_speed = true;
    if (stable != nullptr) *stable = true;
  } else {
    text = level_two_tr("Unstable");
    level_two_set_state(state, fault);
    if (has_speed != nullptr) *has_speed = true;
  }
}

void ConfigDiagnosticLevelTwoScreen::_format_radar_speed(int units, std::string& text, DiagState* state,
                                                         bool with_heading, bool two_line, float* speed,
                                                         bool drive_system) const {
  bool has_speed = false;
  bool stable = false;
  std::string body;
  _radar_state(body, state, &has_speed, &stable, drive_system);
  if (speed != nullptr) *speed = 0.0f;
  if (has_speed && live_ != nullptr) {
    const float radar = live_->gps_state.radar_speed;
    if (speed != nullptr) *speed = radar;
    const bool metric = units == 1;
    body = number_and_unit(metric ? radar * kRadarKmhPerMph : radar, 1,
                           metric ? level_two_tr("km/h") : level_two_tr("mph"));
  }
  if (with_heading) {
    if (!has_speed || stable) {
      text += two_line ? level_two_tr("Radar\nSpeed\n") : level_two_tr("Radar Speed\n");
    } else {
      text += two_line ? level_two_tr("Radar\nUnstable\n") : level_two_tr("Radar Unstable\n");
    }
  } else if (has_speed && !stable) {
    text += level_two_tr("Unstable\n");
  }
  text += body;
}

bool ConfigDiagnosticLevelTwoScreen::bottom_value_text(int identifier, std::string& text, DiagState& state) {
  state = DiagState::READY;
  if (live_ == nullptr) return false;
  switch (identifier) {
    case kBottomGpsSpeed:
      text = level_two_tr("GPS Speed\n");
      _format_gps_speed(live_->gps_state, units_, &text, nullptr, false);
      return true;
    case kBottomLiftState: {
      const PlanterLiftState lift = lift_state_of(live_->lift_state);
      text = level_two_tr("Lift State\n") + lift.text();
      if (lift.is_lifted()) state = DiagState::BLOCKED;
      return true;
    }
    case kBottomMasterPlant:
      text = level_two_tr("Master Plant\n");
      if (!_format_controller_state(live_->system_info, text, &state)) {
        text += live_->cab_switches.switch_state[kMasterPlantSwitch] == kCabSwitchOn ? level_two_tr("On")
                                                                                     : level_two_tr("Off");
      }
      return true;
    case kBottomRadarSpeed:
      _format_radar_speed(units_, text, &state, true, false, nullptr, is_drive_system_type(get_system_type()));
      if (state == DiagState::NONE) state = DiagState::READY;
      if (live_->system_info.system_mode == kTestStandMode) state = DiagState::READY;
      return true;
    case kBottomForwardAcceleration:
      _format_forward_acceleration(live_->gps_state, units_, text);
      return true;
    case kBottomGyro:
      if (!gyro_fitted()) return false;
      _format_gyro(text, &state, true, false, false);
      return true;
    case kBottomActiveCells: {
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, "%s%d", level_two_tr("Active Cells\n").c_str(),
                    static_cast<int>(live_->down_force.active_sensors));
      text = buffer;
      state = _active_cells_state();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace Gui
