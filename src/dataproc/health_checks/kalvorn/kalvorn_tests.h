// The four Kalvorn down-force tests: air purge, applied force,
// voltage/current and advanced applied force, each a row of the table of
// differences over KalvornModuleTest.
#pragma once

#include "dataproc/health_checks/kalvorn/kalvorn_module_test.h"
#include "platform/clock_source.h"

namespace ThreadComm {
struct DcSrmAirPurgeTestResponsePacket;
struct DcSrmForceTestResponsePacket;
struct DcSrmVoltageCurrentTestResponsePacket;
}  // namespace ThreadComm

class KalvornAirPurgeTest final : public KalvornModuleTest {
 public:
  static const KalvornTestTraits kTraits;
  explicit KalvornAirPurgeTest(ClockSource& clock = system_clock_source(),
                               HealthCheckOutputs& outputs = default_health_check_outputs())
      : KalvornModuleTest(kTraits, clock, outputs) {}
  void process_air_purge_response(const ThreadComm::DcSrmAirPurgeTestResponsePacket& packet,
                                  const system_info_data& info);
};

class KalvornAppliedForceTest final : public KalvornModuleTest {
 public:
  static const KalvornTestTraits kTraits;
  explicit KalvornAppliedForceTest(ClockSource& clock = system_clock_source(),
                                   HealthCheckOutputs& outputs = default_health_check_outputs())
      : KalvornModuleTest(kTraits, clock, outputs) {}
  void process_applied_force_response(const ThreadComm::DcSrmForceTestResponsePacket& packet,
                                      const system_info_data& info);
};

class KalvornVoltageCurrentTest final : public KalvornModuleTest {
 public:
  static const KalvornTestTraits kTraits;
  explicit KalvornVoltageCurrentTest(ClockSource& clock = system_clock_source(),
                                     HealthCheckOutputs& outputs = default_health_check_outputs())
      : KalvornModuleTest(kTraits, clock, outputs) {}
  void process_voltage_current_response(const ThreadComm::DcSrmVoltageCurrentTestResponsePacket& packet,
                                        const system_info_data& info);
};

class KalvornAdvancedAppliedForceTest final : public KalvornModuleTest {
 public:
  static const KalvornTestTraits kTraits;
  explicit KalvornAdvancedAppliedForceTest(ClockSource& clock = system_clock_source(),
                                           HealthCheckOutputs& outputs = default_health_check_outputs())
      : KalvornModuleTest(kTraits, clock, outputs) {}
  void process_advanced_applied_force_response(const ThreadComm::DcSrmForceTestResponsePacket& packet,
                                               const system_info_data& info);
};
