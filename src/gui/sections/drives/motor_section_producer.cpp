/*
 * Turns the planter configuration and system mode into the ordered list of panels on the setup
 * screen. update stores two flags, electric drives and serial motors shown, and refreshes the
 * panels; produce only reads those flags, so update has to run first for the list to match the
 * configuration. The pointers produce appends refer to panels held inside the producer, which must
 * outlive their use.
 */
#include "gui/sections/drives/motor_section_producer.h"

#include "PlanterConfig.pb.h"
#include "config_manager/change_classes.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

namespace {

constexpr int kMotorSidedressMode = 2;
constexpr int kElectricDriveSections = 4;

}  // namespace

MotorSectionProducer::MotorSectionProducer()
    : drives_{{DriveMotorSection(0), DriveMotorSection(1), DriveMotorSection(2), DriveMotorSection(3),
               DriveMotorSection(4), DriveMotorSection(5)}},
      serials_{{SerialMotorSection(0), SerialMotorSection(1), SerialMotorSection(2), SerialMotorSection(3)}} {}

void MotorSectionProducer::update(GuiData data) {
  // Without data the panels show the default configuration, with units 0 and mode 0.
  const veltrin::config::PlanterConfig& config =
      data ? data->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const int32_t units = data ? data->display_config().display_units : 0;
  const int32_t mode = data ? data->live().system_info.system_mode : 0;
  electric_drives_ = ThreadComm::has_electric_drives(config);
  serial_motors_shown_ = !electric_drives_ && mode != kMotorSidedressMode;
  // Hidden panels are refreshed too, so none is stale when a mode change brings it back.
  for (DriveMotorSection& drive : drives_) drive.update(config, units, mode);
  for (SerialMotorSection& serial : serials_) serial.update(config);
}

void MotorSectionProducer::produce(std::vector<Section*>& sections) {
  if (electric_drives_) {
    for (int i = 0; i < kElectricDriveSections; ++i) sections.push_back(&drive(i));
    return;
  }
  const auto add_serial = [&](int i) {
    if (serial_motors_shown_) sections.push_back(&serial(i));
  };
  for (int i : {0, 1, 2}) sections.push_back(&drive(i));
  add_serial(0);
  add_serial(1);
  for (int i : {3, 4, 5}) sections.push_back(&drive(i));
  add_serial(2);
  add_serial(3);
}

}  // namespace Gui
