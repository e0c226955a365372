// The wrapper base: attaching to and releasing the completion handle.
#include "event/event_object_wrapper.h"

namespace veltrin::event {

EventObjectWrapperBase::EventObjectWrapperBase(const EventInfo& info,
                                               std::shared_ptr<EventFuture> future)
    : info_(info), future_(std::move(future)) {
  if (future_) future_->attach();
}

EventObjectWrapperBase::~EventObjectWrapperBase() {
  if (future_) future_->release();
}

}  // namespace veltrin::event
