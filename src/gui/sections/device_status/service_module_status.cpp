/*
 * Shows two service modules as status panels and lets repeated presses on a cell open a further
 * window. Each producer's update() gathers the inputs and update_from() decides whether the panel
 * is shown, then writes the boxes of the one section the producer owns for its whole life;
 * produce() adds that section if the last update showed it. Presses take a separate path:
 * ServiceCellSection counts them itself, independent of updates, and a change of position clears
 * the count.
 */
#include "gui/sections/device_status/service_module_status.h"

#include <array>

#include "dataproc/system_info/system_info_queries.h"
#include "gui/sections/device_status/device_status_boxes.h"
#include "gui/sections/device_status/device_status_inputs.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int kServiceTestStandMode = 4;
// Compared with >, so counts 1 and 2 open nothing and count 3 does.
constexpr int kServicePressesBeforeOpening = 2;
constexpr int32_t kSerialEntryWindow = 181;
constexpr int32_t kCompanionModuleWindow = 135;

// Ids equal positions, as update_from() indexes by them. Box 0 is the wide title; boxes 1 and 2
// split the same area (1 + 174 + 2 = 177, and 177 + 174 = 1 + 350), so either box 0 or that pair
// may be visible, not both. Labels 3 to 8 have their values in boxes 9 to 14, six further on.
const std::array<TextBoxDescriptor, 15> kNimbrelBoxes = {{
    status_title_box(0, "Nimbrel Module", {1, 3, 350, 25}),
    status_title_box(1, "Nimbrel", {1, 3, 174, 25}),
    status_title_box(2, nullptr, {177, 3, 174, 25}),
    status_label_box(3, "Serial Num", {1, 31, 115, 25}),
    status_label_box(4, "Voltage", {118, 31, 115, 25}),
    status_label_box(5, "Resets", {235, 31, 115, 25}),
    status_label_box(6, "Errors", {1, 81, 115, 25}),
    status_label_box(7, "Delays", {118, 81, 115, 25}),
    status_label_box(8, "Unresp", {235, 81, 115, 25}),
    status_value_box(9, {12, 55, 93, 25}),
    status_value_box(10, {129, 55, 93, 25}),
    status_value_box(11, {246, 55, 93, 25}),
    status_value_box(12, {12, 105, 93, 25}),
    status_value_box(13, {129, 105, 93, 25}),
    status_value_box(14, {246, 105, 93, 25}),
}};

TextBoxDescriptor link_label(int32_t id, const char* text, Rect rect) { return status_label_box(id, text, rect); }
// The text is what the box holds until the first update writes it.
TextBoxDescriptor link_value(int32_t id, int32_t x, int32_t y, int32_t w, const char* text) {
  return status_value_box(id, {x, y, w, 23}, text);
}

// The value of label n is box n + 13: "Connected" is label 1 and box 14, "Current" is label 13 and
// box 26. Inserting a row shifts these positions, and with them the constants in the header and
// the plain indices in update_from().
const std::array<TextBoxDescriptor, 27> kCompanionLinkBoxes = {{
    status_title_box(0, "CLM", {3, 10, 112, 30}),
    link_label(1, "Connected", {142, 7, 112, 23}),
    link_label(2, "Authenticated", {274, 7, 112, 23}),
    link_label(3, "CL Session", {406, 7, 112, 23}),
    link_label(4, "Bytes Sent", {3, 53, 126, 23}),
    link_label(5, "Hw Ver", {135, 53, 126, 23}),
    link_label(6, "Auth Ver", {267, 53, 126, 23}),
    link_label(7, "Fw Ver", {399, 53, 126, 23}),
    link_label(8, "Bytes Received", {3, 99, 126, 23}),
    link_label(9, "Certificate", {135, 99, 390, 23}),
    link_label(10, "Serial Number", {3, 145, 126, 23}),
    link_label(11, "12v Voltage", {135, 145, 126, 23}),
    link_label(12, "Bus Voltage", {267, 145, 126, 23}),
    link_label(13, "Current", {399, 145, 126, 23}),
    link_value(14, 142, 30, 112, "No"),
    link_value(15, 274, 30, 112, "--"),
    link_value(16, 406, 30, 112, "--"),
    link_value(17, 10, 76, 112, "--"),
    link_value(18, 142, 76, 112, "--"),
    link_value(19, 274, 76, 112, "--"),
    link_value(20, 406, 76, 112, "--"),
    link_value(21, 10, 122, 112, "--"),
    link_value(22, 142, 122, 376, "--"),
    link_value(23, 10, 168, 112, "--"),
    link_value(24, 142, 168, 112, "--"),
    link_value(25, 274, 168, 112, "--"),
    link_value(26, 406, 168, 112, "--"),
}};

const char* yes_no(bool yes) { return yes ? "Yes" : "No"; }

}  // namespace

ServiceCellSection::ServiceCellSection(int32_t width, int32_t height, std::span<const TextBoxDescriptor> boxes,
                                       ServiceCell cell)
    : Section(width, height, boxes), cell_(cell) {}

// The w and h of the cell are compared as end coordinates, not as a size. With the cell {1, 31,
// 116, 80} a press at (116, 80) counts and one at (117, 80) does not. The count is not reset on
// opening, so a fourth press opens the window again.
void ServiceCellSection::press(int32_t x, int32_t y) {
  if (x < cell_.cell.x || x > cell_.cell.w || y < cell_.cell.y || y > cell_.cell.h) return;
  ++press_count_;
  if (press_count_ > kServicePressesBeforeOpening) show_window(cell_.window, -1, cell_.param2, 1, -1);
}

void ServiceCellSection::set_position(GtkWidget* widget, const Rect& r) {
  // The comparison needs the old rectangle, so it comes before the base call. Placing the section
  // again at the same rectangle keeps the count; otherwise a repeated layout between two presses
  // would lose it.
  if (!(r == rect())) press_count_ = 0;
  Section::set_position(widget, r);
}

// The cell spans the serial number's label and value together: across from 1 to 1 + 115 = 116,
// down from the label's top at 31 to the value's bottom at 55 + 25 = 80.
NBMStatusSection::NBMStatusSection()
    : ServiceCellSection(352, 139, kNimbrelBoxes, {{1, 31, 116, 80}, kSerialEntryWindow, 3}) {}

MFIStatusSection::MFIStatusSection()
    : ServiceCellSection(528, 189, kCompanionLinkBoxes, {{1, 140, 116, 193}, kCompanionModuleWindow, 1}) {}

NBMStatus::NBMStatus(GuiData data) : SectionProducer(data) {}

void NBMStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_device_status_inputs(data.get(), in);
  update_from(in);
}

void NBMStatus::update_from(const DeviceStatusInputs& in) {
  const ModuleCounters& nbm = in.nbm;
  // The panel needs a state of 1, 2 or 3 or a set present flag, and is suppressed when the other
  // down-force flag is set, even if the module reports.
  shown_ = in.system_mode != kServiceTestStandMode && !in.kalvorn_down_force &&
           (nbm.state == 1 || nbm.state == 2 || nbm.state == 3 || nbm.present == 1);
  if (!shown_) return;
  GtkWidget* widget = section_.parent();
  std::span<TextBox> boxes = section_.text_boxes();
  // A null state means there is nothing to announce: the wide title is shown alone. Otherwise the
  // short title and the state text share the line. A bus scan state of 0 takes precedence over the
  // module's own state.
  const TextSpec* state = in.bus_scan_state == 0 ? &detecting_text() : module_state_text(nbm.state);
  boxes[kLongTitle].set_hidden(state != nullptr);
  boxes[kShortTitle].set_hidden(state == nullptr);
  boxes[kStateBox].set_hidden(state == nullptr);
  if (state != nullptr) set_status_text(widget, boxes[kStateBox], *state);
  // The title line is already up to date here; without valid counters the value boxes and their
  // warnings keep what they had.
  if (nbm.counters_valid == 0) return;
  // A number outside the accepted serial range, both ends included, is not written, so the box
  // keeps its previous text.
  if (in.nbm_serial_number >= kKvSerialFirst && in.nbm_serial_number <= kKvSerialLast) {
    set_status_printf(widget, boxes[kSerialValue], "%d", static_cast<int>(in.nbm_serial_number));
  }
  if (in.supply_voltage > 0) {
    set_status_printf(widget, boxes[kVoltageValue], "%.1f", static_cast<double>(in.supply_voltage));
  }
  // The warning follows the reported state, not the number, so it is set or cleared even when the
  // voltage was not written.
  set_warning_when(boxes[kVoltageValue], in.supply_voltage_state == 4);
  // The four values go in the order of the labels Resets, Errors, Delays and Unresp, whose value
  // boxes are 11 to 14.
  set_counter_boxes(widget, boxes, kResetsValue, nbm.resets, nbm.error_percent, nbm.delay_percent,
                    nbm.unresp_percent);
}

void NBMStatus::produce(std::vector<Section*>& sections) {
  if (shown_) sections.push_back(&section_);
}

MFIStatus::MFIStatus(GuiData data) : SectionProducer(data) {}

void MFIStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_device_status_inputs(data.get(), in);
  update_from(in);
}

void MFIStatus::update_from(const DeviceStatusInputs& in) {
  // Apart from the mode nothing hides this panel: a link that is not connected is still shown,
  // with "No" in alarm colouring.
  shown_ = in.system_mode != kServiceTestStandMode;
  if (!shown_) return;
  GtkWidget* widget = section_.parent();
  std::span<TextBox> boxes = section_.text_boxes();
  const CompanionLinkReading& clm = in.clm;
  const bool connected = (clm.flags & 0x01u) != 0;
  set_status_text(widget, boxes[kConnectedValue], TextSpec{0, yes_no(connected), nullptr});
  set_status_colouring(boxes[kConnectedValue], connected ? StatusColouring::kNormal : StatusColouring::kAlarm);
  set_status_text(widget, boxes[15], TextSpec{0, yes_no((clm.flags & 0x02u) != 0), nullptr});
  set_status_text(widget, boxes[16], TextSpec{0, yes_no((clm.flags & 0x10u) != 0), nullptr});
  set_status_printf(widget, boxes[17], "%0.2f", static_cast<double>(clm.bytes_sent));
  set_status_printf(widget, boxes[18], "%d.%d.%d", clm.hw_version[0], clm.hw_version[1], clm.hw_version[2]);
  set_status_printf(widget, boxes[kAuthVersionValue], "%d.%d", clm.auth_version[0], clm.auth_version[1]);
  // Being connected is part of the condition, so a version such as 0.0 from an absent module
  // raises no warning.
  set_warning_when(boxes[kAuthVersionValue], connected && clm.auth_version[0] < 2);
  set_status_printf(widget, boxes[20], "%d.%d.%d", clm.fw_version[0], clm.fw_version[1], clm.fw_version[2]);
  set_status_printf(widget, boxes[21], "%0.2f", static_cast<double>(clm.bytes_received));
  set_status_printf(widget, boxes[kSerialValue], "%d", clm.serial_number);
  set_status_printf(widget, boxes[24], "%2.2f", static_cast<double>(clm.supply_12v));
  set_status_printf(widget, boxes[25], "%2.1f", static_cast<double>(clm.bus_voltage));
  set_status_printf(widget, boxes[kCurrentValue], "%1.2f", static_cast<double>(clm.current));
  // Bits 0x01 and 0x04 must both be set. Flags 0x15 warn; 0x04 alone, without the connected bit,
  // does not.
  set_warning_when(boxes[kCurrentValue], (clm.flags & 0x05u) == 0x05u);
}

void MFIStatus::produce(std::vector<Section*>& sections) {
  if (shown_) sections.push_back(&section_);
}

}  // namespace Gui
