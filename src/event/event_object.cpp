// The type-number counter and the event bases.
#include "event/event_object.h"

#include <atomic>

#include "platform/clock.h"

namespace veltrin::event {

namespace {
// Constant-initialised, so it is 0 before any class draws its number.
std::atomic<int32_t> type_number_counter{0};
}  // namespace

int32_t nextTypeNumber() { return type_number_counter.fetch_add(1) + 1; }

EventObject::EventObject() : timestamp_(steady_time_us()) {}

void Event::deserialize(ByteBuffer&) {}

void Event::serialize(ByteBuffer&) const {}

}  // namespace veltrin::event
