// A segmented file that fails the k-th write or flush (counted together,
// from 1, over it and its clones; 0 fails none) and passes the other calls
// to the file it wraps. Like the file-backed kind, the object that failed
// then fails every later write and flush unless the plan says otherwise; a
// clone starts sound. It records each write's range and lets a test look
// at the file before each call.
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
    bool sticky = true;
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
    if (call == plan_->fail_at) failed_ = true;
    const bool fails = failed_;
    if (!plan_->sticky) failed_ = false;
    return fails;
  }

  std::shared_ptr<SegmentedFile> inner_;
  std::shared_ptr<Plan> plan_;
  bool failed_ = false;
};

}  // namespace veltrin::mapping
