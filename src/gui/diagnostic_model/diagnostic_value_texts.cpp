/*
 * Turns live GPS, radar, gyro, cab controller and down-force readings into translated text and a
 * diagnostic state. Speeds arrive in mph and are converted only for the text when units is 1. The
 * gyro text asks the cab controller first and stops there if it is not ready, and the radar speed
 * text builds on the radar state. Some functions append to the caller's text while the gyro and
 * radar state functions replace it, so callers must know which they use. Missing live data or
 * configuration is handled in each function that takes the shared sources.
 */
#include "gui/diagnostic_model/diagnostic_value_texts.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_display_data.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/gps_status_block.h"
#include "packets/gui_incab_status.h"

namespace Gui {

namespace {

// The GPS speed's factor to km/h: 1.609344 as a 32-bit float holds it.
constexpr double kValueTextGpsKmhPerMph = 1.6093440055847168;
// The radar uses the exact decimal factor, apart from the GPS factor above, so the two must not be
// merged if the printed figures are to stay as they are.
constexpr double kValueTextRadarKmhPerMph = 1.609344;
constexpr double kValueTextStandardGravity = 9.80665;
constexpr double kValueTextMetresPerFoot = 0.3048;
constexpr int kValueTextKalvornDownForce = 5;
// State 0 is handled as a missing gyro. States other than 0 and 1 show a turn rate, and 3 shows it
// with a PROBLEM state.
constexpr int kValueTextGyroNotZeroed = 1;
constexpr int kValueTextGyroReady = 2;
constexpr int kValueTextGyroUnstable = 3;

std::string value_text_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// "%.1f %s" (decimals 1) or "%.3f %s" (decimals 3).
std::string value_number_and_unit(double value, int decimals, const std::string& unit) {
  // snprintf cuts the text at 63 characters, so a long translated unit is shortened and cannot
  // overrun the buffer.
  char buffer[64];
  if (decimals == 3) {
    std::snprintf(buffer, sizeof buffer, "%.3f %s", value, unit.c_str());
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f %s", value, unit.c_str());
  }
  return buffer;
}

// Lets callers that want only the text pass null for the state.
void value_text_set_state(DiagState* out, DiagState state) {
  if (out != nullptr) *out = state;
}

}  // namespace

bool gyro_fitted(const DiagnosticTextSources& in) {
  return in.live != nullptr && gyro_present(in.live->drive_section_block) != 0;
}

void format_gps_speed(const gps_status& gps, int units, std::string* text, float* speed, bool two_line) {
  // Cleared before the switch, so the states without a reading report 0 and not a value left from
  // an earlier call.
  if (speed != nullptr) *speed = 0.0f;
  std::string out;
  switch (gps.state) {
    case kGpsStateWaitingComm:
      out = two_line ? value_text_tr("Waiting\nFor Comm") : value_text_tr("Waiting Comm");
      break;
    case kGpsStateWaitReading:
      out = two_line ? value_text_tr("Waiting\nFor Readings") : value_text_tr("Waiting Readings");
      break;
    case kGpsStateWaitingFix:
      out = two_line ? value_text_tr("Waiting\nFor Fix") : value_text_tr("Waiting For Fix");
      break;
    case kGpsStateGood:
    case kGpsStateUnstable: {
      // The number handed back stays in mph even when the text is metric: 5.0 mph gives the text
      // "8.0 km/h" and a speed of 5.0.
      if (speed != nullptr) *speed = gps.gps_speed;
      const bool metric = units == 1;
      const double value = metric ? gps.gps_speed * kValueTextGpsKmhPerMph : gps.gps_speed;
      // The translated word carries its own trailing space, because the number is added straight
      // after it.
      if (gps.state == kGpsStateUnstable) out = value_text_tr("Unstable ");
      out += value_number_and_unit(value, 1, metric ? value_text_tr("km/h") : value_text_tr("mph"));
      break;
    }
    case kGpsStateUnusable:
      out = value_text_tr("Is Unusable");
      break;
    case kGpsStateLostFix:
      out = value_text_tr("Lost Fix");
      break;
    case kGpsStateLostReadings:
      out = value_text_tr("Lost Readings");
      break;
    case kGpsStateLostComm:
      out = value_text_tr("Lost Comm");
      break;
    case kGpsStateTimeJump:
      out = value_text_tr("Time Jump");
      break;
    default: {
      char buffer[64];
      // The cast to a byte makes the number print as 0 to 255 whatever the signedness of the
      // state's type.
      std::snprintf(buffer, sizeof buffer, "Unknown State %u", static_cast<unsigned>(static_cast<uint8_t>(gps.state)));
      out = buffer;
      break;
    }
  }
  if (text != nullptr) *text += out;
}

bool format_controller_state(const system_info_data& info, std::string& text, DiagState* state) {
  const PeriphEntry& controller = info.incab.entry;
  // Detection is tested before the controller's record, so an undetected controller reads as
  // DETECTING and not as an error.
  if (!incab_detected(info)) {
    text += value_text_tr("Detecting ...");
    value_text_set_state(state, DiagState::DETECTING);
    return true;
  }
  if (controller.periph_state == PERIPH_ACTIVE) return false;
  // The option changes the wording alone; either way the state is BLOCKED, because the readings
  // behind the controller cannot be judged.
  const bool internal = opt::omap != 0;
  switch (controller.periph_state) {
    case PERIPH_INACTIVE:
      text += internal ? value_text_tr("Internal Error") : value_text_tr("No CCM");
      break;
    case PERIPH_UPDATING:
      text += internal ? value_text_tr("Internal Update") : value_text_tr("CCM Updating");
      break;
    case PERIPH_LOST:
      text += internal ? value_text_tr("Internal Error") : value_text_tr("CCM Missing");
      break;
    default:
      text += internal ? value_text_tr("Internal Error") : value_text_tr("CCM Error");
      break;
  }
  value_text_set_state(state, DiagState::BLOCKED);
  return true;
}

// Needs three active cells for READY, or one with the Kalvorn down-force system: two active cells
// are a PROBLEM normally and READY with Kalvorn. Without a configuration the system counts as 0,
// so three are needed.
DiagState active_cells_state(const DiagnosticTextSources& in) {
  if (in.live == nullptr) return DiagState::MISSING;
  if (!incab_detected(in.live->system_info)) return DiagState::DETECTING;
  const int active = in.live->down_force.active_sensors;
  if (active == 0) return DiagState::MISSING;
  const int down_force_system =
      in.config != nullptr ? static_cast<int>(in.config->down_force().down_force_system()) : 0;
  return active >= (down_force_system == kValueTextKalvornDownForce ? 1 : 3) ? DiagState::READY : DiagState::PROBLEM;
}

void format_forward_acceleration(const gps_status& gps, int units, std::string& text) {
  // The acceleration comes in units of standard gravity: 0.1 prints as "0.981 M/s/s", or as "3.217
  // ft/s/s" after division by the metres in a foot.
  const double metres = gps.forward_acceleration * kValueTextStandardGravity;
  text += value_text_tr("Fwd Accel\n");
  text += units == 1 ? value_number_and_unit(metres, 3, value_text_tr("M/s/s"))
                     : value_number_and_unit(metres / kValueTextMetresPerFoot, 3, value_text_tr("ft/s/s"));
}

void format_gyro(const DiagnosticTextSources& in, std::string& text, DiagState* state, bool with_turn, bool with_turn_label,
                 bool with_heading) {
  text.clear();
  // READY is the starting value that the branches below lower. Without live data it stays, with an
  // empty text.
  value_text_set_state(state, DiagState::READY);
  if (in.live == nullptr) return;
  const vr_drive_state_t& drive = in.live->drive_section_block;
  const bool valid = gyro_present(drive) != 0;
  const int gyro = gyro_state(drive);
  const float rate = gyro_turn_rate(drive);
  if (with_heading) text += value_text_tr("Gyro\n");
  // A positive rate is a right turn and a negative one a left turn. When there is no direction to
  // name, with_turn still adds the general heading, while with_turn_label alone adds no line.
  if (with_turn || with_turn_label) {
    if (valid && gyro == kValueTextGyroReady && rate > 0) {
      text += value_text_tr("Right Turn\n");
    } else if (valid && gyro == kValueTextGyroReady && rate < 0) {
      text += value_text_tr("Left Turn\n");
    } else if (with_turn) {
      text += value_text_tr("Turn Rate\n");
    }
  }
  const system_info_data& info = in.live->system_info;
  // The controller text already explains why there is no rate, and its state has been set, so the
  // gyro checks are skipped.
  if (format_controller_state(info, text, state)) return;
  // The gyro sits in the power distribution module.
  const bool pdm = in.diag != nullptr && in.diag->pdm_location >= 0;
  // A gyro the drive state does not report ends here too, even when a PDM location is known.
  if (!gyro_fitted(in) || !pdm) {
    text += value_text_tr("no PDM");
    value_text_set_state(state, DiagState::BLOCKED);
  } else if (!valid || gyro == 0) {
    text += value_text_tr("missing");
    value_text_set_state(state, DiagState::MISSING);
  } else if (gyro == kValueTextGyroNotZeroed) {
    text += value_text_tr("Not Zeroed");
    value_text_set_state(state, DiagState::PROBLEM);
  } else {
    char buffer[48];
    // The width of 3 pads short numbers, so a rate of 2 is printed with two leading spaces. The
    // sign is kept for left turns.
    std::snprintf(buffer, sizeof buffer, "%3g %s", static_cast<double>(rate), value_text_tr("deg/s").c_str());
    text += buffer;
    if (gyro == kValueTextGyroUnstable) value_text_set_state(state, DiagState::PROBLEM);
  }
}

// The tests run in order of precedence: a missing signal hides a missing calibration, and that
// hides a missing reading. Steadiness is judged last, when a speed is known to be usable.
void radar_state(const DiagnosticTextSources& in, std::string& text, DiagState* state, bool* has_speed, bool* stable,
                 bool drive_system) {
  if (has_speed != nullptr) *has_speed = false;
  if (stable != nullptr) *stable = false;
  // A radar fault is a PROBLEM only when the caller asks on behalf of the drive system; otherwise
  // the text names it and the state stays READY.
  const DiagState fault = drive_system ? DiagState::PROBLEM : DiagState::READY;
  const gps_status* gps = in.live != nullptr ? &in.live->gps_state : nullptr;
  // Without a configuration the calibration is 0, which reads as uncalibrated once there is a
  // signal. The test below is written as not greater than zero, so it also catches a NaN.
  const float calibration = in.config != nullptr ? in.config->sensors().radar().pulses_per_foot() : 0.0f;
  const bool speed_valid = gps != nullptr && gps->radar_speed >= 0.0f && gps->radar_present != 0;
  if (gps == nullptr || gps->radar_missing != 0) {
    text = value_text_tr("No Signal");
    value_text_set_state(state, fault);
    // A speed may still be shown with a missing signal if the last reading is usable. Since stable
    // stays false, format_radar_speed then marks that speed as unstable.
    if (has_speed != nullptr) *has_speed = speed_valid && calibration > 0.0f;
  } else if (!(calibration > 0.0f)) {
    text = value_text_tr("Uncalibrated");
    value_text_set_state(state, fault);
  } else if (!speed_valid) {
    text = value_text_tr("Wait Signal");
    value_text_set_state(state, DiagState::NONE);
  } else if (gps->radar_stable != 0) {
    text = value_text_tr("Stable");
    value_text_set_state(state, DiagState::READY);
    if (has_speed != nullptr) *has_speed = true;
    if (stable != nullptr) *stable = true;
  } else {
    text = value_text_tr("Unstable");
    value_text_set_state(state, fault);
    if (has_speed != nullptr) *has_speed = true;
  }
}

void format_radar_speed(const DiagnosticTextSources& in, int units, std::string& text, DiagState* state, bool with_heading,
                        bool two_line, float* speed, bool drive_system) {
  bool has_speed = false;
  bool stable = false;
  std::string body;
  // The state text goes into a local string because radar_state replaces what it is given, while
  // this function must append to the caller's text.
  radar_state(in, body, state, &has_speed, &stable, drive_system);
  if (speed != nullptr) *speed = 0.0f;
  if (has_speed && in.live != nullptr) {
    const float radar = in.live->gps_state.radar_speed;
    if (speed != nullptr) *speed = radar;
    const bool metric = units == 1;
    // A usable speed takes the place of the state text, so the word for unsteadiness has to come
    // from the heading or prefix below.
    body = value_number_and_unit(metric ? radar * kValueTextRadarKmhPerMph : radar, 1,
                           metric ? value_text_tr("km/h") : value_text_tr("mph"));
  }
  if (with_heading) {
    // Without a speed the plain heading is used and the body says why, as in "Radar Speed" above
    // "Uncalibrated". The unstable heading is kept for a speed that is really shown.
    if (!has_speed || stable) {
      text += two_line ? value_text_tr("Radar\nSpeed\n") : value_text_tr("Radar Speed\n");
    } else {
      text += two_line ? value_text_tr("Radar\nUnstable\n") : value_text_tr("Radar Unstable\n");
    }
  } else if (has_speed && !stable) {
    text += value_text_tr("Unstable\n");
  }
  text += body;
}

}  // namespace Gui
