// The services of later parts that the data communication thread calls:
// the GPS ports, the readiness tracker and the Lintrel module logs. Each
// is installed in DataComm when its part exists; until then the thread
// finds none and goes on without it.
#pragma once

#include <cstdint>
#include <string>

#include "thread_comm/queue_packet.h"

namespace Comm {

class DataSource;

// The GPS units on their ports.
class GpsPorts {
 public:
  // The input a unit reads (set_input_mode).
  static constexpr int kInputSimulationFile = 1;
  static constexpr int kInputDefault = 3;

  virtual ~GpsPorts() = default;
  // Opens or re-opens the ports.
  virtual void setup_gps_ports() = 0;
  // Reads and handles what the units sent; once per frame.
  virtual void poll_gps_units() = 0;
  virtual void gps_request_reset() = 0;
  // Every unit present switches to the input and restarts.
  virtual void set_input_mode(int mode) = 0;
  virtual void gps_enable_logging(const std::string& folder) = 0;
  virtual void gps_disable_logging() = 0;
  // The field whose simulation files the units replay (a plain name); empty for none.
  virtual void gps_select_sim_file(const std::string& name) = 0;
  // The source unit 0 reads a binary simulation file's locations from (the
  // replay's GPS source); null for none. It outlives the units' use of it.
  virtual void gps_attach_sim_source(DataSource* source) = 0;
  // The row modules' averaged seed time (value) at a module time stamp
  // (microseconds): every unit keeps the time when the value is 1 to 1499.
  virtual void gps_set_time_reference(unsigned value, int64_t time_us) = 0;
  // The GPS commands: system mode, snapshot, fabricated mode, receiver
  // set-up, re-initialisation, date, auto-load mode, advanced option.
  virtual void handle_command(ThreadComm::CommInPacket& command) = 0;
  // Logs the source the main unit reads; once, when the thread has started.
  virtual void report_main_source() = 0;
};

// Decides once after each reset which module family carries the row data.
class Readiness {
 public:
  virtual ~Readiness() = default;
  virtual void reset() = 0;
  // Once a second, with the packets both buses delivered in that second.
  virtual void tick(int packets) = 0;
  virtual void srm_expected(bool expected) = 0;
};

// The Lintrel modules' data logs.
class LintrelLogs {
 public:
  virtual ~LintrelLogs() = default;
  virtual void start(int event_code) = 0;
  virtual void lnm_logging_stop() = 0;
  // Ends logging that has run too long; after each drain of the inbox.
  virtual void check_time_limit() = 0;
};

}  // namespace Comm
