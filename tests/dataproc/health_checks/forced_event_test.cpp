// The forced system event: on at the tenth ready step and kept with period
// 0, toggled with a period, and cleared with its countdown restarted when
// the system is not ready or the code is unknown.
#include "dataproc/health_checks/forced_event.h"

#include <gtest/gtest.h>

#include <string>

#include "options/options.h"
#include "support/scoped_option.h"
#include "syslog/event_status_range.h"

namespace {

constexpr int kForcedKnownCode = 5;
constexpr int kForcedUnknownCode = 99999;

class ForcedEventTest : public ::testing::Test {
 protected:
  void SetUp() override { clean(); }
  void TearDown() override { clean(); }
  static void clean() {
    reset_options_to_defaults();
    event_status_set_forced_code(0);
  }
  // The forced code after each of the steps, as digits: 1 the code, 0 none.
  std::string steps(const std::string& ready) {
    std::string codes;
    for (char r : ready) {
      event_.step(r == '1');
      const int code = event_status_forced_code();
      codes += code == kForcedKnownCode ? '1' : code == 0 ? '0' : '?';
    }
    return codes;
  }

  ForcedEvent event_;
};

TEST_F(ForcedEventTest, CountdownTable) {
  struct Case {
    const char* name;
    int code;
    int period;
    const char* ready;
    const char* forced;
  };
  const Case cases[] = {
      {"period 0: on at the tenth step and kept", kForcedKnownCode, 0, "11111111111111", "00000000011111"},
      {"negative period as 0", kForcedKnownCode, -4, "111111111111", "000000000111"},
      {"period 3 toggles", kForcedKnownCode, 3, "1111111111111111", "0000000001110001"},
      {"not ready ends it and restarts the countdown", kForcedKnownCode, 0, "1111111111011111111111",
       "0000000001000000000011"},
      {"not ready in the countdown restarts it", kForcedKnownCode, 0, "1111101111111111", "0000000000000001"},
      {"no code", 0, 0, "111111111111", "000000000000"},
      {"an unknown code", kForcedUnknownCode, 0, "111111111111", "000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption code(opt::d_forced_event_code_id, c.code);
    ScopedOption period(opt::d_forced_event_code_period, c.period);
    event_ = ForcedEvent{};
    event_status_set_forced_code(0);
    EXPECT_EQ(steps(c.ready), c.forced);
  }
}

}  // namespace
