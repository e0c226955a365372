// The routing of DC packets by type: which handling each type reaches,
// the state the small routes keep, and the one release of every packet.
#include "dataproc/routing/dc_dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/module_blocks/module_block_feeds.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/routing/system_status_handlers.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_config_packets.h"
#include "packets/dc_cpm_packets.h"
#include "packets/dc_down_force_packets.h"
#include "profiling/perf_stats.h"
#include "support/posted_popups.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using ThreadComm::DcBodyHeader;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;

// Every call the routes make on the recording handlers, as "name".
struct DcDispatchCalls {
  // The recording handlers append to this one list, so the order of calls is kept even when a
  // packet reaches several of them.
  std::vector<std::string> names;
  // A copy, so the counts can be read after the packet has been released.
  CommHealthCounts perf;
};

// Stringizing the method name keeps the logged text equal to the method itself, and override turns
// a misspelt name into a compile error. This form suits handlers that take the raw packet and a
// time.
#define DC_DISPATCH_RECORD(name) \
  void name(void*, int64_t) override { calls.names.push_back(#name); }

// Stands behind the routes that pass the packet on untyped. It logs the name and does not look at
// the packet, so a zeroed body is enough to drive it.
class DcDispatchStatus : public SystemStatusHandlers {
 public:
  // Holds a reference, so the fixture's call list must outlive the handler; the order of the
  // fixture's members sees to that.
  explicit DcDispatchStatus(DcDispatchCalls& c) : calls(c) {}
  DC_DISPATCH_RECORD(row_unit_data)
  DC_DISPATCH_RECORD(ready)
  DC_DISPATCH_RECORD(tk_reset)
  DC_DISPATCH_RECORD(notification)
  DC_DISPATCH_RECORD(rum_update_status)
  DC_DISPATCH_RECORD(periph_update_failure)
  DC_DISPATCH_RECORD(basic_periph_stats)
  DC_DISPATCH_RECORD(rs485_periph_stats)
  DC_DISPATCH_RECORD(cx_ready)
  DC_DISPATCH_RECORD(kv_ready)
  DC_DISPATCH_RECORD(gps_data)
  DC_DISPATCH_RECORD(raw_gps_data)
  DC_DISPATCH_RECORD(gps_state)
  DC_DISPATCH_RECORD(sv_data)
  DC_DISPATCH_RECORD(swath_state)
  DC_DISPATCH_RECORD(variable_rate_state)
  DC_DISPATCH_RECORD(update_planter_location)
  DC_DISPATCH_RECORD(enable_gps_logging)
  DC_DISPATCH_RECORD(disable_gps_logging)
  DC_DISPATCH_RECORD(delete_planted_map)
  DC_DISPATCH_RECORD(incab_data)
  DC_DISPATCH_RECORD(gps_end_of_sim)
  DC_DISPATCH_RECORD(lnm_ready)
  DC_DISPATCH_RECORD(tk_info)
  DC_DISPATCH_RECORD(srm_info)
  DC_DISPATCH_RECORD(gps_beginning_of_sim)
  DC_DISPATCH_RECORD(planter_lift_data)
  DC_DISPATCH_RECORD(planter_feature_status)
  DC_DISPATCH_RECORD(can_testdata)
  DC_DISPATCH_RECORD(active_periph_config)
  DC_DISPATCH_RECORD(reset)
  DC_DISPATCH_RECORD(srm_packet_stats)
  DC_DISPATCH_RECORD(system_loc_status)
  DC_DISPATCH_RECORD(can_stats)
  DC_DISPATCH_RECORD(srm_advanced_applied_force_test_response)
  DC_DISPATCH_RECORD(srm_air_purge_test_response)
  DC_DISPATCH_RECORD(srm_applied_force_test_response)
  DC_DISPATCH_RECORD(srm_voltage_current_test_response)
  DC_DISPATCH_RECORD(srm_high_speed_data)
  DC_DISPATCH_RECORD(srm_du_gyro_offset)
  DC_DISPATCH_RECORD(dug_versions)
  DC_DISPATCH_RECORD(srm_gm_update_status)
  DC_DISPATCH_RECORD(dug_status)
  DC_DISPATCH_RECORD(srm_du_flow_reducer_status)
  DC_DISPATCH_RECORD(planter_control_status)
  DC_DISPATCH_RECORD(srm_du_blower_control_status)
  DcDispatchCalls& calls;
};
#undef DC_DISPATCH_RECORD

// The same idea for handlers with typed parameters. The parameter list is variadic because its
// commas would otherwise split it into several macro arguments.
#define DC_DISPATCH_RECORD(name, ...) \
  void name(__VA_ARGS__) override { calls.names.push_back(#name); }

class DcDispatchThread : public DcThreadHandlers {
 public:
  explicit DcDispatchThread(DcDispatchCalls& c) : calls(c) {}
  DC_DISPATCH_RECORD(new_seed, const ThreadComm::DcTkNewSeedPacket&, int64_t)
  DC_DISPATCH_RECORD(nominal_spacing, const ThreadComm::DcNominalSpacingPacket&, int64_t)
  DC_DISPATCH_RECORD(row_status, const ThreadComm::DcTkRowStatusPacket&, int64_t)
  DC_DISPATCH_RECORD(singulation_adjustment, const ThreadComm::DcTkSingulationPacket&, int64_t)
  DC_DISPATCH_RECORD(row_calc, const ThreadComm::DcRowCalcPacket&, int64_t)
  DC_DISPATCH_RECORD(speed_data, const ThreadComm::DcSpeedDataPacket&, int64_t)
  DC_DISPATCH_RECORD(srm_new_seed, const ThreadComm::DcNewSeedPacket&, int64_t)
  void perf_data(const CommHealthCounts& counts) override {
    // Written out by hand because this handler also keeps its argument, which the performance test
    // reads.
    calls.names.push_back("perf_data");
    calls.perf = counts;
  }
  DcDispatchCalls& calls;
};

// Records the feeds of the module blocks. Some packet types reach two of these in a row, for
// example 64 with the Vellox readings and then the diagnostics.
class DcDispatchBlocks : public ModuleBlockFeeds {
 public:
  explicit DcDispatchBlocks(DcDispatchCalls& c) : calls(c) {}
  DC_DISPATCH_RECORD(update_tk_voltage_readings, const DcBodyHeader&, const veltrin::config::ConfigRef&)
  DC_DISPATCH_RECORD(process_lintrel_events, const DcBodyHeader&, int, const veltrin::config::ConfigRef&)
  DC_DISPATCH_RECORD(update_krotor_readings, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_vellox_status, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_vellox_readings, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_vellox_diagnostics, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_wprism_readings, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_wprism_block, const DcBodyHeader&)
  DC_DISPATCH_RECORD(copy_cpm_true_speed, const DcBodyHeader&)
  DC_DISPATCH_RECORD(copy_cpm_accels, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_cpm_wheel_weight, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_cpm_applied_force, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_cpm_pcs, const DcBodyHeader&, const veltrin::config::ConfigRef&)
  DC_DISPATCH_RECORD(update_cpm_vacuum, const DcBodyHeader&)
  DC_DISPATCH_RECORD(post_cpm_status_if_changed, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_srm_status, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_tessikfirmer_data, const DcBodyHeader&, int64_t)
  DC_DISPATCH_RECORD(update_tessikfirmer_normalized, const DcBodyHeader&, int64_t)
  DC_DISPATCH_RECORD(update_tessikfirmer_raw, const DcBodyHeader&, int64_t)
  DC_DISPATCH_RECORD(update_tessikfirmer_volts, const DcBodyHeader&, int64_t)
  DC_DISPATCH_RECORD(update_tessikfirmer_voltages, const DcBodyHeader&)
  DC_DISPATCH_RECORD(update_kdose_readings, const DcBodyHeader&, const system_info_data&)
  DcDispatchCalls& calls;
};
#undef DC_DISPATCH_RECORD

// What each type reaches besides the objects that keep nothing yet.
const std::map<int32_t, std::vector<std::string>>& dc_dispatch_expected_calls() {
  // Built once, on the first call. The names stand in the order in which the route must make the
  // calls. A type missing here must log no name, though its route may still change the neighbour
  // objects or the test kind.
  static const std::map<int32_t, std::vector<std::string>> expected = {
      {1, {"new_seed"}},
      {2, {"nominal_spacing"}},
      {3, {"row_status"}},
      {4, {"singulation_adjustment"}},
      {5, {"row_calc"}},
      {16, {"update_tk_voltage_readings"}},
      {31, {"speed_data"}},
      {52, {"process_lintrel_events"}},
      {60, {"update_krotor_readings"}},
      {63, {"update_vellox_status"}},
      {64, {"update_vellox_readings", "update_vellox_diagnostics"}},
      {65, {"update_wprism_readings", "update_wprism_block"}},
      {66, {"srm_new_seed"}},
      {67, {"copy_cpm_true_speed"}},
      {68, {"copy_cpm_accels"}},
      {70, {"update_cpm_wheel_weight"}},
      {71, {"update_cpm_applied_force"}},
      {72, {"update_cpm_pcs"}},
      {73, {"update_cpm_vacuum"}},
      {74, {"post_cpm_status_if_changed"}},
      {79, {"update_srm_status"}},
      {102, {"update_tessikfirmer_data"}},
      {103, {"update_tessikfirmer_normalized"}},
      {104, {"update_tessikfirmer_raw"}},
      {105, {"update_tessikfirmer_volts", "update_tessikfirmer_voltages"}},
      {111, {"update_kdose_readings"}},
      {113, {"perf_data"}},
      {6, {"row_unit_data"}},
      {11, {"ready"}},
      {12, {"tk_reset"}},
      {13, {"notification"}},
      {14, {"rum_update_status"}},
      {15, {"periph_update_failure"}},
      {17, {"basic_periph_stats"}},
      {18, {"rs485_periph_stats"}},
      {22, {"cx_ready"}},
      {25, {"kv_ready"}},
      {28, {"gps_data"}},
      {29, {"raw_gps_data"}},
      {30, {"gps_state"}},
      {34, {"sv_data"}},
      {35, {"swath_state"}},
      {36, {"variable_rate_state"}},
      {37, {"update_planter_location"}},
      {42, {"enable_gps_logging"}},
      {43, {"disable_gps_logging"}},
      {44, {"delete_planted_map"}},
      {45, {"incab_data"}},
      {51, {"gps_end_of_sim"}},
      {55, {"lnm_ready"}},
      {57, {"tk_info"}},
      {58, {"srm_info"}},
      {75, {"gps_beginning_of_sim"}},
      {76, {"planter_lift_data"}},
      {80, {"planter_feature_status"}},
      {81, {"can_testdata"}},
      {82, {"active_periph_config"}},
      {83, {"reset"}},
      {84, {"srm_packet_stats"}},
      {86, {"system_loc_status"}},
      {87, {"can_stats"}},
      {88, {"srm_advanced_applied_force_test_response"}},
      {89, {"srm_air_purge_test_response"}},
      {90, {"srm_applied_force_test_response"}},
      {91, {"srm_voltage_current_test_response"}},
      {94, {"srm_high_speed_data"}},
      {98, {"srm_du_gyro_offset"}},
      {99, {"dug_versions"}},
      {101, {"srm_gm_update_status"}},
      {108, {"dug_status"}},
      {109, {"srm_du_flow_reducer_status"}},
      {114, {"planter_control_status"}},
      {115, {"srm_du_blower_control_status"}},
  };
  return expected;
}

// Above the pool's threshold: such a record is allocated singly on the heap.
constexpr std::size_t kDcDispatchSingleRecordBytes = 40000;

// Types whose table entry has no handler. They are still released, and for some of them, such as
// 96 and 97, the release has its own work to do.
const std::set<int32_t> kDcDispatchIgnored = {0, 9, 24, 27, 32, 33, 95, 96, 97, 100, 106, 107};

// Counts releases and remembers the packets released.
std::vector<void*>& dc_dispatch_released() {
  // The release is a plain function pointer and cannot carry a capture, so the list has to be
  // static. It outlives each test and must be cleared between them.
  static std::vector<void*> released;
  return released;
}
void dc_dispatch_count_release(void* packet) { dc_dispatch_released().push_back(packet); }

// A zeroed body large enough for every type's struct.
struct DcDispatchBody {
  // Aligned to 8 because the routes read packet structs, some with 64-bit fields, directly from
  // these bytes. The body lives on the stack, so it must be dispatched with the counting release;
  // the real one would try to free it.
  alignas(8) unsigned char bytes[4096] = {};
  // The type occupies the first four bytes of a packet, which is where the dispatch looks for it.
  explicit DcDispatchBody(int32_t type) { std::memcpy(bytes, &type, sizeof type); }
  template <typename T>
  void put(std::size_t offset, T value) {
    // memcpy allows any offset, aligned or not. There is no bounds check: offset plus the size of
    // the value must stay within the 4096 bytes.
    std::memcpy(bytes + offset, &value, sizeof value);
  }
};

class DcDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list of releases and the GUI inbox are both shared beyond one fixture, so leftovers of
    // an earlier test are dropped before this one starts.
    dc_dispatch_released().clear();
    take_gui_inbox();
  }
  // The downforce objects post their blocks to the GUI inbox; the test
  // stand sends its commands to the link.
  void TearDown() override {
    take_gui_inbox();
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
  }

  // Built anew for each dispatch, so a configuration that a test has put into config_ takes effect
  // with the next packet. Results such as the test kind come back through the fixture's members.
  DcRouteContext context() {
    return DcRouteContext{thread_, status_, blocks_, objects_, config_, info_, lift_, vc_test_kind_};
  }
  // By default the release just counts, which suits bodies on the stack. Passing nullptr selects
  // the real release and is meant for packets from the packet allocator.
  void dispatch(void* packet, void (*release)(void*) = dc_dispatch_count_release) {
    dispatch_dc_packet(packet, 5000000, context(), release);
  }

  // Must come before the three handlers, which take a reference to it when they are constructed.
  DcDispatchCalls calls_;
  DcDispatchThread thread_{calls_};
  DcDispatchStatus status_{calls_};
  DcDispatchBlocks blocks_{calls_};
  // Has to precede objects_, which is bound to what this pointer owns; members are initialised in
  // declaration order.
  std::unique_ptr<NeighbourObjects> owned_objects_ = std::make_unique<NeighbourObjects>();
  NeighbourObjects& objects_ = *owned_objects_;
  veltrin::config::ConfigRef config_ = veltrin::config::ConfigRef::make_default();
  system_info_data info_;
  PlanterLiftState lift_;
  int32_t vc_test_kind_ = 0;
};

TEST_F(DcDispatchTest, TableHoldsEachTypeOnceAtItsIndexAndHandlesAllButTheIgnored) {
  // The upper bound is included because index 0 has an entry of its own, so the highest type is
  // also the last index checked.
  for (int32_t type = 0; type <= ThreadComm::kDcPacketTypeCount; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(kDcRoutes[static_cast<std::size_t>(type)].type, type);
    // Comparing the two conditions tests both directions: an ignored type must have no handler,
    // and a type that is not ignored must have one.
    EXPECT_EQ(kDcRoutes[static_cast<std::size_t>(type)].handle == nullptr, kDcDispatchIgnored.count(type) == 1);
  }
}

TEST_F(DcDispatchTest, EachTypeReachesItsHandlingAndIsReleasedOnce) {
  for (int32_t type = 1; type <= ThreadComm::kDcPacketTypeCount; ++type) {
    SCOPED_TRACE(type);
    calls_.names.clear();
    dc_dispatch_released().clear();
    // Apart from the type the body is zero, so each route must cope with a packet whose fields are
    // all 0.
    DcDispatchBody packet(type);
    dispatch(packet.bytes);
    const auto expected = dc_dispatch_expected_calls().find(type);
    // Compares the full list in order, so an extra, missing or swapped call fails as well as a
    // wrong one.
    EXPECT_EQ(calls_.names,
              expected == dc_dispatch_expected_calls().end() ? std::vector<std::string>{} : expected->second);
    // Comparing with a list of one pointer checks two things: there was a single release, and it
    // was given the packet that was dispatched.
    EXPECT_EQ(dc_dispatch_released(), std::vector<void*>{packet.bytes});
  }
}

TEST_F(DcDispatchTest, TypesOutsideTheTableAreOnlyReleased) {
  // 0 has a table entry but no handler, and 117 follows 116, the type of the section rate packets.
  // The negative and extreme values would index far outside the table if the range were not
  // checked first.
  for (const int32_t type :
       {0, 117, -1, 1000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(type);
    dc_dispatch_released().clear();
    DcDispatchBody packet(type);
    dispatch(packet.bytes);
    EXPECT_TRUE(calls_.names.empty());
    EXPECT_EQ(dc_dispatch_released(), std::vector<void*>{packet.bytes});
  }
}

TEST_F(DcDispatchTest, PerformanceCountsComeFromTheirOffsets) {
  DcDispatchBody packet(ThreadComm::DC_PACKET_TYPE_PERF_DATA);
  // Two different values, so that exchanged offsets would be noticed; a count that was not written
  // must read 0.
  packet.put<uint32_t>(ThreadComm::kPerfGpsReplacedOffset, 7);
  packet.put<uint32_t>(ThreadComm::kPerfMotorCommandsOffset, 9);
  dispatch(packet.bytes);
  EXPECT_EQ(calls_.perf.gps_packets_dropped, 7u);
  EXPECT_EQ(calls_.perf.motor_command_packets_dropped, 9u);
  EXPECT_EQ(calls_.perf.long_frames, 0u);
}

TEST_F(DcDispatchTest, AutoloadModeSetsTheActiveTestKindSignExtended) {
  DcDispatchBody packet(ThreadComm::DC_PACKET_TYPE_AUTOLOAD_MODE);
  // Byte 20 is read as a signed number: 0xFD is 253, and 253 - 256 = -3. Its neighbours hold 0x7F,
  // so reading the wrong byte or more than one byte gives another result.
  packet.put<uint8_t>(20, 0xFD);
  packet.put<uint8_t>(19, 0x7F);
  packet.put<uint8_t>(21, 0x7F);
  dispatch(packet.bytes);
  EXPECT_EQ(vc_test_kind_, -3);
}

// These routes keep values in the neighbour objects instead of calling a handler, so the test
// reads the objects and not the call list.
TEST_F(DcDispatchTest, SmallRoutesKeepTheirWords) {
  DcDispatchBody swath(ThreadComm::DC_PACKET_TYPE_SWATH_CONTROL_MODE);
  swath.put<int32_t>(16, 3);
  swath.put<int32_t>(20, 1);
  dispatch(swath.bytes);
  EXPECT_EQ(objects_.swath_status.record.swath_mode, 3);
  EXPECT_EQ(objects_.swath_status.record.mode_token, 1);

  DcDispatchBody hold(ThreadComm::DC_PACKET_TYPE_DOWN_FORCE_BOUNDARY_HOLD);
  // Four different bytes, so a read that is too short or shifted cannot give the same word.
  hold.put<int32_t>(16, 0x01020304);
  dispatch(hold.bytes);
  EXPECT_EQ(objects_.down_force_control.block().boundary_hold, 0x01020304);
}

// Written through their packets' fields, the down-force control word and
// each value of the control module's report reach the down-force control.
TEST_F(DcDispatchTest, DownForceValuesComeFromTheirPacketsFields) {
  ThreadComm::DcKvControlPacket control{};
  control.header.type = ThreadComm::DC_PACKET_TYPE_KV_CONTROL;
  // Any value other than 0 or 1 would do here: the control must store 1, not the 7 from the
  // packet.
  control.enabled = 7;
  DcDispatchBody control_body(control.header.type);
  // Copies the whole struct over the start of the body, type included, which is why the header's
  // type has to be set first.
  control_body.put(0, control);
  dispatch(control_body.bytes);
  EXPECT_EQ(objects_.down_force_control.block().enabled, 1);

  PlanterConfig kalvorn;
  // The report is dispatched under a configuration with the Kalvorn down-force system. Setting
  // config_ before the dispatch is enough, since the context is built at each call.
  kalvorn.mutable_down_force()->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  config_ = veltrin::config::ConfigRef(std::make_shared<const PlanterConfig>(kalvorn),
                                       std::make_shared<const veltrin::config::CTDependencyList>());
  ThreadComm::DcCpmAdfStatusPacket report{};
  report.header.type = ThreadComm::DC_PACKET_TYPE_CPM_ADF_STATUS_DATA;
  report.commanded_lift_force = 200.0f;
  report.applied_down_force = 999.0f;  // not read by the control
  report.supply_pressure = 1450.0f;
  report.status_value = 3.5f;
  report.status = 2;
  DcDispatchBody report_body(report.header.type);
  report_body.put(0, report);
  dispatch(report_body.bytes);
  const DownForceControlState& block = objects_.down_force_control.block();
  EXPECT_EQ(block.lift_force, 200.0f);
  EXPECT_EQ(block.supply_pressure, 1450.0f);
  // The names differ between packet and block: status_value arrives in cpm_status_2, and status in
  // cpm_status_byte. Distinct numbers in the report show a mix-up.
  EXPECT_EQ(block.cpm_status_2, 3.5f);
  EXPECT_EQ(block.cpm_status_byte, 2);
}

// Record 116 carries the product at byte 16 and its section rates from
// byte 24; a product other than 0 or 1 is ignored.
TEST_F(DcDispatchTest, KdoseSectionRatesOfAPeerReachTheirProduct) {
  // The accepted product comes first, so the three ignored ones that follow must also leave its
  // rate alone. Used as an index, -1 or the lowest integer would reach outside the two products.
  for (const int32_t product : {1, 2, -1, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(product);
    DcDispatchBody packet(ThreadComm::DC_PACKET_TYPE_KDOSE_VARIABLE_RATE_MODE);
    packet.put<int32_t>(16, product);
    // Rates are four-byte floats from byte 24, so 24 + 4 is section 1. Section 0 stays 0, which
    // would show a rate stored one place too early.
    packet.put<float>(24 + 4, 12.5f);
    dispatch(packet.bytes);
  }
  const KDoseStatus& status = objects_.kdose_flow.status();
  EXPECT_EQ(status.products[1].sections[1].manual_rate, 12.5f);
  EXPECT_EQ(status.products[1].sections[0].manual_rate, 0.0f);
  EXPECT_EQ(status.products[0].sections[1].manual_rate, 0.0f);
}

// The real release: a configuration reference carried by type 96 is let go,
// the field message of type 97 is destroyed (a leak fails the run), and
// types 24 and 32, also when allocated singly, go back whole.
TEST_F(DcDispatchTest, ReleaseLetsGoOfWhatPacketsCarry) {
  const veltrin::config::ConfigRef held = veltrin::config::ConfigRef::make_default();
  // The count is taken as a baseline instead of assuming 1, because other holders of the default
  // configuration may exist.
  const long uses_before = held.shared_config().use_count();
  void* planter = ThreadComm::alloc_data_comm_packet_body(sizeof(ThreadComm::DcPlanterConfigPacket));
  // The packet is constructed in place with its own copy of the reference, which raises the count
  // by one. Releasing the bytes without running the destructor would leave the count raised.
  new (planter) ThreadComm::DcPlanterConfigPacket{{ThreadComm::DC_PACKET_TYPE_PLANTER_CONFIG_DATA, 0, 0}, held};
  EXPECT_EQ(held.shared_config().use_count(), uses_before + 1);
  // After this the packet's memory is gone and the pointer must not be used again.
  dispatch(planter, nullptr);
  EXPECT_EQ(held.shared_config().use_count(), uses_before);

  // Allocated singly, so that a message left undestroyed is unreachable once freed.
  void* field = ThreadComm::alloc_data_comm_packet_body(kDcDispatchSingleRecordBytes);
  // The packet holds a message with a constructor, so it is built in place; zeroed bytes would not
  // be a valid object for the release to destroy.
  auto* field_packet = new (field) ThreadComm::DcClientFarmFieldPacket{};
  field_packet->header.type = ThreadComm::DC_PACKET_TYPE_CLIENT_FARM_FIELD_CONFIG_DATA;
  // 200 characters do not fit in a string's inline buffer, so the name has heap memory of its own
  // that is freed when the message is destroyed.
  field_packet->selected_field.mutable_field()->set_name(std::string(200, 'f'));
  dispatch(field, nullptr);

  // These two types are plain bytes with nothing to destroy, so zeroing the memory and writing the
  // type makes a complete packet.
  for (const int32_t type : {ThreadComm::REMOTE_DATA_STATUS, ThreadComm::REMOTE_DATA_CONFIG_DATA}) {
    // 64 bytes stay below the pool's threshold and 40000 lie above it, so both types go back by
    // both ways.
    for (const std::size_t size : {std::size_t{64}, kDcDispatchSingleRecordBytes}) {
      void* packet = ThreadComm::alloc_data_comm_packet_body(size);
      std::memset(packet, 0, size);
      std::memcpy(packet, &type, sizeof type);
      dispatch(packet, nullptr);
    }
  }
  // None of the types dispatched here has a handler, so the release must work without any route
  // having run.
  EXPECT_TRUE(calls_.names.empty());
}

}  // namespace
