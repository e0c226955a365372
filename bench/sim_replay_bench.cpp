// An hour of planting replayed as fast as it goes: the shipped kind of
// planter (16 rows of type 0, sensed by two Tessik Connectors) in a file the
// synthetic field generator writes once per run. BM_SimReplayHour runs it
// through the whole link under a clock each 10 ms pass moves on: the
// simulation master on the gateway sources, the gateway bus, the connector
// driver with its seed data and the DC packets it posts, and GPS unit 0
// reading the replay's sentences. Beside it, the replay alone into the
// simulated modules and the GPS source at the same steps, and the file's
// records read and parsed alone. Each reports x_real_time: the hours of
// field replayed per hour of wall clock.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "FieldMapData.pb.h"
#include "bench_folder.h"
#include "comm/buses/bus_rs422.h"
#include "comm/features/planter_feature_status.h"
#include "comm/firmware/firmware.h"
#include "comm/firmware/firmware_families.h"
#include "comm/gps/gps_output.h"
#include "comm/link/comm_commands.h"
#include "comm/link/comm_ready.h"
#include "comm/link/data_comm_setup.h"
#include "comm/link/data_comm_thread.h"
#include "comm/link/gateway_sources.h"
#include "comm/link/gps_port_set.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_master_data_source.h"
#include "comm/sim/sim_population.h"
#include "comm/sim/sim_replay.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "comm/sources/dummy_data_source.h"
#include "comm/sources/gps_sim_data_source.h"
#include "config/field_data/configuration_keys.h"
#include "driver_bench_support.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/field_map_record_stream.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/planter_control_packets.h"
#include "support/scoped_option.h"
#include "support/synthetic_field.h"
#include "support/temp_dir.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kSimBenchHourS = 3600;
constexpr int64_t kSimBenchPassUs = 10'000;
constexpr int kSimBenchRows = 16;
// After the last record, the look-ahead's queued traffic is let out.
constexpr int64_t kSimBenchDrainUs = 6'000'000;

// The hour's simulation file, ./simdata/sim_data.dat in a folder of its own,
// written on first use; its header read as the simulation master reads it.
struct SimBenchHour {
  SimBenchHour() {
    if (!folder.ready()) return;
    dir = folder.file(".");
    std::filesystem::create_directories(folder.file("simdata"));
    path = folder.file("simdata/sim_data.dat");
    SyntheticFieldPlan plan;
    plan.duration_s = kSimBenchHourS;
    if (!write_synthetic_field(path, plan)) return;
    FieldMapParser parser(path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
    if (parser.open() != 1 || parser.read_header(holder, nullptr, nullptr, nullptr, rum_rows.data()) != 1) return;
    first_record = parser.position();
    ready = holder.planter != nullptr;
  }
  static const SimBenchHour& get() {
    static const SimBenchHour hour;
    return hour;
  }

  BenchFolder folder{"sim_replay_bench"};
  // The working folder of the program's replay: its ./simdata holds the file, it has no ./firmware.
  std::string dir;
  std::string path;
  FieldMapConfigHolder holder;
  std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  int64_t first_record = 0;
  bool ready = false;
};

// The DC packets of the data processing thread: each written into one
// record and counted by type.
struct SimBenchDcInbox {
  static inline std::array<uint8_t, 8192> record{};
  static inline int64_t row_calc_packets = 0;
  static void* alloc(std::size_t size) { return size <= record.size() ? record.data() : nullptr; }
  static void post(void*) {
    if (ThreadComm::dc_body_type(record) == ThreadComm::DC_PACKET_TYPE_ROW_CALC) ++row_calc_packets;
  }
  static Comm::DcPoster::Inbox inbox() { return {alloc, post}; }
};

class SimBenchGpsOutput final : public Comm::GpsOutput {
 public:
  void post_fix(int, int64_t, const Comm::GpsFix&) override { ++fixes; }
  void request_new_field(const std::string&) override {}
  void post_dc_packet(std::span<const uint8_t>) override {}
  int64_t fixes = 0;
};

void sim_bench_drain_planter_control() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
}

// The link as the program builds it in simulation mode, over a source that
// reads nothing, with the master posting to the counting inbox.
class SimBenchLink {
 public:
  SimBenchLink() {
    comm_.gps = &gps_ports_;
    comm_.features = std::make_unique<Comm::PlanterFeatureStatus>(comm_.row_map, poster_);
    comm_.comm_ready = std::make_unique<Comm::CommReady>(poster_, clock_, comm_.modes);
    comm_.readiness = comm_.comm_ready.get();
    started_ = loop_.start([this](const Comm::CommModes& modes, ClockSource& clock) {
      Comm::LinkBuses buses;
      Comm::DataSource& bottom = *buses.sources.emplace_back(std::make_unique<Comm::DummyDataSource>());
      auto gps = std::make_unique<Comm::GpsSimDataSource>(clock);
      buses.gps_sim = gps.get();
      buses.sources.push_back(std::move(gps));
      Comm::SimMasterPosts posts;
      posts.dc = [this](std::span<const uint8_t> body) { return poster_.post(body); };
      auto master = std::make_unique<Comm::SimMasterDataSource>(clock, buses.gps_sim, posts, "./firmware");
      master_ = buses.sim_master = master.get();
      Comm::DataSource& top = Comm::stack_gateway_sources(buses.sources, bottom, modes, clock, std::move(master));
      Comm::set_gateway_bus(buses, std::make_unique<Comm::BusRs422>(top, modes, clock));
      return buses;
    });
  }
  ~SimBenchLink() {
    if (started_) loop_.finish();
    comm_.gps = nullptr;
    sim_bench_drain_planter_control();
  }
  SimBenchLink(const SimBenchLink&) = delete;
  SimBenchLink& operator=(const SimBenchLink&) = delete;

  bool started() const { return started_ && master_ != nullptr; }

  // Passes until the master has opened the file and built its modules.
  bool open_replay() {
    for (int pass = 0; pass < 200 && master_->population().connector_count() == 0; ++pass) this->pass();
    return master_->population().connector_count() > 0;
  }

  // The row map the data processing thread sends: each row on the output the population gave it.
  void send_row_map() {
    ThreadComm::TkStartupRecord record{};
    record.averaging_window = 10;
    record.row_map_key = ThreadComm::kTkExplicitRowMapKey;
    record.row_count = kSimBenchRows;
    for (int row = 0; row < kSimBenchRows; ++row) {
      const Comm::SimConnectorOutput output = master_->population().connector_output_of_row(row);
      record.row_active[row] = 1;
      record.channel_codes[row] = static_cast<int8_t>(output.connector * 16 + output.output);
    }
    ThreadComm::comm_in_tk_startup_cmd startup(record);
    Comm::handle_comm_command(comm_, startup);
  }

  // Passes to the end of the file and on until its queued traffic is out.
  void replay_to_end() {
    while (!master_->replay().at_end()) pass();
    const int64_t until = clock_.now_us + kSimBenchDrainUs;
    while (clock_.now_us < until) pass();
  }

  int64_t gps_fixes() const { return gps_output_.fixes; }

 private:
  void pass() {
    loop_.pass();
    clock_.now_us += kSimBenchPassUs;
    sim_bench_drain_planter_control();
  }

  DriverBenchClock clock_;
  Comm::DcPoster poster_{SimBenchDcInbox::inbox()};
  Comm::DataComm comm_{clock_, poster_};
  SimBenchGpsOutput gps_output_;
  Comm::GpsPortSet gps_ports_{comm_.modes, gps_output_, clock_,
                              [](const Comm::GpsPort&) { return std::unique_ptr<Comm::CloseableDataSource>(); }};
  Comm::DataCommLoop loop_{comm_};
  Comm::SimMasterDataSource* master_ = nullptr;
  bool started_ = false;
};

// The hour's file, or null when it could not be written (the case is then skipped).
const SimBenchHour* sim_bench_hour(benchmark::State& state) {
  const SimBenchHour& hour = SimBenchHour::get();
  if (hour.ready) return &hour;
  state.SkipWithError("the hour's file could not be written");
  return nullptr;
}

void sim_bench_report_rate(benchmark::State& state) {
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSimBenchHourS, benchmark::Counter::kIsRate);
}

void BM_SimReplayHour(benchmark::State& state) {
  const SimBenchHour* written = sim_bench_hour(state);
  if (written == nullptr) return;
  const SimBenchHour& hour = *written;
  ScopedOption sim(opt::sim, 1);
  ScopedOption sim_gps(opt::sim_gps, 0);
  ScopedOption disable_gps(opt::disable_gps, 0);
  ScopedOption omap(opt::omap, 0);
  ScopedOption connect(opt::connect, 0);
  ScopedOption x86(opt::x86, 0);
  ScopedWorkingDir in_folder(hour.dir);
  Comm::install_firmware_families();
  int64_t fixes = 0;
  for (auto _ : state) {
    SimBenchDcInbox::row_calc_packets = 0;
    SimBenchLink link;
    if (!link.started() || !link.open_replay()) {
      state.SkipWithError("the link did not start its replay");
      return;
    }
    link.send_row_map();
    link.replay_to_end();
    fixes = link.gps_fixes();
  }
  // A fix and a calculation cycle for most of the hour's locations.
  const int64_t locations = int64_t{kSimBenchHourS} * SyntheticFieldPlan().locations_per_s;
  if (fixes < locations / 2 || SimBenchDcInbox::row_calc_packets < locations / 2) {
    state.SkipWithError("fixes or seed records were lost on the way");
  }
  state.counters["gps_fixes"] = static_cast<double>(fixes);
  state.counters["row_calc_packets"] = static_cast<double>(SimBenchDcInbox::row_calc_packets);
  sim_bench_report_rate(state);
}
BENCHMARK(BM_SimReplayHour)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same replay at the same steps with no link: the simulated modules'
// packets and the GPS source's sentences are taken and dropped.
void BM_SimReplayHourWithoutLink(benchmark::State& state) {
  const SimBenchHour* written = sim_bench_hour(state);
  if (written == nullptr) return;
  const SimBenchHour& hour = *written;
  Comm::SimImageVersion tk_version = Comm::tk_sim_image_version(hour.folder.file("firmware"));
  Comm::SimImageVersion lnm_version = Comm::lnm_sim_image_version(hour.folder.file("firmware"));
  Comm::SimImageVersion nbm_version = Comm::nbm_sim_image_version(hour.folder.file("firmware"));
  Comm::SimPopulation population(tk_version, lnm_version, nbm_version, Comm::FirmwareVersion{});
  population.build(*hour.holder.planter, hour.rum_rows);
  Comm::InCabSimPeriph incab;
  Comm::DugSimPeriph gateway;
  DriverBenchClock clock;
  Comm::GpsSimDataSource gps(clock);
  Comm::SimReplayTargets targets{population, incab, gateway, &gps, false, true};
  int64_t packets = 0;
  for (auto _ : state) {
    Comm::SimReplay replay;
    if (!replay.open(hour.path, hour.first_record)) {
      state.SkipWithError("the hour's file did not open");
      return;
    }
    packets = 0;
    const auto take = [&] {
      Comm::SimPacket packet{};
      const auto now = static_cast<uint64_t>(clock.now_us);
      for (int c = 0; c < population.connector_count(); ++c) {
        while (population.connector(c)->next_packet(now, packet)) ++packets;
      }
      while (incab.next_packet(now, packet)) ++packets;
      std::array<uint8_t, 128> sentence{};
      while (gps.read(sentence) > 0) ++packets;
    };
    while (!replay.at_end()) {
      replay.step(static_cast<uint64_t>(clock.now_us), targets);
      take();
      clock.now_us += kSimBenchPassUs;
    }
    clock.now_us += kSimBenchDrainUs;
    take();
  }
  state.counters["packets"] = static_cast<double>(packets);
  sim_bench_report_rate(state);
}
BENCHMARK(BM_SimReplayHourWithoutLink)->Unit(benchmark::kMillisecond)->UseRealTime();

// The hour's records read from the file and parsed, nothing more.
void BM_SimReplayHourRecordsRead(benchmark::State& state) {
  const SimBenchHour* written = sim_bench_hour(state);
  if (written == nullptr) return;
  const SimBenchHour& hour = *written;
  veltrin::protobuf::FieldMapDataSet set;
  int64_t records = 0;
  for (auto _ : state) {
    FieldMapRecordStream stream;
    if (!stream.open(hour.path, hour.first_record)) {
      state.SkipWithError("the hour's file did not open");
      return;
    }
    records = 0;
    while (stream.next(set) == FieldMapRecordStream::Status::kRecord) ++records;
  }
  state.counters["records"] = static_cast<double>(records);
  sim_bench_report_rate(state);
}
BENCHMARK(BM_SimReplayHourRecordsRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
