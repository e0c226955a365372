// Announces a new or changed prescription. Its text payload is not carried
// yet.
#pragma once

#include "event/event_object.h"

class RxUpdateEvent : public veltrin::event::EventWrapper<0xA0000001> {};
