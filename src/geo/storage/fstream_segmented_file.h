// The file-backed segmented file. A failed operation leaves the object
// failed for good: every later call answers false; a clone opens the file
// afresh.
#pragma once

#include <string>

#include "geo/storage/segmented_file.h"

namespace veltrin::mapping {

class FStreamSegmentedFile : public SegmentedFile {
 public:
  // create: the file is created or emptied; otherwise a missing file leaves
  // the object failed.
  FStreamSegmentedFile(std::string path, bool create);
  ~FStreamSegmentedFile() override;
  FStreamSegmentedFile(const FStreamSegmentedFile&) = delete;
  FStreamSegmentedFile& operator=(const FStreamSegmentedFile&) = delete;

  bool read(uint32_t offset, uint32_t length, Segment& out) override;
  bool write(const Segment& segment) override;
  // fdatasync: the bytes written so far are on the storage afterwards.
  bool flush() override;
  std::shared_ptr<SegmentedFile> clone() override;

 private:
  bool fail();

  std::string path_;
  int descriptor_ = -1;
  bool failed_ = false;
};

}  // namespace veltrin::mapping
