#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "comm/high_speed_aux_data_event.h"
#include "options/options.h"
#include "periph_srm_test_support.h"
#include "support/published_events.h"
#include "support/scoped_option.h"

namespace srm_device_test {
namespace {

using Comm::SrmState;
using Notes = std::vector<std::pair<int, int>>;
using Lines = std::vector<std::string>;

constexpr uint32_t kIdentify = 224;
constexpr uint32_t kBootResponse = 228;
constexpr uint32_t kEcho = 465;
constexpr uint32_t kRequest = 234;
constexpr uint32_t kLocalReset = 147;

struct TransitionCase {
  const char* name;
  SrmState from;
  uint32_t key;
  std::vector<uint8_t> data;
  SrmState to;
  uint32_t resets;
  bool duplicate;
};

class PeriphSrmTransitionTest : public PeriphSrmTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(PeriphSrmTransitionTest, MessageMovesTheDevice) {
  const TransitionCase& c = GetParam();
  mark_present();
  device_.set_state(c.from, clock_.monotonic_us());
  receive(c.key, c.data);
  EXPECT_EQ(device_.state(), c.to);
  EXPECT_EQ(device_.reset_count(), c.resets);
  EXPECT_EQ(device_.duplicate_seen(), c.duplicate);
}

const std::vector<uint8_t> kIdentifyData{1, 2, 3, 4, 5, 6, 7, 8};

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriphSrmTransitionTest,
    ::testing::Values(
        TransitionCase{"reset_identify", Comm::SRM_STATE_RESET, kIdentify, kIdentifyData, Comm::SRM_STATE_FIRMWARE_UPDATE, 0, false},
        TransitionCase{"reset_boot_ok", Comm::SRM_STATE_RESET, kBootResponse, {0, 0xE5, 0, 0}, Comm::SRM_STATE_RESET, 0, false},
        TransitionCase{"reset_boot_dup", Comm::SRM_STATE_RESET, kBootResponse, {0, 0xE5, 0, 3}, Comm::SRM_STATE_RESET, 0, false},
        TransitionCase{"update_identify", Comm::SRM_STATE_FIRMWARE_UPDATE, kIdentify, kIdentifyData, Comm::SRM_STATE_FIRMWARE_UPDATE, 0, false},
        TransitionCase{"boot_identify", Comm::SRM_STATE_BOOT, kIdentify, kIdentifyData, Comm::SRM_STATE_BOOT, 0, false},
        TransitionCase{"boot_ok", Comm::SRM_STATE_BOOT, kBootResponse, {0, 0xE5, 0, 0}, Comm::SRM_STATE_CONFIG, 0, false},
        TransitionCase{"boot_ok_5", Comm::SRM_STATE_BOOT, kBootResponse, {0, 0xE5, 0, 5}, Comm::SRM_STATE_CONFIG, 0, false},
        TransitionCase{"boot_dup", Comm::SRM_STATE_BOOT, kBootResponse, {0, 0xE5, 0, 3}, Comm::SRM_STATE_BOOT, 0, true},
        TransitionCase{"boot_other_command", Comm::SRM_STATE_BOOT, kBootResponse, {0, 0xE4, 0, 0}, Comm::SRM_STATE_BOOT, 0, false},
        TransitionCase{"boot_short", Comm::SRM_STATE_BOOT, kBootResponse, {0, 0xE5, 0}, Comm::SRM_STATE_BOOT, 0, false},
        TransitionCase{"running_identify", Comm::SRM_STATE_RUNNING, kIdentify, kIdentifyData, Comm::SRM_STATE_BOOT, 1, false},
        TransitionCase{"config_identify_short", Comm::SRM_STATE_CONFIG, kIdentify, {}, Comm::SRM_STATE_BOOT, 1, false},
        TransitionCase{"error_identify", Comm::SRM_STATE_ERROR, kIdentify, kIdentifyData, Comm::SRM_STATE_ERROR, 0, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(PeriphSrmTest, IdentifyNotifiesWithByteSixOnlyOnceConfigured) {
  receive(kIdentify, kIdentifyData);  // never configured: no notification
  EXPECT_TRUE(host_.take_notifications().empty());
  mark_present();
  device_.set_state(Comm::SRM_STATE_CONFIG, clock_.monotonic_us());
  device_.set_state(Comm::SRM_STATE_RESET, clock_.monotonic_us());
  receive(kIdentify, kIdentifyData);
  EXPECT_EQ(host_.take_notifications(), (Notes{{12, 7}}));
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  take_log_lines();
  receive(kIdentify, {1, 2, 3});  // too short for byte 6
  EXPECT_EQ(host_.take_notifications(), (Notes{{12, 0}}));
  EXPECT_EQ(take_log_lines(), Lines{"SRM #3: Unexpected reset\n"});
}

TEST_F(PeriphSrmTest, ResetIgnoresEverythingButTheIdentify) {
  receive(kRequest, {0, 180, 0});
  receive(kLocalReset, {64});
  receive(kEcho, {9, 0, 0, 0, 0, 0, 0, 0});
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  EXPECT_FALSE(request().has_value());  // no firmware versions were asked for
  EXPECT_EQ(device_.local_resets().krotor, 0u);
  EXPECT_EQ(device_.echo_errors(), 0u);
}

TEST_F(PeriphSrmTest, EchoGapsAreCountedAndTheNextFollowsTheLast) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  receive(kEcho, {5, 0, 0, 0, 0, 0, 0, 0});
  const uint32_t start = device_.echo_errors();
  take_log_lines();
  receive(kEcho, {6, 0, 0, 0, 0, 0, 0, 0});
  receive(kEcho, {9, 0, 0, 0, 4, 0, 0, 0});
  receive(kEcho, {10, 0, 0, 0});  // too short: ignored
  receive(kEcho, {10, 0, 0, 0, 4, 0, 0, 0});
  EXPECT_EQ(device_.echo_errors() - start, 2u);
  EXPECT_EQ(take_log_lines(), (Lines{"SRM: echo test, expected seq 7, got 9\n",
                                     "SRM: echo test error counts, srm = 4, du = " + std::to_string(start + 2) + "\n"}));
}

struct LocalResetCase {
  uint8_t product;
  uint32_t Comm::PeriphSrm::LocalResets::*counter;
  int notification;  // 0 for none
};

TEST_F(PeriphSrmTest, LocalResetsAreCountedPerProduct) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  const std::vector<LocalResetCase> cases = {
      {64, &Comm::PeriphSrm::LocalResets::krotor, 15},  {65, &Comm::PeriphSrm::LocalResets::krotor, 15},
      {96, &Comm::PeriphSrm::LocalResets::vellox, 16},  {97, &Comm::PeriphSrm::LocalResets::vellox, 16},
      {160, &Comm::PeriphSrm::LocalResets::kdose, 18},  {152, &Comm::PeriphSrm::LocalResets::firmer, 0},
      {181, &Comm::PeriphSrm::LocalResets::retrovel, 0}};
  for (const LocalResetCase& c : cases) {
    const uint32_t before = device_.local_resets().*c.counter;
    receive(kLocalReset, {c.product});
    EXPECT_EQ(device_.local_resets().*c.counter, before + 1) << int{c.product};
    const Notes expected = c.notification ? Notes{{c.notification, 0}} : Notes{};
    EXPECT_EQ(host_.take_notifications(), expected) << int{c.product};
  }
  ScopedOption unhandled(opt::d_unhandled_packets, 1);
  take_log_lines();
  receive(kLocalReset, {0x42});
  receive(kLocalReset, {});
  EXPECT_EQ(take_log_lines(), Lines{"SRM: unknown local device reset, product_type = 0x42\n"});
}

TEST_F(PeriphSrmTest, FirmwareVersionsGoOutOnceWhenAskedFor) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  host_.versions[0] = 0xAB;
  host_.versions[60] = 0xCD;
  receive(kRequest, {0, 0xF0, 0});  // a PDU2 message is never answered
  receive(kRequest, {0, 180});      // too short
  EXPECT_FALSE(request().has_value());
  receive(kRequest, {0, 180, 0});
  const auto versions = request();
  ASSERT_TRUE(versions.has_value());
  EXPECT_EQ(versions->key, 180u);
  EXPECT_EQ(versions->destination, 0x22);
  EXPECT_EQ(versions->data, std::vector<uint8_t>(host_.versions.begin(), host_.versions.end()));
  EXPECT_FALSE(request().has_value());
}

TEST_F(PeriphSrmTest, DuplicateIsLoggedOnEachLaterBootResponse) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_BOOT, clock_.monotonic_us());
  receive(kBootResponse, {0, 0xE5, 0, 3});
  receive(kBootResponse, {0, 0xE5, 0, 0});
  take_log_lines();
  receive(kBootResponse, {0, 0xE5, 0, 0});
  EXPECT_EQ(device_.state(), Comm::SRM_STATE_CONFIG);
  EXPECT_EQ(take_log_lines(), Lines{"SRM: Duplicate SRM at address 22\n"});
}

TEST_F(PeriphSrmTest, HighSpeedAuxDataIsPublishedWithItsReadings) {
  PublishedEvents<veltrin::event::HighSpeedAuxDataEvent> events("srm-aux-test");
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  // Type 5 in bits 0-3, then 12-bit readings 1, 2, 3, 4 and 0xFFF at bits 4, 16, 28, 40 and 52.
  receive(213, {0x15, 0x00, 0x02, 0x30, 0x00, 0x04, 0xF0, 0xFF});
  receive(213, {0x15, 0x00, 0x02});  // too short: nothing
  const auto published = events.take();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].monotonic_time_usec(), static_cast<uint64_t>(clock_.monotonic_us()));
  EXPECT_EQ(published[0].srm_index(), static_cast<uint32_t>(kIndex));
  EXPECT_EQ(published[0].sensor_type(), 5u);
  EXPECT_EQ(std::vector<uint32_t>(published[0].sensor_reading().begin(), published[0].sensor_reading().end()),
            (std::vector<uint32_t>{1, 2, 3, 4, 0xFFF}));
}

}  // namespace
}  // namespace srm_device_test
