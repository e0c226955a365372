// A GPS unit fed any byte stream cut into reads of any size, with the clock
// moving between cycles: framing, checksums, dispatch, the parsers and the
// multiplexer must never crash, and every posted fix must hold values in
// their ranges. A new-field request that gets through is a plain name, and
// a snapshot packet carries exactly its text.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "comm/gps/gps_unit.h"
#include "comm/gps/receiver_commands.h"
#include "comm/scripted_source.h"
#include "fuzz/support/chunked_reads.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "util/file_name_check.h"

namespace {

class StepClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now; }
  int64_t wall_us() override { return 1'700'000'000'000'000 + now; }
  int64_t now = 50'000'000;
};

class Port final : public Comm::CloseableDataSource {
 public:
  explicit Port(ScriptedSource& inner) : inner_(inner) {}
  bool open() override { return true; }
  void close() override {}
  int read(std::span<uint8_t> buffer) override { return inner_.read(buffer); }
  int write(std::span<const uint8_t> bytes) override { return inner_.write(bytes); }
  bool get_baud_rate(int& bits_per_second) override {
    bits_per_second = 9600;
    return true;
  }

 private:
  ScriptedSource& inner_;
};

class CheckingOutput final : public Comm::GpsOutput {
 public:
  void post_fix(int unit, int64_t, const Comm::GpsFix& fix) override {
    if (unit != fix.unit || fix.fix_quality > 5 || fix.quality_score > 12 || fix.good_percent > 100) std::abort();
  }
  void request_new_field(const std::string& name) override {
    if (!is_plain_file_name(name, Comm::kMaxNewFieldNameLength)) std::abort();
  }
  // A snapshot packet's length field covers exactly its text.
  void post_dc_packet(std::span<const uint8_t> body) override {
    const int32_t type = ThreadComm::dc_body_type(body);
    if (type == ThreadComm::DC_PACKET_TYPE_GPS_COMM_STATS && body.size() == Comm::kDcGpsCommStatsBodySize) return;
    int32_t length = -1;
    if (body.size() >= Comm::kDcRawGpsHeaderSize) std::memcpy(&length, body.data() + 16, sizeof length);
    if (type != ThreadComm::DC_PACKET_TYPE_RAW_GPS_DATA ||
        static_cast<std::size_t>(length) + Comm::kDcRawGpsHeaderSize != body.size()) {
      std::abort();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ScriptedSource inner;
  const fuzz::ChunkedInput input = fuzz::queue_chunked(data, size, inner);
  opt::d_gps = input.buffer_extra & 1;
  opt::d_gps_mux = (input.buffer_extra >> 1) & 1;
  StepClock clock;
  CheckingOutput output;
  Comm::Gps gps(std::make_unique<Port>(inner), 0, output, clock);
  gps.set_rmc_preferred((input.buffer_extra >> 2) & 1);
  // A baud reply in the stream is then acted upon.
  gps.query_receiver_baud(Comm::GPS_RECEIVER_HEMISPHERE);
  // The sentences of the first second also go out as a snapshot.
  gps.begin_snapshot();
  const std::size_t cycles = input.stream.size() + 16;
  for (std::size_t i = 0; i < cycles; ++i) {
    if (gps.process() < -1) std::abort();
    clock.now += 10'000 + 40'000 * static_cast<int64_t>(i % 7);
  }
  fuzz::drain_debug_log();
  return 0;
}
