// A random-access file read and written in segments. One thread uses an
// object at a time; clone gives another thread a handle of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "geo/tiles/segment.h"

namespace veltrin::mapping {

class SegmentedFile {
 public:
  virtual ~SegmentedFile() = default;

  // Exactly length bytes at offset into a new buffer; out is left unchanged
  // on failure.
  virtual bool read(uint32_t offset, uint32_t length, Segment& out) = 0;
  // The segment's bytes at its offset; writing past the end extends the file.
  virtual bool write(const Segment& segment) = 0;
  // Makes the written bytes durable.
  virtual bool flush() = 0;
  // An independent handle on the same file, or null.
  virtual std::shared_ptr<SegmentedFile> clone() = 0;
};

}  // namespace veltrin::mapping
