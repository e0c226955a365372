// FilteredInputStream: passes reads and close to an inner stream; no mark.
#pragma once

#include <memory>

#include "io/input_stream.h"

namespace veltrin::io {

class FilteredInputStream : public virtual InputStream {
 public:
  explicit FilteredInputStream(std::shared_ptr<InputStream> in);

  void close() override;
  // Without an inner stream both reads give -1.
  int read(void* buffer, int count) override;
  int read() override;
  void mark(int /*read_limit*/) override {}
  bool markSupported() override { return false; }
  void returnToMark() override {}

 protected:
  const std::shared_ptr<InputStream>& in() const { return in_; }

 private:
  std::shared_ptr<InputStream> in_;
};

}  // namespace veltrin::io
