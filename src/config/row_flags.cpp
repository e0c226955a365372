// Expansion of the ActiveRows choices. Half is taken from the row count as
// given, so a count above 54 selects rows as that wider planter would.
#include "config/row_flags.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

// Set needs an existing element, so the list first grows with false up to index. It never shrinks,
// which is why fill_row_flags keeps a longer list's tail.
void set_flag(google::protobuf::RepeatedField<bool>* flags, int index, bool value) {
  while (flags->size() <= index) flags->Add(false);
  flags->Set(index, value);
}

}  // namespace

bool row_in_choice(PlanterConfig_ActiveRows choice, uint64_t row, uint64_t row_count) {
  // Rounds up, so the middle row of an odd count goes left: 7 rows give half 4, LEFT rows 0 to 3
  // and RIGHT rows 4 to 6.
  const uint64_t half = (row_count + 1) / 2;
  if (row >= row_count) return false;
  switch (choice) {
    case PlanterConfig::ACTIVE_ROWS_ALL: return true;
    case PlanterConfig::ACTIVE_ROWS_ODD: return row % 2 == 0;
    case PlanterConfig::ACTIVE_ROWS_EVEN: return row % 2 == 1;
    case PlanterConfig::ACTIVE_ROWS_LEFT: return row < half;
    case PlanterConfig::ACTIVE_ROWS_RIGHT: return row >= half;
    default: return false;
  }
}

// NONE passes the check below and selects no row, so it clears all 54 flags, unlike CUSTOM.
void fill_row_flags(PlanterConfig_ActiveRows choice, uint32_t row_count, google::protobuf::RepeatedField<bool>* flags) {
  // CUSTOM and undeclared values: the list is the operator's own.
  if (choice == PlanterConfig::ACTIVE_ROWS_CUSTOM || !PlanterConfig_ActiveRows_IsValid(choice)) return;
  // With a row_count of 60, half is 30, so RIGHT sets rows 30 to 53 here.
  for (int i = 0; i < kRowListSize; ++i) set_flag(flags, i, row_in_choice(choice, static_cast<uint64_t>(i), row_count));
}

// Input past 54 flags is cut off, and an empty span stores 54 false flags.
void store_row_flags(std::span<const bool> rows, google::protobuf::RepeatedField<bool>* flags) {
  flags->Clear();
  for (int i = 0; i < kRowListSize; ++i) flags->Add(static_cast<std::size_t>(i) < rows.size() && rows[i]);
}

// The CUSTOM choice makes a later fill_row_flags with it leave these rows alone.
void set_custom_rows(PlanterConfig_Planter* planter, std::span<const bool> rows) {
  store_row_flags(rows, planter->mutable_row_active());
  planter->set_active_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
}

void set_custom_rows(PlanterConfig_Kalvorn* kalvorn, std::span<const bool> rows) {
  store_row_flags(rows, kalvorn->mutable_row_enabled());
  kalvorn->set_enabled_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
}

void set_custom_rows(PlanterConfig_Fertility_Product* product, std::span<const bool> rows) {
  store_row_flags(rows, product->mutable_row_enabled());
  product->set_enabled_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
}

// Here rows_enabled is the list and rows_active the choice, whereas the planter's row_active is
// the list and active_rows its choice.
void set_custom_rows(PlanterConfig_Insecticide* insecticide, std::span<const bool> rows) {
  store_row_flags(rows, insecticide->mutable_rows_enabled());
  insecticide->set_rows_active(PlanterConfig::ACTIVE_ROWS_CUSTOM);
}

void set_custom_rows(PlanterConfig_Insecticide_InsecticideSection* section, std::span<const bool> rows) {
  store_row_flags(rows, section->mutable_rows_enabled());
  section->set_rows_active(PlanterConfig::ACTIVE_ROWS_CUSTOM);
}

}  // namespace veltrin::config
