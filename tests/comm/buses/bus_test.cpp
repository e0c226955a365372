// The bus base keeps its drivers in attach order, duplicates included.
#include "comm/buses/bus.h"

#include <gtest/gtest.h>

#include <vector>

#include "comm/drivers/driver.h"

namespace {

// Attaches stub drivers to a stub bus and compares the list of driver pointers the bus reports
// with the sequence of attach() calls. The stubs override the virtual methods with fixed results,
// so the test exercises nothing but the base class's bookkeeping.
class IdleBus : public Comm::Bus {
 public:
  void collect_statistics(Comm::PeriphStats&) override {}
  int frame_length_ms() const override { return 40; }
  bool detect() override { return false; }
  int run_slot() override { return 0; }
  void enable() override {}
};

class IdleDriver : public Comm::Driver {
 public:
  int get_write_data(std::span<uint8_t>) override { return 0; }
  void process_read_data(std::span<const uint8_t>) override {}
  void set_periph_value(int, int) override {}
  void enable(int) override {}
  void reset() override {}
  int id_group() const override { return Comm::kIdGroupGateway; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return false; }
  void handle_command(ThreadComm::CommInPacket&) override {}
};

}  // namespace

TEST(BusTest, AttachKeepsOrderAndDuplicates) {
  IdleBus bus;
  IdleDriver first, second;
  bus.attach(first);
  bus.attach(second);
  // A list that dropped repeats would hold two entries here and fail the comparison with three.
  bus.attach(first);
  EXPECT_EQ(bus.drivers(), (std::vector<Comm::Driver*>{&first, &second, &first}));
}
