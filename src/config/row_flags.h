// Per-row flag lists and the ActiveRows choice beside each of them. Row i
// counts from 0 at the left; every list covers the 54 rows the planter
// configuration can hold.
#pragma once

#include <cstdint>
#include <span>

namespace google::protobuf {
template <typename Element>
class RepeatedField;
}  // namespace google::protobuf

namespace veltrin::config {

enum PlanterConfig_ActiveRows : int;
class PlanterConfig_Planter;
class PlanterConfig_Kalvorn;
class PlanterConfig_Fertility_Product;
class PlanterConfig_Insecticide;
class PlanterConfig_Insecticide_InsecticideSection;

inline constexpr int kRowListSize = 54;

// Whether the choice selects row (from 0) of a planter of row_count rows:
// ALL rows below row_count, ODD the even indexes (rows 1, 3, 5 counted from
// 1), EVEN the odd indexes, LEFT below (row_count + 1) / 2, RIGHT from there
// up to row_count. NONE, CUSTOM and undeclared values select no row.
bool row_in_choice(PlanterConfig_ActiveRows choice, uint64_t row, uint64_t row_count);

// Rewrites entries 0 to 53 with row_in_choice for a planter of row_count
// rows. CUSTOM and undeclared values leave the list as it is. A shorter
// list grows to 54 entries; a longer one keeps its tail.
void fill_row_flags(PlanterConfig_ActiveRows choice, uint32_t row_count, google::protobuf::RepeatedField<bool>* flags);

// Replaces the list by exactly 54 flags: rows[i] where given, false beyond.
void store_row_flags(std::span<const bool> rows, google::protobuf::RepeatedField<bool>* flags);

// Writing a row list by hand: stores the 54 flags and sets the section's
// choice to ACTIVE_ROWS_CUSTOM.
void set_custom_rows(PlanterConfig_Planter* planter, std::span<const bool> rows);
void set_custom_rows(PlanterConfig_Kalvorn* kalvorn, std::span<const bool> rows);
void set_custom_rows(PlanterConfig_Fertility_Product* product, std::span<const bool> rows);
void set_custom_rows(PlanterConfig_Insecticide* insecticide, std::span<const bool> rows);
void set_custom_rows(PlanterConfig_Insecticide_InsecticideSection* section, std::span<const bool> rows);

}  // namespace veltrin::config
