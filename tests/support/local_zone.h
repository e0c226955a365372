// Local time in one zone while an object lives, the system's after it.
#pragma once

#include "platform/local_time.h"

class ScopedLocalZone {
 public:
  explicit ScopedLocalZone(const char* zone) { set_local_time_zone(zone); }
  ~ScopedLocalZone() { set_local_time_zone(""); }
  ScopedLocalZone(const ScopedLocalZone&) = delete;
  ScopedLocalZone& operator=(const ScopedLocalZone&) = delete;
};
