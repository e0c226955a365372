// What a row module's device object needs from the driver that owns it.
#pragma once

#include <cstdint>
#include <span>

class ClockSource;

namespace Comm {

class DcPoster;
class PeriphSrm;
class PlanterFeatureStatus;

// A module on a row module, each with its own firmware group.
enum class SrmSubDevice { kSrm, kKRotor, kInsecticide, kVellox, kSdrm, kKDoseA, kKDoseB, kTessikFirmer, kRetrovel };

class SrmDeviceHost {
 public:
  // A device reached RUNNING or ERROR.
  virtual void device_state_changed(PeriphSrm& device) = 0;
  // A device reported a new configuration.
  virtual void configuration_changed(PeriphSrm& device) = 0;
  // True when the row module firmware is current at address.
  virtual bool srm_update_finished(int address) = 0;
  // True while any firmware group still has work for address.
  virtual bool any_update_pending(int address) const = 0;
  // True while the group of kind is updating address; progress is then 0 to 100.
  virtual bool sub_device_update(SrmSubDevice kind, int address, int& progress) const = 0;
  // The 61-byte firmware versions record.
  virtual std::span<const uint8_t> firmware_versions() = 0;
  virtual PlanterFeatureStatus& features() = 0;
  virtual DcPoster& poster() = 0;
  virtual ClockSource& clock() = 0;

 protected:
  ~SrmDeviceHost() = default;
};

}  // namespace Comm
