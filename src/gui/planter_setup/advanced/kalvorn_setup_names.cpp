/*
 * Turns enumeration values and row masks into what is shown. The two name maps are built during
 * static initialisation, so constructors of globals in other source files cannot rely on them.
 */
#include "gui/planter_setup/advanced/kalvorn_setup_names.h"

#include "PlanterConfig.pb.h"
#include "gui/planter_setup/advanced/config_kalvorn_hidden_screen.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig_Kalvorn;

constexpr int kMaskBits = 64;

}  // namespace

const std::map<int32_t, TextSpec> kalvorn_response_mode_names{
    {PlanterConfig_Kalvorn::RESPONSE_MODE_NORMAL, {0, "Normal", nullptr}},
    {PlanterConfig_Kalvorn::RESPONSE_MODE_RELAXED, {0, "Relaxed", nullptr}},
};

const std::map<int32_t, TextSpec> kalvorn_row_control_mode_names{
    {PlanterConfig_Kalvorn::ROW_CONTROL_MODE_ROW_BY_ROW, {0, "Row By Row", nullptr}},
    {PlanterConfig_Kalvorn::ROW_CONTROL_MODE_PLANTER_WIDE, {0, "Planter Wide", nullptr}},
    {PlanterConfig_Kalvorn::ROW_CONTROL_MODE_SECTION_CONTROL, {0, "Section", nullptr}},
    {PlanterConfig_Kalvorn::ROW_CONTROL_MODE_MANUAL_CONTROL, {0, "Manual", nullptr}},
    {PlanterConfig_Kalvorn::ROW_CONTROL_MODE_DISABLED, {0, "Disabled", nullptr}},
};

// Returns a copy, so the fallback for a value without an entry can be a temporary.
TextSpec kalvorn_mode_name(const std::map<int32_t, TextSpec>& names, int32_t value) {
  const auto found = names.find(value);
  return found != names.end() ? found->second : TextSpec{0, "Unknown", nullptr};
}

bool row_bit_matches(const RowSelection& selection, int index) {
  // Shifting a 64-bit mask by 64 or more is undefined, so an index out of range counts as a clear
  // bit. With a selecting value of 0 such an index therefore matches, unless exclude is set.
  const int bit = index >= 0 && index < kMaskBits ? static_cast<int>((selection.mask >> index) & 1u) : 0;
  return bit == selection.selecting_value && selection.exclude == 0;
}

int32_t format_set_rows(GString* text, int row_count, uint64_t mask) {
  return format_row_list(text, row_count, mask, 1, 0);
}

}  // namespace Gui
