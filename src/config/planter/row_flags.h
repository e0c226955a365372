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

template <class T>
class CTRepeatedField;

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
// The change-tracking form materialises its overlay list before it writes.
void fill_row_flags(PlanterConfig_ActiveRows choice, uint32_t row_count, google::protobuf::RepeatedField<bool>* flags);
void fill_row_flags(PlanterConfig_ActiveRows choice, uint32_t row_count, CTRepeatedField<bool>* flags);

// Appends false until the list holds index + 1 entries, then stores value at
// index (an index below 0 writes nothing). The change-tracking form first
// materialises its overlay list, so the stored entries are kept.
void set_row_flag(google::protobuf::RepeatedField<bool>* flags, int index, bool value);
void set_row_flag(CTRepeatedField<bool>* flags, int index, bool value);

// Appends pad until the list holds index + 1 entries, then stores value at
// index (an index below 0 writes nothing); callers pass the list's empty-row
// value as pad (-1, or 0.0). The change-tracking forms materialise first.
void set_row_value(google::protobuf::RepeatedField<int32_t>* list, int index, int32_t value, int32_t pad);
void set_row_value(CTRepeatedField<int32_t>* list, int index, int32_t value, int32_t pad);
void set_row_value(google::protobuf::RepeatedField<uint32_t>* list, int index, uint32_t value, uint32_t pad);
void set_row_value(CTRepeatedField<uint32_t>* list, int index, uint32_t value, uint32_t pad);
void set_row_value(google::protobuf::RepeatedField<float>* list, int index, float value, float pad);
void set_row_value(google::protobuf::RepeatedField<double>* list, int index, double value, double pad);
void set_row_value(CTRepeatedField<float>* list, int index, float value, float pad);
void set_row_value(CTRepeatedField<double>* list, int index, double value, double pad);

// The entries of a per-row list of either kind, for reading.
std::span<const int32_t> row_values(const google::protobuf::RepeatedField<int32_t>& list);
std::span<const int32_t> row_values(const CTRepeatedField<int32_t>& list);
std::span<const bool> row_values(const google::protobuf::RepeatedField<bool>& list);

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
