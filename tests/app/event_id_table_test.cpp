// Walks the event classes of the program: each reports its fixed id, and
// every class has a type number of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "comm/datasets/data_set_events.h"
#include "comm/high_speed_aux_data_event.h"
#include "comm/row_bus_events.h"
#include "companion/accessory_sync_events.h"
#include "companion/accessory_sync_field_push_event.h"
#include "companion/date_time_event.h"
#include "companion/field_map_file_list_request_event.h"
#include "companion/file_transfer_events.h"
#include "companion/rx_update_event.h"
#include "companion/send_data_event.h"
#include "companion/session_events.h"
#include "config/change_set/config_events.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/field_map_file_generic_write_event.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/events/performance_data_event.h"
#include "dataproc/events/system_location_data_event.h"
#include "event/event_object.h"
#include "fieldmap/field_map_events.h"
#include "fieldmap/field_map_file_events.h"
#include "gui/shared/diagnostic_state/clm_reset_event.h"
#include "syslog/system_log_entry_event.h"

namespace veltrin::event {
namespace {

// One row of the table. The id and name are written out by hand as the expectation, while the type
// and class id are read from the class itself, so the test fixes no particular type number.
struct Entry {
  // Zero selects the other rule in the test: the expected id is then derived from the type number.
  uint32_t id;  // 0: no fixed id
  const char* name;
  int32_t type;
  // What the class says without an instance; the test compares it with what an instance says.
  uint32_t class_id;
  // Builds an instance on demand, hiding the differing constructor arguments, so that one loop can
  // treat all classes alike.
  std::function<std::unique_ptr<EventObject>()> make;
};

// Builds the row for class E. The extra arguments are those its constructor needs; their types are
// deduced from the call, which is why a row passes uint64_t{0} and not a plain 0, which would
// arrive as an int.
template <typename E, typename... Args>
Entry entry(uint32_t id, const char* name, Args... args) {
  // The lambda captures the arguments by value, because it runs after this function has returned.
  // Each call passes them on again and gives a new object owned by the caller.
  return {id, name, E::TYPE, E::eventId(), [=] { return std::make_unique<E>(args...); }};
}

// The rows to check. A class is tested only if it has a row here, so a new event class needs one,
// with constructor arguments if it cannot be built without them.
std::vector<Entry> event_classes() {
  using filetransfer::event::FileTransferStatResponseEvent;
  using filetransfer::event::FileTransferSystemFilesSuccessfulEvent;
  // The order of rows does not matter, since duplicates are looked for across the whole list.
  // Gaps, such as 0xE0000032, are ids that no row claims. The last two rows have id 0 and so take
  // the derived id.
  return {
      entry<SystemInfoDataEvent>(0xE0000006, "SystemInfoDataEvent"),
      entry<ConfigDataEvent>(0xE0000007, "ConfigDataEvent"),
      entry<DisplayConfigEvent>(0xE0000008, "DisplayConfigEvent"),
      entry<DeleteSwathEvent>(0xE0000009, "DeleteSwathEvent"),
      entry<SystemLocationDataEvent>(0xE0000020, "SystemLocationDataEvent"),
      entry<RowSeedDataEvent>(0xE0000021, "RowSeedDataEvent"),
      entry<RowUnitDataEvent>(0xE0000022, "RowUnitDataEvent"),
      entry<LintrelModuleDataEvent>(0xE0000023, "LintrelModuleDataEvent"),
      entry<NimbrelDataEvent>(0xE0000024, "NimbrelDataEvent"),
      entry<AccelAndGyroDataEvent>(0xE0000025, "AccelAndGyroDataEvent"),
      entry<PlantingDataEvent>(0xE0000026, "PlantingDataEvent"),
      entry<RowUnitDataDoneEvent>(0xE0000027, "RowUnitDataDoneEvent", uint64_t{0}),
      entry<LiftForceDataEvent>(0xE0000028, "LiftForceDataEvent"),
      entry<DiagnosticDataEvent>(0xE0000029, "DiagnosticDataEvent"),
      entry<WheelForceDataEvent>(0xE000002A, "WheelForceDataEvent"),
      entry<WeightMgmtAppliedForceDataEvent>(0xE000002B, "WeightMgmtAppliedForceDataEvent"),
      entry<kRotorDataEvent>(0xE000002C, "kRotorDataEvent"),
      entry<LiveSeedDataEvent>(0xE000002D, "LiveSeedDataEvent"),
      entry<ProcessedSeedDataEvent>(0xE000002E, "ProcessedSeedDataEvent"),
      entry<VelloxDataEvent>(0xE000002F, "VelloxDataEvent"),
      entry<FieldMapStartEvent>(0xE0000030, "FieldMapStartEvent"),
      entry<FieldMapStopEvent>(0xE0000031, "FieldMapStopEvent"),
      entry<FieldMapTransferCommandEvent>(0xE0000033, "FieldMapTransferCommandEvent"),
      entry<FieldMapLegacyDataEvent>(0xE0000034, "FieldMapLegacyDataEvent"),
      entry<FieldMapSidedressDataEvent>(0xE0000035, "FieldMapSidedressDataEvent"),
      entry<FieldMapFormatEvent>(0xE0000036, "FieldMapFormatEvent"),
      entry<FieldMapRestartEvent>(0xE0000038, "FieldMapRestartEvent"),
      entry<ProcessedRowUnitDataEvent>(0xE000003A, "ProcessedRowUnitDataEvent"),
      entry<HighSpeedAuxDataEvent>(0xE000003B, "HighSpeedAuxDataEvent"),
      entry<FirmerDataEvent>(0xE000003C, "FirmerDataEvent"),
      entry<SystemLogEntryEvent>(0xE000003D, "SystemLogEntryEvent"),
      entry<PlanterCfgEvent>(0xE000003E, "PlanterCfgEvent"),
      entry<FieldMapFieldChangeEvent>(0xE000003F, "FieldMapFieldChangeEvent"),
      entry<FieldMapCompressorInitEvent>(0xE0000040, "FieldMapCompressorInitEvent"),
      entry<FieldMapFileCopyEvent>(0xE0000042, "FieldMapFileCopyEvent"),
      entry<FieldMapFileCreatedEvent>(0xE0000043, "FieldMapFileCreatedEvent"),
      entry<FieldMapFileDeleteEvent>(0xE0000044, "FieldMapFileDeleteEvent"),
      entry<FieldMapFileListRequestEvent>(0xE0000045, "FieldMapFileListRequestEvent"),
      entry<FieldMapProtoDataEvent>(0xE0000046, "FieldMapProtoDataEvent"),
      entry<FlowReducerDataEvent>(0xE0000047, "FlowReducerDataEvent"),
      entry<FieldMapFileGenericWriteEvent>(0xE0000048, "FieldMapFileGenericWriteEvent",
                                           std::string("./data/counters.txt"), false),
      entry<FieldMapSummaryDataEvent>(0xE0000049, "FieldMapSummaryDataEvent"),
      entry<SrmDataEvent>(0xE000004A, "SrmDataEvent"),
      entry<PerformanceDataEvent>(0xE000004B, "PerformanceDataEvent"),
      entry<InsecticideDataEvent>(0xE000004C, "InsecticideDataEvent"),
      entry<BlowerControlDataEvent>(0xE000004D, "BlowerControlDataEvent"),
      entry<kDoseDataEvent>(0xE000004E, "kDoseDataEvent"),
      entry<RowLiquidDataEvent>(0xE000004F, "RowLiquidDataEvent"),
      entry<wPrismDataEvent>(0xE0000050, "wPrismDataEvent"),
      entry<RetrovelDataEvent>(0xE0000054, "RetrovelDataEvent"),
      entry<mfi::event::SendDataEvent>(0x6000000A, "SendDataEvent", std::shared_ptr<ProtocolPacket>()),
      entry<RxUpdateEvent>(0xA0000001, "RxUpdateEvent"),
      entry<FileTransferStatResponseEvent>(0xDECAF00B, "FileTransferStatResponseEvent"),
      entry<accessorysync::event::AccessorySyncFieldPushEvent>(0xFEA57011, "AccessorySyncFieldPushEvent"),
      entry<mfi::event::dAroDateTimeEvent>(0x6000000C, "dAroDateTimeEvent"),
      entry<mfi::event::SessionOpenEvent>(0x60000010, "SessionOpenEvent"),
      entry<mfi::event::SessionCloseEvent>(0x60000011, "SessionCloseEvent"),
      entry<accessorysync::event::AccessorySyncStartEvent>(0x60000012, "AccessorySyncStartEvent"),
      entry<accessorysync::event::AccessorySyncFieldListEvent>(0x60000013, "AccessorySyncFieldListEvent"),
      entry<accessorysync::event::AccessorySyncFieldFilesRequestEvent>(0x60000014,
                                                                       "AccessorySyncFieldFilesRequestEvent"),
      entry<accessorysync::event::AccessorySyncUpdateUsernameEvent>(0x60000015, "AccessorySyncUpdateUsernameEvent"),
      entry<mfi::event::CLMResetEvent>(0, "CLMResetEvent"),
      entry<FileTransferSystemFilesSuccessfulEvent>(0, "FileTransferSystemFilesSuccessfulEvent"),
  };
}

// Runs every row through the same checks. Failed expectations do not end the loop, so one run
// reports all classes that are wrong.
TEST(EventIdTableTest, EveryClassReportsItsIdAndATypeNumberOfItsOwn) {
  // Holds the expected ids, fixed and derived together, so a clash between the two kinds would
  // show as well.
  std::set<uint32_t> ids;
  std::set<int32_t> types;
  for (const Entry& e : event_classes()) {
    // All rows fail at the same source lines; the trace adds the class name to the message.
    SCOPED_TRACE(e.name);
    const std::unique_ptr<EventObject> event = e.make();
    // Without a fixed id the type number fills the low bits under 0xFFFF0000: type 5 gives
    // 0xFFFF0005.
    const uint32_t expected_id = e.id != 0 ? e.id : static_cast<uint32_t>(e.type) | 0xFFFF0000u;
    if (e.id != 0) {
      // Fixed ids must stay below the range of the derived ones, so that no type number can ever
      // produce an id that is already taken. The highest in the table, 0xFEA57011, is still below
      // it.
      EXPECT_LT(e.id, 0xFFFF0000u);
    }
    // The instance and, on the next line, the class must give the same id, or code that compares
    // an event with a class id would miss it.
    EXPECT_EQ(event->getId(), expected_id);
    EXPECT_EQ(e.class_id, expected_id);
    EXPECT_EQ(event->getType(), e.type);
    // Zero and negative numbers are not accepted as type numbers. A negative one would also spill
    // into the high bits of a derived id.
    EXPECT_GE(e.type, 1);
    // insert reports in second whether the value was new, so the later of two rows sharing an id
    // fails, under its own name.
    EXPECT_TRUE(ids.insert(expected_id).second) << "id given twice";
    // Checked apart from the ids, since two classes with different fixed ids could still share a
    // type number.
    EXPECT_TRUE(types.insert(e.type).second) << "type number given twice";
  }
}

}  // namespace
}  // namespace veltrin::event
