/*
 * Finds a crop by one scan in list order, a match of type or of name being enough.
 */
#include "config/edits/crops/crop_lookup.h"

namespace veltrin::config {

int find_crop_index(const CTPlanterConfig& root, RyzelCrop_Type type, const std::string& name) {
  if (!RyzelCrop_Type_IsValid(type) || (type == RyzelCrop::TYPE_OTHER && name.empty())) return -1;
  const int count = root.crop_size();
  for (int i = 0; i < count; ++i) {
    const CTRyzelCrop& ryzel = root.crop(i).ryzel();
    // Crops of TYPE_OTHER are told apart by name alone. An earlier crop matching by name wins over
    // a later one matching by type.
    const bool type_matches = type != RyzelCrop::TYPE_OTHER && ryzel.type() == type;
    if (type_matches || ryzel.name() == name) return i;
  }
  return -1;
}

PlanterConfig_CTCrop* find_crop(CTPlanterConfig& root, RyzelCrop_Type type, const std::string& name) {
  const int index = find_crop_index(root, type, name);
  return index < 0 ? nullptr : root.mutable_crop(index);
}

}  // namespace veltrin::config
