// The pass-through stream.
#include "io/filtered_input_stream.h"

#include <utility>

namespace veltrin::io {

// Null is accepted: close then does nothing.
FilteredInputStream::FilteredInputStream(std::shared_ptr<InputStream> in) : in_(std::move(in)) {}

void FilteredInputStream::close() {
  if (in_) in_->close();
}

// What the inner stream gives at its end passes through as it is.
int FilteredInputStream::read(void* buffer, int count) { return in_ ? in_->read(buffer, count) : -1; }

int FilteredInputStream::read() { return in_ ? in_->read() : -1; }

}  // namespace veltrin::io
