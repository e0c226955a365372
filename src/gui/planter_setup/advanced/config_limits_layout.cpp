#include "gui/planter_setup/advanced/config_limits_layout.h"

#include "config/limits/limit_tables.h"
#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kLimitsButtonStyle = 10;
constexpr int32_t kLimitsLabelOnly = 0;
constexpr int32_t kLimitsLabelAndValue = 1;
constexpr int32_t kLimitsPlainBox = 0;
constexpr int32_t kLimitsBoxedBox = 1;
constexpr int kLimitsColumns = 4;
constexpr int kLimitsCellWidth = 133;
constexpr int kLimitsCellHeight = 94;
constexpr int kLimitsColumnPitch = 135;
constexpr int kLimitsFirstRowY = 46;
constexpr int kLimitsRowPitch = 96;

Rect grid_cell(int index) {
  return {(index % kLimitsColumns) * kLimitsColumnPitch, kLimitsFirstRowY + (index / kLimitsColumns) * kLimitsRowPitch,
          kLimitsCellWidth, kLimitsCellHeight};
}

SettingButtonDescriptor limit_button(int32_t index, const char* label, const char* format, double metric_factor) {
  const TextBoxFormat value{TextArg(format), {}, 0.0f, static_cast<float>(metric_factor), {}, {}, {}};
  return {index,
          kLimitsButtonStyle,
          grid_cell(index),
          TextSpec{0, label, nullptr},
          TextArg(),
          kLimitsLabelAndValue,
          value,
          -1,
          -1,
          -1,
          nullptr,
          0};
}

SettingButtonDescriptor blank_button(int32_t index) {
  return {index, kLimitsButtonStyle, grid_cell(index), TextArg(), TextArg(), kLimitsLabelOnly, {}, -1, -1, -1, nullptr,
          0};
}

}  // namespace

std::array<SettingButtonDescriptor, kLimitsButtonCount> config_limits_buttons() {
  const double population_factor = veltrin::config::PlanterConfig_CTCrop_population_alert_deviation_limits().factor;
  std::array<SettingButtonDescriptor, kLimitsButtonCount> rows = {{
      limit_button(0, "Population\nLimit", "%.0f", population_factor),
      limit_button(1, "Population\nAlarm", "%.1f%%", 1.0),
      limit_button(2, "Singulation\nLimit", "%.1f%%", 1.0),
      limit_button(3, "Smooth Ride\nLimit", "%.1f%%", 1.0),
      limit_button(4, "Spacing\nLimit", "%.1f%%", 1.0),
      limit_button(5, "Ground\nContact Limit", "%.1f%%", 1.0),
      limit_button(6, "Misp. Seed\nLimits", nullptr, 1.0),
      limit_button(7, "SRI Limit", "%.0f", 1.0),
  }};
  for (int i = kLimitButtonCount; i < kLimitsButtonCount; ++i) rows[static_cast<std::size_t>(i)] = blank_button(i);
  return rows;
}

std::array<TextBoxDescriptor, kLimitsTextBoxCount> config_limits_text_boxes() {
  return {{
      {0, TextArg(), {0, 0, 540, 36}, kAlignCentre, 28, 20, 0, kLimitsPlainBox, kBoxGrey, kWhite, {}},
      {1, TextArg(), {549, 289, 80, 32}, kAlignCentre, 16, 14, 0, kLimitsBoxedBox, kBoxGrey, kBlack, {}},
      {2, TextArg(), {550, 194, 80, 32}, kAlignCentre, 16, 14, 0, kLimitsBoxedBox, kBoxGrey, kBlack, {}},
  }};
}

}  // namespace Gui
