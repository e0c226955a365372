// The simulated controller of the meter test stand on the row bus: it
// answers the stand link's request frames as a healthy controller. A reset
// is answered with its notice and the image's version, so no update starts.
// Each status request gets the motors as last commanded (running while
// enabled), the vacuum the blower is set to, the meter's speed and, in the
// closing bytes, the pulses since the last status: finger revolutions and
// the seeds the middle and bottom sensors counted. The meter turns at the
// stand's drive speed (through the drives' 82.8:1 gearing) while a drive
// turns it, else at the meter motor's commanded speed; it drops cells per revolution times seeds per drop, as
// the test commands set them. Each seed is also a good-spacing entry of
// both live seed lists (data 2 and data 3).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "comm/periph/rs485_periph.h"
#include "comm/sim/sim_image_version.h"
#include "platform/clock_source.h"

namespace Comm {

class CxSimController final : public Rs485SimModule {
 public:
  // drive_rps: the revolutions a second of the stand's turning drive motor, 0
  // while none turns. version (outliving the controller): the image whose
  // version a reset reports.
  CxSimController(ClockSource& clock, std::function<double()> drive_rps, SimImageVersion& version);

  void take_request(std::span<const uint8_t> frame) override;
  int take_response(std::span<uint8_t> buffer) override;

  // Revolutions a minute the meter turns at now.
  double meter_rpm() const;

 private:
  void take_command(std::span<const uint8_t> command);
  void status_reply(std::vector<uint8_t>& frame);
  // The seeds dropped since the last status reply and their entries.
  int drop_seeds(double revolutions);
  void add_live_seeds(std::vector<uint8_t>& block, int& waiting, double interval_ms);
  void finish(std::vector<uint8_t>& frame, std::span<const uint8_t> data2, std::span<const uint8_t> data3);

  ClockSource& clock_;
  std::function<double()> drive_rps_;
  SimImageVersion& version_;
  std::vector<uint8_t> response_;

  bool meter_enabled_ = false;
  bool counter_clockwise_ = false;
  uint8_t meter_speed_rpm_ = 0;
  bool blower_enabled_ = false;
  bool blower_manual_ = false;
  uint16_t blower_value_ = 0;
  uint8_t cells_per_revolution_ = 0;
  uint8_t seeds_per_drop_ = 1;

  int64_t last_status_us_ = -1;
  // Revolutions and seeds not reported yet (fractions).
  double revolutions_ = 0;
  double seeds_ = 0;
  // Seeds still to enter each live seed list, and the last cell dropped.
  int live_waiting_a_ = 0;
  int live_waiting_b_ = 0;
  int cell_ = 0;
};

}  // namespace Comm
