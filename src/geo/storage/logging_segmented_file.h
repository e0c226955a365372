// A pass-through segmented file carrying a logger name of its own; it
// writes no log lines and changes no call or result.
#pragma once

#include "geo/storage/segmented_file.h"
#include "logging/loggable.h"

namespace veltrin::mapping {

class LoggingSegmentedFile : public SegmentedFile, public veltrin::logging::Loggable {
 public:
  explicit LoggingSegmentedFile(std::shared_ptr<SegmentedFile> inner);

  bool read(uint32_t offset, uint32_t length, Segment& out) override { return inner_->read(offset, length, out); }
  bool write(const Segment& segment) override { return inner_->write(segment); }
  bool flush() override { return inner_->flush(); }
  // Over the inner file's clone; null when that has none.
  std::shared_ptr<SegmentedFile> clone() override;

 private:
  std::shared_ptr<SegmentedFile> inner_;
};

}  // namespace veltrin::mapping
