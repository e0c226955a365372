#include "gui/row_drives/motor_row_check.h"

#include <algorithm>
#include <numeric>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "util/format_check.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

constexpr int kMotorCheckRowLimit = 54;
constexpr int kMotorCheckLastSection = 5;
constexpr int kMotorCheckFirstSerial = 6;
constexpr int kMotorCheckLastSerial = 9;

bool row_assigned(const veltrin::config::PlanterConfig& config, int32_t driver) {
  if (driver < 0) return false;
  if (driver <= kMotorCheckLastSection) {
    const auto& sections = veltrin::config::active_drive_sections(config);
    return driver < sections.size() && sections.Get(driver).state() == DriveSection::VR_DRIVE_STATE_SEEDING;
  }
  if (driver <= kMotorCheckLastSerial) {
    const auto& serials = veltrin::config::active_serial_drives(config);
    const int serial = driver - kMotorCheckFirstSerial;
    return serial < serials.size() && serials.Get(serial).state() != SerialDrive::VR_SERIAL_STATE_DISABLED;
  }
  return true;
}

}  // namespace

std::vector<int32_t> unassigned_motor_rows(const veltrin::config::PlanterConfig& config) {
  const int rows = std::min(static_cast<int>(config.planter().num_rows()), kMotorCheckRowLimit);
  const auto& row_section = config.variable_rate().row_section();
  std::vector<int32_t> unassigned(static_cast<std::size_t>(std::max(rows, 0)), 1);
  for (int i = 0; i < rows && i < row_section.size(); ++i) {
    unassigned[static_cast<std::size_t>(i)] = row_assigned(config, row_section.Get(i)) ? 0 : 1;
  }
  return unassigned;
}

bool unassigned_rows_warning(const veltrin::config::PlanterConfig& config, bool electric_drives,
                             std::string* message) {
  const std::vector<int32_t> unassigned = unassigned_motor_rows(config);
  const int count = std::accumulate(unassigned.begin(), unassigned.end(), 0);
  if (count == 0 || count == static_cast<int>(unassigned.size())) return false;
  const char* format = nullptr;
  if (electric_drives) {
    format = count == 1 ? "Warning: Row %s is not assigned to a rate section."
                        : "Warning: Rows %s are not assigned to a rate section.";
  } else {
    format = count == 1 ? "Warning: Row %s is not assigned to a motor." : "Warning: Rows %s are not assigned to a motor.";
  }
  *message = format_message_with_string(TextArg(TextSpec{0, format, nullptr}), row_list_string(unassigned, 1).c_str());
  return true;
}

}  // namespace Gui
