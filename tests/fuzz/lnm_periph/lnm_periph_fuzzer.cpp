// The Lintrel driver and its four module records fed any packets from
// addresses 4 to 7 (and others), cut anywhere, in every state, between
// write passes with buffers of any size, clock steps, enables and resets,
// commands, configuration readouts and history logs: nothing is read out of
// bounds, every packet written fits its buffer and holds its announced
// data, and every post has its type's size.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "comm/drivers/lintrel_data_record.h"
#include "comm/drivers/lnm.h"
#include "comm/drivers/lnm_get_config.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_lnm.h"
#include "datalog/logging_file.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/data_comm_packets.h"
#include "support/manual_clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The keys the records read, so that most packets reach a handler.
constexpr std::array<uint32_t, 26> kLnmKeys = {
    0x00,    0x02,    0x03,    0x04,    0x14,    0x16,    0x17,    0xEE,    432,     433,     464,  0x1F000, 0x1F001,
    0x1F002, 0x1F004, 0x1F005, 0x1F007, 0x1F008, 0x1F009, 0x1F00A, 0x1F00B, 0x1FA00, 0x1F003, 0x10, 0x11,    0x12};

// Keeps the latest allocated body in one static buffer, so that post can compare its size with its
// type. It relies on alloc and post coming in pairs.
struct SizedInbox {
  static inline std::vector<uint8_t> record;
  static void* alloc(std::size_t size) {
    record.assign(size, 0);
    return record.data();
  }
  static void post(void*) {
    if (record.size() < 4) std::abort();
    // Puts the type together from four bytes, lowest first: 12 01 00 00 in hex gives 0x112, or
    // 274.
    const int32_t type = record[0] | record[1] << 8 | record[2] << 16 | record[3] << 24;
    std::size_t expected = 0;
    switch (type) {
      case ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE: expected = 24; break;
      case ThreadComm::DC_PACKET_TYPE_SV_DATA: expected = 141; break;
      case ThreadComm::DC_PACKET_TYPE_LNM_READY: expected = 16; break;
      // Other types pass with their size unchecked; a new type is covered only once it has a line
      // above.
      default: return;
    }
    if (record.size() != expected) std::abort();
  }
};

// Stands in for the planter control inbox: it accepts every body of exactly 136 bytes, reports
// success and keeps nothing, so there is nothing to drain.
bool planter_post(std::span<const uint8_t> body) {
  if (body.size() != 136) std::abort();
  return true;
}

void drain_data_logs() {
  while (void* packet = ThreadComm::logging_in_pop()) release_packet(packet);
}

// Half of the packets are raw bytes, which test the framing checks. The other half get a
// well-formed header and a known key, so they get far enough to reach the handlers, and may then
// be cut short.
std::vector<uint8_t> fuzzed_packet(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 80));
  const auto data = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 64));
  // Two bytes follow the data only if there is any: 8 data bytes make a packet of the header plus
  // 10, no data makes the header alone. The two trailing bytes stay zero.
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2), 0);
  // At most 64 data bytes are drawn, so the length fits this one byte.
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_j1939_pgn(packet, kLnmKeys[input.ConsumeIntegralInRange<std::size_t>(0, kLnmKeys.size() - 1)]);
  // One address beyond each end of the modules' range of 4 to 7 is included, so packets for no
  // module are tried too.
  const auto address = static_cast<uint32_t>(input.ConsumeIntegralInRange<int>(3, 8));
  // Sets the top four bits to 15 and bits 16 to 23 to the address, keeping the rest. With address
  // 5, 0x0A001234 becomes 0xFA051234. It has to follow the key, since it builds on the id already
  // in the packet.
  Comm::set_incab_id(packet, (Comm::incab_id(packet) & 0x0F00FFFFu) | (uint32_t{15} << 28) | (address << 16));
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  // Cutting comes last, so the length byte still announces the full data: a packet announcing 8
  // bytes may hold none of them, or not even a whole header.
  if (input.ConsumeBool() && !packet.empty())
    packet.resize(input.ConsumeIntegralInRange<std::size_t>(0, packet.size()));
  return packet;
}

void fuzzed_command(FuzzedDataProvider& input, Comm::Lnm& driver, Comm::CommModes& modes) {
  switch (input.ConsumeIntegralInRange<int>(0, 6)) {
    case 0: {
      ThreadComm::comm_in_sv_events events;
      events.row_count = input.ConsumeIntegral<int32_t>();
      events.distance = input.ConsumeIntegral<uint32_t>();
      events.elapsed_ms = input.ConsumeIntegral<uint32_t>();
      events.gps_speed_mph = input.ConsumeFloatingPoint<float>();
      events.time_us = input.ConsumeIntegral<int64_t>();
      // Only the first drive gets a population; the others keep what the constructor gave them.
      events.drives[0].population = input.ConsumeFloatingPoint<double>();
      for (uint16_t& row : events.rows) row = input.ConsumeIntegral<uint16_t>();
      driver.handle_command(events);
      break;
    }
    case 1: {
      ThreadComm::comm_in_sv_set_config config(veltrin::config::ConfigRef::make_default());
      driver.handle_command(config);
      break;
    }
    case 2: {
      ThreadComm::comm_in_sv_quick_start quick(input.ConsumeIntegral<int32_t>());
      driver.handle_command(quick);
      break;
    }
    case 3: {
      // The remainder keeps the sign of the drawn number, so the first argument runs from -7 to 7:
      // 9 gives 1 and -9 gives -1.
      ThreadComm::comm_in_can_test test(input.ConsumeIntegral<int32_t>() % 8, 0, input.ConsumeIntegral<int32_t>(),
                                        input.ConsumeIntegral<int32_t>());
      driver.handle_command(test);
      break;
    }
    case 4: {
      ThreadComm::comm_in_sv_cmd bare(input.ConsumeIntegralInRange<int32_t>(-1, 4));
      driver.handle_command(bare);
      break;
    }
    case 5: driver.set_demo_flow(input.ConsumeBool()); break;
    // Changes the struct the driver was linked to, not the driver, so the mode can switch between
    // any two calls.
    default: modes.simulation_mode = input.ConsumeIntegralInRange<int>(0, 2); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ManualClock clock;
  Comm::DcPoster poster({SizedInbox::alloc, SizedInbox::post});
  Comm::CommModes modes;
  Comm::Lnm driver(Comm::LnmLinks{clock, poster, modes, planter_post});
  std::array<std::unique_ptr<Comm::PeriphLnm>, Comm::PeriphLnm::kModules> records;
  for (int i = 0; i < Comm::PeriphLnm::kModules; ++i) {
    // The data record and the periph share the index i. The record is then moved into the periph,
    // which owns it from there on.
    auto record_data =
        std::make_unique<Comm::LintrelDataRecord>(i, Comm::LintrelDataLinks{clock, poster, nullptr, planter_post});
    // The image path names a folder that isn't meant to exist, so no firmware image is loaded, and
    // the callback drops its text.
    records[static_cast<std::size_t>(i)] = std::make_unique<Comm::PeriphLnm>(
        i, Comm::PeriphLnmLinks{clock, poster, [](const std::string&) {}, "no-such-dir/lnm.hex"},
        std::move(record_data));
    driver.add_lnm_periph(*records[static_cast<std::size_t>(i)]);
  }
  // Declared after records, so it is destroyed before them. Record 0 gets only a raw pointer to it
  // and has to be detached before the log goes away.
  std::unique_ptr<ThreadComm::LoggingFile> history;
  // Enabled before the first operation, so even a short input reaches a running driver; later
  // operations may switch it off and on.
  driver.enable(1);
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 8)) {
      // Reading takes two of the nine values, so packets come twice as often as any other
      // operation.
      case 0:
      case 1: driver.process_read_data(fuzzed_packet(input)); break;
      case 2: {
        std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        const int length = driver.get_write_data(out);
        // The length has to be proven within the buffer before the span below is made from it. The
        // negative test comes first, as the cast would turn -1 into a huge size.
        if (length < 0 || static_cast<std::size_t>(length) > out.size()) std::abort();
        const std::span<const uint8_t> written(out.data(), static_cast<std::size_t>(length));
        // Length 0 means there was nothing to send and is accepted. Otherwise the length the
        // packet announces must equal the length returned, not merely fit within it.
        if (length > 0 && (!Comm::holds_incab_data(written) || Comm::packet_length(written) != written.size())) {
          std::abort();
        }
        break;
      }
      case 3: clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 130'000'000)); break;
      case 4:
        if (input.ConsumeBool()) {
          driver.enable(input.ConsumeIntegralInRange<int>(0, 1));
        } else {
          driver.reset();
        }
        break;
      case 5: fuzzed_command(input, driver, modes); break;
      // The upper bound 3 here and in the next case is the last index of records and has to follow
      // the module count.
      case 6: records[input.ConsumeIntegralInRange<std::size_t>(0, 3)]->config_reader().start(); break;
      case 7:
        // Puts a module straight into any of the states 0 to 5, without the steps that normally
        // lead there, so handlers meet states that don't match what came before.
        records[input.ConsumeIntegralInRange<std::size_t>(0, 3)]->set_state(
            static_cast<Comm::LnmState>(input.ConsumeIntegralInRange<int>(0, 5)));
        break;
      default:
        // Each visit flips the log: the first opens and attaches it, the second detaches and
        // closes it, the third opens it again. Detaching comes before closing, or record 0 would
        // be left with a pointer to a destroyed log.
        if (history) {
          records[0]->set_history_log(nullptr);
          history.reset();
        } else {
          history = ThreadComm::logging_in_open("lnm_fuzz_history.csv", 0);
          records[0]->set_history_log(history.get());
        }
        break;
    }
  }
  // An input can end with the log still attached, so the same order is repeated here; with no log
  // open, both calls do nothing harmful.
  records[0]->set_history_log(nullptr);
  history.reset();
  // Follows the closing of the log, so that whatever was queued up to that point is released and
  // the next input starts with an empty queue.
  drain_data_logs();
  fuzz::drain_debug_log();
  return 0;
}
