// Test harness of the meter test-stand link: a link over a manual clock, a
// kept DC inbox, a registry and a recording stand driver, with its image in
// a temporary folder; and helpers that ask the link's request and hand it
// a response as the row bus would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/drivers/cx_link.h"
#include "comm/drivers/cx_stand.h"
#include "comm/firmware/cx_firmware_update.h"
#include "comm/firmware/cx_test_image.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/rs485_registry.h"
#include "comm/rs485_test_support.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace cx_link_test {

using Comm::CxCommand;

// The stand driver's side: what the link told it.
class RecordingCxStand : public Comm::CxStand {
 public:
  void handle_motor_command(const ThreadComm::CommInPacket& command) override {
    commands.push_back(ThreadComm::comm_in_word0(command));
  }
  void set_motor_on(int on) override { motor_on.push_back(on); }

  std::vector<int> commands;
  std::vector<int> motor_on;
};

class CxLinkHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
    write_cx_test_image(dir.file("cxultra.hex"), 1, 2, 3);
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }

  // A link reading its image from the test folder, initialised.
  std::unique_ptr<Comm::CxLink> make_link() {
    auto link = std::make_unique<Comm::CxLink>(
        Comm::CxLink::Services{.clock = clock, .poster = posted.poster(), .ready = [this] { ++ready_calls; }});
    link->set_image_path(dir.file("cxultra.hex"));
    link->cx_set_stand_driver(&stand);
    link->cx_init(registry);
    return link;
  }

  // The test image's version as the controller reports it when current.
  std::vector<uint8_t> image_version() const {
    Comm::CxFirmwareUpdate probe(dir.file("cxultra.hex"));
    probe.load_image();
    const auto& version = probe.image_version();
    return {version.begin(), version.end()};
  }

  // Asks the link for its request with the slots cleared as the bus clears
  // them; the commands placed.
  static std::vector<CxCommand> ask(Comm::CxLink& link) {
    Comm::rs485_periph& periph = link.periph();
    std::fill_n(periph.request.begin() + Comm::kRs485CommandOffset, Comm::kRs485CommandSlots * Comm::kRs485CommandSize,
                uint8_t{0});
    periph.reply_buckets.fill(0);
    periph.request_data_len = 0;
    EXPECT_TRUE(link.get_request(periph));
    std::vector<CxCommand> commands;
    for (int i = 0; i < Comm::kRs485CommandSlots; ++i) {
      CxCommand command{};
      std::copy_n(periph.request.begin() + Comm::kRs485CommandOffset + i * Comm::kRs485CommandSize,
                  Comm::kRs485CommandSize, command.begin());
      if (command[0] != 0) commands.push_back(command);
    }
    return commands;
  }

  // The request data of the last request.
  static std::vector<uint8_t> request_data(Comm::CxLink& link) {
    const Comm::rs485_periph& periph = link.periph();
    const auto begin = periph.request.begin() + Comm::kRs485RequestHeaderSize;
    return {begin, begin + periph.request_data_len};
  }

  // Hands the link a response to its current request: the special code,
  // response bytes 3 to 21 (zero unless given) and the two data blocks.
  void respond(Comm::CxLink& link, const std::vector<uint8_t>& data2 = {}, const std::vector<uint8_t>& data3 = {},
               uint8_t special = 0, const std::vector<uint8_t>& bytes3_to_21 = {}) {
    Comm::rs485_periph& periph = link.periph();
    const std::vector<uint8_t> frame = rs485_response_frame(4, data2, data3);
    periph.response.fill(0);
    std::copy(frame.begin(), frame.end(), periph.response.begin());
    std::fill(periph.response.begin() + 2, periph.response.begin() + 22, uint8_t{0});
    periph.response[2] = special;
    std::copy(bytes3_to_21.begin(), bytes3_to_21.end(), periph.response.begin() + 3);
    periph.receive_time_us = clock.monotonic_us();
    link.on_response(periph);
  }

  // Brings the link through its reset with the current version: RUNNING.
  void bring_up(Comm::CxLink& link) {
    ask(link);
    respond(link, image_version());
    ASSERT_EQ(link.state(), Comm::CX_STATE_RUNNING);
  }

  // The bus giving up on the link's request.
  static void give_up(Comm::CxLink& link) {
    link.periph().active = false;
    link.on_error(link.periph(), Comm::RS485_ERROR_TIMEOUT);
  }

  TempDir dir;
  ManualClock clock;
  PostedPackets posted;
  Comm::CommModes modes;
  Comm::Rs485Registry registry{modes, clock};
  RecordingCxStand stand;
  int ready_calls = 0;
};

}  // namespace cx_link_test
