/*
 * Tests a cache that hands out the CPM configuration messages one per call, each only when it is
 * both valid and marked for sending. Commands supply the content and mark it, requests only mark
 * it, and next_message writes the first one due in a fixed order, or returns 0. Without
 * all_messages only the broadcasts go and the rest stay pending. The fixture feeds commands and
 * requests in, and drain collects keys and data until nothing is left. A new cache already has the
 * auxiliary message pending, so tests must expect it or drain it first.
 */
#include "comm/drivers/cpm_config_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/cpm_config_messages.h"
#include "comm/framing/incab_packet.h"
#include "options/options.h"
#include "packets/comm_in_cpm_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace cpm_config_cache_test {
namespace {

using Config = veltrin::config::PlanterConfig;
using Lines = std::vector<std::string>;

// One sent message: its key and data bytes.
struct CpmCacheSent {
  uint32_t key;
  std::vector<uint8_t> data;
  // Vectors compare by length and content, so a message with a missing or extra data byte is
  // unequal.
  bool operator==(const CpmCacheSent&) const = default;
};

// GoogleTest prints values through this operator when a comparison fails. The cast to int is
// needed because a uint8_t would be written as a character, and std::dec restores the stream for
// what is printed next.
std::ostream& operator<<(std::ostream& out, const CpmCacheSent& sent) {
  out << std::hex << "0x" << sent.key << " {";
  for (const uint8_t byte : sent.data) out << " " << static_cast<int>(byte);
  return out << " }" << std::dec;
}

std::vector<uint32_t> cpm_cache_keys(const std::vector<CpmCacheSent>& sent) {
  std::vector<uint32_t> keys;
  for (const CpmCacheSent& message : sent) keys.push_back(message.key);
  return keys;
}

// The encoders return arrays of different lengths; copying them into a vector gives one type that
// all expectations can share.
template <std::size_t N>
CpmCacheSent cpm_cache_message(uint32_t key, const std::array<uint8_t, N>& bytes) {
  return {key, {bytes.begin(), bytes.end()}};
}

// The configuration is copied into shared ownership, so a caller may pass a temporary or go on
// changing its own object.
ThreadComm::comm_in_cpm_planter_config cpm_cache_config_command(const Config& config) {
  return ThreadComm::comm_in_cpm_planter_config(
      veltrin::config::ConfigRef(std::make_shared<const Config>(config), nullptr));
}

class CpmConfigCacheTest : public testing::Test {
 protected:
  // Lines are taken before and after each test, so that one test's log output never shows up in
  // another's expectations.
  CpmConfigCacheTest() { take_log_lines(); }
  ~CpmConfigCacheTest() override { take_log_lines(); }

  // The messages of calls until one sends nothing, each checked as a whole
  // group-15 packet of the length returned.
  std::vector<CpmCacheSent> drain(bool all_messages) {
    std::vector<CpmCacheSent> sent;
    // The largest set these tests make pending is 13 messages: ten from a configuration, the
    // Kalvorn set-up, the auxiliary message and the operator command. Twenty calls are enough for
    // that, and the bound turns a message that is never unmarked into a failure instead of an
    // endless loop.
    for (int call = 0; call < 20; ++call) {
      // A fresh zeroed buffer for each call, so bytes left from the previous packet cannot make a
      // short one look complete.
      std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
      const int length = cache_.next_message(packet, all_messages);
      if (length == 0) return sent;
      const uint32_t id = Comm::incab_id(packet);
      EXPECT_EQ(Comm::incab_group(id), 15);
      EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(packet));
      const std::span<const uint8_t> data = Comm::incab_data(packet);
      sent.push_back({Comm::can_key(id), {data.begin(), data.end()}});
    }
    ADD_FAILURE() << "the cache never ran out of messages";
    return sent;
  }

  void configure(const Config& config) { cache_.handle_command(cpm_cache_config_command(config)); }
  void request(std::vector<uint8_t> data) { cache_.handle_request(data); }

  Comm::CpmConfigCache cache_;
};

// Everything a configuration marks, in the order it goes with every message allowed.
std::vector<CpmCacheSent> cpm_cache_config_messages(const Config& c) {
  const auto& wm = c.weight_management();
  return {
      cpm_cache_message(Comm::PGN_DU_PlanterHeightConfig, Comm::encode_cpm_planter_height(c.sensors().lift())),
      cpm_cache_message(Comm::PGN_DU_KvConfig, Comm::encode_cpm_kv_config(c.kalvorn())),
      cpm_cache_message(Comm::PGN_DU_CPM_SetConfig, Comm::encode_cpm_speed_source(c.gps())),
      cpm_cache_message(Comm::PGN_DU_CPM_WMConfigState, Comm::encode_cpm_wm_config_state(wm)),
      cpm_cache_message(Comm::PGN_DU_CPM_WMAppliedForce, Comm::encode_cpm_wm_applied_force(wm)),
      cpm_cache_message(Comm::PGN_DU_CPM_WMCylConfig, Comm::encode_cpm_wm_cyl_config(wm)),
      cpm_cache_message(Comm::PGN_DU_CPM_WMMechConfig, Comm::encode_cpm_wm_mech_config(wm)),
      cpm_cache_message(Comm::PGN_DU_CPM_WMLoadPinCalOffsets, Comm::encode_cpm_wm_load_pin_offsets(wm)),
      cpm_cache_message(Comm::PGN_DU_CPM_WMLoadPinCalGains, Comm::encode_cpm_wm_load_pin_gains(wm)),
      cpm_cache_message(Comm::PGN_DU_CPM_VacCCS_Config, Comm::encode_cpm_vac_ccs_config(c.planter_control())),
  };
}

// Spelled out because its bytes depend on no configuration: the cache can send it from the start.
const CpmCacheSent kCpmCacheAux{Comm::PGN_DU_CPM_AuxConfig, {25, 0, 137, 0}};

TEST_F(CpmConfigCacheTest, SendsTheAuxiliaryConfigurationOnceAfterStartThenOnlyOnRequest) {
  // The auxiliary message is not a broadcast, so this call must neither send it nor lose its mark.
  EXPECT_TRUE(drain(false).empty());
  EXPECT_EQ(drain(true), std::vector<CpmCacheSent>{kCpmCacheAux});
  EXPECT_TRUE(drain(true).empty());
  // The table of requests further down asks for the same message with 0x80 as the first byte. For
  // this kind of request the format byte 0xC6 decides, not the byte before it.
  request({0x00, 0xC6, 0x00});
  EXPECT_EQ(drain(true), std::vector<CpmCacheSent>{kCpmCacheAux});
}

TEST_F(CpmConfigCacheTest, FirstConfigurationSendsItsMessagesOncePartWhileTheDriverMaySendOnlyBroadcasts) {
  // An empty reference reads every section at its defaults.
  cache_.handle_command(ThreadComm::comm_in_cpm_planter_config(veltrin::config::ConfigRef()));
  std::vector<CpmCacheSent> expected = cpm_cache_config_messages(Config());
  // The auxiliary message was pending before the configuration came, yet it goes after all ten
  // configuration messages: the order is fixed, not first come, first served.
  expected.push_back(kCpmCacheAux);

  // The Kalvorn set-up is a broadcast too, but it is absent because no set-up was received.
  const std::vector<CpmCacheSent> broadcasts(expected.begin(), expected.begin() + 2);
  EXPECT_EQ(drain(false), broadcasts);
  const std::vector<CpmCacheSent> rest(expected.begin() + 2, expected.end());
  EXPECT_EQ(drain(true), rest);
  EXPECT_TRUE(drain(true).empty());
}

TEST_F(CpmConfigCacheTest, EverythingPendingGoesOnePerCallInTheFixedOrder) {
  configure(Config());
  ThreadComm::CpmAdfSetup setup{};
  setup.mode = 2;
  cache_.handle_command(ThreadComm::comm_in_cpm_adf_setup(setup));
  // In 0x06 bit 1 is set, so the message expected last carries 0x01.
  cache_.handle_command(ThreadComm::comm_in_cpm_exec_command(0x06));

  using namespace Comm;
  // The set-up arrived after the configuration but goes between its two broadcasts, which shows
  // that arrival order plays no part.
  EXPECT_EQ(cpm_cache_keys(drain(false)),
            (std::vector<uint32_t>{PGN_DU_PlanterHeightConfig, PGN_DU_CPM_KvSetup, PGN_DU_KvConfig}));
  EXPECT_EQ(drain(true), (std::vector<CpmCacheSent>{
                             cpm_cache_message(PGN_DU_CPM_SetConfig, encode_cpm_speed_source(Config().gps())),
                             cpm_cache_message(PGN_DU_CPM_WMConfigState, encode_cpm_wm_config_state({})),
                             cpm_cache_message(PGN_DU_CPM_WMAppliedForce, encode_cpm_wm_applied_force({})),
                             cpm_cache_message(PGN_DU_CPM_WMCylConfig, encode_cpm_wm_cyl_config({})),
                             cpm_cache_message(PGN_DU_CPM_WMMechConfig, encode_cpm_wm_mech_config({})),
                             cpm_cache_message(PGN_DU_CPM_WMLoadPinCalOffsets, encode_cpm_wm_load_pin_offsets({})),
                             cpm_cache_message(PGN_DU_CPM_WMLoadPinCalGains, encode_cpm_wm_load_pin_gains({})),
                             cpm_cache_message(PGN_DU_CPM_VacCCS_Config, encode_cpm_vac_ccs_config({})),
                             kCpmCacheAux,
                             {PGN_DU_CPM_ExecuteCommand, {0x01}},
                         }));
}

TEST_F(CpmConfigCacheTest, ALaterConfigurationMarksOnlyWhatChangedBesideTheKvConfig) {
  using namespace Comm;
  struct Case {
    const char* name;
    std::function<void(Config&)> change;
    std::vector<uint32_t> keys;
  };
  // The Kv configuration is in each list because each configuration sends it, changed or not. The
  // others go only on a difference, and what is compared varies: the planting percentage is
  // compared as configured, so 0.1 is enough, while the cylinder diameters are compared as
  // encoded, so 1.5001 makes no message.
  const std::vector<Case> cases = {
      {"identical", [](Config&) {}, {PGN_DU_KvConfig}},
      {"a Kalvorn field", [](Config& c) { c.mutable_kalvorn()->set_enable_time(0.6f); }, {PGN_DU_KvConfig}},
      {"lifted percentage",
       [](Config& c) { c.mutable_sensors()->mutable_lift()->set_lifted_percentage(90); },
       {PGN_DU_PlanterHeightConfig, PGN_DU_KvConfig}},
      {"lowered percentage",
       [](Config& c) { c.mutable_sensors()->mutable_lift()->set_lowered_percentage(5); },
       {PGN_DU_PlanterHeightConfig, PGN_DU_KvConfig}},
      {"planting percentage, even below the message's resolution",
       [](Config& c) { c.mutable_sensors()->mutable_lift()->set_planting_percentage(0.1f); },
       {PGN_DU_PlanterHeightConfig, PGN_DU_KvConfig}},
      {"speed source",
       [](Config& c) { c.mutable_gps()->set_primary_speed_source(Config::GPS::PRIMARY_SPEED_SOURCE_RADAR); },
       {PGN_DU_KvConfig, PGN_DU_CPM_SetConfig}},
      {"maximum force off the planter",
       [](Config& c) { c.mutable_weight_management()->set_max_force_off_planter(500); },
       {PGN_DU_KvConfig, PGN_DU_CPM_WMConfigState}},
      {"a manual command",
       [](Config& c) { c.mutable_weight_management()->set_hitch_cyl_manual_command(100); },
       {PGN_DU_KvConfig, PGN_DU_CPM_WMAppliedForce}},
      {"a cylinder diameter",
       [](Config& c) { c.mutable_weight_management()->set_wing_cyl_rod_diameter(2); },
       {PGN_DU_KvConfig, PGN_DU_CPM_WMCylConfig}},
      {"a cylinder diameter below the message's resolution",
       [](Config& c) { c.mutable_weight_management()->set_wing_cyl_rod_diameter(1.5001f); },
       {PGN_DU_KvConfig}},
      {"a pressure",
       [](Config& c) { c.mutable_weight_management()->set_wing_max_lift_pressure(2000); },
       {PGN_DU_KvConfig, PGN_DU_CPM_WMMechConfig}},
      {"a load-pin offset",
       [](Config& c) { c.mutable_weight_management()->set_right_center_force_cal_offset(20); },
       {PGN_DU_KvConfig, PGN_DU_CPM_WMLoadPinCalOffsets}},
      {"a load-pin gain",
       [](Config& c) { c.mutable_weight_management()->set_left_center_force_cal_gain(1.2f); },
       {PGN_DU_KvConfig, PGN_DU_CPM_WMLoadPinCalGains}},
      {"a vacuum set point",
       [](Config& c) { c.mutable_planter_control()->set_vacuum2_control_manual_pct(30); },
       {PGN_DU_KvConfig, PGN_DU_CPM_VacCCS_Config}},
      {"two sections",
       [](Config& c) {
         // The vacuum section is changed first here, yet its message goes last, in the fixed
         // order.
         c.mutable_planter_control()->set_pressure_control_enabled(false);
         c.mutable_weight_management()->set_hitch_mech_adv(3);
       },
       {PGN_DU_KvConfig, PGN_DU_CPM_WMMechConfig, PGN_DU_CPM_VacCCS_Config}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cache for each case, given the defaults and drained, so that the second configuration
    // is compared with the defaults and not with the previous case.
    cache_ = Comm::CpmConfigCache();
    configure(Config());
    drain(true);
    // Starts from the same defaults, so the case's change is the only difference.
    Config changed;
    c.change(changed);
    configure(changed);
    EXPECT_EQ(cpm_cache_keys(drain(true)), c.keys);
  }
}

TEST_F(CpmConfigCacheTest, RequestsMarkTheirMessageAndOthersAreIgnoredAndLoggedOnlyWithTheOption) {
  using namespace Comm;
  struct Case {
    const char* name;
    std::vector<uint8_t> request;
    std::vector<uint32_t> keys;
    // Null means that nothing is logged, even with the option on.
    const char* line;
  };
  // A request names its message with the low byte first: B0 F2 00 is 0x00F2B0. From format 0xF0
  // up, where J1939 has its broadcasts, both bytes count, so F2B1 is unknown although F2B0 is
  // known, and the log line gives the whole number. Below that the line gives only the format
  // byte. A request of fewer than three bytes is dropped without a line.
  const std::vector<Case> cases = {
      {"planter height", {0xB0, 0xF2, 0x00}, {PGN_DU_PlanterHeightConfig}, nullptr},
      {"Kalvorn set-up", {0x05, 0xF2, 0x00}, {PGN_DU_CPM_KvSetup}, nullptr},
      {"Kv configuration", {0xAD, 0xF2, 0x00}, {PGN_DU_KvConfig}, nullptr},
      {"speed source", {0x80, 0xA8, 0x00}, {PGN_DU_CPM_SetConfig}, nullptr},
      {"weight-management state", {0x80, 0x88, 0x00}, {PGN_DU_CPM_WMConfigState}, nullptr},
      {"applied force", {0x80, 0x89, 0x00}, {PGN_DU_CPM_WMAppliedForce}, nullptr},
      {"cylinders", {0x80, 0x8A, 0x00}, {PGN_DU_CPM_WMCylConfig}, nullptr},
      {"vacuum and CCS", {0x80, 0x8D, 0x00}, {PGN_DU_CPM_VacCCS_Config}, nullptr},
      {"load-pin offsets", {0x80, 0x94, 0x00}, {PGN_DU_CPM_WMLoadPinCalOffsets}, nullptr},
      {"load-pin gains", {0x80, 0x95, 0x00}, {PGN_DU_CPM_WMLoadPinCalGains}, nullptr},
      {"mechanics", {0x80, 0x96, 0x00}, {PGN_DU_CPM_WMMechConfig}, nullptr},
      {"auxiliary", {0x80, 0xC6, 0x00}, {PGN_DU_CPM_AuxConfig}, nullptr},
      {"with more bytes than the three", {0x80, 0x89, 0x00, 0x55}, {PGN_DU_CPM_WMAppliedForce}, nullptr},
      {"the operator command is not asked for",
       {0x80, 0xC3, 0x00},
       {},
       "J1939 request ignored by CPM, PDU Format = 0xc3\n"},
      {"an unknown PDU1 format", {0x80, 0x10, 0x00}, {}, "J1939 request ignored by CPM, PDU Format = 0x10\n"},
      {"an unknown broadcast", {0xB1, 0xF2, 0x00}, {}, "J1939 request ignored by CPM, PDU = 0xf2b1\n"},
      {"two bytes", {0xB0, 0xF2}, {}, nullptr},
      {"nothing", {}, {}, nullptr},
  };
  for (const int unhandled : {0, 1}) {
    ScopedOption option(opt::d_unhandled_packets, unhandled);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (unhandled ? " with d_unhandled_packets" : ""));
      cache_ = Comm::CpmConfigCache();
      // The configuration, the set-up and the operator command give every entry its content. After
      // the drain nothing is marked, so whatever goes next was marked by the request. The operator
      // command has content too, which shows that its request is ignored for its number and not
      // because the entry is empty.
      configure(Config());
      cache_.handle_command(ThreadComm::comm_in_cpm_adf_setup(ThreadComm::CpmAdfSetup{}));
      cache_.handle_command(ThreadComm::comm_in_cpm_exec_command(0));
      drain(true);
      // Drops what the preparation may have logged, leaving only the lines of the request.
      take_log_lines();
      request(c.request);
      EXPECT_EQ(cpm_cache_keys(drain(true)), c.keys);
      EXPECT_EQ(take_log_lines(), unhandled && c.line != nullptr ? Lines{c.line} : Lines{});
    }
  }
}

TEST_F(CpmConfigCacheTest, ARequestBeforeTheEntryIsValidWaitsForItAndItGoesOnce) {
  // Neither message has content yet, so the drain below gives only the auxiliary one. When the
  // configuration arrives it marks both again, and they must still go once, not once per mark.
  request({0x80, 0x89, 0x00});
  request({0xB0, 0xF2, 0x00});
  EXPECT_EQ(drain(true), std::vector<CpmCacheSent>{kCpmCacheAux});

  configure(Config());
  const std::vector<CpmCacheSent> sent = drain(true);
  EXPECT_EQ(sent, cpm_cache_config_messages(Config()));
  EXPECT_TRUE(drain(true).empty());
}

TEST_F(CpmConfigCacheTest, KalvornSetupIsValidOnlyOnceReceivedAndEachSetupSendsIt) {
  // Without a set-up there is nothing to send, so the request gives no message, not one filled
  // with zeros.
  request({0x05, 0xF2, 0x00});
  EXPECT_TRUE(drain(false).empty());

  ThreadComm::CpmAdfSetup setup{};
  setup.setup_flag = 1;
  setup.b = 2000;
  const CpmCacheSent expected = cpm_cache_message(Comm::PGN_DU_CPM_KvSetup, Comm::encode_cpm_kalvorn_setup(setup));
  // The second pass sends an identical set-up. Unlike most configuration sections, it is not
  // compared with the one before and goes again.
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    cache_.handle_command(ThreadComm::comm_in_cpm_adf_setup(setup));
    EXPECT_EQ(drain(false), std::vector<CpmCacheSent>{expected});
  }
  // The last set-up is kept after it was sent, so a request can repeat it.
  request({0x05, 0xF2, 0x00});
  EXPECT_EQ(drain(false), std::vector<CpmCacheSent>{expected});
}

TEST_F(CpmConfigCacheTest, TheOperatorCommandSendsBitOneOfItsFlags) {
  // Removes the auxiliary message, which the full drains below would otherwise return as well.
  drain(true);
  // The message holds only bit 1, moved down: 0x06 has it set and gives 1, 0x01 has only bit 0 and
  // gives 0.
  for (const auto& [flags, byte] : std::vector<std::pair<uint8_t, uint8_t>>{{0x06, 1}, {0x01, 0}}) {
    SCOPED_TRACE(static_cast<int>(flags));
    cache_.handle_command(ThreadComm::comm_in_cpm_exec_command(flags));
    // The command is not a broadcast, so it waits until all messages are allowed.
    EXPECT_TRUE(drain(false).empty());
    EXPECT_EQ(drain(true), (std::vector<CpmCacheSent>{{Comm::PGN_DU_CPM_ExecuteCommand, {byte}}}));
  }
}

TEST_F(CpmConfigCacheTest, OtherSubCommandsAndOtherFamiliesChangeNothing) {
  drain(true);
  cache_.handle_command(ThreadComm::comm_in_cpm_cmd(3));
  // This carries the planter configuration's sub-command number but no configuration, so it must
  // not be taken for one. Acceptance would show, because an accepted configuration always sends at
  // least the Kv configuration.
  cache_.handle_command(ThreadComm::comm_in_cpm_cmd(ThreadComm::COMM_IN_CPM_PLANTER_CONFIG));
  cache_.handle_command(ThreadComm::comm_in_srm_planter_config(veltrin::config::ConfigRef()));
  EXPECT_TRUE(drain(true).empty());
}

TEST_F(CpmConfigCacheTest, AMessageThatDoesNotFitStaysPending) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  // The auxiliary packet takes 14 bytes in all, 4 of them data, so 13 is one too few. A return of
  // 0 therefore means either that nothing is due or that the buffer is too small. The mark may be
  // cleared only once the packet is written, or the message would be lost here.
  EXPECT_EQ(cache_.next_message(std::span(packet).first(13), true), 0);
  EXPECT_EQ(cache_.next_message({}, true), 0);
  EXPECT_EQ(cache_.next_message(std::span(packet).first(14), true), 14);
  EXPECT_EQ(cache_.next_message(packet, true), 0);
}

TEST_F(CpmConfigCacheTest, SendingLogsTheWeightManagementLinesWithTheirOption) {
  ScopedOption weight(opt::d_weight_management, 1);
  configure(Config());
  drain(true);
  // Eleven messages go, but only the six for weight management log a line under this option, in
  // the order in which they are sent.
  EXPECT_EQ(take_log_lines(), (Lines{
                                  "DU_CPM_WMConfigState: 1 1 1 0 0 50\n",
                                  "DU_CPM_WMAppliedForce: 120 120 120\n",
                                  "DU_CPM_WMCylConfig: 1750 4000 1500 4000\n",
                                  "DU_CPM_WMMechConfig: 4000 10100 150 150 150 150\n",
                                  "DU_CPM_WMLoadPinCalOffsets: 10000 10000 10000 10000\n",
                                  "DU_CPM_WMLoadPinCalGains: 1000 1000 1000 1000\n",
                              }));
}

}  // namespace
}  // namespace cpm_config_cache_test
