// The production-line test and the Wi-Fi order.
#include "comm/gateways/manufacturing_test.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "comm/framing/incab_packet.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/command_output.h"

namespace Comm {
namespace {

// The program version the test station expects, each number cut to 8 bits.
constexpr uint8_t kMfgVersionPatch = 3;
constexpr uint8_t kMfgVersionMinor = 1;
// 2017 is 0x7E1, so the mask leaves 0xE1, which is 225.
constexpr uint8_t kMfgVersionMajor = 2017 & 0xFF;

// A check passes when expected occurs anywhere in the program's output as a plain, case-sensitive
// substring; flag is then added to the result.
struct MfgCheck {
  const char* program;
  const char* expected;
  uint8_t flag;
};

constexpr std::array<MfgCheck, 3> kMfgChecks = {{
    {"/bin/dmesg", "at24 3", kMfgFlagEeprom},
    {"/usr/bin/test-mfi", "0x200", kMfgFlagMfiChip},
    {"/sbin/ifconfig", "wlan0", kMfgFlagWireless},
}};

class SystemCommandRunner final : public CommandRunner {
 public:
  std::optional<std::string> output_of(const std::vector<std::string>& argv) override {
    std::string output;
    if (read_command_output(argv, output) == -1) return std::nullopt;
    return output;
  }
  void start(const std::vector<std::string>& argv) override { start_command(argv); }
};

std::future<uint8_t> launch_on_own_thread(std::function<uint8_t()> work) {
  // The explicit async policy forces a separate thread. A future from std::async waits for its
  // work when destroyed, so destroying a ManufacturingTest in mid-test blocks until the checks
  // end.
  return std::async(std::launch::async, std::move(work));
}

// Gives a future that is ready at once, so a test without a runner takes the same path through
// build_mfg_result as one with checks.
std::future<uint8_t> ready_flags(uint8_t flags) {
  std::promise<uint8_t> promise;
  promise.set_value(flags);
  return promise.get_future();
}

}  // namespace

CommandRunner* mfg_command_runner() {
  if (opt::x86 != 0) return nullptr;
  // Built on the first call that gets here and kept until the program ends, so callers may hold
  // the pointer but must not delete it.
  static SystemCommandRunner runner;
  return &runner;
}

uint8_t run_mfg_checks(CommandRunner& runner) {
  uint8_t flags = 0;
  for (const MfgCheck& check : kMfgChecks) {
    const std::optional<std::string> output = runner.output_of({check.program});
    // A program that could not be run counts like one without the expected text: its bit stays
    // clear and the next check still runs. With only the EEPROM and wireless texts found, the
    // flags are 0x20 | 0x10 = 0x30.
    if (output && output->find(check.expected) != std::string::npos) flags |= check.flag;
  }
  return flags;
}

std::array<uint8_t, kMfgResultSize> mfg_result(uint8_t flags) {
  std::array<uint8_t, kMfgResultSize> result{};
  result[1] = kMfgVersionPatch;
  result[2] = kMfgVersionMinor;
  result[3] = kMfgVersionMajor;
  result[kMfgFlagsOffset] = flags;
  return result;
}

ManufacturingTest::ManufacturingTest(CommandRunner* runner, Launcher launch)
    : runner_(runner), launch_(launch ? std::move(launch) : Launcher(launch_on_own_thread)) {}

bool ManufacturingTest::check_wifi_request(uint32_t key) {
  if (key != kEnableWifiKey) return false;
  enable_wifi();
  return true;
}

void ManufacturingTest::enable_wifi() {
  debug_printf(DLOG_TS "Enabling Wifi ...\n", get_current_time_us());
  if (runner_ != nullptr) runner_->start({"/bin/systemctl", "start", "hostapd"});
}

void ManufacturingTest::run_mfg_test(uint8_t status_bits) {
  // Returning before status_bits_ changes keeps a running test paired with the bits it was started
  // with. A finished result not yet fetched is replaced by the new test.
  if (checks_.valid() && checks_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  debug_printf(DLOG_TS "Running mfg test ...\n", get_current_time_us());
  // The mask keeps the status bits clear of the check flags, the lowest of which is 0x08.
  status_bits_ = status_bits & 0x03;
  if (runner_ == nullptr) {
    checks_ = ready_flags(0);
    return;
  }
  // The work captures the runner alone and not this, so it touches no member from the other
  // thread; the runner must outlive it.
  CommandRunner* runner = runner_;
  checks_ = launch_([runner] { return run_mfg_checks(*runner); });
}

int ManufacturingTest::build_mfg_result(std::span<uint8_t> packet) {
  // A deferred future never reports ready here, so a custom launcher must not return one.
  if (!checks_.valid() || checks_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return 0;
  if (packet.size() < kIncabHeaderLength + kMfgResultSize + 2) return 0;
  // get() empties the future, so each result is delivered once. The size test comes first so that
  // a packet that is too small leaves the result waiting for a later call.
  const std::array<uint8_t, kMfgResultSize> result = mfg_result(static_cast<uint8_t>(checks_.get() | status_bits_));
  packet[1] = static_cast<uint8_t>(kMfgResultSize);
  set_incab_id(packet, 0);
  set_j1939_pgn(packet, kMfgTestPacketKey);
  std::copy(result.begin(), result.end(), packet.begin() + kIncabHeaderLength);
  return static_cast<int>(packet_length(packet));
}

}  // namespace Comm
