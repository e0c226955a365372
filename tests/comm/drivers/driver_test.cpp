// The module driver base: its periph list, the status collection and the
// rule that a packet too large for the caller's buffer is not written.
#include "comm/drivers/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comm/periph/periph.h"
#include "comm/periph/periph_stats.h"

namespace {

// A periph that notes each report in a shared log and takes one basic record.
class LoggingPeriph : public Comm::Periph {
 public:
  LoggingPeriph(int periph_index, std::vector<int>& log)
      : Comm::Periph(Comm::PERIPH_TYPE_SRM, periph_index, 0, "row module"), log_(log) {}
  void append_status_entries(Comm::PeriphStats& stats) override {
    log_.push_back(index);
    Comm::write_basic_record(stats.append_basic(), {.active = true, .index = index});
  }

 private:
  std::vector<int>& log_;
};

// A driver whose one packet is the bytes it was built with.
class OnePacketDriver : public Comm::Driver {
 public:
  explicit OnePacketDriver(std::vector<uint8_t> packet) : packet_(std::move(packet)) {}
  int get_write_data(std::span<uint8_t> out) override { return put_packet(out, packet_); }
  void process_read_data(std::span<const uint8_t>) override {}
  void set_periph_value(int, int) override {}
  void enable(int) override {}
  void reset() override {}
  int id_group() const override { return Comm::kIdGroupCan; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return true; }
  void handle_command(ThreadComm::CommInPacket&) override {}

 private:
  std::vector<uint8_t> packet_;
};

}  // namespace

TEST(DriverTest, ServesNoSourceAddressesUnlessOverridden) {
  const OnePacketDriver driver({});
  EXPECT_EQ(driver.first_address(), -1);
  EXPECT_EQ(driver.last_address(), -1);
}

TEST(DriverTest, RemovePeriphTakesOnlyTheFirstOccurrence) {
  std::vector<int> log;
  LoggingPeriph a(1, log), b(2, log), absent(3, log);
  OnePacketDriver driver({});
  driver.set_periph(&a);
  driver.set_periph(&b);
  driver.set_periph(&a);
  driver.remove_periph(&a);
  driver.remove_periph(&absent);
  EXPECT_EQ(driver.periphs(), (std::vector<Comm::Periph*>{&b, &a}));
}

TEST(DriverTest, CollectsPeriphStatusInListOrder) {
  std::vector<int> log;
  LoggingPeriph a(1, log), b(2, log);
  OnePacketDriver driver({});
  driver.set_periph(&b);
  driver.set_periph(&a);
  Comm::PeriphStats stats;
  driver.collect_periph_status(stats);
  EXPECT_EQ(log, (std::vector<int>{2, 1}));
  ASSERT_EQ(stats.basic_count(), 2);
  EXPECT_EQ(Comm::read_basic_record(stats.basic_records().subspan(5)).index, 1);
}

TEST(DriverTest, EmptyPeriphListLeavesTheReportUntouched) {
  Comm::PeriphStats stats;
  std::vector<int> log;
  LoggingPeriph earlier(7, log);
  earlier.append_status_entries(stats);
  OnePacketDriver driver({});
  driver.collect_periph_status(stats);
  EXPECT_EQ(stats.basic_count(), 1);
  EXPECT_EQ(stats.rs485_count(), 0);
}

TEST(DriverTest, PacketLargerThanTheBufferIsNotWritten) {
  const std::vector<uint8_t> packet{0xD4, 8, 1, 2, 3, 4, 5, 6, 7, 8};
  OnePacketDriver driver(packet);
  struct Case {
    std::size_t buffer_size;
    int result;
  };
  for (const Case& c : {Case{9, 0}, Case{10, 10}, Case{74, 10}, Case{0, 0}}) {
    SCOPED_TRACE(c.buffer_size);
    std::vector<uint8_t> buffer(c.buffer_size, 0xEE);
    EXPECT_EQ(driver.get_write_data(buffer), c.result);
    if (c.result == 0) {
      EXPECT_EQ(buffer, std::vector<uint8_t>(c.buffer_size, 0xEE));
    } else {
      EXPECT_TRUE(std::equal(packet.begin(), packet.end(), buffer.begin()));
      EXPECT_TRUE(std::all_of(buffer.begin() + 10, buffer.end(), [](uint8_t byte) { return byte == 0xEE; }));
    }
  }
}
