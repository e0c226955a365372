/*
 * Turns device readings into one panel per reporting module. For both module kinds, update() reads
 * the inputs into a local struct and passes it to update_from(), which creates, refills or
 * destroys the sections held in slots_ and records the mode and the updating flag. produce() then
 * appends raw pointers according to that recorded state, so it must run after an update to reflect
 * it. The slots keep ownership: a pointer taken before an update_from() that empties its slot is
 * dangling afterwards, and the list must be produced again.
 */
#include "gui/sections/device_status/row_module_status.h"

#include <array>

#include "gui/sections/device_status/device_status_boxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kRowTestStandMode = 4;

const std::array<TextBoxDescriptor, 1> kSrmNoticeBoxes = {{
    status_title_box(0, "SRM Update\nin Progress...", {0, 3, 176, 50}),
}};
const std::array<TextBoxDescriptor, 1> kRumNoticeBoxes = {{
    status_title_box(0, "RUM Update\nin Progress...", {0, 3, 176, 50}),
}};

// Each descriptor's id equals its position, and the code addresses boxes by that position. The
// value of label n is box n + 4: label 1 (l1) has its value in box 5, label 4 in box 8. The value
// constants in the header depend on this order.
std::array<TextBoxDescriptor, 9> row_boxes(const char* l1, const char* l2, const char* l3, const char* l4) {
  return {{
      status_title_box(0, nullptr, {6, 3, 164, 25}, kAlignCentre, 16, 14),
      status_label_box(1, l1, {1, 31, 86, 25}),
      status_label_box(2, l2, {89, 31, 86, 25}),
      status_label_box(3, l3, {1, 81, 86, 25}),
      status_label_box(4, l4, {89, 81, 86, 25}),
      status_value_box(5, {12, 55, 64, 25}),
      status_value_box(6, {100, 55, 64, 25}),
      status_value_box(7, {12, 105, 64, 25}),
      status_value_box(8, {100, 105, 64, 25}),
  }};
}

const std::array<TextBoxDescriptor, 9> kSrmBoxes = row_boxes("State", "Comm St", "BL Pkt/s", "KV Pkt/s");
const std::array<TextBoxDescriptor, 9> kRumBoxes = row_boxes("Voltage", "Std Dev", "Errors", "Resets");

constexpr std::array<const char*, 6> kRowStateTexts = {"---", "Active", "Update", "Lost", "RamErr", "Error"};
constexpr std::array<const char*, 4> kRowCommTexts = {"---", "Good", "Alert", "Alarm"};

// Slots are in module order, so the result is the lowest-numbered module that has a section. The
// array still owns it.
template <std::size_t N>
Section* first_of(const std::array<std::unique_ptr<Section>, N>& slots) {
  for (const auto& slot : slots) {
    if (slot) return slot.get();
  }
  return nullptr;
}

}  // namespace

// The argument is unsigned, so one size test covers the whole range: 5 gives "Error", 6 and above
// give "?".
const char* row_module_state_text(uint8_t state) {
  return state < kRowStateTexts.size() ? kRowStateTexts[state] : "?";
}

const char* row_module_comm_text(uint8_t comm_state) {
  return comm_state < kRowCommTexts.size() ? kRowCommTexts[comm_state] : "?";
}

SRMStatus::SRMStatus(GuiData data) : SectionProducer(data), notice_(176, 139, kSrmNoticeBoxes) {}

void SRMStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_device_status_inputs(data.get(), in);
  update_from(in);
}

// In test-stand mode the slots and the updating flag stay as they were; produce() checks the mode
// itself and adds nothing.
void SRMStatus::update_from(const DeviceStatusInputs& in) {
  system_mode_ = in.system_mode;
  if (system_mode_ == kRowTestStandMode) return;
  updating_ = false;
  // One module in state 2 is enough to replace the panels of all modules with the notice. The
  // early return leaves the existing sections untouched, so they are refreshed by the first update
  // after the last module leaves state 2.
  for (const RowModuleReading& srm : in.srm) updating_ = updating_ || srm.state == 2;
  if (updating_) return;
  for (int i = 0; i < kStatusRowModules; ++i) {
    const RowModuleReading& srm = in.srm[static_cast<std::size_t>(i)];
    std::unique_ptr<Section>& slot = slots_[static_cast<std::size_t>(i)];
    // A module counts as absent only when its state and both packet rates are zero. One in state 0
    // that still delivers packets keeps its panel and shows "---" as its state.
    if (srm.state == 0 && srm.bl_packets == 0 && srm.kv_packets == 0) {
      slot.reset();
      continue;
    }
    if (!slot) slot = std::make_unique<Section>(176, 139, kSrmBoxes);
    GtkWidget* widget = slot->parent();
    std::span<TextBox> boxes = slot->text_boxes();
    set_status_text(widget, boxes[0], format_with_number(TextSpec{0, "SRM %d", nullptr}, i + 1).c_str());
    set_status_printf(widget, boxes[kStateValue], "%.6s", row_module_state_text(srm.state));
    set_status_printf(widget, boxes[kCommValue], "%.6s", row_module_comm_text(srm.comm_state));
    // The rates arrive in hundredths: 250 is shown as 2.50.
    set_status_printf(widget, boxes[7], "%.2f", srm.bl_packets / 100.0);
    set_status_printf(widget, boxes[8], "%.2f", srm.kv_packets / 100.0);
  }
}

void SRMStatus::produce(std::vector<Section*>& sections) {
  if (system_mode_ == kRowTestStandMode) return;
  if (updating_) {
    sections.push_back(&notice_);
    return;
  }
  // Empty slots are skipped, so the panels close up while each keeps its own module number in the
  // title.
  for (const auto& slot : slots_) {
    if (slot) sections.push_back(slot.get());
  }
}

Section* SRMStatus::first_section() { return updating_ ? &notice_ : first_of(slots_); }

RUMStatus::RUMStatus(GuiData data) : SectionProducer(data), notice_(176, 139, kRumNoticeBoxes) {}

void RUMStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_device_status_inputs(data.get(), in);
  update_from(in);
}

// Here a single input flag announces the firmware update, whereas the row modules are searched for
// an updating state.
void RUMStatus::update_from(const DeviceStatusInputs& in) {
  system_mode_ = in.system_mode;
  if (system_mode_ == kRowTestStandMode) return;
  updating_ = in.rum_update_active != 0;
  if (updating_) return;
  for (int i = 0; i < kStatusRowUnits; ++i) {
    const RowUnitReading& rum = in.rum[static_cast<std::size_t>(i)];
    std::unique_ptr<Section>& slot = slots_[static_cast<std::size_t>(i)];
    // Until the bus scan is done no unit has a panel, whatever its present flag says.
    if (in.bus_scan_state != kBusScanDone || rum.present == 0) {
      slot.reset();
      continue;
    }
    if (!slot) slot = std::make_unique<Section>(176, 139, kRumBoxes);
    GtkWidget* widget = slot->parent();
    std::span<TextBox> boxes = slot->text_boxes();
    set_status_text(widget, boxes[0], format_with_number(TextSpec{0, "RUM Row %d", nullptr}, i + 1).c_str());
    // The power readings of the row units start at entry 4, so unit 0, titled "RUM Row 1", uses
    // entry 4.
    const ModulePowerReading& power = in.module_power[static_cast<std::size_t>(4 + i)];
    if (power.status != 0) {
      // A voltage of zero or less leaves the box text as it was, while the deviation is written
      // whenever the power status is non-zero.
      if (power.voltage > 0) set_status_printf(widget, boxes[kVoltageValue], "%.1f", static_cast<double>(power.voltage));
      set_status_printf(widget, boxes[6], "%.1f", static_cast<double>(power.voltage_std_dev));
    }
    if (rum.counters_valid != 0) {
      set_status_printf(widget, boxes[kErrorsValue], "%.1f%%", static_cast<double>(rum.error_percent));
      set_warning_when(boxes[kErrorsValue], rum.error_percent >= kStatusPercentLimit);
      set_status_printf(widget, boxes[kResetsValue], "%d", rum.resets);
      set_warning_when(boxes[kResetsValue], rum.resets >= static_cast<int32_t>(kStatusResetLimit));
    } else {
      // Without valid counters the numbers are not rewritten, but the warnings are taken back so
      // that an earlier limit breach does not stay highlighted.
      set_warning_when(boxes[kErrorsValue], false);
      set_warning_when(boxes[kResetsValue], false);
    }
  }
}

void RUMStatus::produce(std::vector<Section*>& sections) {
  if (system_mode_ == kRowTestStandMode) return;
  if (updating_) {
    sections.push_back(&notice_);
    return;
  }
  for (const auto& slot : slots_) {
    if (slot) sections.push_back(slot.get());
  }
}

Section* RUMStatus::first_section() { return updating_ ? &notice_ : first_of(slots_); }

}  // namespace Gui
