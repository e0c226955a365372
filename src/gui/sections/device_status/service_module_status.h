// The device status sections of the Nimbrel down-force module and of the
// companion link module. Each counts the presses on its serial-number
// cell; from the third on, each opens the module's service screen. Moving
// the section starts the count anew. Nothing in the meter test-stand
// mode. GTK thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

struct DeviceStatusInputs;

// A section whose serial-number cell (x and y ranges, section-relative,
// edges included) opens a window after the third press.
class ServiceCellSection : public Section {
 public:
  struct ServiceCell {
    Rect cell;  // x, y of the first corner, w, h the last corner
    int32_t window;
    int32_t param2;
  };

  ServiceCellSection(int32_t width, int32_t height, std::span<const TextBoxDescriptor> boxes, ServiceCell cell);
  void press(int32_t x, int32_t y) override;
  void set_position(GtkWidget* widget, const Rect& rect) override;
  int32_t press_count() const { return press_count_; }

 private:
  ServiceCell cell_;
  int32_t press_count_ = 0;
};

class NBMStatusSection : public ServiceCellSection {
 public:
  NBMStatusSection();
};

class MFIStatusSection : public ServiceCellSection {
 public:
  MFIStatusSection();
};

class NBMStatus : public SectionProducer {
 public:
  static constexpr int kLongTitle = 0;
  static constexpr int kShortTitle = 1;
  static constexpr int kStateBox = 2;
  static constexpr int kSerialValue = 9;
  static constexpr int kVoltageValue = 10;
  static constexpr int kResetsValue = 11;

  explicit NBMStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  NBMStatusSection& section() { return section_; }

 private:
  NBMStatusSection section_;
  bool shown_ = false;
};

class MFIStatus : public SectionProducer {
 public:
  static constexpr int kConnectedValue = 14;
  static constexpr int kAuthVersionValue = 19;
  static constexpr int kSerialValue = 23;
  static constexpr int kCurrentValue = 26;

  explicit MFIStatus(GuiData data = GuiData());
  void update(GuiData data) override;
  void update_from(const DeviceStatusInputs& in);
  void produce(std::vector<Section*>& sections) override;
  MFIStatusSection& section() { return section_; }

 private:
  MFIStatusSection section_;
  bool shown_ = false;
};

}  // namespace Gui
