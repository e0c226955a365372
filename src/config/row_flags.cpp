// Expansion of the ActiveRows choices. Half is taken from the row count as
// given, so a count above 54 selects rows as that wider planter would.
#include "config/row_flags.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

void set_flag(google::protobuf::RepeatedField<bool>* flags, int index, bool value) {
  while (flags->size() <= index) flags->Add(false);
  flags->Set(index, value);
}

}  // namespace

void fill_row_flags(PlanterConfig_ActiveRows choice, uint32_t row_count, google::protobuf::RepeatedField<bool>* flags) {
  const uint64_t rows = row_count;
  const uint64_t half = (rows + 1) / 2;
  for (int i = 0; i < kRowListSize; ++i) {
    const auto row = static_cast<uint64_t>(i);
    bool value = false;
    switch (choice) {
      case PlanterConfig::ACTIVE_ROWS_ALL: value = row < rows; break;
      case PlanterConfig::ACTIVE_ROWS_ODD: value = row < rows && row % 2 == 0; break;
      case PlanterConfig::ACTIVE_ROWS_EVEN: value = row < rows && row % 2 == 1; break;
      case PlanterConfig::ACTIVE_ROWS_LEFT: value = row < rows && row < half; break;
      case PlanterConfig::ACTIVE_ROWS_RIGHT: value = row < rows && row >= half; break;
      case PlanterConfig::ACTIVE_ROWS_NONE: value = false; break;
      default: return;  // CUSTOM: the list is the operator's own
    }
    set_flag(flags, i, value);
  }
}

void store_row_flags(std::span<const bool> rows, google::protobuf::RepeatedField<bool>* flags) {
  flags->Clear();
  for (int i = 0; i < kRowListSize; ++i) flags->Add(static_cast<std::size_t>(i) < rows.size() && rows[i]);
}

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

void set_custom_rows(PlanterConfig_Insecticide* insecticide, std::span<const bool> rows) {
  store_row_flags(rows, insecticide->mutable_rows_enabled());
  insecticide->set_rows_active(PlanterConfig::ACTIVE_ROWS_CUSTOM);
}

void set_custom_rows(PlanterConfig_Insecticide_InsecticideSection* section, std::span<const bool> rows) {
  store_row_flags(rows, section->mutable_rows_enabled());
  section->set_rows_active(PlanterConfig::ACTIVE_ROWS_CUSTOM);
}

}  // namespace veltrin::config
