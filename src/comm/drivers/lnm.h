// The one driver of the Lintrel modules (LNM #1 to #4) on the gateway bus.
// It routes each received group-15 packet from addresses 4 to 7 to its
// periph record, asks the records in order for the next packet to send,
// fans the Lintrel commands out to them, decides when the Lintrel system as
// a whole is ready and, in demo mode, fabricates the flow and swath
// feedback of the modules that do not run. Data communication thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "comm/drivers/driver.h"

class ClockSource;

namespace ThreadComm {
class comm_in_sv_events;
}  // namespace ThreadComm

namespace Comm {

class DcPoster;
class PeriphLnm;
struct CommModes;

enum LnmDriverState : int {
  LNM_DRIVER_STATE_DETECTING = 0,
  LNM_DRIVER_STATE_RUNNING,
};

// "LNM_DRIVER_STATE_DETECTING" ...; "<Bad>" outside the enumeration.
const char* lnm_driver_state_name(int state);

// Entries of the simulated row table.
inline constexpr int kLnmDemoRows = 54;

struct LnmLinks {
  ClockSource& clock;
  DcPoster& poster;
  const CommModes& modes;
  // Posts a planter-control body; null posts with post_to_planter_control.
  std::function<bool(std::span<const uint8_t>)> post_planter_control;
};

class Lnm final : public Driver {
 public:
  explicit Lnm(LnmLinks links);
  ~Lnm() override;

  // Driver. A PeriphLnm given to set_periph joins the Lintrel list too.
  void set_periph(Periph* periph) override;
  int get_write_data(std::span<uint8_t> packet) override;
  void process_read_data(std::span<const uint8_t> packet) override;
  void set_periph_value(int /*value*/, int /*index*/) override {}
  void enable(int on) override;
  void reset() override;
  int id_group() const override { return kIdGroupCan; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return state_ == LNM_DRIVER_STATE_RUNNING; }
  // COMM_IN_SUB_SV as sv_command; COMM_IN_CAN_TEST starts the test on LNM #1.
  void handle_command(ThreadComm::CommInPacket& command) override;
  int first_address() const override { return 4; }
  int last_address() const override { return 7; }

  // Appends a record to the base's list and to the Lintrel list (not owned).
  void add_lnm_periph(PeriphLnm& periph);
  // A COMM_IN_SUB_SV command: events, set-configuration or quick start.
  void sv_command(const ThreadComm::CommInPacket& command);
  // True when the last system mode was 2.
  void set_demo_flow(bool on);
  // The simulated row table of demo mode: 1 = the entry's rows are on.
  std::span<const int32_t> demo_rows() const;

  LnmDriverState state() const { return state_; }
  bool demo_flow() const { return demo_flow_; }

 private:
  bool readiness() const;
  // A periph record of the module index (0 to 3) is in LNM_STATE_RUNNING.
  bool module_running(int index) const;
  void evaluate_state();
  void set_state(LnmDriverState new_state);
  int64_t log_time() const;

  // lnm_demo.cpp
  void simulate_demo(const ThreadComm::comm_in_sv_events& events);

  LnmLinks links_;
  LnmDriverState state_ = LNM_DRIVER_STATE_DETECTING;
  bool demo_flow_ = false;
  std::vector<PeriphLnm*> lnm_periphs_;
  std::array<int32_t, kLnmDemoRows> demo_rows_{};
  int demo_row_count_ = 0;
};

}  // namespace Comm
