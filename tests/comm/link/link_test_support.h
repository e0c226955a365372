// Stand-ins for the link tests: a bus whose answers the test sets, a driver
// that listens on the gateway bus, a DC inbox that keeps what is posted,
// and recorders of the readiness and GPS calls.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comm/buses/bus.h"
#include "comm/buses/bus_rs422.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/dc_post.h"
#include "comm/link/link_services.h"
#include "comm/periph/periph_stats.h"
#include "packets/data_comm_packets.h"
#include "platform/clock_source.h"

namespace link_test {

class ScriptedBus final : public Comm::Bus {
 public:
  explicit ScriptedBus(int frame_ms) : frame_ms_(frame_ms) {}

  void collect_statistics(Comm::PeriphStats& stats) override {
    for (int i = 0; i < basic_records; ++i) {
      Comm::write_basic_record(stats.append_basic(), {true, 0, 1, i % Comm::PERIPH_TYPE_COUNT, i, 7, 0});
    }
    for (int i = 0; i < rs485_records; ++i) {
      Comm::write_basic_record(stats.append_rs485(), {true, 0, 0, Comm::PERIPH_TYPE_TK, i, 7, 0});
    }
  }
  int frame_length_ms() const override { return frame_ms_; }
  bool detect() override {
    ++detections;
    return answers;
  }
  int run_slot() override { return ++frames; }
  void enable() override { ++enables; }

  int take_count() { return std::exchange(packets, 0); }

  bool answers = false;
  int basic_records = 0;
  int rs485_records = 0;
  int packets = 0;
  int detections = 0;
  int frames = 0;
  int enables = 0;

 private:
  int frame_ms_;
};

// A CAN driver on the gateway bus that keeps the data of every packet with
// its id and the wall time it came; with an answer set, it sends the answer
// once after each packet.
class ListeningDriver final : public Comm::Driver {
 public:
  static constexpr uint32_t kRowModuleId = 0xF020F2B9;

  explicit ListeningDriver(ClockSource& clock, uint32_t id = kRowModuleId) : clock_(clock), id_(id) {}

  int get_write_data(std::span<uint8_t> packet) override {
    if (!answer_due_) return 0;
    answer_due_ = false;
    return put_packet(packet, answer);
  }
  void process_read_data(std::span<const uint8_t> packet) override {
    const std::span<const uint8_t> data = Comm::incab_data(packet);
    received.emplace_back(data.begin(), data.end());
    times_us.push_back(clock_.wall_us());
    answer_due_ = !answer.empty();
  }
  void set_periph_value(int, int) override {}
  void enable(int) override {}
  void reset() override {}
  int id_group() const override { return Comm::kIdGroupCan; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return true; }
  void handle_command(ThreadComm::CommInPacket&) override {}
  void register_filters(Comm::BusRs422& bus) override { bus.add_filter(id_, 0xFFFFFFFF, *this); }

  std::vector<std::vector<uint8_t>> received;
  std::vector<int64_t> times_us;
  std::vector<uint8_t> answer;

 private:
  ClockSource& clock_;
  uint32_t id_;
  bool answer_due_ = false;
};

// A DC inbox whose records the test reads back.
struct KeptDcPackets {
  static inline std::vector<std::vector<uint8_t>> posted;
  static inline std::size_t next_size = 0;
  static inline std::vector<std::unique_ptr<uint8_t[]>> owned;

  static void* alloc(std::size_t size) {
    owned.push_back(std::make_unique<uint8_t[]>(size));
    next_size = size;
    return owned.back().get();
  }
  static void post(void* record) {
    const auto* bytes = static_cast<const uint8_t*>(record);
    posted.emplace_back(bytes, bytes + next_size);
  }
  static void clear() {
    posted.clear();
    owned.clear();
  }
  static Comm::DcPoster::Inbox inbox() { return {alloc, post}; }

  // The types posted, in order.
  static std::vector<int32_t> types() {
    std::vector<int32_t> found;
    for (const auto& body : posted) found.push_back(ThreadComm::dc_body_type(body));
    return found;
  }
  // The bodies of one type, in order.
  static std::vector<std::vector<uint8_t>> of_type(int32_t type) {
    std::vector<std::vector<uint8_t>> found;
    for (const auto& body : posted) {
      if (ThreadComm::dc_body_type(body) == type) found.push_back(body);
    }
    return found;
  }
};

inline int32_t read_i32(const std::vector<uint8_t>& body, std::size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, body.data() + offset, sizeof value);
  return value;
}

class RecordingReadiness final : public Comm::Readiness {
 public:
  void reset() override { ++resets; }
  void tick(int packets) override { ticks.push_back(packets); }
  void srm_expected(bool expected) override { srm_expected_calls.push_back(expected); }

  int resets = 0;
  std::vector<int> ticks;
  std::vector<bool> srm_expected_calls;
};

class RecordingGps final : public Comm::GpsPorts {
 public:
  void setup_gps_ports() override { calls.push_back("setup"); }
  void poll_gps_units() override { calls.push_back("poll"); }
  void gps_request_reset() override { calls.push_back("request_reset"); }
  void set_input_mode(int mode) override { calls.push_back("input " + std::to_string(mode)); }
  void gps_enable_logging(const std::string& folder) override { calls.push_back("log on " + folder); }
  void gps_disable_logging() override { calls.push_back("log off"); }
  void gps_select_sim_file(const std::string& name) override { calls.push_back("sim file " + name); }
  void gps_attach_sim_source(Comm::DataSource* source) override {
    calls.push_back(source != nullptr ? "sim source" : "no sim source");
  }
  void handle_command(ThreadComm::CommInPacket& command) override {
    calls.push_back("command " + std::to_string(command.type()));
  }
  void gps_set_time_reference(unsigned value, int64_t time_us) override {
    calls.push_back("time reference " + std::to_string(value) + " at " + std::to_string(time_us));
  }
  void report_main_source() override { calls.push_back("report"); }

  std::vector<std::string> calls;
};

}  // namespace link_test
