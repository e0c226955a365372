// The GPS units of the data communication thread on their ports: unit 0 on
// the port the options name, units 1 to 4 on the USB serial adapters while
// raw GPS logging runs, and the GPS commands of the thread's inbox.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "comm/gps/gps_output.h"
#include "comm/gps/gps_unit.h"
#include "comm/link/comm_modes.h"
#include "comm/link/link_services.h"
#include "comm/sources/data_source.h"
#include "platform/clock_source.h"

namespace Comm {

// Where a unit reads: a serial device, or the GPS server of a host.
struct GpsPort {
  enum class Kind { kSerial, kNetwork };
  Kind kind = Kind::kSerial;
  std::string name;

  bool operator==(const GpsPort&) const = default;
};

// Unit 0's port, chosen by the options alone: comm_port_gps when set, else
// the comm_connect server when that is set, else "/dev/ttyS1".
GpsPort main_gps_port();
// The operator named unit 0's receiver (comm_port_gps or comm_connect): the
// simulation leaves it in place.
bool main_gps_port_named();
// Unit 0 may read the simulation's GPS: its receiver was not named, or
// option sim_gps asks for simulated GPS.
bool main_gps_takes_simulation();
// Units 1 to 4: "/dev/ttyUSB0" to "/dev/ttyUSB3".
GpsPort logging_gps_port(int unit);

// A baud-detecting serial source on the device, or a network source on the
// host's GPS port.
std::unique_ptr<CloseableDataSource> open_gps_port(const GpsPort& port, ClockSource& clock);

using GpsPortOpener = std::function<std::unique_ptr<CloseableDataSource>(const GpsPort& port)>;

class GpsPortSet final : public GpsPorts {
 public:
  // The units' fixes go to output; the simulation mode is read from modes.
  GpsPortSet(const CommModes& modes, GpsOutput& output, ClockSource& clock);
  GpsPortSet(const CommModes& modes, GpsOutput& output, ClockSource& clock, GpsPortOpener open_port);

  // Creates unit 0 on its port once and restarts its simulation input;
  // nothing with option disable_gps.
  void setup_gps_ports() override;
  void poll_gps_units() override;
  // Every unit reports a restart in its next fix.
  void gps_request_reset() override;
  void set_input_mode(int mode) override;
  // Creates units 1 to 4 once and starts every unit's raw log in folder,
  // which must lie in the field data folder; nothing with option disable_gps.
  void gps_enable_logging(const std::string& folder) override;
  // Stops every raw log and releases units 1 to 4; unit 0 stays.
  void gps_disable_logging() override;
  // Every unit, and every unit created later, takes the simulation files of the field.
  void gps_select_sim_file(const std::string& name) override;
  // Unit 0 reads source, now if it exists, else once it is created.
  void gps_attach_sim_source(DataSource* source) override;
  void gps_set_time_reference(unsigned value, int64_t time_us) override;
  void handle_command(ThreadComm::CommInPacket& command) override;
  // "GPS unit 0: " and the source it reads: its receiver's port (with the
  // option that named it), the simulation file or the fabricated speed.
  void report_main_source() override;

  // The unit of that number; null when it does not exist.
  Gps* unit(int number) const;

 private:
  template <typename Action>
  void for_each_unit(Action action);
  void create_unit(int number, const GpsPort& port);
  // The GPS commands, each for every unit present (the snapshot for unit 0).
  void gps_capture_snapshot();
  void gps_set_fabricated_mode(int kind, float speed);
  void gps_configure_receivers(int kind);
  void gps_reinitialize();
  void gps_set_date(int year, int month, int day);
  void gps_set_autoload_mode(int mode, float value);
  // The primary-packet byte: the forced-RMC value prefers RMC sentences.
  void gps_set_advanced_option(uint8_t option);

  const CommModes& modes_;
  GpsOutput& output_;
  ClockSource& clock_;
  GpsPortOpener open_port_;
  std::array<std::unique_ptr<Gps>, kGpsUnits> units_;
  DataSource* sim_source_ = nullptr;
  std::string sim_name_;
};

}  // namespace Comm
