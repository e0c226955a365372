// Expansion of the ActiveRows choices. Half is taken from the row count as
// given, so a count above 54 selects rows as that wider planter would.
#include "config/planter/row_flags.h"

#include "PlanterConfig.pb.h"
#include "config/ct/ct_repeated_field.h"

namespace veltrin::config {
namespace {

// These overloads hide the different method names of the two list kinds, Add and Set against add
// and set, so that grow_and_store can be written once. Each overload fixes the value type to the
// list's element type.
void row_list_add(google::protobuf::RepeatedField<bool>& list, bool value) { list.Add(value); }
void row_list_add(google::protobuf::RepeatedField<int32_t>& list, int32_t value) { list.Add(value); }
void row_list_add(google::protobuf::RepeatedField<uint32_t>& list, uint32_t value) { list.Add(value); }
void row_list_add(google::protobuf::RepeatedField<float>& list, float value) { list.Add(value); }
void row_list_add(google::protobuf::RepeatedField<double>& list, double value) { list.Add(value); }
template <class T>
void row_list_add(CTRepeatedField<T>& list, T value) {
  list.add(value);
}

// The index must already exist, because Set does not lengthen a list; grow_and_store pads the list
// before it calls this.
void row_list_store(google::protobuf::RepeatedField<bool>& list, int index, bool value) { list.Set(index, value); }
void row_list_store(google::protobuf::RepeatedField<int32_t>& list, int index, int32_t value) {
  list.Set(index, value);
}
void row_list_store(google::protobuf::RepeatedField<uint32_t>& list, int index, uint32_t value) {
  list.Set(index, value);
}
void row_list_store(google::protobuf::RepeatedField<float>& list, int index, float value) { list.Set(index, value); }
void row_list_store(google::protobuf::RepeatedField<double>& list, int index, double value) { list.Set(index, value); }
template <class T>
void row_list_store(CTRepeatedField<T>& list, int index, T value) {
  list.set(index, value);
}

// Plain lists hold their entries themselves, so this step is empty for them. The overloads exist
// only so that the shared template compiles for both kinds.
void materialise_row_list(const google::protobuf::RepeatedField<bool>&) {}
void materialise_row_list(const google::protobuf::RepeatedField<int32_t>&) {}
void materialise_row_list(const google::protobuf::RepeatedField<uint32_t>&) {}
void materialise_row_list(const google::protobuf::RepeatedField<float>&) {}
void materialise_row_list(const google::protobuf::RepeatedField<double>&) {}
template <class T>
void materialise_row_list(CTRepeatedField<T>& list) {
  list.materialize();
}

// The one routine behind the flag and value setters. Storing true at index 4 of a list of two with
// pad false appends indexes 2, 3 and 4 as false and then overwrites index 4. A list that already
// reaches the index keeps its length, and only that entry changes.
template <class List, class T>
void grow_and_store(List& list, int index, T value, T pad) {
  if (index < 0) return;
  // This comes before the size is read, since the padding loop and the store must both work on the
  // materialised list.
  materialise_row_list(list);
  while (list.size() <= index) row_list_add(list, pad);
  row_list_store(list, index, value);
}

// Both forms of fill_row_flags end here; the list type decides whether grow_and_store materialises
// first.
template <class List>
void fill_row_flags_of(PlanterConfig_ActiveRows choice, uint32_t row_count, List& flags) {
  // CUSTOM and undeclared values: the list is the operator's own.
  if (choice == PlanterConfig::ACTIVE_ROWS_CUSTOM || !PlanterConfig_ActiveRows_IsValid(choice)) return;
  // Going upwards from 0 means a short list grows by one entry per step and the pad value never
  // remains in it. Rows at or beyond row_count get false rather than being skipped, so lowering
  // the count from 8 to 6 switches off indexes 6 and 7.
  for (int i = 0; i < kRowListSize; ++i) {
    grow_and_store(flags, i, row_in_choice(choice, static_cast<uint64_t>(i), row_count), false);
  }
}

}  // namespace

bool row_in_choice(PlanterConfig_ActiveRows choice, uint64_t row, uint64_t row_count) {
  // Rounding up gives the middle row of an odd count to the left half: with 7 rows half is 4, so
  // LEFT takes indexes 0 to 3 and RIGHT 4 to 6. The 64-bit sum cannot wrap for a 32-bit row count.
  const uint64_t half = (row_count + 1) / 2;
  // ALL, ODD, EVEN and RIGHT have no upper limit of their own below, so this test is what stops
  // them at the last row.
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

// The list is dereferenced without a check, so flags must not be null; the same holds for the
// setters below.
void fill_row_flags(PlanterConfig_ActiveRows choice, uint32_t row_count, google::protobuf::RepeatedField<bool>* flags) {
  fill_row_flags_of(choice, row_count, *flags);
}
void fill_row_flags(PlanterConfig_ActiveRows choice, uint32_t row_count, CTRepeatedField<bool>* flags) {
  fill_row_flags_of(choice, row_count, *flags);
}

void set_row_flag(google::protobuf::RepeatedField<bool>* flags, int index, bool value) {
  grow_and_store(*flags, index, value, false);
}
void set_row_flag(CTRepeatedField<bool>* flags, int index, bool value) { grow_and_store(*flags, index, value, false); }

void set_row_value(google::protobuf::RepeatedField<int32_t>* list, int index, int32_t value, int32_t pad) {
  grow_and_store(*list, index, value, pad);
}
void set_row_value(CTRepeatedField<int32_t>* list, int index, int32_t value, int32_t pad) {
  grow_and_store(*list, index, value, pad);
}
void set_row_value(google::protobuf::RepeatedField<uint32_t>* list, int index, uint32_t value, uint32_t pad) {
  grow_and_store(*list, index, value, pad);
}
void set_row_value(CTRepeatedField<uint32_t>* list, int index, uint32_t value, uint32_t pad) {
  grow_and_store(*list, index, value, pad);
}
void set_row_value(google::protobuf::RepeatedField<float>* list, int index, float value, float pad) {
  grow_and_store(*list, index, value, pad);
}
void set_row_value(google::protobuf::RepeatedField<double>* list, int index, double value, double pad) {
  grow_and_store(*list, index, value, pad);
}
void set_row_value(CTRepeatedField<float>* list, int index, float value, float pad) {
  grow_and_store(*list, index, value, pad);
}
void set_row_value(CTRepeatedField<double>* list, int index, double value, double pad) {
  grow_and_store(*list, index, value, pad);
}

// The span is a view into the list and not a copy. Growing or destroying the list leaves it
// dangling, so read it before any further edit.
std::span<const int32_t> row_values(const google::protobuf::RepeatedField<int32_t>& list) {
  return {list.data(), static_cast<std::size_t>(list.size())};
}
std::span<const int32_t> row_values(const CTRepeatedField<int32_t>& list) {
  return {list.begin(), static_cast<std::size_t>(list.size())};
}
std::span<const bool> row_values(const google::protobuf::RepeatedField<bool>& list) {
  return {list.data(), static_cast<std::size_t>(list.size())};
}

// Three given flags produce those three followed by 51 times false, and given flags past the 54th
// are dropped. The list is emptied before rows is read, so rows must not be a view of the same
// list.
void store_row_flags(std::span<const bool> rows, google::protobuf::RepeatedField<bool>* flags) {
  flags->Clear();
  for (int i = 0; i < kRowListSize; ++i) flags->Add(static_cast<std::size_t>(i) < rows.size() && rows[i]);
}

// Setting the choice to CUSTOM is what protects the flags afterwards: fill_row_flags leaves a
// CUSTOM list alone, while any other declared choice would overwrite it at the next expansion.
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

// A section carries its own flags and choice, so the list and choice of the insecticide as a whole
// stay as they were.
void set_custom_rows(PlanterConfig_Insecticide_InsecticideSection* section, std::span<const bool> rows) {
  store_row_flags(rows, section->mutable_rows_enabled());
  section->set_rows_active(PlanterConfig::ACTIVE_ROWS_CUSTOM);
}

}  // namespace veltrin::config
