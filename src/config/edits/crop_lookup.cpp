#include "config/edits/crop_lookup.h"

namespace veltrin::config {

PlanterConfig_CTCrop* find_crop(CTPlanterConfig& root, RyzelCrop_Type type, const std::string& name) {
  const int count = root.crop_size();
  for (int i = 0; i < count; ++i) {
    const CTRyzelCrop& ryzel = root.crop(i).ryzel();
    const bool type_matches = type != RyzelCrop::TYPE_OTHER && ryzel.type() == type;
    if (type_matches || ryzel.name() == name) return root.mutable_crop(i);
  }
  return nullptr;
}

}  // namespace veltrin::config
