/*
 * Fills and offers four sections of the device status page: display unit, gateway module, GPS
 * receiver and test stand. In each producer, update gathers a fresh DeviceStatusInputs and passes
 * it to update_from, which writes the text boxes; produce then appends the producer's own section
 * to the page. Apart from the display unit, which is always appended, visibility is decided in
 * update_from and kept in shown_, so produce adds nothing until an update has run. The GPS and
 * test stand sections exclude each other, as both depend on the same system mode.
 */
#include "gui/sections/device_status/display_status_producers.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string>

#include "dataproc/system_info/system_info_queries.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/status_section_boxes.h"
#include "gui/sections/device_status/device_status_boxes.h"
#include "gui/sections/device_status/device_status_inputs.h"
#include "gui/widgets/palette.h"
#include "options/options.h"
#include "options/version.h"
#include "platform/local_time.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// GPSStatus hides in this mode and CXUltraStatus shows only in it, so the two conditions must stay
// opposites.
constexpr int kDisplayTestStandMode = 4;
// read_device_status_inputs tests the same two bits before it reports a hardware version; a change
// to one mask needs the other changed too.
constexpr uint8_t kGatewayPresentBits = 0x30;

// update_from finds boxes by position, so the order must agree with the k...Value constants of
// DisplayUnitStatus: labels are 1 to 7 and values 8 to 14. Each value starts where its label ends,
// for example 2 + 78 = 80 for the serial number.
const std::array<TextBoxDescriptor, 15> kDisplayUnitBoxes = {{
    status_title_box(0, "Display Unit", {2, 2, 524, 25}),
    status_label_box(1, "Serial Num  ", {2, 36, 78, 25}, kAlignRight),
    status_label_box(2, "HW Version ", {2, 102, 78, 25}, kAlignRight),
    status_label_box(3, "Username ", {155, 36, 85, 25}, kAlignRight),
    status_label_box(4, "Date/Time  ", {155, 69, 85, 25}, kAlignRight),
    status_label_box(5, "SW Version ", {155, 102, 85, 25}, kAlignRight),
    status_label_box(6, "Disk Usage ", {155, 135, 85, 25}, kAlignRight),
    status_label_box(7, "Partition Health ", {80, 168, 160, 25}, kAlignRight),
    status_value_box(8, {80, 36, 75, 25}),
    status_value_box(9, {80, 102, 75, 25}),
    status_value_box(10, {240, 36, 285, 25}),
    status_value_box(11, {240, 69, 285, 25}),
    status_value_box(12, {240, 102, 285, 25}),
    status_value_box(13, {240, 135, 285, 25}),
    status_value_box(14, {240, 168, 285, 25}),
}};

// Positions 10 to 18 must agree with the constants of DUGStatus. Columns are 132 apart and rows 50
// apart; each value box is 14 narrower than its label, set 7 to the right and 24 below it, so
// label {3, 31} has its value at {10, 55}.
const std::array<TextBoxDescriptor, 19> kGatewayBoxes = {{
    status_title_box(0, "DUG Module", {1, 3, 526, 25}),
    status_label_box(1, "Hardware Version", {3, 31, 126, 25}),
    status_label_box(2, "Bootload Version", {135, 31, 126, 25}),
    status_label_box(3, "Firmware Version", {267, 31, 126, 25}),
    status_label_box(4, "Resets", {399, 31, 126, 25}),
    status_label_box(5, "Errors", {3, 81, 126, 25}),
    status_label_box(6, "Delays", {135, 81, 126, 25}),
    status_label_box(7, "Unresp", {267, 81, 126, 25}),
    status_label_box(8, "Supply Voltage", {399, 81, 126, 25}),
    status_label_box(9, "Power State", {3, 131, 126, 25}),
    status_value_box(10, {10, 55, 112, 25}),
    status_value_box(11, {142, 55, 112, 25}),
    status_value_box(12, {274, 55, 112, 25}),
    status_value_box(13, {406, 55, 112, 25}),
    status_value_box(14, {10, 105, 112, 25}),
    status_value_box(15, {142, 105, 112, 25}),
    status_value_box(16, {274, 105, 112, 25}),
    status_value_box(17, {406, 105, 112, 25}),
    status_value_box(18, {10, 155, 112, 25}),
}};

// Indexed directly by partition_health_, so the order is significant and a new text belongs at the
// end.
constexpr std::array<TextSpec, 6> kPartitionHealthTexts = {{
    {0, "Not Checked", nullptr},
    {0, "Not Healthy", nullptr},
    {0, "Partition Updated (v1)", nullptr},
    {0, "Partition Healthy (v1)", nullptr},
    {0, "Partition Updated (v2)", nullptr},
    {0, "Size Mismatch, Update Required.", nullptr},
}};
constexpr TextSpec kUnknownStatusText{0, "Unknown", nullptr};

// The position in the table is the state number, so state 2 reads "Key Off". dug_power_state_name
// takes its upper bound from the table's size.
constexpr std::array<const char*, 8> kPowerStateNames = {"Normal",         "Power Pressed", "Key Off",
                                                         "User Shutdown",  "Power Loss",    "Power Recovery",
                                                         "Fade Backlight", "Hard Shutdown"};
// Indexed by the reported fix quality, where 4 is "RTK" and 5 is "Float RTK".
constexpr std::array<const char*, 6> kFixQualityNames = {"Invalid", "Valid", "Enhanced", "PPS", "RTK", "Float RTK"};

// Formats a time with a leading space, in UTC for the GPS time and in local time for the display's
// clock. In the C locale 1388793599 gives " Fri Jan 03 2014 23:59:59" in UTC.
std::string clock_text(time_t seconds, bool utc) {
  struct tm parts {};
  if (utc) {
    gmtime_r(&seconds, &parts);
  } else {
    local_time(seconds, &parts);
  }
  char buffer[64];
  // When the result does not fit, strftime returns 0 and leaves the buffer contents unspecified,
  // so the text is made empty explicitly.
  if (std::strftime(buffer, sizeof buffer, " %a %b %d %Y %H:%M:%S", &parts) == 0) buffer[0] = '\0';
  return buffer;
}

void read_inputs(GuiData data, DeviceStatusInputs& in) { read_device_status_inputs(data.get(), in); }

}  // namespace

std::string disk_usage_text(float used_percent, uint64_t size_bytes) {
  // Adding half a megabyte rounds to the nearest one, and the unit is chosen after rounding:
  // 999,499,999 bytes give 999 MB, while 999,500,000 give 1000 and are shown as "1 GB".
  const uint64_t megabytes = (size_bytes + 500000u) / 1000000u;
  char buffer[64];
  if (megabytes < 1000u) {
    std::snprintf(buffer, sizeof buffer, "%.0f%% of %d MB", static_cast<double>(used_percent),
                  static_cast<int>(megabytes));
  } else {
    // Three significant digits are kept, so 31,915 MB is shown as "31.9 GB".
    std::snprintf(buffer, sizeof buffer, "%.0f%% of %.3g GB", static_cast<double>(used_percent),
                  static_cast<double>(megabytes) / 1000.0);
  }
  return buffer;
}

// Negative input counts as zero. Hours are not wrapped at a day: 3725 seconds give 01:02:05 and
// 360000 give 100:00:00.
std::string startup_time_text(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, " Startup + %02ld:%02ld:%02ld", static_cast<long>(seconds / 3600),
                static_cast<long>((seconds / 60) % 60), static_cast<long>(seconds % 60));
  return buffer;
}

const char* dug_power_state_name(uint8_t state) {
  return state < kPowerStateNames.size() ? kPowerStateNames[state] : "Unknown";
}

// Both ends of the range are inclusive, and only the lower one depends on omap.
bool display_serial_shown(uint32_t serial, bool omap) {
  return serial >= first_display_serial(omap) && serial <= kDisplaySerialLast;
}

// The clock is held by reference, so a clock passed in has to outlive this producer.
DisplayUnitStatus::DisplayUnitStatus(GuiData data, ClockSource& clock)
    : SectionProducer(data), clock_(clock), section_(528, 209, kDisplayUnitBoxes) {}

void DisplayUnitStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_inputs(data, in);
  update_from(in);
}

// Takes the inputs as an argument, so it depends on the model only through them; the time, the
// options and the partition health come from elsewhere.
void DisplayUnitStatus::update_from(const DeviceStatusInputs& in) {
  GtkWidget* widget = section_.parent();
  std::span<TextBox> boxes = section_.text_boxes();
  if (display_serial_shown(in.du_serial_number, opt::omap != 0)) {
    set_status_printf(widget, boxes[kSerialValue], "%d", static_cast<int>(in.du_serial_number));
  } else {
    // A serial number outside the accepted range clears the box, so no earlier number stays
    // visible.
    set_status_text(widget, boxes[kSerialValue], "");
  }
  set_status_printf(widget, boxes[kHwVersionValue], "%d", in.du_hw_version);
  // An empty name leaves the box as it was. The precision limits longer names to 30 bytes.
  if (!in.username.empty()) set_status_printf(widget, boxes[kUserValue], "%.30s", in.username.c_str());
  const int64_t wall_seconds = clock_.wall_us() / 1000000;
  // The limit itself still counts as unset, so 1388793600 is the first second shown as a date.
  // Until then the box shows the monotonic time, which does not jump when the wall clock is set.
  if (wall_seconds > kClockUnsetUntil) {
    set_status_text(widget, boxes[kClockValue], clock_text(static_cast<time_t>(wall_seconds), false).c_str());
  } else {
    set_status_text(widget, boxes[kClockValue], startup_time_text(clock_.monotonic_us() / 1000000).c_str());
  }
  set_status_printf(widget, boxes[kSoftwareValue], "%s  -  %s", kOrvVersion, kOrvBuildDate);
  set_status_text(widget, boxes[kDiskValue], disk_usage_text(in.disk_used_percent, in.disk_size_bytes).c_str());
  // The range is checked before indexing, so a negative value or one of 6 and above reads
  // "Unknown".
  const bool known = partition_health_ >= 0 && partition_health_ < static_cast<int32_t>(kPartitionHealthTexts.size());
  set_status_text(widget, boxes[kHealthValue],
                  known ? kPartitionHealthTexts[static_cast<std::size_t>(partition_health_)] : kUnknownStatusText);
}

DUGStatus::DUGStatus(GuiData data) : SectionProducer(data), section_(528, 209, kGatewayBoxes) {}

void DUGStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_inputs(data, in);
  update_from(in);
}

void DUGStatus::update_from(const DeviceStatusInputs& in) {
  // With omap set the section is shown even when neither presence bit is.
  shown_ = opt::omap != 0 || (in.dug_flags & kGatewayPresentBits) != 0;
  // When hidden, the boxes are not touched and keep their earlier contents. They are rewritten by
  // the first update that shows the section again.
  if (!shown_) return;
  GtkWidget* widget = section_.parent();
  std::span<TextBox> boxes = section_.text_boxes();
  set_status_text(widget, boxes[0], TextSpec{0, "DUG Module", nullptr});
  // -1 is the marker for an unreported gateway. Only the major bootloader number is then printed,
  // so a major version of 2 reads "2.-".
  if (in.dug_hw_version == -1) {
    set_status_text(widget, boxes[kHwVersionValue], "---");
    set_status_printf(widget, boxes[kBootloaderValue], "%u.-", static_cast<unsigned>(in.dug_bootloader_version[0]));
  } else {
    set_status_printf(widget, boxes[kHwVersionValue], "%u", static_cast<unsigned>(in.dug_hw_version));
    set_status_printf(widget, boxes[kBootloaderValue], "%u.%u", static_cast<unsigned>(in.dug_bootloader_version[0]),
                      static_cast<unsigned>(in.dug_bootloader_version[1]));
  }
  set_status_printf(widget, boxes[kFirmwareValue], "%u.%u.%u", static_cast<unsigned>(in.dug_firmware_version[0]),
                    static_cast<unsigned>(in.dug_firmware_version[1]),
                    static_cast<unsigned>(in.dug_firmware_version[2]));
  // The counters are never shown; their colours still follow them.
  for (int box = kResetsValue; box <= kResetsValue + 3; ++box) set_status_text(widget, boxes[box], "--");
  // These boxes run from 13 to 16 in the order resets, errors, delays, no response. Values equal
  // to the limit stay normal.
  set_warning_when(boxes[kResetsValue], in.dug_resets > kStatusResetLimit);
  set_warning_when(boxes[kResetsValue + 1], in.dug_error_percent > kStatusPercentLimit);
  set_warning_when(boxes[kResetsValue + 2], in.dug_delay_percent > kStatusPercentLimit);
  set_warning_when(boxes[kResetsValue + 3], in.dug_unresp_percent > kStatusPercentLimit);
  set_status_printf(widget, boxes[kSupplyValue], "%.2f", static_cast<double>(in.dug_supply_voltage));
  // The name is passed on as a TextSpec message like the fixed texts, where a bare string would
  // take the plain text overload.
  set_status_text(widget, boxes[kPowerStateValue], TextSpec{0, dug_power_state_name(in.dug_power_state), nullptr});
}

void DUGStatus::produce(std::vector<Section*>& sections) {
  // The list receives a pointer to a member, so the producer keeps ownership and must live as long
  // as the list is used.
  if (shown_) sections.push_back(&section_);
}

GPSStatus::GPSStatus(GuiData data) : SectionProducer(data), section_(528, 139, kGpsStatusBoxes) {
  // The waiting text reads as a title: white on the page background.
  section_.text_boxes()[kStatusBox].set_style_colors(0, kBoxGrey, kWhite);
}

void GPSStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_inputs(data, in);
  update_from(in);
}

void GPSStatus::update_from(const DeviceStatusInputs& in) {
  // The test stand mode replaces the GPS section with the one from CXUltraStatus.
  shown_ = in.system_mode != kDisplayTestStandMode;
  if (!shown_) return;
  GtkWidget* widget = section_.parent();
  std::span<TextBox> boxes = section_.text_boxes();
  // States 0, 1, 7 and 8 mean that there is no reading yet, each with its own message. With any
  // other state `waiting` stays null and the readings are shown.
  const char* waiting = nullptr;
  switch (in.gps_state) {
    case 0:
      waiting = "Searching for GPS...";
      break;
    case 8:
      waiting = "Waiting for data...";
      break;
    case 1:
      waiting = "Waiting for first reading...";
      break;
    case 7:
      waiting = "Waiting for reading...";
      break;
    default:
      break;
  }
  // The message and the time with its label take turns: exactly one of the two is visible. All
  // three flags are set on every shown update, so switching either way needs no memory of the last
  // state.
  boxes[kStatusBox].set_hidden(waiting == nullptr);
  boxes[kTimeLabel].set_hidden(waiting != nullptr);
  boxes[kTimeValue].set_hidden(waiting != nullptr);
  if (waiting != nullptr) {
    set_status_text(widget, boxes[kStatusBox], TextSpec{0, waiting, nullptr});
    // Boxes 11 to 17 are overwritten so that figures from an earlier reading do not remain beside
    // the waiting message.
    for (int box = kFirstValue; box <= kLastValue; ++box) set_status_text(widget, boxes[box], "--");
    return;
  }
  set_status_text(widget, boxes[kTimeValue], clock_text(static_cast<time_t>(in.gps_time), true).c_str());
  // A quality outside 0 to 5 gives an empty text, unlike the power state, which falls back to
  // "Unknown".
  const bool named = in.gps_fix_quality >= 0 && in.gps_fix_quality < static_cast<int32_t>(kFixQualityNames.size());
  set_status_text(widget, boxes[11],
                  TextSpec{0, named ? kFixQualityNames[static_cast<std::size_t>(in.gps_fix_quality)] : "", nullptr});
  set_status_printf(widget, boxes[12], "%.5lf", in.gps_longitude);
  set_status_printf(widget, boxes[13], "%.5lf", in.gps_latitude);
  // Shows the current count and then the average without decimals, so 9 satellites with an average
  // of 8.6 read "9 / 9".
  set_status_printf(widget, boxes[14], "%d / %.0f", in.gps_satellites, static_cast<double>(in.gps_satellites_average));
  set_status_text(widget, boxes[15], in.gps_baud.c_str());
  set_status_text(widget, boxes[16],
                  format_with_number(TextSpec{0, "%.0f Hz", nullptr}, static_cast<double>(in.gps_rate_hz)).c_str());
  set_status_printf(widget, boxes[17], "%.1f%%", static_cast<double>(in.gps_comm_quality));
}

void GPSStatus::produce(std::vector<Section*>& sections) {
  if (shown_) sections.push_back(&section_);
}

CXUltraStatus::CXUltraStatus(GuiData data) : SectionProducer(data), section_(528, 139, kCxUltraStatusBoxes) {}

void CXUltraStatus::update(GuiData data) {
  DeviceStatusInputs in;
  read_inputs(data, in);
  update_from(in);
}

void CXUltraStatus::update_from(const DeviceStatusInputs& in) {
  shown_ = in.system_mode == kDisplayTestStandMode;
  if (!shown_) return;
  GtkWidget* widget = section_.parent();
  std::span<TextBox> boxes = section_.text_boxes();
  // module_state_text returns null for state 1 and for unknown states. Clearing the box then
  // removes a message such as "Updating..." left by an earlier state.
  if (const TextSpec* state = module_state_text(in.cx_state)) {
    set_status_text(widget, boxes[kStateBox], *state);
  } else {
    set_status_text(widget, boxes[kStateBox], "");
  }
  // The state text is already updated at this point. Without valid counters, the figures and their
  // colours keep their last values.
  if (in.cx_data_valid == 0) return;
  set_status_printf(widget, boxes[8], "%d", static_cast<int>(in.cx_hw_version));
  set_status_printf(widget, boxes[9], "%.1f", static_cast<double>(in.cx_enclosure_temp));
  set_status_printf(widget, boxes[kResetsValue], "%d", static_cast<int>(in.cx_resets));
  set_warning_when(boxes[kResetsValue], in.cx_resets > kStatusResetLimit);
  const std::array<float, 3> percents = {in.cx_error_percent, in.cx_delay_percent, in.cx_unresp_percent};
  // The percentages go to boxes 11 to 13, directly after the resets in box 10, under the same
  // limits as in set_counter_boxes.
  for (int i = 0; i < 3; ++i) {
    TextBox& box = boxes[11 + i];
    set_status_printf(widget, box, "%.1f%%", static_cast<double>(percents[static_cast<std::size_t>(i)]));
    set_warning_when(box, percents[static_cast<std::size_t>(i)] > kStatusPercentLimit);
  }
}

void CXUltraStatus::produce(std::vector<Section*>& sections) {
  if (shown_) sections.push_back(&section_);
}

}  // namespace Gui
