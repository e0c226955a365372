// Events that the row bus and the module drivers publish. Those whose
// payload is a module data message carry none yet.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class RowSeedDataEvent : public EventWrapper<0xE0000021> {};
class RowUnitDataEvent : public EventWrapper<0xE0000022> {};
class LintrelModuleDataEvent : public EventWrapper<0xE0000023> {};
class AccelAndGyroDataEvent : public EventWrapper<0xE0000025> {};
// End of one batch of row-unit data.
class RowUnitDataDoneEvent : public EventWrapper<0xE0000027> {};
class LiftForceDataEvent : public EventWrapper<0xE0000028> {};
class WheelForceDataEvent : public EventWrapper<0xE000002A> {};
class WeightMgmtAppliedForceDataEvent : public EventWrapper<0xE000002B> {};
class FlowReducerDataEvent : public EventWrapper<0xE0000047> {};
class BlowerControlDataEvent : public EventWrapper<0xE000004D> {};

}  // namespace veltrin::event
