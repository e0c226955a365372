// The record of one module on the RS-485 row bus: what its driver registers
// into the slot tables, the request and response frames the bus exchanges
// for it, its statistics windows, and the hooks through which the bus asks
// the driver. Drivers own their records; the bus and the registry only
// refer to them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "util/time_window_counter.h"

namespace Comm {

struct rs485_periph;

// Request frame: start byte, address, slot, three 5-byte commands, header CRC.
inline constexpr int kRs485RequestHeaderSize = 20;
inline constexpr int kRs485MaxRequestData = 256;
inline constexpr int kRs485CommandSlots = 3;
inline constexpr int kRs485CommandSize = 5;
// Request byte of the first command slot.
inline constexpr int kRs485CommandOffset = 3;
// Response frame: a 26-byte header and two data blocks with their CRCs.
inline constexpr int kRs485ResponseHeaderSize = 26;
inline constexpr int kRs485MaxResponse = 252;
// Bytes taken from a channel in one read.
inline constexpr int kRs485ReadSize = 504;
inline constexpr uint8_t kRs485RequestStart = 0xD4;
inline constexpr uint8_t kRs485ResponseStart = 0xA6;

// The reason on_error receives when the bus gives up on a periph.
inline constexpr int RS485_ERROR_TIMEOUT = 1;

// The statistics windows of a periph, in order.
enum Rs485Window : int {
  RS485_WINDOW_SENT = 0,
  RS485_WINDOW_RECEIVED,
  RS485_WINDOW_START_BYTE_MISSING,
  RS485_WINDOW_HEADER_CRC,
  RS485_WINDOW_DATA2_CRC,
  RS485_WINDOW_DATA3_CRC,
  RS485_WINDOW_WRONG_ADDRESS,
  RS485_WINDOW_LENGTH,
  RS485_WINDOW_PARTIAL,
  RS485_WINDOW_NO_RESPONSE,
  RS485_WINDOW_COUNT
};

// Span of every statistics window, in seconds.
inline constexpr int32_t kRs485WindowSeconds = 120;

// What a driver does for the bus. The simulation hooks serve legacy demo
// mode only; has_sim() false means the driver has none.
class Rs485PeriphHooks {
 public:
  virtual ~Rs485PeriphHooks() = default;

  // Handles a response whose lengths and CRCs the bus has checked.
  virtual void on_response(rs485_periph& periph) = 0;
  // Fills the command slots and data of the request; true when there is one to send.
  virtual bool get_request(rs485_periph& periph) = 0;
  // Told RS485_ERROR_TIMEOUT when the bus deactivated the periph.
  virtual void on_error(rs485_periph& periph, int reason) = 0;
  // Fills the driver's bits of the periph's 25-byte statistics record.
  virtual void fill_status(rs485_periph& periph, std::span<uint8_t> record) = 0;

  virtual bool has_sim() const { return false; }
  // The bytes the simulated module answers, at most buffer.size().
  virtual int sim_read(rs485_periph& /*periph*/, std::span<uint8_t> /*buffer*/) { return 0; }
  // Receives a whole request frame.
  virtual void sim_write(rs485_periph& /*periph*/, std::span<const uint8_t> /*frame*/) {}
};

// A simulated module in a periph's place on the row bus: it takes the
// periph's request frames and answers each with a response frame.
class Rs485SimModule {
 public:
  virtual ~Rs485SimModule() = default;

  // A whole request frame.
  virtual void take_request(std::span<const uint8_t> frame) = 0;
  // The answer to the last request, at most buffer.size() bytes; 0 when
  // there is none. An answer is handed out once.
  virtual int take_response(std::span<uint8_t> buffer) = 0;
};

struct rs485_periph {
  explicit rs485_periph(Rs485PeriphHooks& periph_hooks, std::string periph_name = {}, int periph_address = 0,
                        int periph_kind = 0, int periph_index = 0)
      : name(std::move(periph_name)),
        address(periph_address),
        kind(periph_kind),
        index(periph_index),
        hooks(&periph_hooks) {}
  rs485_periph(const rs485_periph&) = delete;
  rs485_periph& operator=(const rs485_periph&) = delete;

  // Translated display name, used in every log line.
  std::string name;
  // Bus address; its low byte is request byte 1 and must come back as response byte 1.
  int address = 0;
  // A PeriphType value: 0 Tessik Connector, 1 Nimbrel module, ...
  int kind = 0;
  // Instance number within its kind.
  int index = 0;
  // The driver's state of the module.
  int state = 0;
  // The slot being served; its low byte is request byte 2.
  int slot = 0;
  // Failed receive attempts for the current request.
  int error_count = 0;
  Rs485PeriphHooks* hooks;

  // The request being sent: 20-byte header, then request_data_len bytes.
  std::array<uint8_t, kRs485RequestHeaderSize + kRs485MaxRequestData> request{};
  int request_data_len = 0;
  // The response being assembled, from its start byte on.
  std::array<uint8_t, kRs485MaxResponse> response{};
  // Bytes of an incomplete response kept in response for the next frame.
  int partial_len = 0;

  // Program-clock microseconds when the request was taken from the driver.
  int64_t request_time_us = 0;
  // Program-clock microseconds of the latest receive attempt.
  int64_t receive_time_us = 0;

  bool awaiting_response = false;
  bool active = true;
  // The largest time-out of the commands placed in the request.
  int timeout_s = 0;
  // The command id waiting for its answer in each reply bucket; 0 = free.
  std::array<int, kRs485CommandSlots> reply_buckets{};
  // The frame length this periph needs.
  int frame_length_ms = 0;
  // Major, minor, patch and 16-bit CRC from the module's reset answer.
  std::array<uint8_t, 5> firmware_version{};
  // A response of this periph was handled; discovery looks at it.
  bool responded = false;
  // Requests written, resends included.
  int send_count = 0;
  // 0 (A) or 1 (B), set at registration.
  int channel = 0;

  // Event times in whole seconds, one window per Rs485Window.
  std::array<TimeWindowCounter, RS485_WINDOW_COUNT> windows;
  // Set once the registry has given the windows their span.
  bool windows_ready = false;
};

}  // namespace Comm
