// A segmented file that fails its k-th write or flush (counted together,
// from 1) and passes every other call to the file it wraps; 0 fails none.
// It records each write's range and lets a test look at the file between
// calls. A clone shares the count.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "geo/storage/change_tracked.h"
#include "geo/storage/segmented_file.h"

namespace veltrin::mapping {

class FaultySegmentedFile : public SegmentedFile {
 public:
  struct Plan {
    int fail_at = 0;
    int calls = 0;
    std::vector<ChangedRange> writes;
    // Runs before each write or flush with its number.
    std::function<void(int call)> before_call;
  };

  FaultySegmentedFile(std::shared_ptr<SegmentedFile> inner, std::shared_ptr<Plan> plan)
      : inner_(std::move(inner)), plan_(std::move(plan)) {}

  bool read(uint32_t offset, uint32_t length, Segment& out) override { return inner_->read(offset, length, out); }
  bool write(const Segment& segment) override {
    plan_->writes.push_back({segment.offset, segment.length});
    return !next_fails() && inner_->write(segment);
  }
  bool flush() override { return !next_fails() && inner_->flush(); }
  std::shared_ptr<SegmentedFile> clone() override {
    std::shared_ptr<SegmentedFile> inner = inner_->clone();
    if (!inner) return nullptr;
    return std::make_shared<FaultySegmentedFile>(std::move(inner), plan_);
  }

 private:
  bool next_fails() {
    const int call = ++plan_->calls;
    if (plan_->before_call) plan_->before_call(call);
    return call == plan_->fail_at;
  }

  std::shared_ptr<SegmentedFile> inner_;
  std::shared_ptr<Plan> plan_;
};

}  // namespace veltrin::mapping
