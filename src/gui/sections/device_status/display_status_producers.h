// The display-side producers of the device status page: the display unit
// itself, its gateway module, the GPS receiver and the meter test stand.
// Each owns one section and appends it when it is to be shown. GTK thread
// only.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"
#include "platform/clock_source.h"

namespace Gui {

struct DeviceStatusInputs;

// The last wall-clock second (2014-01-03 23:59:59 UTC) at which the clock
// counts as never set.
inline constexpr int64_t kClockUnsetUntil = 1388793599;

// The disk usage text: "%.0f%% of %d MB" below 1000 MB, else
// "%.0f%% of %.3g GB"; MB rounded from the size in bytes.
std::string disk_usage_text(float used_percent, uint64_t size_bytes);
// " Startup + %02ld:%02ld:%02ld" of the seconds since start-up.
std::string startup_time_text(int64_t seconds);
// The gateway's power state name; "Unknown" outside 0..7.
const char* dug_power_state_name(uint8_t state);
// The display unit's serial number is shown (from 8,220,000 with omap).
bool display_serial_shown(uint32_t serial, bool omap);

class DisplayUnitStatus : public SectionProducer {
 public:
  static constexpr int kSerialValue = 8;
  static constexpr int kHwVersionValue = 9;
  static constexpr int kUserValue = 10;
  static constexpr int kClockValue = 11;
  static constexpr int kSoftwareValue = 12;
  static constexpr int kDiskValue = 13;
  static constexpr int kHealthValue = 14;

  explicit DisplayUnitStatus(GuiData data = GuiData(), ClockSource& clock = system_clock_source());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override { sections.push_back(&section_); }
  Section& section() { return section_; }

 private:
  ClockSource& clock_;
  Section section_;
  int32_t partition_health_ = 0;
};

class DUGStatus : public SectionProducer {
 public:
  static constexpr int kHwVersionValue = 10;
  static constexpr int kBootloaderValue = 11;
  static constexpr int kFirmwareValue = 12;
  static constexpr int kResetsValue = 13;
  static constexpr int kSupplyValue = 17;
  static constexpr int kPowerStateValue = 18;

  explicit DUGStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  Section& section() { return section_; }

 private:
  Section section_;
  bool shown_ = false;
};

class GPSStatus : public SectionProducer {
 public:
  static constexpr int kStatusBox = 1;
  static constexpr int kTimeLabel = 2;
  static constexpr int kTimeValue = 10;
  static constexpr int kFirstValue = 11;
  static constexpr int kLastValue = 17;

  explicit GPSStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  Section& section() { return section_; }

 private:
  Section section_;
  bool shown_ = false;
};

class CXUltraStatus : public SectionProducer {
 public:
  static constexpr int kStateBox = 1;
  static constexpr int kResetsValue = 10;

  explicit CXUltraStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  Section& section() { return section_; }

 private:
  Section section_;
  bool shown_ = false;
};

}  // namespace Gui
