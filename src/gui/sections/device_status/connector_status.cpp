#include "gui/sections/device_status/connector_status.h"

#include <array>

#include "gui/sections/device_status/device_status_boxes.h"
#include "gui/sections/device_status/device_status_inputs.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kConnectorTestStandMode = 4;
constexpr std::array<const char*, 4> kConnectorNames = {"1A", "1B", "2A", "2B"};

const std::array<TextBoxDescriptor, 17> kConnectorBoxes = {{
    status_title_box(0, nullptr, {1, 3, 263, 25}),
    status_title_box(1, nullptr, {1, 3, 132, 25}),
    status_title_box(2, nullptr, {133, 3, 130, 25}, kAlignCentre, 16, 14),
    status_label_box(3, "HW Ver", {1, 31, 86, 25}),
    status_label_box(4, "Voltage", {89, 31, 86, 25}),
    status_label_box(5, "Current", {177, 31, 86, 25}),
    status_label_box(6, "Resets", {4, 81, 64, 25}),
    status_label_box(7, "Errors", {68, 81, 64, 25}),
    status_label_box(8, "Delays", {132, 81, 64, 25}),
    status_label_box(9, "Unresp", {196, 81, 64, 25}),
    status_value_box(10, {12, 55, 64, 25}),
    status_value_box(11, {100, 55, 64, 25}),
    status_value_box(12, {188, 55, 64, 25}),
    status_value_box(13, {7, 105, 58, 25}),
    status_value_box(14, {71, 105, 58, 25}),
    status_value_box(15, {135, 105, 58, 25}),
    status_value_box(16, {199, 105, 58, 25}),
}};

const std::array<TextBoxDescriptor, 7> kLintrelModuleBoxes = {{
    status_title_box(0, nullptr, {6, 3, 164, 25}, kAlignCentre, 16, 14),
    status_label_box(1, "HW Ver", {1, 31, 86, 25}),
    status_label_box(2, "Voltage", {89, 31, 86, 25}),
    status_label_box(3, "Resets", {1, 81, 86, 25}),
    status_value_box(4, {12, 55, 64, 25}),
    status_value_box(5, {100, 55, 64, 25}),
    status_value_box(6, {12, 105, 64, 25}),
}};

bool connector_reports(const DeviceStatusInputs& in, int i) {
  const ModuleCounters& tk = in.tk[static_cast<std::size_t>(i)];
  return tk.state != 0 || tk.counters_valid != 0;
}

void update_connector(Section& section, const DeviceStatusInputs& in, int i) {
  GtkWidget* widget = section.parent();
  std::span<TextBox> boxes = section.text_boxes();
  const ModuleCounters& tk = in.tk[static_cast<std::size_t>(i)];
  const char* name = kConnectorNames[static_cast<std::size_t>(i)];
  set_status_text(widget, boxes[TKStatus::kLongTitle],
                  format_message_with_string(TextSpec{0, "Tessik Connector %s", nullptr}, name).c_str());
  set_status_text(widget, boxes[TKStatus::kShortTitle],
                  format_message_with_string(TextSpec{0, "Tk Conn %s", nullptr}, name).c_str());
  const bool scanning = in.bus_scan_state == 0;
  const TextSpec* state = scanning ? &detecting_text() : module_state_text(tk.state);
  boxes[TKStatus::kLongTitle].set_hidden(state != nullptr);
  boxes[TKStatus::kShortTitle].set_hidden(state == nullptr);
  boxes[TKStatus::kStateBox].set_hidden(state == nullptr);
  if (state != nullptr) set_status_text(widget, boxes[TKStatus::kStateBox], *state);
  if (in.bus_scan_state == kBusScanDone && tk.state == 1) {
    set_status_printf(widget, boxes[TKStatus::kHwVersionValue], "%d", tk.hw_version);
  }
  const ModulePowerReading& power = in.module_power[static_cast<std::size_t>(i)];
  if (power.status != 0 && power.voltage > 0) {
    set_status_printf(widget, boxes[TKStatus::kVoltageValue], "%.1f", static_cast<double>(power.voltage));
  }
  set_warning_when(boxes[TKStatus::kVoltageValue], power.status == 4);
  if (power.status != 0 && power.current > 0) {
    set_status_printf(widget, boxes[TKStatus::kCurrentValue], "%.1f", static_cast<double>(power.current));
  }
  if (scanning || tk.counters_valid != 0) {
    set_counter_boxes(widget, boxes, TKStatus::kResetsValue, tk.resets, tk.error_percent, tk.delay_percent,
                      tk.unresp_percent);
  }
}

void update_lintrel_module(Section& section, const DeviceStatusInputs& in, int i) {
  GtkWidget* widget = section.parent();
  std::span<TextBox> boxes = section.text_boxes();
  const LintrelModuleReading& lnm = in.lnm[static_cast<std::size_t>(i)];
  const bool scanning = in.bus_scan_state == 0;
  const TextSpec* state = scanning ? &detecting_text() : module_state_text(lnm.state);
  if (state != nullptr) {
    set_status_text(widget, boxes[0],
                    format_number_then_text(TextSpec{0, "LNM %d - %s", nullptr}, i + 1, state->translated())
                        .c_str());
  } else {
    set_status_text(widget, boxes[0], format_with_number(TextSpec{0, "Lintrel Module %d", nullptr}, i + 1).c_str());
  }
  if (in.bus_scan_state == kBusScanDone && lnm.state == 1) {
    set_status_printf(widget, boxes[LNMStatus::kHwVersionValue], "%d", static_cast<int>(lnm.hw_version));
  }
  if (lnm.state == 1 && lnm.voltage > 0) {
    set_status_printf(widget, boxes[LNMStatus::kVoltageValue], "%.1f", static_cast<double>(lnm.voltage));
  } else {
    set_status_text(widget, boxes[LNMStatus::kVoltageValue], "--");
  }
  if (scanning || lnm.counters_valid != 0) {
    set_status_printf(widget, boxes[LNMStatus::kResetsValue], "%d", static_cast<int>(lnm.resets));
    set_warning_when(boxes[LNMStatus::kResetsValue], lnm.resets > kStatusResetLimit);
  }
}

}  // namespace

TKStatus::TKStatus(GuiData data) : SectionProducer(data) {}

void TKStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_device_status_inputs(data.get(), in);
  update_from(in);
}

void TKStatus::update_from(const DeviceStatusInputs& in) {
  system_mode_ = in.system_mode;
  if (system_mode_ == kConnectorTestStandMode) return;
  for (int i = 0; i < 4; ++i) {
    std::unique_ptr<Section>& slot = slots_[static_cast<std::size_t>(i)];
    const int partner = i ^ 1;
    if (!connector_reports(in, i) && !connector_reports(in, partner) && in.bus_scan_state != 0) {
      slot.reset();
      continue;
    }
    if (!slot) slot = std::make_unique<Section>(264, 139, kConnectorBoxes);
    update_connector(*slot, in, i);
  }
}

void TKStatus::produce(std::vector<Section*>& sections) {
  if (system_mode_ == kConnectorTestStandMode) return;
  for (const auto& slot : slots_) {
    if (slot) sections.push_back(slot.get());
  }
}

LNMStatus::LNMStatus(GuiData data) : SectionProducer(data) {}

void LNMStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_device_status_inputs(data.get(), in);
  update_from(in);
}

void LNMStatus::update_from(const DeviceStatusInputs& in) {
  system_mode_ = in.system_mode;
  if (system_mode_ == kConnectorTestStandMode) return;
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<Section>& slot = slots_[static_cast<std::size_t>(i)];
    const LintrelModuleReading& lnm = in.lnm[static_cast<std::size_t>(i)];
    if (lnm.state == 0 && lnm.counters_valid == 0 && in.bus_scan_state != 0) {
      slot.reset();
      continue;
    }
    if (!slot) slot = std::make_unique<Section>(176, 139, kLintrelModuleBoxes);
    update_lintrel_module(*slot, in, i);
  }
}

void LNMStatus::produce(std::vector<Section*>& sections) {
  if (system_mode_ == kConnectorTestStandMode) return;
  for (const auto& slot : slots_) {
    if (slot) sections.push_back(slot.get());
  }
}

}  // namespace Gui
