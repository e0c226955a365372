// A row module's device object fed any packets, cut anywhere, in any state,
// between clock steps and request passes, planter changes, motor command
// sets with any values, CAN tests and port enables: nothing is read out of
// bounds and every request fits its buffer and holds its announced data.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_srm.h"
#include "comm/periph/srm_device_host.h"
#include "comm/periph/srm_device_table.h"
#include "config_manager/module_row_map.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_srm_packets.h"
#include "support/manual_clock.h"

namespace {

// The keys the device reads, so that most packets reach a handler.
constexpr std::array<uint32_t, 17> kDeviceKeys = {224, 228, 234, 465, 147, 0xF2A4, 196, 197, 203,
                                                  204, 205, 210, 192, 160, 155, 161, 0xF2A6};

// The static buffer stands for the inbox of the data processing side: each alloc replaces the
// packet before it, and post drops what was written. It is shared by all instances and outlives
// one input.
struct DeviceInbox {
  static inline std::vector<uint8_t> record;
  static void* alloc(std::size_t size) {
    // The size is exactly the one asked for, and the bytes start at zero. The pointer handed out
    // holds only until the next alloc, which may move the buffer.
    record.assign(size, 0);
    return record.data();
  }
  // Nothing is freed here, as the vector keeps the bytes until the next alloc.
  static void post(void*) {}
};

// The device's surroundings: state and configuration notices are dropped, and the update questions
// are answered from two flags that the input flips. The device calls back into it, so it must
// outlive the device.
class FuzzHost final : public Comm::SrmDeviceHost {
 public:
  FuzzHost(const ThreadComm::ModuleRowMap& row_map, Comm::DcPoster& poster, ClockSource& clock)
      : features_(row_map, poster), poster_(poster), clock_(clock) {}
  void device_state_changed(Comm::PeriphSrm&) override {}
  void configuration_changed(Comm::PeriphSrm&) override {}
  bool srm_update_finished(int) override { return finished; }
  bool any_update_pending(int) const override { return pending; }
  bool sub_device_update(Comm::SrmSubDevice, int, int& progress) const override {
    // Progress is written even when the answer is false, so the caller's variable is set either
    // way.
    progress = 50;
    return pending;
  }
  std::span<const uint8_t> firmware_versions() override { return versions_; }
  Comm::PlanterFeatureStatus& features() override { return features_; }
  Comm::DcPoster& poster() override { return poster_; }
  ClockSource& clock() override { return clock_; }

  // Both flags are public so that the step loop can set them; a value holds until the next step
  // that draws it.
  bool finished = false;
  bool pending = false;

 private:
  Comm::PlanterFeatureStatus features_;
  Comm::DcPoster& poster_;
  ClockSource& clock_;
  std::array<uint8_t, 61> versions_{};
};

// A planter with row-module drives, insecticide and a kDose product whose
// rows and sections come from the input.
veltrin::config::PlanterConfig fuzzed_planter(FuzzedDataProvider& input) {
  using Product = veltrin::config::PlanterConfig_Fertility_Product;
  veltrin::config::PlanterConfig config;
  auto* planter = config.mutable_planter();
  // Up to 60 rows, more than the 54 drive records (0 to 53) that fill_motor_control can reach.
  const int rows = input.ConsumeIntegralInRange<int>(0, 60);
  planter->set_num_rows(static_cast<uint32_t>(rows));
  // Any finite float, so zero and negative widths occur too.
  planter->set_effective_planter_width(input.ConsumeFloatingPoint<float>());
  for (int r = 0; r < rows; ++r) {
    // One flag and one offset per row keep both lists as long as the row count.
    planter->add_row_active(input.ConsumeBool());
    planter->add_row_y_offset(input.ConsumeFloatingPointInRange<float>(-10, 10));
  }
  planter->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  config.mutable_insecticide()->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
  config.mutable_fertility()->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE);
  Product* product = config.mutable_fertility()->add_product();
  product->set_enabled(true);
  product->set_control_style(Product::CONTROL_STYLE_KDOSE);
  // The section count is drawn apart from the row mapping below, so a row may name a section at or
  // past the count.
  product->set_section_count(input.ConsumeIntegralInRange<uint32_t>(0, 70));
  // The mapping's length is independent of the row count: with 8 rows and 3 mapped, five rows have
  // no entry; with 3 rows and 8 mapped, five entries have no row.
  const int mapped = input.ConsumeIntegralInRange<int>(0, 60);
  for (int r = 0; r < mapped; ++r) product->add_row_section(input.ConsumeIntegralInRange<int32_t>(-2, 60));
  return config;
}

// A motor command set: fuzzed fix time, mode and masks, and fuzzed values
// for the records of a few rows and sections.
void fill_motor_control(FuzzedDataProvider& input, ThreadComm::comm_in_srm_motor_control& command) {
  command.header = input.ConsumeIntegral<uint8_t>();
  // The same range as the expiry time drawn in step 7, so a command can fall before or after that
  // time.
  command.fix_time_us = input.ConsumeIntegralInRange<int64_t>(0, 100'000'000);
  command.drive_mask = input.ConsumeIntegral<uint64_t>();
  command.calibration_rows = input.ConsumeIntegral<uint64_t>();
  // At most four records are filled, and the same index may come up twice, in which case the later
  // values win. The masks above are drawn separately, so they may name rows whose records were not
  // filled here.
  for (int n = input.ConsumeIntegralInRange<int>(0, 4); n > 0; --n) {
    ThreadComm::MotorDriveRecord& drive = command.drives[input.ConsumeIntegralInRange<std::size_t>(0, 53)];
    for (ThreadComm::SrmTankCommand& tank : drive.tanks) {
      tank.command = input.ConsumeIntegral<uint16_t>();
      tank.next_command = input.ConsumeIntegral<uint16_t>();
    }
    drive.insecticide_rate = input.ConsumeFloatingPoint<float>();
    drive.next_insecticide_rate = input.ConsumeFloatingPoint<float>();
    drive.distance_ft_x100 = input.ConsumeIntegral<uint32_t>();
  }
  for (ThreadComm::KDoseProductRecord& product : command.kdose) {
    // The mask does not follow the sections filled below, so a set bit can belong to a section
    // that was given no values.
    product.section_mask = input.ConsumeIntegral<uint64_t>();
    for (int n = input.ConsumeIntegralInRange<int>(0, 4); n > 0; --n) {
      ThreadComm::SrmKdoseSection& section = product.sections[input.ConsumeIntegralInRange<std::size_t>(0, 53)];
      section.rate = input.ConsumeFloatingPoint<float>();
      section.next_rate = input.ConsumeFloatingPoint<float>();
      section.distance_ft_x100 = input.ConsumeIntegral<uint32_t>();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ManualClock clock;
  // The host and the device are both built with this map, and step 5 updates it in place. It is
  // declared before them and so is destroyed after them.
  ThreadComm::ModuleRowMap row_map{};
  Comm::DcPoster poster({DeviceInbox::alloc, DeviceInbox::post});
  FuzzHost host(row_map, poster, clock);
  Comm::SrmTableEntry entry{input.ConsumeIntegral<uint32_t>(), input.ConsumeIntegral<uint16_t>(), 1};
  const int index = input.ConsumeIntegralInRange<int>(0, 54);
  Comm::PeriphSrm device(host, index, row_map, entry, clock.monotonic_us());
  // Picking the step takes at least one byte, so the loop ends. Once the input runs out within a
  // step, the remaining integer draws give the low end of their range.
  while (input.remaining_bytes() > 0) {
    // Value 4 is the only one without a case of its own and goes to default.
    switch (input.ConsumeIntegralInRange<int>(0, 9)) {
      case 0: {
        std::vector<uint8_t> packet = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 80));
        // The key is written only into a packet that holds a whole header. Shorter packets, and
        // those where the flag is false, keep their raw bytes.
        if (packet.size() >= Comm::kIncabHeaderLength && input.ConsumeBool()) {
          Comm::set_j1939_pgn(packet, kDeviceKeys[input.ConsumeIntegralInRange<std::size_t>(0, kDeviceKeys.size() - 1)]);
        }
        device.process_packet(packet, clock.monotonic_us());
        break;
      }
      case 1: {
        // The buffer may be shorter than the request, even empty. With 10 bytes, a returned length
        // of 11 or of -1 aborts, while 0 passes without a look at the data.
        std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        const int length = device.get_request(out, clock.monotonic_us());
        if (length < 0 || static_cast<std::size_t>(length) > out.size()) std::abort();
        if (length > 0 && !Comm::holds_incab_data(std::span<const uint8_t>(out.data(), static_cast<std::size_t>(length)))) {
          std::abort();
        }
        break;
      }
      case 2:
        // Only this step moves the clock, and only forward; a draw of 0 leaves it where it is.
        clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 2'000'000));
        break;
      case 3:
        // Any of the seven values may follow any other, whatever state the device has reached by
        // itself.
        device.set_state(static_cast<Comm::SrmState>(input.ConsumeIntegralInRange<int>(0, 6)), clock.monotonic_us());
        break;
      case 5: {
        const veltrin::config::PlanterConfig config = fuzzed_planter(input);
        // The map is brought up to date first, so that the device is configured against rows from
        // the same planter.
        ThreadComm::row_module_map_update(row_map, config);
        device.configure_from_planter(config);
        break;
      }
      case 6: {
        // The command lives for this step alone, so a pointer to it kept by the device would
        // dangle at the next step.
        auto command = std::make_unique<ThreadComm::comm_in_srm_motor_control>();
        fill_motor_control(input, *command);
        std::array<uint16_t, Comm::kSrmPlanterRows> row_status{};
        for (uint16_t& value : row_status) value = input.ConsumeIntegralInRange<uint16_t>(0, 2);
        uint32_t stale = 0;
        device.update_motor_commands(*command, row_status, stale);
        break;
      }
      case 7: {
        uint32_t missed = 0;
        // When a command is due the flag is not drawn, so how the later bytes are read depends on
        // the device's state. Otherwise the flag lets expiry also run with nothing due.
        if (device.has_due_motor_command() || input.ConsumeBool()) {
          // This time is drawn afresh, not taken from the clock, so it may go backwards from one
          // expiry to the next.
          device.expire_motor_commands(input.ConsumeIntegralInRange<int64_t>(0, 100'000'000), missed);
        }
        break;
      }
      case 8:
        device.set_can_test_config(ThreadComm::comm_in_can_test(
            input.ConsumeIntegralInRange<int32_t>(-2, 5), input.ConsumeIntegral<int32_t>(),
            input.ConsumeIntegral<int32_t>(), input.ConsumeIntegral<int32_t>()));
        break;
      case 9: {
        std::array<uint8_t, Comm::kSrmPlanterRows> flags{};
        // Flags take any byte value, not just 0 and 1.
        for (uint8_t& flag : flags) flag = input.ConsumeIntegral<uint8_t>();
        device.update_port_enables(flags);
        break;
      }
      default:
        host.finished = input.ConsumeBool();
        host.pending = input.ConsumeBool();
        if (input.ConsumeBool()) host.features().row_module_seen(index, clock.monotonic_us());
        break;
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
