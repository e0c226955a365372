// A shared-pointer deleter that deletes nothing, for borrowing an object
// that someone else owns through an interface that takes shared pointers.
#pragma once

namespace veltrin::io {

struct noop_deleter {
  template <typename T>
  void operator()(T*) const {}
};

}  // namespace veltrin::io
