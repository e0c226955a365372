// The sections of the drive motor setup screen: six drive motor panels and
// four serial motor panels, shown in the screen's order (drive motors 1-3,
// serial motors 1-2, drive motors 4-6, serial motors 3-4); with electric
// drives only the first four drive panels, and no serial motors with
// electric drives or in sidedress. GTK thread only.
#pragma once

#include <array>
#include <vector>

#include "gui/sections/core/section_producer.h"
#include "gui/sections/drives/drive_motor_section.h"
#include "gui/sections/drives/serial_motor_section.h"

namespace Gui {

inline constexpr int kMotorDriveSections = 6;
inline constexpr int kMotorSerialSections = 4;

class MotorSectionProducer : public SectionProducer {
 public:
  MotorSectionProducer();

  void update(GuiData data) override;
  void produce(std::vector<Section*>& sections) override;

  DriveMotorSection& drive(int i) { return drives_[static_cast<std::size_t>(i)]; }
  SerialMotorSection& serial(int i) { return serials_[static_cast<std::size_t>(i)]; }
  bool electric_drives() const { return electric_drives_; }
  bool serial_motors_shown() const { return serial_motors_shown_; }

 private:
  std::array<DriveMotorSection, kMotorDriveSections> drives_;
  std::array<SerialMotorSection, kMotorSerialSections> serials_;
  bool electric_drives_ = false;
  bool serial_motors_shown_ = false;
};

}  // namespace Gui
