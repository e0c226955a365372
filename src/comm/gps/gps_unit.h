// One GPS receiver as the program sees it: each processing cycle reads up
// to 128 bytes from the receiver's source, frames and checks the NMEA
// sentences, dispatches them to their parsers by a table, lets the
// multiplexer build the fix and posts it when a position, a fabricated tick
// or (unit 0 only) a once-a-second heartbeat came. Runs on the data
// communication thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "comm/gps/gps_fix.h"
#include "comm/gps/gps_line_stats.h"
#include "comm/gps/gps_mux.h"
#include "comm/gps/gps_output.h"
#include "comm/gps/gps_records.h"
#include "comm/gps/gps_sim_file.h"
#include "comm/gps/gps_time_state.h"
#include "comm/gps/nmea_framing.h"
#include "comm/gps/sentence_rates.h"
#include "comm/sources/data_source.h"
#include "datalog/logging_file.h"
#include "platform/clock_source.h"
#include "util/time_window_counter.h"

namespace Comm {

enum GpsMode : int {
  GPS_MODE_LIVE = 0,
  GPS_MODE_SIMULATION_FILE = 1,
  GPS_MODE_FABRICATED_SPEED = 2,
  GPS_MODE_FROM_OPTIONS = 3,  // resolved by resolve_mode
  GPS_MODE_RESERVED = 4,      // accepted, no further meaning here
};

inline constexpr int kGpsUnits = 5;
inline constexpr std::size_t kGpsChunkSize = 128;
// Longest field name a connected device may ask for.
inline constexpr std::size_t kMaxNewFieldNameLength = 64;

// "Tractor", "Planter A" to "Planter D"; "" outside 0 to 4.
const char* gps_unit_name(int unit);

class Gps {
 public:
  Gps(std::unique_ptr<CloseableDataSource> source, int unit, GpsOutput& output,
      ClockSource& clock = system_clock_source());

  // One cycle: 1 when a position or fabricated tick was posted, -1 when the
  // read failed and nothing new was posted, else 0.
  int process();

  void set_mode(int type, float speed);
  void resolve_mode();
  void set_auto_load(int on, float speed);
  void set_rmc_preferred(bool preferred) { mux_.set_rmc_preferred(preferred); }
  // month 1 to 12.
  void set_date(int year, int month, int day);
  // Row-bus activity: value 1 to 1499 at time keeps a fabricated speed alive.
  void note_module_activity(unsigned value, int64_t time);
  // The data communication thread's simulation mode; 1 and 2 keep a
  // fabricated speed alive.
  void set_simulation_mode(int mode) { simulation_mode_ = mode; }
  // The operator named this unit's receiver: the thread's simulation (its
  // mode or a simulation-file input) does not replace it; option sim_gps
  // still does.
  void set_named_receiver(bool named) { named_receiver_ = named; }
  // Reported once, in the next posted fix.
  void mark_restart() { restart_marker_ = true; }

  // The simulation file of a name (see gps_sim_path); returns whether the
  // name is exactly "data".
  bool set_sim_path(const std::string& name) { return sim_file_.set_path(name); }
  // The simulation input starts again from its beginning at the next read.
  void request_sim_reopen() { sim_file_.request_reopen(); }
  // The source of binary simulation captures; it outlives the unit.
  void set_sim_source(DataSource* source) { sim_file_.set_source(source); }

  // The sentences of the next second go to the GPS screens, then one end packet.
  void begin_snapshot();
  // Appends every chunk received to "gps_unit_<unit>.log" in folder, through
  // the data logging thread; a log already open is closed first.
  void start_raw_log(const std::string& folder);
  void stop_raw_log();
  bool raw_log_open() const { return raw_log_ != nullptr; }

  // Writes the set-up commands of a receiver type (GpsReceiverType) to the
  // port; false when the port took less than all of them.
  bool configure_receiver(int type);
  // Hemisphere: writes the baud query; its reply configures the receiver
  // and, below 19200 bps, switches it to 19200 and reopens the port.
  // Trimble: configure_receiver.
  bool query_receiver_baud(int type);
  // Closes and opens the port again; the next data sets up the parser
  // afresh and reports the port's rate again.
  void reinitialize_port();

  // Latitude and longitude of the last posted fix.
  std::pair<double, double> get_fix() const { return last_position_; }
  const GpsFix& fix() const { return fix_; }
  const SentenceRates& sentence_rates() const { return rates_; }
  int mode() const { return mode_; }
  // The simulation file the unit replays in simulation mode; empty for none.
  const std::string& sim_path() const { return sim_file_.path(); }
  int unit() const { return unit_; }

 private:
  using Handler = bool (Gps::*)(std::string_view sentence, int64_t now, int64_t sentence_time);
  struct Dispatch {
    std::string_view prefix;
    Handler handler;
  };
  static const Dispatch kDispatch[];

  bool read_chunk(std::span<uint8_t> buffer, int& count);
  void change_mode();
  void restart_records();
  void handle_line(std::string_view line, int64_t now);
  void log_unrecognized(std::string_view text) const;
  bool write_command(std::span<const uint8_t> bytes);
  bool set_receiver_baud();
  void complete_and_post(int64_t now, bool new_position);
  void note_chunk(std::span<uint8_t> chunk, int64_t now);
  void serve_snapshot(std::string_view sentence, int64_t now);
  void post_report(int64_t now);

  bool on_gga(std::string_view sentence, int64_t now, int64_t sentence_time);
  bool on_rmc(std::string_view sentence, int64_t now, int64_t sentence_time);
  bool on_vtg(std::string_view sentence, int64_t now, int64_t sentence_time);
  bool on_zda(std::string_view sentence, int64_t now, int64_t sentence_time);
  bool on_ignored(std::string_view sentence, int64_t now, int64_t sentence_time);
  bool on_baud_reply(std::string_view sentence, int64_t now, int64_t sentence_time);
  bool on_new_field(std::string_view sentence, int64_t now, int64_t sentence_time);

  int unit_;
  GpsOutput& output_;
  ClockSource& clock_;
  std::unique_ptr<CloseableDataSource> source_;

  std::pair<double, double> last_position_{0.0, 0.0};
  int simulation_mode_ = 0;
  bool named_receiver_ = false;
  int mode_ = GPS_MODE_FROM_OPTIONS;
  int data_mode_ = GPS_MODE_LIVE;
  int previous_mode_ = GPS_MODE_FROM_OPTIONS;
  int read_mode_ = GPS_MODE_FROM_OPTIONS;
  float fabricated_speed_ = 0.0f;
  double simulated_rate_ = 0.0;
  bool auto_load_ = false;
  float auto_load_speed_ = 0.0f;
  bool restart_marker_ = false;
  int64_t module_activity_time_ = 0;
  bool first_data_seen_ = false;
  bool gga_parsed_ = false;
  bool use_gps_time_ = false;
  bool baud_query_pending_ = false;

  GgaData gga_;
  RmcData rmc_;
  VtgData vtg_;
  ZdaData zda_;
  GpsTimeState time_state_;
  SatelliteWindow satellites_;
  SentenceRates rates_;
  GpsMux mux_;
  NmeaLineFramer framer_;
  GpsFix fix_;
  TimeWindowCounter good_;
  TimeWindowCounter bad_;
  GpsLineStats line_stats_;
  std::unique_ptr<ThreadComm::LoggingFile> raw_log_;
  int64_t snapshot_start_ = 0;
  int64_t snapshot_length_ = 0;  // 0: no snapshot runs
  int64_t last_report_ = 0;

  int64_t last_position_time_ = 0;
  int64_t last_fabricated_tick_ = 0;
  int64_t last_heartbeat_ = 0;
  int64_t last_gps_second_ = 0;
  int64_t last_sentence_gps_time_ = 0;  // of the last parsed GGA or RMC
  GpsSimFile sim_file_;
};

}  // namespace Comm
