// Helpers of the row-bus tests: a driver's hooks that record every call and
// answer as the test sets them, and a builder of response frames.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "comm/periph/command_slots.h"
#include "comm/periph/rs485_periph.h"
#include "util/crc16.h"

class RecordingHooks : public Comm::Rs485PeriphHooks {
 public:
  void on_response(Comm::rs485_periph& periph) override {
    responses.emplace_back(periph.response.begin(), periph.response.end());
  }
  bool get_request(Comm::rs485_periph& periph) override {
    ++request_calls;
    periph.timeout_s = timeout_s;
    for (const auto& command : commands) Comm::tk_add_command(periph, command);
    std::copy(request_data.begin(), request_data.end(), periph.request.begin() + Comm::kRs485RequestHeaderSize);
    periph.request_data_len = static_cast<int>(request_data.size());
    return has_request;
  }
  void on_error(Comm::rs485_periph&, int reason) override { errors.push_back(reason); }
  void fill_status(Comm::rs485_periph&, std::span<uint8_t> record) override {
    record[1] |= status_bus;
    record[3] = status_state;
    record[4] = status_resets;
  }
  bool has_sim() const override { return sim; }
  int sim_read(Comm::rs485_periph&, std::span<uint8_t> buffer) override {
    if (sim_replies.empty()) return 0;
    const std::vector<uint8_t> reply = sim_replies.front();
    sim_replies.pop_front();
    const std::size_t count = std::min(reply.size(), buffer.size());
    std::copy_n(reply.begin(), count, buffer.begin());
    return static_cast<int>(count);
  }
  void sim_write(Comm::rs485_periph&, std::span<const uint8_t> frame) override {
    sim_writes.emplace_back(frame.begin(), frame.end());
  }

  bool has_request = true;
  std::vector<std::array<uint8_t, Comm::kRs485CommandSize>> commands;
  std::vector<uint8_t> request_data;
  int timeout_s = 1;
  uint8_t status_bus = 0;
  uint8_t status_state = 0;
  uint8_t status_resets = 0;
  bool sim = false;
  std::deque<std::vector<uint8_t>> sim_replies;

  int request_calls = 0;
  std::vector<std::vector<uint8_t>> responses;
  std::vector<int> errors;
  std::vector<std::vector<uint8_t>> sim_writes;
};

// A response frame from address with both data blocks and every CRC correct.
inline std::vector<uint8_t> rs485_response_frame(uint8_t address, const std::vector<uint8_t>& data2 = {},
                                                 const std::vector<uint8_t>& data3 = {}) {
  std::vector<uint8_t> frame(Comm::kRs485ResponseHeaderSize, 0);
  frame[0] = Comm::kRs485ResponseStart;
  frame[1] = address;
  for (std::size_t i = 2; i < 22; ++i) frame[i] = static_cast<uint8_t>(i * 7);
  frame[22] = static_cast<uint8_t>(data2.size());
  frame[23] = static_cast<uint8_t>(data3.size());
  const uint16_t header_crc = crc16_ccitt(std::span(frame).subspan(1, 23));
  frame[24] = static_cast<uint8_t>(header_crc);
  frame[25] = static_cast<uint8_t>(header_crc >> 8);
  for (const std::vector<uint8_t>* block : {&data2, &data3}) {
    if (block->empty()) continue;
    frame.insert(frame.end(), block->begin(), block->end());
    const uint16_t crc = crc16_ccitt(*block);
    frame.push_back(static_cast<uint8_t>(crc));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
  }
  return frame;
}

// count bytes 1, 2, 3, ...
inline std::vector<uint8_t> counting_bytes(std::size_t count) {
  std::vector<uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
  return bytes;
}
