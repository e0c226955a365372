#include "gui/row_drives/config_motor_screen.h"

#include <memory>

#include "gui/sections/motor_section_producer.h"

namespace Gui {

namespace {

constexpr Rect kMotorListArea{4, 54, 532, 422};
// Every second, the planter configuration, display settings, unit and
// system mode changes.
constexpr SectionScreenMasks kMotorScreenMasks{0x10 | 0x400 | 0x800 | 0x1000 | 0x80000, 0};

}  // namespace

ConfigMotorScreen::ConfigMotorScreen(int32_t window_id)
    : FramedSectionScreen(window_id, 0, 0, kMotorListArea, kMotorScreenMasks) {
  add_producer(std::make_unique<MotorSectionProducer>());
}

}  // namespace Gui
