// Events of field-map recording and its file handling. Their payloads are
// not carried yet.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class FieldMapTransferCommandEvent : public EventWrapper<0xE0000033> {};
class FieldMapFileCopyEvent : public EventWrapper<0xE0000042> {};
class FieldMapFileCreatedEvent : public EventWrapper<0xE0000043> {};
class FieldMapFileDeleteEvent : public EventWrapper<0xE0000044> {};
class FieldMapProtoDataEvent : public EventWrapper<0xE0000046> {};

}  // namespace veltrin::event
