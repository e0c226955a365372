// The kDose level-two screen's bottom boxes: the live values of the normal
// mode, the rate and speed controls of the manual rate test, and the
// progress of the pump calibration.
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_kdose_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "i18n/text_spec.h"
#include "packets/gui_test_records.h"

namespace Gui {

namespace {

// These ids must stay contiguous from kKDoseLess to kKDoseCalDutyStage, because
// get_bottom_value_text() accepts them by a range check on the two ends.
constexpr int kKDoseLess = 8;
constexpr int kKDoseRate = 9;
constexpr int kKDoseMore = 10;
constexpr int kKDoseSlower = 11;
constexpr int kKDoseSpeed = 12;
constexpr int kKDoseFaster = 13;
constexpr int kKDoseCalTarget = 14;
constexpr int kKDoseCalRateStage = 15;
constexpr int kKDoseCalTimeToGo = 16;
constexpr int kKDoseCalPwm = 17;
constexpr int kKDoseCalDutyStage = 18;
constexpr std::array<int, 6> kKDoseNormalBottom{kBottomLiftState,           kBottomRadarSpeed,  kBottomGpsSpeed,
                                                kBottomForwardAcceleration, kBottomMasterPlant, kBottomGyro};
constexpr std::array<int, 7> kKDoseManualBottom{kKDoseLess,   kKDoseRate,  kKDoseMore,  kBottomSpacer,
                                                kKDoseSlower, kKDoseSpeed, kKDoseFaster};
// Must have as many entries as kKDoseManualBottom: get_bottom_value_count() returns that array's
// size for both test modes, and get_bottom_value_id() indexes this one with it.
constexpr std::array<int, 7> kKDoseCalibrationBottom{kKDoseCalTarget,   kKDoseCalRateStage, kBottomSpacer,
                                                     kKDoseCalTimeToGo, kBottomSpacer,      kKDoseCalPwm,
                                                     kKDoseCalDutyStage};
constexpr float kKDoseRateStep = 1.0f;
constexpr float kKDoseSpeedStep = 0.5f;
constexpr float kKDoseRateLimit = 100.0f;
constexpr float kKDoseSpeedLimit = 30.0f;
constexpr double kKDoseTestRateFactor = 9.353957;
constexpr double kKDoseCalRateFactor = 9.353956948972694;
constexpr double kKDoseMphToKph = 1.609344;

std::string kb_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// Stages 0 to 2 have words; get_bottom_value_text() passes 3 when there is no calibration record,
// which gives "unknown".
const char* kdose_duty_stage_word(uint32_t stage) {
  switch (stage) {
    case 0:
      return "Off";
    case 1:
      return "Settle";
    case 2:
      return "Record";
    default:
      return "unknown";
  }
}

}  // namespace

int ConfigDiagnosticLevelTwoKDoseScreen::get_bottom_value_count() {
  return in_test_mode() ? static_cast<int>(kKDoseManualBottom.size()) : static_cast<int>(kKDoseNormalBottom.size());
}

int ConfigDiagnosticLevelTwoKDoseScreen::get_bottom_value_id(int index) {
  // Checking against the count of the current mode keeps the array accesses below in range.
  if (index < 0 || index >= get_bottom_value_count()) return kBottomSpacer;
  const auto at = static_cast<std::size_t>(index);
  if (test_mode_ == KDOSE_MANUAL_RATE_TEST) return kKDoseManualBottom[at];
  if (test_mode_ == KDOSE_PUMP_CALIBRATION_VIEW) return kKDoseCalibrationBottom[at];
  return kKDoseNormalBottom[at];
}

// Handles only the ids of this screen's own controls and returns false for the others. The fixed
// labels return at once, while the computed ones are built in buffer and copied to text at the
// end.
bool ConfigDiagnosticLevelTwoKDoseScreen::get_bottom_value_text(int identifier, std::string& text, DiagState& state) {
  if (identifier < kKDoseLess || identifier > kKDoseCalDutyStage) return false;
  state = DiagState::DISABLED;
  const bool metric = units() == 1;
  char buffer[96];
  buffer[0] = '\0';
  const KDosePumpCalibrationRecord* cal = pump_calibration_;
  const uint32_t stage = cal != nullptr ? cal->rate_stage : 0;
  // point[] is indexed by the rate stage, so only stages 0 and 1 of an existing record may be used
  // for it.
  const bool stage_known = cal != nullptr && stage < 2;
  switch (identifier) {
    case kKDoseLess:
      text = kb_tr("Less");
      return true;
    case kKDoseMore:
      text = kb_tr("More");
      return true;
    case kKDoseSlower:
      text = kb_tr("Slower");
      return true;
    case kKDoseFaster:
      text = kb_tr("Faster");
      return true;
    case kKDoseRate:
      // The unit word is a temporary string that lives until the call ends, so passing its c_str()
      // here is valid.
      std::snprintf(buffer, sizeof buffer, "%.1f\n%s",
                    metric ? manual_rate_ * kKDoseTestRateFactor : static_cast<double>(manual_rate_),
                    kb_tr(metric ? "L/ha" : "gal/acre").c_str());
      break;
    case kKDoseSpeed:
      std::snprintf(buffer, sizeof buffer, "%.1f\n%s",
                    metric ? simulated_speed_ * kKDoseMphToKph : static_cast<double>(simulated_speed_),
                    kb_tr(metric ? "kph" : "mph").c_str());
      break;
    case kKDoseCalTarget:
      if (!stage_known) {
        text = "?";
        return true;
      }
      {
        const double rate = cal->point[stage].rate;
        const double speed = cal->point[stage].speed;
        std::snprintf(buffer, sizeof buffer, "%.1f %s\n%.1f %s", metric ? rate * kKDoseCalRateFactor : rate,
                      kb_tr(metric ? "lph" : "gpa").c_str(), metric ? speed * kKDoseMphToKph : speed,
                      kb_tr(metric ? "kph" : "mph").c_str());
      }
      break;
    case kKDoseCalRateStage:
      // The high rate, stage 1, is labelled as the first of the two and the low rate, stage 0, as
      // the second, so the label runs opposite to the stage number.
      text = cal == nullptr ? "?"
             : stage == 1   ? kb_tr("High Rate\n1 of 2")
             : stage == 0   ? kb_tr("Low Rate\n2 of 2")
                            : "?";
      return true;
    case kKDoseCalTimeToGo: {
      // The remaining time is in microseconds and is cut to whole seconds: 125900000 gives 125 and
      // shows "2:05", while 59000000 shows "59 Sec". No record counts as 0.
      const unsigned seconds = cal != nullptr ? cal->remaining / 1000000u : 0u;
      if (seconds / 60 >= 1) {
        std::snprintf(buffer, sizeof buffer, "%u:%02u\nTo Go", seconds / 60, seconds % 60);
      } else {
        std::snprintf(buffer, sizeof buffer, "%u Sec\nTo Go", seconds);
      }
      break;
    }
    case kKDoseCalPwm: {
      // The cycle is checked against the size of step[] as well as the stage; if either is out of
      // range the duty reads 0%. The cycle is zero-based, hence the + 1 in the text.
      const bool cycle_known = stage_known && cal->cycle < static_cast<uint32_t>(kKDosePumpCalibrationSteps);
      const unsigned duty = cycle_known ? cal->point[stage].step[cal->cycle].duty_cycle : 0u;
      std::snprintf(buffer, sizeof buffer, "PWM %u%%\n%u of %u", duty, cal != nullptr ? cal->cycle + 1 : 0u,
                    cal != nullptr ? cal->steps : 0u);
      break;
    }
    default: {
      const uint32_t duty_stage = cal != nullptr ? cal->duty_cycle_stage : 3u;
      // The subtraction is done in signed 64 bits, so a stage change that is already due gives a
      // negative number, which the next line raises to 0 seconds.
      const int64_t left_us = cal != nullptr ? static_cast<int64_t>(cal->next_stage_change) - now_us() : 0;
      const double seconds = std::max<double>(0.0, static_cast<double>(left_us) / 1000000.0);
      std::snprintf(buffer, sizeof buffer, "%s %.0fs\n%u of %u", kb_tr(kdose_duty_stage_word(duty_stage)).c_str(),
                    seconds, duty_stage + 1, 3u);
      break;
    }
  }
  text = buffer;
  return true;
}

// In a test mode every valid index returns true, even for a spacer or a calibration box that does
// nothing. The step buttons only change the stored rate or speed and leave result alone.
bool ConfigDiagnosticLevelTwoKDoseScreen::process_bottom_value_press(int index, int& result) {
  if (!in_test_mode() || index < 0 || index >= get_bottom_value_count()) return false;
  switch (get_bottom_value_id(index)) {
    case kKDoseLess:
      // The clamps keep the rate within 0 to 100 and the speed within 0 to 30: Less at 0.5 gives
      // 0, and More at 99.5 gives 100.
      manual_rate_ = std::max(manual_rate_ - kKDoseRateStep, 0.0f);
      break;
    case kKDoseMore:
      manual_rate_ = std::min(manual_rate_ + kKDoseRateStep, kKDoseRateLimit);
      break;
    case kKDoseSlower:
      simulated_speed_ = std::max(simulated_speed_ - kKDoseSpeedStep, 0.0f);
      break;
    case kKDoseFaster:
      simulated_speed_ = std::min(simulated_speed_ + kKDoseSpeedStep, kKDoseSpeedLimit);
      break;
    case kKDoseRate:
      // Pressing the value itself selects its setting and hands the setting's number back in
      // result, so that an exact figure can be entered.
      result = kKDoseManualRateSetting;
      select_item(result, -1, 0);
      break;
    case kKDoseSpeed:
      result = kKDoseSimulatedSpeedSetting;
      select_item(result, -1, 0);
      break;
    default:
      break;
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  return true;
}

}  // namespace Gui
