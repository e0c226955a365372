// Events of the configuration manager. Their payloads (configuration
// snapshots and the planter configuration) are not carried yet.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class ConfigDataEvent : public EventWrapper<0xE0000007> {};
class DisplayConfigEvent : public EventWrapper<0xE0000008> {};
// Request to delete a field's swath coverage; no payload.
class DeleteSwathEvent : public EventWrapper<0xE0000009> {};
class PlanterCfgEvent : public EventWrapper<0xE000003E> {};

}  // namespace veltrin::event
