// The pass-through segmented file.
#include "geo/storage/logging_segmented_file.h"

namespace veltrin::mapping {

// Holds the inner file that receives the calls and must not be null; a clone gets a wrapper of its
// own over a separate inner handle.
LoggingSegmentedFile::LoggingSegmentedFile(std::shared_ptr<SegmentedFile> inner)
    : veltrin::logging::Loggable(""), inner_(std::move(inner)) {}

std::shared_ptr<SegmentedFile> LoggingSegmentedFile::clone() {
  std::shared_ptr<SegmentedFile> inner = inner_->clone();
  if (!inner) return nullptr;
  return std::make_shared<LoggingSegmentedFile>(std::move(inner));
}

}  // namespace veltrin::mapping
