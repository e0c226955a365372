// A segmented file whose writes and flushes succeed without touching the
// file: readers of a tile file may run its write paths harmlessly.
#pragma once

#include "geo/storage/segmented_file.h"

namespace veltrin::mapping {

class ReadOnlySegmentedFile : public SegmentedFile {
 public:
  explicit ReadOnlySegmentedFile(std::shared_ptr<SegmentedFile> inner) : inner_(std::move(inner)) {}

  bool read(uint32_t offset, uint32_t length, Segment& out) override { return inner_->read(offset, length, out); }
  bool write(const Segment&) override { return true; }
  bool flush() override { return true; }
  // Read-only again, over the inner file's clone; null when that has none.
  std::shared_ptr<SegmentedFile> clone() override;

 private:
  std::shared_ptr<SegmentedFile> inner_;
};

}  // namespace veltrin::mapping
