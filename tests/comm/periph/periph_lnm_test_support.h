// Lintrel module records over a manual clock, a recording DC poster and a
// recording popup, with helpers that build the module's messages and read
// what a record or the driver sends.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/drivers/lintrel_data_record.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/periph_lnm.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace lnm_test {

// A message of the module at address with key and data, as the gateway hands it over.
inline std::vector<uint8_t> module_message(uint32_t key, int address, std::vector<uint8_t> data = {}) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2), 0);
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_j1939_pgn(packet, key);
  const uint32_t id =
      (Comm::incab_id(packet) & 0x0F00FFFFu) | (uint32_t{15} << 28) | (static_cast<uint32_t>(address & 0xFF) << 16);
  Comm::set_incab_id(packet, id);
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  return packet;
}

// One packet as the bus would send it.
struct Sent {
  uint32_t key = 0;
  int destination = -1;
  int group = -1;
  std::vector<uint8_t> data;
  std::vector<uint8_t> packet;
};

// What writer's get_write_data gives for a full-size buffer; nothing for 0.
template <typename Writer>
std::optional<Sent> next_sent(Writer& writer) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> buffer{};
  const int length = writer.get_write_data(buffer);
  if (length <= 0) return std::nullopt;
  EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(buffer));
  const uint32_t id = Comm::incab_id(buffer);
  const std::span<const uint8_t> data = Comm::incab_data(buffer);
  return Sent{Comm::can_key(id),
              Comm::pdu_specific(id),
              Comm::incab_group(id),
              {data.begin(), data.end()},
              {buffer.begin(), buffer.begin() + length}};
}

// The keys of count frames, the clock moved by step_us before each; 0 for a frame sending nothing.
template <typename Writer>
std::vector<uint32_t> frame_keys(Writer& writer, ManualClock& clock, int count, int64_t step_us) {
  std::vector<uint32_t> keys;
  for (int i = 0; i < count; ++i) {
    clock.advance_us(step_us);
    const auto sent = next_sent(writer);
    keys.push_back(sent ? sent->key : 0);
  }
  return keys;
}

// True when lines hold text as one whole line.
inline bool has_line(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text + "\n") != lines.end();
}

// Records over one clock and poster; firmware_path names no image unless a test writes one.
class LnmFixture {
 public:
  LnmFixture() { take_log_lines(); }
  ~LnmFixture() { take_log_lines(); }

  std::unique_ptr<Comm::PeriphLnm> make_record(int index, std::string firmware = "no-such-dir/lnm.hex") {
    auto data = std::make_unique<Comm::LintrelDataRecord>(
        index, Comm::LintrelDataLinks{clock, posted.poster(), nullptr, post_planter});
    Comm::PeriphLnmLinks links{clock, posted.poster(), [this](const std::string& text) { popups.push_back(text); },
                               std::move(firmware)};
    return std::make_unique<Comm::PeriphLnm>(index, std::move(links), std::move(data));
  }

  // Enables record and answers its reset request with version, then sends
  // control data so that it runs.
  void bring_to_running(Comm::PeriphLnm& record, std::vector<uint8_t> version = {1, 2, 3, 0x34, 0x12}) {
    record.enable(1);
    clock.advance_us(1);
    const auto reset = next_sent(record);
    ASSERT_TRUE(reset);
    ASSERT_EQ(reset->key, 0u);
    record.process(module_message(0x02, record.address, std::move(version)));
    ASSERT_EQ(record.state(), Comm::LNM_STATE_WAIT_FOR_FIRMWARE);
    record.process(module_message(0x1F004, record.address, std::vector<uint8_t>(48, 0)));
    ASSERT_EQ(record.state(), Comm::LNM_STATE_RUNNING);
  }

  ManualClock clock;
  PostedPackets posted;
  std::vector<std::string> popups;
  std::vector<std::vector<uint8_t>> planter_posts;
  std::function<bool(std::span<const uint8_t>)> post_planter = [this](std::span<const uint8_t> body) {
    planter_posts.emplace_back(body.begin(), body.end());
    return true;
  };
};

}  // namespace lnm_test
