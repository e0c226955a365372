#include "gui/sections/device_status/cab_module_status.h"

#include <algorithm>
#include <array>

#include "gui/sections/device_status/device_status_boxes.h"
#include "gui/sections/device_status/device_status_inputs.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kCabTestStandMode = 4;

const std::array<TextBoxDescriptor, 17> kCabModuleBoxes = {{
    status_title_box(0, nullptr, {1, 3, 526, 25}),
    status_label_box(1, "HW Ver", {1, 31, 115, 25}),
    status_label_box(2, "Voltage", {118, 31, 115, 25}),
    status_label_box(3, "Resets", {235, 31, 115, 25}),
    status_label_box(4, "LNMs Detected", {356, 31, 169, 25}),
    status_label_box(5, "Errors", {1, 81, 115, 25}),
    status_label_box(6, "Delays", {118, 81, 115, 25}),
    status_label_box(7, "Unresp", {235, 81, 115, 25}),
    status_label_box(8, "Switch Status", {356, 81, 169, 25}),
    status_value_box(9, {12, 55, 93, 25}),
    status_value_box(10, {129, 55, 93, 25}),
    status_value_box(11, {246, 55, 93, 25}),
    status_value_box(12, {359, 55, 159, 25}),
    status_value_box(13, {12, 105, 93, 25}),
    status_value_box(14, {129, 105, 93, 25}),
    status_value_box(15, {246, 105, 93, 25}),
    status_value_box(16, {359, 105, 159, 25}),
}};

const std::array<TextBoxDescriptor, 9> kCanBusBoxes = {{
    status_title_box(0, nullptr, {6, 3, 164, 25}, kAlignCentre, 16, 14),
    status_label_box(1, "Usage %", {1, 31, 86, 25}),
    status_label_box(2, "Peak Use %", {89, 31, 86, 25}),
    status_label_box(3, "Rx Err %", {1, 81, 86, 25}),
    status_label_box(4, "Tx Err %", {89, 81, 86, 25}),
    status_value_box(5, {12, 55, 64, 25}),
    status_value_box(6, {100, 55, 64, 25}),
    status_value_box(7, {12, 105, 64, 25}),
    status_value_box(8, {100, 105, 64, 25}),
}};

const char* three_way_mark(int32_t position) {
  if (position == 2) return "^ ";
  if (position == 0) return "v ";
  return "- ";
}

}  // namespace

std::string cab_switch_line(const std::array<int32_t, 5>& switches) {
  std::string line = switches[0] == 1 ? "^ " : "v ";
  for (int i = 2; i <= 4; ++i) line += three_way_mark(switches[static_cast<std::size_t>(i)]);
  line += switches[1] == 1 ? "^" : "v";
  return line;
}

InCabStatusSection::InCabStatusSection() : Section(528, 139, kCabModuleBoxes) {}

InCabStatus::InCabStatus(GuiData data) : SectionProducer(data) {}

void InCabStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_device_status_inputs(data.get(), in);
  update_from(in);
}

void InCabStatus::update_from(const DeviceStatusInputs& in) {
  const ModuleCounters& cab = in.in_cab;
  shown_ = in.system_mode != kCabTestStandMode &&
           (cab.state == 1 || cab.state == 2 || cab.state == 3 || cab.present == 1);
  if (!shown_) return;
  GtkWidget* widget = section_.parent();
  std::span<TextBox> boxes = section_.text_boxes();
  const TextSpec* state = in.bus_scan_state == 0 ? &detecting_text() : module_state_text(cab.state);
  if (state != nullptr) {
    set_status_text(
        widget, boxes[kTitle],
        format_message_with_string(TextSpec{0, "Cab Control Module - %s", nullptr}, state->translated()).c_str());
  } else {
    set_status_text(widget, boxes[kTitle], TextSpec{0, "Cab Control Module", nullptr});
  }
  if (cab.counters_valid == 0) return;
  set_status_printf(widget, boxes[9], "%d", cab.hw_version);
  if (in.supply_voltage > 0) {
    set_status_printf(widget, boxes[kVoltageValue], "%.1f", static_cast<double>(in.supply_voltage));
  }
  set_warning_when(boxes[kVoltageValue], in.supply_voltage_state == 4);
  std::string lintrel;
  for (const LintrelModuleReading& lnm : in.lnm) {
    if (lnm.state != 1) continue;
    if (!lintrel.empty()) lintrel += ", ";
    lintrel += std::to_string(lnm.address + 1);
  }
  set_status_text(widget, boxes[kLintrelValue], lintrel.c_str());
  TextBox& resets = boxes[11];
  set_status_printf(widget, resets, "%d", static_cast<int>(cab.resets));
  set_warning_when(resets, cab.resets > kStatusResetLimit);
  const std::array<float, 3> percents = {cab.error_percent, cab.delay_percent, cab.unresp_percent};
  for (int i = 0; i < 3; ++i) {
    TextBox& box = boxes[static_cast<std::size_t>(13 + i)];
    set_status_printf(widget, box, "%.1f%%", static_cast<double>(percents[static_cast<std::size_t>(i)]));
    set_warning_when(box, percents[static_cast<std::size_t>(i)] > kStatusPercentLimit);
  }
  set_status_text(widget, boxes[kSwitchValue], cab_switch_line(in.cab_switches).c_str());
}

void InCabStatus::produce(std::vector<Section*>& sections) {
  if (shown_) sections.push_back(&section_);
}

CANStatusSection::CANStatusSection(CANStatus& owner) : Section(176, 139, kCanBusBoxes), owner_(owner) {}

void CANStatusSection::press(int32_t x, int32_t y) {
  if (x >= 12 && x <= 164 && y >= 25 && y <= 169) owner_.request_peak_reset();
}

CANStatus::CANStatus(GuiData data) : SectionProducer(data) {}

void CANStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_device_status_inputs(data.get(), in);
  update_from(in);
}

void CANStatus::update_from(const DeviceStatusInputs& in) {
  system_mode_ = in.system_mode;
  if (system_mode_ == kCabTestStandMode) return;
  for (int bus = 0; bus < 3; ++bus) {
    auto& section = buses_[static_cast<std::size_t>(bus)];
    if (!section) section = std::make_unique<CANStatusSection>(*this);
    GtkWidget* widget = section->parent();
    std::span<TextBox> boxes = section->text_boxes();
    const CanBusReading& reading = in.can_bus[static_cast<std::size_t>(bus)];
    float& peak = peaks_[static_cast<std::size_t>(bus)];
    if (peak_reset_) peak = 0.0f;
    peak = std::max(peak, reading.usage_percent);
    set_status_text(widget, boxes[0], format_with_number(TextSpec{0, "CAN Bus %d", nullptr}, bus + 1).c_str());
    set_status_printf(widget, boxes[kUsageValue], "%.1f", static_cast<double>(reading.usage_percent));
    set_status_printf(widget, boxes[kPeakValue], "%.1f", static_cast<double>(peak));
    set_status_printf(widget, boxes[7], "%.1f", static_cast<double>(reading.rx_error_percent));
    set_status_printf(widget, boxes[8], "%.1f", static_cast<double>(reading.tx_error_percent));
  }
  peak_reset_ = false;
}

void CANStatus::produce(std::vector<Section*>& sections) {
  if (system_mode_ == kCabTestStandMode) return;
  for (const auto& bus : buses_) {
    if (bus) sections.push_back(bus.get());
  }
}

}  // namespace Gui
