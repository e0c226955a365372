#include "gui/row_drives/drive_section_edit_names.h"

#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/limits/dependent/variable_rate_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace Gui {

namespace {

using veltrin::config::EnumName;

constexpr EnumName kDriveEditStates[] = {{0, "Disabled"}, {1, "Seeding"}, {2, "Liquid"}, {3, "Granular"}};
constexpr EnumName kDriveEditRows[] = {{0, "All"},   {1, "Odd"},  {2, "Even"}, {3, "Left"},
                                       {4, "Right"}, {5, "None"}, {6, "List"}};
constexpr EnumName kDriveEditElectricRows[] = {{0, "All"},   {1, "Odd"},      {2, "Even"}, {3, "Left"},
                                               {4, "Right"}, {5, "Disabled"}, {6, "List"}};
constexpr EnumName kDriveEditBrands[] = {{0, "Veltrin\n"}, {1, "John Deere\n"},   {2, "Kinze\n"},
                                         {3, "CNH\n"},     {4, "Great Plains\n"}, {5, "Dickey\nJohn\n"},
                                         {6, "Agco\n"},    {7, "kRotor"},         {8, "Custom"}};

}  // namespace

const veltrin::config::EnumNameMap kDriveEditStateNames{kDriveEditStates};
const veltrin::config::EnumNameMap kDriveEditRowsNames{kDriveEditRows};
const veltrin::config::EnumNameMap kDriveEditElectricRowsNames{kDriveEditElectricRows};
const veltrin::config::EnumNameMap kDriveEditBrandNames{kDriveEditBrands};

std::string drive_brand_pulses_line(int32_t brand) {
  using veltrin::config::PlanterConfig;
  using veltrin::config::PlanterConfig_VariableRate_DriveSection;
  PlanterConfig base;
  PlanterConfig overlay;
  overlay.mutable_variable_rate()->add_planting_drive_section()->set_brand(
      static_cast<PlanterConfig_VariableRate_DriveSection::Brand>(brand));
  const veltrin::config::CTPlanterConfig scratch(&base, &overlay, {}, nullptr);
  const veltrin::config::PlanterConfig_VariableRate_CTDriveSection& section =
      scratch.variable_rate().planting_drive_section(0);
  uint32_t pulses = section.encoder_pulses_per_rev();
  uint32_t frequency = section.pwm_frequency();
  veltrin::config::PlanterConfig_VariableRate_CTDriveSection_encoder_pulses_per_rev_limits(&section).lowest_allowed(
      &pulses);
  veltrin::config::PlanterConfig_VariableRate_CTDriveSection_pwm_frequency_limits(&section).lowest_allowed(&frequency);
  char line[64];
  std::snprintf(line, sizeof line, "(%u pulses, %u Hz)", pulses, frequency);
  return line;
}

}  // namespace Gui
