#include "config/limits/row_pattern.h"

#include <algorithm>
#include <array>

#include "i18n/language.h"

namespace veltrin::config {

namespace {

enum RowSetFlag { kAllRows, kOddRows, kEvenRows, kLeftRows, kRightRows, kNoRows };

using RowSetFlags = std::array<bool, 6>;

void clear_all_or_none(RowSetFlags& flags, bool held) { flags[held ? kNoRows : kAllRows] = false; }

// A row of the odd rows (1, 3, ...) clears odd when it lacks the value and
// even when it holds it; a row of the even rows the other way round.
void clear_by_parity(RowSetFlags& flags, bool held, bool odd_row) {
  if (odd_row != held) flags[kOddRows] = false;
  if (odd_row == held) flags[kEvenRows] = false;
}

void clear_by_half(RowSetFlags& flags, bool held, bool left_row) {
  if (left_row != held) flags[kLeftRows] = false;
  if (left_row == held) flags[kRightRows] = false;
}

template <class List, class Selected>
RowPattern pattern_of(uint32_t row_count, const CTRepeatedField<List>& rows, Selected selected) {
  RowPattern pattern;
  if (row_count == 0) return pattern;
  RowSetFlags& flags = pattern.flags;
  const uint64_t half = (uint64_t{row_count} + 1) / 2;
  const uint64_t listed = std::min<uint64_t>(row_count, static_cast<uint64_t>(std::max(rows.size(), 0)));
  for (uint64_t i = 0; i < listed; ++i) {
    const bool held = static_cast<Selected>(rows.get(static_cast<int>(i))) == selected;
    clear_all_or_none(flags, held);
    clear_by_parity(flags, held, i % 2 == 0);  // index 0 is row 1
    clear_by_half(flags, held, i < half);
  }
  if (listed == row_count) return pattern;
  // Rows listed .. row_count - 1 all read the default entry: apply the rule
  // of each kind of row among them once.
  const bool held = Selected{} == selected;
  const bool several = listed + 1 < row_count;
  clear_all_or_none(flags, held);
  if (listed % 2 == 0 || several) clear_by_parity(flags, held, true);
  if (listed % 2 == 1 || several) clear_by_parity(flags, held, false);
  if (listed < half) clear_by_half(flags, held, true);
  if (std::max(listed, half) < row_count) clear_by_half(flags, held, false);
  return pattern;
}

template <class List, class Selected>
ValueLimits<PlanterConfig_ActiveRows>& install_row_set_validator(ValueLimits<PlanterConfig_ActiveRows>& limits,
                                                                 uint32_t row_count, const CTRepeatedField<List>* rows,
                                                                 Selected selected) {
  return limits.add_enum_options().set_validator(
      [row_count, rows, selected](const PlanterConfig_ActiveRows& option) -> ValidationResult {
        if (pattern_of(row_count, *rows, selected).allows(option)) return {};
        return ValidationResult::failure(translate("Invalid row set for selected row option."));
      });
}

}  // namespace

bool RowPattern::allows(PlanterConfig_ActiveRows option) const {
  const int number = static_cast<int>(option);
  return number < kAllRows || number > kNoRows || flags[static_cast<std::size_t>(number)];
}

RowPattern row_pattern(uint32_t row_count, const CTRepeatedField<bool>& rows, bool selected) {
  return pattern_of(row_count, rows, selected);
}

RowPattern row_pattern(uint32_t row_count, const CTRepeatedField<bool>& rows, int32_t selected) {
  return pattern_of(row_count, rows, selected);
}

RowPattern row_pattern(uint32_t row_count, const CTRepeatedField<uint32_t>& rows, uint32_t selected) {
  return pattern_of(row_count, rows, selected);
}

ValueLimits<PlanterConfig_ActiveRows>& set_row_set_validator(ValueLimits<PlanterConfig_ActiveRows>& limits,
                                                             uint32_t row_count, const CTRepeatedField<bool>* rows,
                                                             bool selected) {
  return install_row_set_validator(limits, row_count, rows, selected);
}

ValueLimits<PlanterConfig_ActiveRows>& set_row_set_validator(ValueLimits<PlanterConfig_ActiveRows>& limits,
                                                             uint32_t row_count, const CTRepeatedField<bool>* rows,
                                                             int32_t selected) {
  return install_row_set_validator(limits, row_count, rows, selected);
}

ValueLimits<PlanterConfig_ActiveRows>& set_row_set_validator(ValueLimits<PlanterConfig_ActiveRows>& limits,
                                                             uint32_t row_count, const CTRepeatedField<uint32_t>* rows,
                                                             uint32_t selected) {
  return install_row_set_validator(limits, row_count, rows, selected);
}

}  // namespace veltrin::config
