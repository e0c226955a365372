// Memory map dumps: the switch and its lines, the 5-minute grid counted
// from construction, the file names and a folder that cannot be made.
#include "profiling/mem_stats_dumper.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/local_time.h"
#include "profiling_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr int64_t kMinute = 60000000;
// The wall clock at construction: 2026-03-14 09:00:00 UTC.
constexpr int64_t kWallAtStartUs = 1773478800000000;

class MemStatsDumperTest : public ProfilingTest {
 protected:
  // The wall clock runs beside the program clock from construction on.
  void SetUp() override {
    ProfilingTest::SetUp();
    clock_.set_wall_us(kWallAtStartUs);
  }

  // The dump name of the given minute after construction, in local time.
  static std::string name_at_minute(int64_t minute) {
    const auto seconds = static_cast<std::time_t>((kWallAtStartUs + minute * kMinute) / 1000000);
    std::tm local{};
    local_time(seconds, &local);
    char text[64];
    std::strftime(text, sizeof text, "stats_%Y_%m_%d_%H_%M.log", &local);
    return text;
  }

  std::set<std::string> dumps() const {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.file("memstats"), error)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Ticks at the given seconds after construction.
  void tick_at(MemStatsDumper& dumper, const std::vector<int64_t>& seconds) {
    for (const int64_t second : seconds) {
      clock_.advance_us(kClockStartUs + second * 1000000 - clock_.monotonic_us());
      dumper.tick(clock_.monotonic_us());
    }
  }

  TempDir dir_;
  ScopedWorkingDir working_dir_{dir_.path()};
};

TEST_F(MemStatsDumperTest, DumpsStayOnTheGridCountedFromConstruction) {
  MemStatsDumper dumper(kClockStartUs, clock_);
  tick_at(dumper, {61, 121, 181, 241, 301, 361});
  EXPECT_TRUE(dumps().empty());  // switched off

  dumper.set_enabled(true);  // at minute 7
  tick_at(dumper, {421, 481, 541, 601, 661, 721, 781, 841, 901, 961});
  tick_at(dumper, {1700, 1790, 1801, 1830});  // slots 20 and 25 missed; the next is at 30
  EXPECT_EQ(dumps(), (std::set<std::string>{name_at_minute(7), name_at_minute(10), name_at_minute(15),
                                            name_at_minute(28), name_at_minute(30)}));
  const std::string copy = read_file_text(dir_.file("memstats/" + name_at_minute(7)));
  EXPECT_NE(copy.find("Rss:"), std::string::npos) << "not a copy of the memory map";
}

TEST_F(MemStatsDumperTest, TheOptionDumpsWithoutTheSwitch) {
  opt::d_mem_stats = 1;
  MemStatsDumper dumper(kClockStartUs, clock_);
  tick_at(dumper, {0, 60, 299, 300});
  EXPECT_EQ(dumps(), (std::set<std::string>{name_at_minute(0), name_at_minute(5)}));
}

TEST_F(MemStatsDumperTest, SwitchingLogsOnlyChanges) {
  MemStatsDumper dumper(kClockStartUs, clock_);
  dumper.set_enabled(false);
  dumper.set_enabled(true);
  dumper.set_enabled(true);
  dumper.set_enabled(false);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"Enabling memory stats\n", "Disabling memory stats\n"}));
}

TEST_F(MemStatsDumperTest, AFolderThatCannotBeMadeIsLoggedAndTheSlotSkipped) {
  write_file_text(dir_.file("memstats"), "in the way");
  MemStatsDumper dumper(kClockStartUs, clock_);
  dumper.set_enabled(true);
  take_log_lines();
  tick_at(dumper, {0, 60});
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Error creating directory ./memstats\n"});
  std::filesystem::remove(dir_.file("memstats"));
  tick_at(dumper, {120, 300});
  EXPECT_EQ(dumps(), std::set<std::string>{name_at_minute(5)});
}

}  // namespace
