// The base of every change-tracking wrapper: a read-only base message (never
// null; a default instance when the configuration lacks it), an overlay that
// receives every write and is created top-down on the first one, and the
// tree's shared accessor callback.
#pragma once

#include <google/protobuf/message.h>

#include <functional>
#include <memory>

#include "config/validation/ct_accessor_callback.h"

namespace veltrin::config {

class CTMessage {
 public:
  using OverlayAccessor = std::function<google::protobuf::Message*()>;

  CTMessage(const CTMessage&) = delete;
  CTMessage& operator=(const CTMessage&) = delete;
  virtual ~CTMessage() = default;

  // How this wrapper obtains its overlay; empty for a root given its overlay.
  virtual OverlayAccessor overlay_function() const = 0;

  // Makes sure the overlay exists before a write. A wrapper with an overlay
  // accessor calls it on every write: it returns the same object and marks
  // the field present again along the path, so a write after the parent
  // cleared the field is not lost. Throws std::bad_function_call when there
  // is neither an overlay nor a function; the overlay stays null.
  void mutable_message();

  const google::protobuf::Message* base_message() const { return base_; }
  // Null until the first write.
  const google::protobuf::Message* overlay_message() const { return overlay_; }
  const std::shared_ptr<CTAccessorCallback>& accessor_callback() const { return accessor_callback_; }
  // The overlay for writing: null until mutable_message made it.
  google::protobuf::Message* mutable_overlay_message() const { return overlay_; }

  // Reports a read of the field to the callback, when there is one.
  void report(const CTField* field) const {
    if (accessor_callback_) accessor_callback_->on_access(this, field);
  }

 protected:
  // The overlay through the overlay accessor; null when there is none.
  virtual google::protobuf::Message* fetch_overlay() = 0;

  CTMessage(const google::protobuf::Message* base, google::protobuf::Message* overlay,
            std::shared_ptr<CTAccessorCallback> callback)
      : base_(base), overlay_(overlay), accessor_callback_(std::move(callback)) {}

 private:
  const google::protobuf::Message* base_;
  google::protobuf::Message* overlay_;
  std::shared_ptr<CTAccessorCallback> accessor_callback_;
};

}  // namespace veltrin::config
