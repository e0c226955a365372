// The simulation master: the source right under the gateway bus. While
// simulation is off it passes every read and write to the source below it.
// While it is on, the simulated modules answer the bus instead: the gateway
// module (in-cab module or display-unit gateway), the row modules, the
// Tessik Connectors, the Lintrel modules, the Nimbrel module and the
// control module built from the planter the display is configured for when
// the selected simulation file opens, fed by the replay of that file's
// records. The replay also feeds the GPS simulation source, with option sim_gps even
// while simulation is off.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "comm/sim/cx_sim_controller.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_population.h"
#include "comm/sim/sim_replay.h"
#include "comm/sources/data_source.h"
#include "platform/clock_source.h"
#include "thread_comm/queue_packet.h"

namespace Comm {

class GpsSimDataSource;

// Where the master sends what leaves the data communication thread; each may be empty in tests.
struct SimMasterPosts {
  std::function<bool(std::span<const uint8_t>)> dc;               // body, type first (DcPoster::post)
  std::function<bool(std::span<const uint8_t>)> planter_control;  // body, type first (post_to_planter_control)
  std::function<void(uint8_t switch_status)> tk_virtual_incab;    // own inbox: comm_in_tk_virtual_incab_status
};

class SimMasterDataSource final : public DataSource {
 public:
  // gps may be null; the clock and gps outlive the master. The connectors,
  // Lintrel modules and the Nimbrel module report the versions of
  // firmware_dir's tk.hex, lnm.hex (as SimInCabLinkSource does) and kv.hex;
  // the Nimbrel module keeps its serial number in the file nbm_serial_path
  // (in memory only when empty).
  SimMasterDataSource(ClockSource& clock, GpsSimDataSource* gps, SimMasterPosts posts, const std::string& firmware_dir,
                      std::string nbm_serial_path = {});
  ~SimMasterDataSource() override;
  SimMasterDataSource(const SimMasterDataSource&) = delete;
  SimMasterDataSource& operator=(const SimMasterDataSource&) = delete;

  // The source reads and writes pass to while simulation is off; may be null.
  void set_inner(DataSource* inner) { inner_ = inner; }
  // The GPS source the replay feeds from now on; null for none. Without one
  // the master itself announces the end of the replay (as the GPS unit
  // reading the source would) once its last record is due.
  void set_gps(GpsSimDataSource* gps) { gps_ = gps; }
  void set_gateway_kind(int kind) { gateway_kind_ = kind; }  // 1: display-unit gateway, 0: in-cab module
  int gateway_kind() const { return gateway_kind_; }

  // Selects "./simdata/sim_<name>.dat", else "./simdata/sim_data.dat", and
  // returns the name used ("data" for the second), or "" when neither file
  // exists. A name that is not a plain file name counts as one without a
  // file. The replay starts again from the first record.
  std::string select_simulation_file(const std::string& name);
  // The selected file; empty when none.
  const std::string& simulation_path() const { return path_; }
  // The simulation mode; 0 also closes the replay unless option sim_gps is on.
  void set_active(int mode);
  int active() const { return active_; }
  // The COMM_IN_SUB_SIM family: sub-command 0 carries the simulated in-cab
  // switch strip; others are logged and ignored.
  void simulator_command(const ThreadComm::CommInPacket& command);

  DugSimPeriph& gateway() { return gateway_; }
  InCabSimPeriph& incab() { return incab_; }
  SimPopulation& population() { return population_; }
  // The test stand's controller; it answers on the row bus (option cxultra).
  CxSimController& stand_controller() { return stand_controller_; }
  const SimReplay& replay() const { return replay_; }

  // Off: the inner source's read. On: one simulated packet into buffer (at
  // least 74 bytes) and its whole length, or 0 when none is due.
  int read(std::span<uint8_t> buffer) override;
  // Off: the inner source's write. On: the packet goes to the simulated
  // modules of its group, nothing to the inner source, and 0 is returned.
  int write(std::span<const uint8_t> bytes) override;

 private:
  void close_replay();
  // Reads the selected file's header, builds the modules and opens its
  // records; false when there is nothing to replay.
  bool open_replay();
  void step_replay(uint64_t now_us);
  void announce_end(uint64_t now_us);
  bool next_simulated_packet(uint64_t now_us, std::span<uint8_t> out);
  void deliver_to_modules(std::span<const uint8_t> packet);
  // Without a file: the strip's switch byte as the in-cab status of the
  // planter control thread and the connector driver's virtual cab.
  void post_switch_status(uint8_t switch_status);
  // A lift sensor reading for the planter control thread.
  void post_lift_sensor(int lifted, float height);
  // Revolutions a second of the test stand's faster meter drive; 0 off the stand.
  double stand_drive_rps();
  // The first Lintrel module's height, 0 without one.
  float lintrel_height();
  // Once the strip is in use, the first Lintrel module's height sensor
  // reaches the planter control thread every 100 ms.
  void follow_lintrel_height(uint64_t now_us);

  ClockSource& clock_;
  GpsSimDataSource* gps_;
  SimMasterPosts posts_;
  SimImageVersion tk_version_;
  SimImageVersion lnm_version_;
  SimImageVersion nbm_version_;
  SimImageVersion cx_version_;
  DataSource* inner_ = nullptr;
  InCabSimPeriph incab_;
  DugSimPeriph gateway_;
  int gateway_kind_;
  SimPopulation population_;
  int active_ = 0;
  std::string path_;
  // The selected file failed to open; tried again once it is selected again.
  bool open_failed_ = false;
  // The end of the open replay was announced.
  bool end_announced_ = false;
  bool strip_seen_ = false;
  uint64_t next_height_post_us_ = 0;
  SimReplay replay_;
  CxSimController stand_controller_;
};

}  // namespace Comm
