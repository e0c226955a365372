// Events that the row-module data sets publish, one class per module kind.
// Each will carry the status data of its module kind; none does yet.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class kRotorDataEvent : public EventWrapper<0xE000002C> {};
class LiveSeedDataEvent : public EventWrapper<0xE000002D> {};
class VelloxDataEvent : public EventWrapper<0xE000002F> {};
class FirmerDataEvent : public EventWrapper<0xE000003C> {};
class SrmDataEvent : public EventWrapper<0xE000004A> {};
class InsecticideDataEvent : public EventWrapper<0xE000004C> {};
class kDoseDataEvent : public EventWrapper<0xE000004E> {};
class RowLiquidDataEvent : public EventWrapper<0xE000004F> {};
class wPrismDataEvent : public EventWrapper<0xE0000050> {};
class RetrovelDataEvent : public EventWrapper<0xE0000054> {};

}  // namespace veltrin::event
