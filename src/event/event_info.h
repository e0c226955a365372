// EventInfo: the routing record of a wrapper event, a key and four tags,
// and the rule by which a callback's filter selects records.
#pragma once

#include <cstdint>

namespace veltrin::event {

struct EventInfo {
  // The tag3 value that only an equal tag3 matches, on either side.
  static constexpr uint32_t kExclusiveTag3 = 9;

  uint32_t id = 0;
  uint32_t tag1 = 0;
  uint32_t tag2 = 0;
  uint32_t tag3 = 0;
  uint32_t tag4 = 0;

  // True when filter selects this record: id, tag1, tag2 and tag4 equal or
  // 0 in the filter; tag3 likewise, except that a 9 on either side matches
  // only 9.
  bool matches(const EventInfo& filter) const;
};

}  // namespace veltrin::event
