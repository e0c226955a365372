// The module diagnostics block of the GUI: the latest reading of the Tessik
// Connector supplies, row-unit figures, kRotor and kDose drives, Vellox,
// TessikFirmer volts, wPrism, the flow reducer and the blower. Each update
// changes its group and posts the whole block; readings that are not
// refreshed expire once a second. The connector update also raises and ends
// the low-voltage event and hands the voltages to the down-force module.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "packets/gui_diagnostics_block.h"
#include "packets/gui_row_sensor_blocks.h"
#include "util/random_generator.h"

class ClockSource;
struct system_info_data;
namespace veltrin::config {
class PlanterConfig;
}
namespace ThreadComm {
struct DcTkVoltagePacket;
struct DcRowUnitPacket;
struct DcKrotorDiagnosticsPacket;
struct DcLiquidDiagnosticsPacket;
struct DcVelloxDiagnosticsPacket;
struct DcFirmerTablePacket;
struct DcWPrismDataPacket;
struct DcSrmFlowReducerPacket;
struct DcSrmBlowerControlPacket;
}  // namespace ThreadComm

inline constexpr int32_t kTkLowVoltageEvent = 303;

class DiagnosticsBlock {
 public:
  // Posts a system event (code, component, active) with its popup allowed.
  using EventPoster = std::function<void(int32_t code, int32_t component, bool active)>;

  explicit DiagnosticsBlock(ClockSource& clock, EventPoster post_event = post_system_event);

  void update_tk_voltage_readings(const ThreadComm::DcTkVoltagePacket& packet,
                                  const veltrin::config::PlanterConfig& config, const system_info_data& info);
  void update_row_unit_readings(const ThreadComm::DcRowUnitPacket& packet);
  void update_krotor_readings(const ThreadComm::DcKrotorDiagnosticsPacket& packet);
  void update_kdose_readings(const ThreadComm::DcLiquidDiagnosticsPacket& packet, const system_info_data& info);
  void update_vellox_readings(const ThreadComm::DcVelloxDiagnosticsPacket& packet);
  void update_tessikfirmer_voltages(const ThreadComm::DcFirmerTablePacket& packet);
  void update_wprism_readings(const ThreadComm::DcWPrismDataPacket& packet);
  void update_flow_reducer_reading(const ThreadComm::DcSrmFlowReducerPacket& packet);
  void update_blower_reading(const ThreadComm::DcSrmBlowerControlPacket& packet);
  // Once a second: clears the ageing readings older than 10 s.
  void expire_diagnostic_readings();

  const GuiDiagnosticsBlock& block() const { return block_; }

 private:
  static void post_system_event(int32_t code, int32_t component, bool active);
  int32_t now_s() const;
  void post() const;
  void set_low_voltage_event(int connector, bool active);

  ClockSource& clock_;
  EventPoster post_event_;
  RandomGenerator random_;
  GuiDiagnosticsBlock block_{};
  // The aux-sensor records last posted (GUI_DATA_IN_AUX_SENSORS).
  GuiAuxSensorBlock aux_sensors_{};
  bool aux_sensors_posted_ = false;
  std::array<bool, kDiagTkConnectors> low_voltage_{};
};
