// The system status object behind the real DC dispatcher: each packet type
// of the status work reaches its handler and is released once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/periph/periph_stats.h"
#include "config/change_set/config_data_snapshot.h"
#include "dataproc/commands/gyro_offset.h"
#include "dataproc/module_blocks/module_block_feeds.h"
#include "dataproc/routing/dc_dispatch.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/system_info/companion_link_stats.h"
#include "dataproc/system_status/field_prompts/recording_field_prompt_services.h"
#include "dataproc/system_status/module_events/module_event_fixture.h"
#include "dataproc/system_status/system_status.h"
#include "packets/dc_dug_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_nimbrel_packets.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_srm_packet_stats_packet.h"
#include "packets/dc_status_packets.h"
#include "packets/planter_feature_packets.h"

namespace {

class SystemStatusRoutingThread : public DcThreadHandlers {
 public:
  void new_seed(const ThreadComm::DcTkNewSeedPacket&, int64_t) override {}
  void nominal_spacing(const ThreadComm::DcNominalSpacingPacket&, int64_t) override {}
  void row_status(const ThreadComm::DcTkRowStatusPacket&, int64_t) override {}
  void singulation_adjustment(const ThreadComm::DcTkSingulationPacket&, int64_t) override {}
  void row_calc(const ThreadComm::DcRowCalcPacket&, int64_t) override {}
  void speed_data(const ThreadComm::DcSpeedDataPacket&, int64_t) override {}
  void srm_new_seed(const ThreadComm::DcNewSeedPacket&, int64_t) override {}
  void perf_data(const CommHealthCounts&) override {}
};

std::vector<void*>& system_status_routing_released() {
  static std::vector<void*> released;
  return released;
}
void system_status_routing_release(void* packet) { system_status_routing_released().push_back(packet); }

class SystemStatusRoutingTest : public ModuleEventTest {
 protected:
  SystemStatusRoutingTest() { system_status_routing_released().clear(); }

  // A fresh status object over clean state.
  void make_status() {
    reset_system_info();
    members_ = ModuleEventMembers{};
    services_.calls.clear();
    outputs_.calls.clear();
    outputs_.popups.clear();
    gyro_ = GyroOffset{};
    can_opens_ = 0;
    status_ = std::make_unique<SystemStatus>(
        SystemStatusLinks{outputs_, services_, prompts_, state_, config_, vc_test_kind_, gyro_, companion_},
        [this](const char*) {
          ++can_opens_;
          return std::tmpfile();
        });
  }

  // A fresh status object, then one packet of type through the dispatcher.
  void dispatch(int32_t type, const std::function<void(unsigned char*)>& fill, const std::function<void()>& prepare) {
    make_status();
    if (prepare) prepare();
    alignas(8) unsigned char bytes[4096] = {};
    std::memcpy(bytes, &type, sizeof type);
    if (fill) fill(bytes);
    system_status_routing_released().clear();
    const DcRouteContext route{thread_,        *status_,      blocks_, *objects_,
                               config_.config, system_info(), lift_,   vc_test_kind_};
    dispatch_dc_packet(bytes, kSystemStatusRoutingNowUs, route, system_status_routing_release);
    EXPECT_EQ(system_status_routing_released(), std::vector<void*>{bytes}) << "released once";
  }

  bool service_called(const std::string& prefix) const {
    for (const std::string& call : services_.calls) {
      if (call.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  bool output_called(const std::string& prefix) const {
    for (const std::string& call : outputs_.calls) {
      if (call.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  static constexpr int64_t kSystemStatusRoutingNowUs = 50'000'000;

  ThreadComm::ConfigData config_{veltrin::config::ConfigRef::make_default(), {}, {}};
  RecordingFieldPromptServices prompts_;
  int32_t vc_test_kind_ = 0;
  GyroOffset gyro_;
  CompanionLinkStatsMailbox companion_;
  int can_opens_ = 0;
  std::unique_ptr<SystemStatus> status_;
  SystemStatusRoutingThread thread_;
  ModuleBlockFeeds blocks_;
  std::unique_ptr<NeighbourObjects> objects_ = std::make_unique<NeighbourObjects>();
  PlanterLiftState lift_;
};

template <typename Packet>
Packet& system_status_routing_as(unsigned char* bytes) {
  return *reinterpret_cast<Packet*>(bytes);
}

// One packet type: its body, the state before it, and what shows that its
// handler ran.
struct SystemStatusRoutingCase {
  int32_t type;
  std::function<void(unsigned char*)> fill;
  std::function<void()> prepare;
  std::function<bool()> reached;
};

TEST_F(SystemStatusRoutingTest, EachStatusTypeReachesItsHandlerAndIsReleasedOnce) {
  using namespace ThreadComm;
  const auto ready = [] { system_info().system_status = 2; };
  const auto service = [this](const char* prefix) { return [this, prefix] { return service_called(prefix); }; };
  const auto output = [this](const char* prefix) { return [this, prefix] { return output_called(prefix); }; };
  // One statistics record: an active module of type at index 0 with code 6.
  const auto periph_record = [](int type) {
    return [type](unsigned char* b) {
      b[16] = 1;  // one record
      b[20] = 1;
      b[20 + 1] = static_cast<uint8_t>(type << 3);
      b[20 + 3] = 6;
    };
  };
  const SystemStatusRoutingCase cases[] = {
      {6, nullptr, ready, service("row data")},
      {11, nullptr, nullptr, service("row status 0")},
      {12, nullptr, ready, [this] { return members_.reset_all_pending == 1; }},
      {13, [](unsigned char* b) { system_status_routing_as<DcNotificationPacket>(b).code = 1; }, nullptr,
       output("event ")},
      {14, nullptr, nullptr, service("tk info")},
      {15, [](unsigned char* b) { system_status_routing_as<DcPeriphUpdateFailurePacket>(b).code = 1; }, nullptr,
       output("event 300")},
      {17, periph_record(Comm::PERIPH_TYPE_CPM), nullptr, [] { return system_info().cpm.periph_state == 1; }},
      {18, periph_record(Comm::PERIPH_TYPE_NBM), nullptr, [] { return system_info().nbm.entry.periph_state == 1; }},
      {22, nullptr, nullptr, service("reset peripheral info")},
      {25, [](unsigned char* b) { system_status_routing_as<DcKvReadyPacket>(b).serial_number = 9'800'001; }, nullptr,
       [] { return system_info().kv_serial_number == 9'800'001; }},
      {28, nullptr, nullptr, service("gps data")},
      {29, nullptr, nullptr, service("raw gps")},
      {30, nullptr, nullptr, service("gps state")},
      {34, nullptr, nullptr, service("lintrel block")},
      {35, nullptr, nullptr, service("swath monitor")},
      {36, nullptr, nullptr, service("vr drive status")},
      {37, nullptr, nullptr, service("heading")},
      {42, nullptr, nullptr, service("gps logging 1")},
      {43, nullptr, nullptr, service("gps logging 0")},
      {44, nullptr, nullptr, service("mapping 13 0")},
      {45, nullptr, nullptr, service("gps incab")},
      {51, nullptr, nullptr, service("field change")},
      {55, nullptr, [this] { members_.system_mode = 2; }, [] { return system_info().system_status == 2; }},
      {57, [](unsigned char* b) { system_status_routing_as<DcTkInfoPacket>(b).info[0] = 1; }, nullptr,
       [] { return system_info().tk_slots[0].periph_state == 1; }},
      {58, [](unsigned char* b) { system_status_routing_as<DcSrmInfoPacket>(b).info[0] = 5; }, nullptr,
       [] { return system_info().row_srm[5] == 0 && system_info().srm_row[0] == 5; }},
      {75, nullptr, nullptr, service("mapping 13 1")},
      {76, nullptr, nullptr, service("field summary lift")},
      {80, [](unsigned char* b) { system_status_routing_as<DcPlanterFeatureStatusPacket>(b).kv = 3; }, nullptr,
       [] { return system_info().feature_status[1] == 3; }},
      {81, nullptr, nullptr, [this] { return can_opens_ == 1; }},
      {82, nullptr, nullptr, service("daisy chain")},
      {83, nullptr, nullptr, output("gui 67")},
      {84, [](unsigned char* b) { system_status_routing_as<DcSrmPacketStatsPacket>(b).rates[3][1] = 7; }, nullptr,
       [] { return system_info().srm_packet_stats[3][1] == 7; }},
      {86, [](unsigned char* b) { system_status_routing_as<DcSystemLocStatusPacket>(b).forward_acceleration = -500; },
       nullptr, [this] { return members_.srm_forward_acceleration == -500; }},
      {87, [](unsigned char* b) { system_status_routing_as<DcCanStatsPacket>(b).buses[0].error_tx_x10 = 20; }, nullptr,
       [] { return system_info().can_stats[0][0] == 2.0f; }},
      {88, nullptr, nullptr, service("advanced applied force")},
      {89, nullptr, nullptr, service("air purge")},
      {90, nullptr, nullptr, service("applied force")},
      {91, nullptr, nullptr, service("kalvorn voltage current")},
      {94, nullptr, nullptr, service("krotor high speed")},
      {98, nullptr, [this] { gyro_.record.state = 1; }, [this] { return gyro_.record.state != 1; }},
      {99, nullptr, nullptr, service("store versions")},
      {101, nullptr, nullptr, service("update notice 0 1")},
      {108, [](unsigned char* b) { system_status_routing_as<DcDugStatusPacket>(b).byte0 = 9; }, nullptr,
       [] { return system_info().dug_status_bytes[0] == 9; }},
      {109, nullptr, nullptr, service("flow reducer reading")},
      {114, [](unsigned char* b) { system_status_routing_as<DcPlanterControlStatusPacket>(b).status = 4; }, nullptr,
       [this] { return members_.planter_control_status == 1; }},
      {115, nullptr, nullptr, service("blower reading")},
  };
  for (const SystemStatusRoutingCase& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    dispatch(c.type, c.fill, c.prepare);
    EXPECT_TRUE(c.reached());
  }
}

TEST_F(SystemStatusRoutingTest, TheGyroAnswerIsPostedWithItsOffsetAndACountedChange) {
  GyroOffsetStatus posted{};
  services_.on_gyro_post = [&] { posted = gyro_.record; };
  dispatch(
      98,
      [](unsigned char* b) {
        auto& answer = system_status_routing_as<ThreadComm::DcSrmGyroOffsetPacket>(b);
        answer.result = 0;
        answer.offset = 4567;
      },
      [this] {
        gyro_.record.state = 1;
        gyro_.record.state_changes = 7;
      });
  services_.on_gyro_post = nullptr;
  EXPECT_EQ(posted.state, 6);
  EXPECT_EQ(posted.value, 4567);
  EXPECT_EQ(posted.state_changes, 8);
}

TEST_F(SystemStatusRoutingTest, PeripheralHooksAndModeChangesReachTheirObjects) {
  make_status();
  CompanionLinkStats stats;
  stats.value = 42;
  companion_.put(stats);
  status_->take_companion_stats();
  EXPECT_EQ(system_info().companion.value, 42);

  system_info().system_mode = 2;
  system_info().tk_slots[1].periph_state = PERIPH_ACTIVE;
  status_->tk_slot_changed();
  status_->system_mode_changed();
  ASSERT_EQ(outputs_.popups.size(), 1u) << "the connector notice once";
  EXPECT_NE(outputs_.popups[0].message.find("sidedress mode"), std::string::npos);
}

}  // namespace
