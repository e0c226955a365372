// Productivity modes (the basis on which soils are ranked) and the
// productivity index of one soil type.
#pragma once

#include <cstdint>
#include <string>

namespace terravo::model {

class RxProdMode {
 public:
  explicit RxProdMode(int32_t priority) : priority_(priority) {}
  virtual ~RxProdMode() = default;
  virtual bool is_available() const = 0;
  virtual std::string get_label() const = 0;
  // Higher is a better basis for ranking soils.
  int32_t get_priority() const { return priority_; }

 private:
  int32_t priority_;
};

// Nothing usable: priority -1, "Not Available".
class RxProdUnavailMode : public RxProdMode {
 public:
  RxProdUnavailMode() : RxProdMode(-1) {}
  bool is_available() const override { return false; }
  std::string get_label() const override;
};

class RxProdIndex {
 public:
  // The mode is not owned.
  RxProdIndex(float index, const RxProdMode* mode) : index_(index), mode_(mode) {}
  virtual ~RxProdIndex() = default;
  float get_index() const { return index_; }
  const RxProdMode* get_mode() const { return mode_; }
  std::string get_label() const { return mode_->get_label(); }

 private:
  float index_;
  const RxProdMode* mode_;
};

// True when a's priority is greater than b's.
bool compare_by_priority(const RxProdMode* a, const RxProdMode* b);

}  // namespace terravo::model
