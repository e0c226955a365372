// What a field read reports: status 1 with the field, 2 without one.
#pragma once

#include <cstdint>

namespace terravo::persistence {

class FieldReadResult {
 public:
  static constexpr int32_t kRead = 1;
  static constexpr int32_t kNotRead = 2;

  explicit FieldReadResult(int32_t status) : status_(status) {}
  virtual ~FieldReadResult() = default;
  virtual bool is_success() const { return status_ == kRead; }
  int32_t get_status() const { return status_; }

 private:
  int32_t status_;
};

}  // namespace terravo::persistence
