// The simulated Lintrel module's liquid pump: an ideal pump with the
// configured calibration, turned by the module's fluid drive. The module
// hands it each speed its drives turn at; it turns the fluid drive's speed
// into the flow it pumps, the pressure that flow builds through the rows'
// orifices, and the readings they give: the simulated connectors report
// them in place of recorded flow (type 13) and pressure (type 12) sensor
// readings, and the module reports the pressure on the fluid drive's block
// of its data messages and, side-dressing, the flow meter's speed and the
// pressure on the pump section (the first drive's block of module 0).
#pragma once

#include <cstdint>
#include <optional>

namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

// What the pump's flow depends on: the fluid drive section's gear and pump
// ratios and the flow meter's calibration.
struct LnmSimPumpCalibration {
  float gear_ratio = 0.0f;
  float pump_liquid_ratio = 0.0f;
  float flow_cal_factor = 0.0f;
};

// What the pump's pressure depends on: the rows the flow goes out of and
// the pressure sensors' full scale.
struct LnmSimPumpPlumbing {
  int rows = 1;
  float pressure_max_psi = 0.0f;
};

// Gallons per second: each turn of the motor, at motor_rps turns a second,
// pumps 1 / (128 x pump ratio x gear ratio) gallons; 0 when a figure is not
// above 0.
double lnm_sim_pump_flow(const LnmSimPumpCalibration& calibration, double motor_rps);

// The flow meter's reading of a flow (gallons per second): the value the
// display turns back into flow x flow_cal_factor / 2, rounded and held to
// 0..255; 0 when the factor is not above 0.
uint8_t lnm_sim_flow_reading(const LnmSimPumpCalibration& calibration, double flow);

// PSI: each row's share of the flow through an orifice that passes 0.05
// gal/min at 1 psi (the flow rises with the root of the pressure), held to
// the sensors' full scale; 0 without flow or a full scale above 0.
double lnm_sim_pump_pressure(const LnmSimPumpPlumbing& plumbing, double flow);
// A row pressure sensor's reading of a pressure: 25 at 0 psi, 226 at full
// scale, rounded; 0 when the full scale is not above 0.
uint8_t lnm_sim_pressure_reading(const LnmSimPumpPlumbing& plumbing, double psi);

class LnmSimLiquidPump {
 public:
  // The first fluid drive section of the first six of the planting list and
  // of the side-dressing list, with their calibrations; without one the pump
  // reports nothing in that mode. Forgets the last speed.
  void configure(const veltrin::config::PlanterConfig& config);
  // Whether drive `drive` (0 to 2) of module `module_index` turns the pump
  // while the display plants or side-dresses.
  bool turned_by(int module_index, int drive, bool sidedress) const;
  // The speed drive `drive` of module `module_index` turns at; taken when
  // that drive turns the pump.
  void follow_drive(int module_index, int drive, bool sidedress, double motor_rps);
  // The flow meter and pressure sensor readings of the last speed; none
  // before one.
  std::optional<uint8_t> flow_reading() const { return reading_; }
  std::optional<uint8_t> pressure_reading() const;
  // The line pressure, psi.
  double pressure_psi() const { return lnm_sim_pump_pressure(plumbing_, flow_); }
  // The line pressure as a drive reports it (psi x 10) and as the pump
  // section of side-dressing does (tenths of 3500 at the sensors' full
  // scale).
  uint16_t pressure_x10() const;
  uint16_t pressure_span_x10() const;
  // The side-dressing flow meter's speed x 10 at pulses_per_rev: its pulses
  // a second are the flow x flow_cal_factor / 2.
  uint16_t flow_meter_rpm_x10(uint32_t pulses_per_rev) const;

 private:
  struct Drive {
    int index = -1;
    LnmSimPumpCalibration calibration;
  };
  const Drive& drive(bool sidedress) const { return sidedress ? sidedress_ : planting_; }

  Drive planting_;
  Drive sidedress_;
  LnmSimPumpPlumbing plumbing_;
  float flow_cal_factor_ = 0.0f;
  std::optional<uint8_t> reading_;
  double flow_ = 0.0;  // gal/s, at the last speed
};

}  // namespace Comm
