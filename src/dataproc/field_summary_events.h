// Events of the field summary and downforce control. Their payloads are
// not carried yet.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class NimbrelDataEvent : public EventWrapper<0xE0000024> {};
class FieldMapSummaryDataEvent : public EventWrapper<0xE0000049> {};

}  // namespace veltrin::event
