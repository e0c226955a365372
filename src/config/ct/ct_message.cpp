// Creating a wrapper's overlay on a write.
#include "config/ct/ct_message.h"

namespace veltrin::config {

void CTMessage::mutable_message() {
  const OverlayFunction function = overlay_function();
  if (function) {
    overlay_ = function();
  } else if (overlay_ == nullptr) {
    throw std::bad_function_call();
  }
}

}  // namespace veltrin::config
