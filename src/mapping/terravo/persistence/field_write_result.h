// What a field save reports: 1 when the whole file was written, 2 when not.
#pragma once

#include <cstdint>

namespace terravo::persistence {

class FieldWriteResult {
 public:
  static constexpr int32_t kWritten = 1;
  static constexpr int32_t kNotWritten = 2;

  explicit FieldWriteResult(int32_t status) : status_(status) {}
  virtual ~FieldWriteResult() = default;
  int32_t get_status() const { return status_; }

 private:
  int32_t status_;
};

}  // namespace terravo::persistence
