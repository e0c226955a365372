// Events that the data processing thread publishes. Their payloads are not
// carried yet; PerformanceDataEvent is in performance_data_event.h.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class SystemInfoDataEvent : public EventWrapper<0xE0000006> {};
class PlantingDataEvent : public EventWrapper<0xE0000026> {};
class DiagnosticDataEvent : public EventWrapper<0xE0000029> {};
class ProcessedSeedDataEvent : public EventWrapper<0xE000002E> {};
class FieldMapStartEvent : public EventWrapper<0xE0000030> {};
// No payload.
class FieldMapStopEvent : public EventWrapper<0xE0000031> {};
class FieldMapLegacyDataEvent : public EventWrapper<0xE0000034> {};
class FieldMapSidedressDataEvent : public EventWrapper<0xE0000035> {};
class FieldMapFormatEvent : public EventWrapper<0xE0000036> {};
class FieldMapRestartEvent : public EventWrapper<0xE0000038> {};
class ProcessedRowUnitDataEvent : public EventWrapper<0xE000003A> {};
class FieldMapFieldChangeEvent : public EventWrapper<0xE000003F> {};
// No payload.
class FieldMapCompressorInitEvent : public EventWrapper<0xE0000040> {};

}  // namespace veltrin::event
