// Clones of the read-only segmented file.
#include "geo/storage/read_only_segmented_file.h"

namespace veltrin::mapping {

std::shared_ptr<SegmentedFile> ReadOnlySegmentedFile::clone() {
  std::shared_ptr<SegmentedFile> inner = inner_->clone();
  if (!inner) return nullptr;
  return std::make_shared<ReadOnlySegmentedFile>(std::move(inner));
}

}  // namespace veltrin::mapping
