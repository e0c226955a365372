// The matching rule of wrapper-event routing records.
#include "event/event_info.h"

namespace veltrin::event {

namespace {
// Only a 0 in the filter is a wildcard: value 5 passes filter 0, but value 0 fails filter 5.
bool field_matches(uint32_t value, uint32_t filter) { return filter == 0 || value == filter; }
}  // namespace

bool EventInfo::matches(const EventInfo& filter) const {
  // With tag3 9 and filter 0 the exclusive branch compares 9 with 0 and rejects, while tag3 4 with
  // filter 0 passes.
  const bool tag3_matches = (tag3 == kExclusiveTag3 || filter.tag3 == kExclusiveTag3)
                                ? tag3 == filter.tag3
                                : field_matches(tag3, filter.tag3);
  return field_matches(id, filter.id) && field_matches(tag1, filter.tag1) &&
         field_matches(tag2, filter.tag2) && tag3_matches && field_matches(tag4, filter.tag4);
}

}  // namespace veltrin::event
