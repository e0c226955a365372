/*
 * Owns the GPS units in a fixed array whose slots may be empty: slot 0 is the main receiver, the
 * later slots exist while raw logging runs. Most calls are passed to the units present through
 * for_each_unit, so a call made before any unit exists has no unit to act on. The simulation
 * source and file name are therefore also kept here, and create_unit gives them to units made
 * later. setup_gps_ports must create unit 0 before polling can read it.
 */
#include "comm/link/gps_port_set.h"

#include <utility>

#include "comm/gps/gps_log.h"
#include "comm/link/data_comm.h"
#include "comm/sources/baud_detect_data_source.h"
#include "comm/sources/network_data_source.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "platform/clock.h"
#include "util/file_utils.h"

namespace Comm {
namespace {

using namespace ThreadComm;

constexpr const char* kDefaultGpsDevice = "/dev/ttyS1";
constexpr int kFirstLoggingUnit = 1;
// The planter configuration's primary-packet choice that forces RMC.
constexpr uint8_t kPrimaryPacketForceRmc = 1;

bool option_set(const char* text) { return text != nullptr && *text != '\0'; }

bool valid_date(const comm_in_set_gps_date& date) {
  return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
}

}  // namespace

GpsPort main_gps_port() {
  if (option_set(opt::comm_port_gps)) return {GpsPort::Kind::kSerial, opt::comm_port_gps};
  if (option_set(opt::comm_connect)) return {GpsPort::Kind::kNetwork, opt::comm_connect};
  return {GpsPort::Kind::kSerial, kDefaultGpsDevice};
}

bool main_gps_port_named() { return option_set(opt::comm_port_gps) || option_set(opt::comm_connect); }

bool main_gps_takes_simulation() { return !main_gps_port_named() || opt::sim_gps != 0; }

GpsPort logging_gps_port(int unit) {
  return {GpsPort::Kind::kSerial, "/dev/ttyUSB" + std::to_string(unit - kFirstLoggingUnit)};
}

std::unique_ptr<CloseableDataSource> open_gps_port(const GpsPort& port, ClockSource& clock) {
  if (port.kind == GpsPort::Kind::kNetwork) {
    return std::make_unique<NetworkDataSource>(gps_server_address(port.name));
  }
  return create_gps_baud_detect_source(port.name, clock);
}

// The opener holds clock by reference, as the set itself does, so the clock must outlive the set.
GpsPortSet::GpsPortSet(const CommModes& modes, GpsOutput& output, ClockSource& clock)
    : GpsPortSet(modes, output, clock, [&clock](const GpsPort& port) { return open_gps_port(port, clock); }) {}

GpsPortSet::GpsPortSet(const CommModes& modes, GpsOutput& output, ClockSource& clock, GpsPortOpener open_port)
    : modes_(modes), output_(output), clock_(clock), open_port_(std::move(open_port)) {}

// Empty slots are skipped. An action must not release the unit it is given, since the reference
// points into the slot's own object.
template <typename Action>
void GpsPortSet::for_each_unit(Action action) {
  for (const auto& unit : units_) {
    if (unit) action(*unit);
  }
}

// A number outside the array gives null just as an empty slot does, so callers need one test for
// both.
Gps* GpsPortSet::unit(int number) const {
  return number >= 0 && number < kGpsUnits ? units_[static_cast<std::size_t>(number)].get() : nullptr;
}

// The unit is configured completely before it enters its slot. An occupied slot would have its
// unit replaced, so callers check for an empty one first.
void GpsPortSet::create_unit(int number, const GpsPort& port) {
  auto unit = std::make_unique<Gps>(open_port_(port), number, output_, clock_);
  unit->set_simulation_mode(modes_.simulation_mode);
  // The simulation source and the named-receiver mark belong to unit 0 alone; logging units get
  // neither.
  if (number == 0) {
    unit->set_named_receiver(main_gps_port_named());
    unit->set_sim_source(sim_source_);
  }
  if (!sim_name_.empty()) unit->set_sim_path(sim_name_);
  units_[static_cast<std::size_t>(number)] = std::move(unit);
}

void GpsPortSet::gps_attach_sim_source(DataSource* source) {
  sim_source_ = source;
  if (units_[0]) units_[0]->set_sim_source(source);
}

void GpsPortSet::gps_set_time_reference(unsigned value, int64_t time_us) {
  for_each_unit([value, time_us](Gps& unit) { unit.note_module_activity(value, time_us); });
}

void GpsPortSet::setup_gps_ports() {
  if (opt::disable_gps != 0) return;
  if (!units_[0]) create_unit(0, main_gps_port());
  // Requested on each call, also when the unit already existed, so a repeated set-up restarts the
  // simulation input without opening the port again.
  units_[0]->request_sim_reopen();
}

void GpsPortSet::poll_gps_units() {
  for_each_unit([](Gps& unit) { unit.process(); });
}

void GpsPortSet::gps_request_reset() {
  for_each_unit([](Gps& unit) { unit.mark_restart(); });
}

void GpsPortSet::set_input_mode(int mode) {
  for_each_unit([this, mode](Gps& unit) {
    // A unit holds its own copy of the simulation mode, taken at creation, so it is refreshed from
    // modes_ before the input is switched.
    unit.set_simulation_mode(modes_.simulation_mode);
    unit.set_mode(mode, -1.0f);
  });
}

void GpsPortSet::gps_enable_logging(const std::string& folder) {
  if (opt::disable_gps != 0) return;
  if (!is_within_folder(folder, kFieldDataFolder)) {
    debug_printf(DLOG_TS "Refused GPS log folder outside %s: %s\n", get_current_time_us(), kFieldDataFolder,
                 folder.c_str());
    return;
  }
  // The first logging slot stands for all of them, because the logging units are created together
  // here and released together in gps_disable_logging.
  if (!units_[kFirstLoggingUnit]) {
    for (int number = kFirstLoggingUnit; number < kGpsUnits; ++number) create_unit(number, logging_gps_port(number));
  }
  // Unit 0 logs too, if it exists, beside the logging units.
  for_each_unit([&folder](Gps& unit) { unit.start_raw_log(folder); });
}

void GpsPortSet::gps_disable_logging() {
  // The raw logs are stopped while all units still exist; releasing the logging units then also
  // frees their USB ports.
  for_each_unit([](Gps& unit) { unit.stop_raw_log(); });
  for (int number = kFirstLoggingUnit; number < kGpsUnits; ++number) units_[static_cast<std::size_t>(number)].reset();
}

void GpsPortSet::gps_select_sim_file(const std::string& name) {
  sim_name_ = name;
  // An empty name is passed on as well, since a present unit may hold an earlier field's name. A
  // unit created later starts without one, so create_unit skips the empty name.
  for_each_unit([&name](Gps& unit) { unit.set_sim_path(name); });
}

void GpsPortSet::gps_reinitialize() {
  for_each_unit([](Gps& unit) {
    unit.reinitialize_port();
    if (gps_log_on()) debug_printf(DLOG_TS "GPS Port reinitialize started\n\n", get_current_time_us());
  });
}

void GpsPortSet::report_main_source() {
  Gps* main = unit(0);
  if (main == nullptr) {
    debug_printf(DLOG_TS "GPS unit 0: none, GPS is disabled\n", get_current_time_us());
    return;
  }
  // The mode is resolved first so that the switch below reads the settled input and not one still
  // to be decided.
  main->resolve_mode();
  switch (main->mode()) {
    case GPS_MODE_SIMULATION_FILE:
      debug_printf(DLOG_TS "GPS unit 0: simulation file %s\n", get_current_time_us(), main->sim_path().c_str());
      return;
    case GPS_MODE_FABRICATED_SPEED:
      debug_printf(DLOG_TS "GPS unit 0: fabricated speed\n", get_current_time_us());
      return;
    default:
      break;
  }
  // The port is derived from the options again, by the function that chose it in setup_gps_ports.
  const GpsPort port = main_gps_port();
  const bool network = port.kind == GpsPort::Kind::kNetwork;
  const ServerAddress server = gps_server_address(port.name);
  const std::string where = network ? server.host + ":" + server.port : port.name;
  // A network port arises only when comm_port_gps is unset, so the port kind is enough to tell
  // which option named the receiver. A comm_connect server is logged as "receiver at host:port
  // (--comm_connect)", the default device as "receiver on /dev/ttyS1" with no option.
  const char* option = !main_gps_port_named() ? "" : network ? " (--comm_connect)" : " (--comm_port_gps)";
  const char* kept = modes_.demo() ? ", not replaced by the simulation" : "";
  debug_printf(DLOG_TS "GPS unit 0: receiver %s %s%s%s\n", get_current_time_us(), network ? "at" : "on", where.c_str(),
               option, kept);
}

void GpsPortSet::handle_command(CommInPacket& command) {
  switch (command.type()) {
    case COMM_IN_CAPTURE_GPS_SNAPSHOT:
      gps_capture_snapshot();
      break;
    case COMM_IN_ENABLE_FAB_GPS:
      // The type code selects the case and the cast confirms the object behind it; a packet whose
      // class does not match its code is ignored. The same holds for the other casts below.
      if (const auto* fabricated = dynamic_cast<const comm_in_enable_fab_gps*>(&command)) {
        gps_set_fabricated_mode(GPS_MODE_FABRICATED_SPEED, fabricated->speed);
      }
      break;
    case COMM_IN_DISABLE_FAB_GPS:
      // Leaving the fabricated speed hands the choice of input back to the options instead of
      // restoring the mode that was in force before.
      gps_set_fabricated_mode(GPS_MODE_FROM_OPTIONS, -1.0f);
      break;
    case COMM_IN_CONFIG_GPS_RECEIVER:
      gps_configure_receivers(comm_in_word0(command));
      break;
    case COMM_IN_REINITIALIZE_GPS:
      gps_reinitialize();
      break;
    case COMM_IN_SET_GPS_DATE:
      if (const auto* date = dynamic_cast<const comm_in_set_gps_date*>(&command);
          date != nullptr && valid_date(*date)) {
        gps_set_date(date->year, date->month, date->day);
      }
      break;
    case COMM_IN_SET_AUTOLOAD_MODE:
      if (const auto* auto_load = dynamic_cast<const comm_in_set_autoload_mode*>(&command)) {
        gps_set_autoload_mode(auto_load->mode, auto_load->speed);
      }
      break;
    case COMM_IN_ADVANCED_CONFIG:
      if (const auto* advanced = dynamic_cast<const comm_in_advanced_config*>(&command)) {
        gps_set_advanced_option(advanced->primary_packet);
      }
      break;
    default:
      break;
  }
}

void GpsPortSet::gps_capture_snapshot() {
  if (units_[0]) units_[0]->begin_snapshot();
}

void GpsPortSet::gps_set_fabricated_mode(int kind, float speed) {
  for_each_unit([kind, speed](Gps& unit) { unit.set_mode(kind, speed); });
}

void GpsPortSet::gps_configure_receivers(int kind) {
  for_each_unit([kind](Gps& unit) { unit.configure_receiver(kind); });
}

void GpsPortSet::gps_set_date(int year, int month, int day) {
  for_each_unit([year, month, day](Gps& unit) { unit.set_date(year, month, day); });
}

void GpsPortSet::gps_set_autoload_mode(int mode, float value) {
  for_each_unit([mode, value](Gps& unit) { unit.set_auto_load(mode, value); });
}

void GpsPortSet::gps_set_advanced_option(uint8_t option) {
  // Any other value withdraws the preference: 1 sets it, 0 or 2 clears it in each unit present.
  const bool rmc_preferred = option == kPrimaryPacketForceRmc;
  for_each_unit([rmc_preferred](Gps& unit) { unit.set_rmc_preferred(rmc_preferred); });
}

}  // namespace Comm
