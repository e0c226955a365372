// The production-line test of the display through its gateway: a test
// station asks for the test result (number 0x1C9) or orders the Wi-Fi
// access point started (number 0x1C8). Programs are run only through a
// CommandRunner, which only an embedded display without x86 has; without
// one both orders only log. The checks run off the calling thread and
// their result is handed back once they have finished.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Comm {

inline constexpr uint32_t kEnableWifiKey = 0x1C8;
inline constexpr uint32_t kMfgTestPacketKey = 0x1C9;
inline constexpr std::size_t kMfgResultSize = 42;

// The flags byte of the result.
inline constexpr std::size_t kMfgFlagsOffset = 40;
inline constexpr uint8_t kMfgFlagMfiChip = 0x08;
inline constexpr uint8_t kMfgFlagWireless = 0x10;
inline constexpr uint8_t kMfgFlagEeprom = 0x20;

// Runs programs from an argument vector with an absolute path, no shell.
class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // What the program wrote to its standard output; nothing when it could
  // not be started.
  virtual std::optional<std::string> output_of(const std::vector<std::string>& argv) = 0;
  // Starts the program without waiting for it.
  virtual void start(const std::vector<std::string>& argv) = 0;
};

// The runner of this display's programs: null unless it is an embedded
// display (x86 not set).
CommandRunner* mfg_command_runner();

// The check bits of the three programs' outputs (EEPROM, MFi chip, wireless interface).
uint8_t run_mfg_checks(CommandRunner& runner);

// The 42 result bytes: the version 2017.1.3 in bytes 3, 2 and 1, the flags at 40.
std::array<uint8_t, kMfgResultSize> mfg_result(uint8_t flags);

class ManufacturingTest {
 public:
  // Runs the checks' work elsewhere and gives the future of its flags.
  using Launcher = std::function<std::future<uint8_t>(std::function<uint8_t()>)>;

  // runner may be null (nothing is ever run); the default launcher runs
  // the checks on a thread of their own.
  explicit ManufacturingTest(CommandRunner* runner, Launcher launch = {});

  // True for the Wi-Fi order, which is logged and, with a runner, starts
  // the access point.
  bool check_wifi_request(uint32_t key);
  // Starts a test; status_bits (bits 0 and 1) go into the flags as they
  // are. A test still running is left to finish.
  void run_mfg_test(uint8_t status_bits);
  // When a result is ready: writes the test packet into packet (its id
  // word's PDU format and data page, the 42 bytes) and returns its length;
  // otherwise, or when packet is too small, 0.
  int build_mfg_result(std::span<uint8_t> packet);

 private:
  // Logs the order and, with a runner, starts the access point.
  void enable_wifi();

  CommandRunner* runner_;
  Launcher launch_;
  uint8_t status_bits_ = 0;
  std::future<uint8_t> checks_;
};

}  // namespace Comm
