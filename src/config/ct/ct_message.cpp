// Creating a wrapper's overlay on a write.
#include "config/ct/ct_message.h"

namespace veltrin::config {

void CTMessage::mutable_message() {
  if (google::protobuf::Message* fetched = fetch_overlay()) {
    overlay_ = fetched;
  } else if (overlay_ == nullptr) {
    throw std::bad_function_call();
  }
}

}  // namespace veltrin::config
