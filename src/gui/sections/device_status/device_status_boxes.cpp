/*
 * Builds the text box descriptors, texts and colours that the device status sections have in
 * common. The three box builders fill a section's constant tables; later updates go through the
 * set_ helpers, which end in TextBox::set_text or TextBox::set_colors. Text and colour are set by
 * separate calls, so a figure with a warning limit needs both on each update. Nothing is
 * remembered here between calls.
 */
#include "gui/sections/device_status/device_status_boxes.h"

#include <cstdarg>
#include <cstdio>

#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int32_t kStatusTextStyle = 0;
constexpr int32_t kStatusFilledStyle = 1;

constexpr TextSpec kInactiveText{0, "Inactive", nullptr};
constexpr TextSpec kUpdatingText{0, "Updating...", nullptr};
constexpr TextSpec kCommLostText{0, "Comm Lost", nullptr};
constexpr TextSpec kRamFailedText{0, "RAM Test Failed", nullptr};
constexpr TextSpec kErrorText{0, "Error", nullptr};
constexpr TextSpec kDetectingText{0, "Detecting...", nullptr};

// Titles and labels are wrapped as a TextSpec message, while status_value_box hands over its text
// as a plain string. Null gives a default TextArg in both cases.
TextArg descriptor_text(const char* text) { return text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg(); }

}  // namespace

TextBoxDescriptor status_title_box(int32_t id, const char* text, Rect rect, uint8_t align, int32_t font,
                                   int32_t min_font) {
  return {id, descriptor_text(text), rect, align, font, min_font, 0, kStatusTextStyle, kBoxGrey, kWhite, {}};
}

TextBoxDescriptor status_label_box(int32_t id, const char* text, Rect rect, uint8_t align) {
  return {id, descriptor_text(text), rect, align, 14, 12, 0, kStatusTextStyle, kBoxGrey, kWhite, {}};
}

TextBoxDescriptor status_value_box(int32_t id, Rect rect, const char* text) {
  return {id, text != nullptr ? TextArg(text) : TextArg(), rect, kAlignCentre, 16, 14, 0, kStatusFilledStyle,
          kBoxGrey, kBlack, {}};
}

// Background and text colour change together, so a return to kNormal also undoes the white text of
// an alarm.
void set_status_colouring(TextBox& box, StatusColouring colouring) {
  switch (colouring) {
    case StatusColouring::kNormal:
      box.set_colors(kBoxGrey, kBlack);
      break;
    case StatusColouring::kWarning:
      box.set_colors(kStatusWarningYellow, kBlack);
      break;
    case StatusColouring::kAlarm:
      box.set_colors(kStatusAlarmRed, kWhite);
      break;
  }
}

// The result points to a constant with static lifetime, so callers may keep it, but they must test
// for null before dereferencing it.
const TextSpec* module_state_text(uint8_t state) {
  switch (state) {
    case 0:
      return &kInactiveText;
    case 2:
      return &kUpdatingText;
    case 3:
      return &kCommLostText;
    case 4:
      return &kRamFailedText;
    case 5:
      return &kErrorText;
    default:
      return nullptr;
  }
}

const TextSpec& detecting_text() { return kDetectingText; }

void set_status_text(GtkWidget* widget, TextBox& box, const char* text) { box.set_text(widget, TextArg(text)); }

void set_status_text(GtkWidget* widget, TextBox& box, const TextSpec& text) { box.set_text(widget, TextArg(text)); }

void set_status_printf(GtkWidget* widget, TextBox& box, const char* format, ...) {
  char buffer[128];
  va_list args;
  va_start(args, format);
  // Output longer than 127 characters is cut off; vsnprintf still terminates the buffer.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  box.set_text(widget, TextArg(buffer));
}

std::string format_number_then_text(const TextSpec& format, int number, const char* text) {
  TextArg translated(format);
  // The translation is used only if it takes an int and then a string, because any other
  // conversions would misread the arguments of snprintf. `chosen` may point into `translated`,
  // which therefore has to live until the text is formatted.
  const char* chosen = check_printf_args(nullptr, {{"d", "i"}, {"s"}}, translated) ? translated.text() : format.message_id;
  char buffer[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(buffer, sizeof buffer, chosen, number, text != nullptr ? text : "");
#pragma GCC diagnostic pop
  return buffer;
}

// Needs four consecutive boxes starting at `first`, as the span index is not checked. Limits are
// exclusive and compare the unrounded value: 10 resets stay normal and 11 warn, while 5.04 prints
// as "5.0%" and still warns.
void set_counter_boxes(GtkWidget* widget, std::span<TextBox> boxes, int first, uint32_t resets, float error_percent,
                       float delay_percent, float unresp_percent) {
  TextBox& reset_box = boxes[static_cast<std::size_t>(first)];
  set_status_printf(widget, reset_box, "%d", static_cast<int>(resets));
  set_warning_when(reset_box, resets > kStatusResetLimit);
  const float percents[3] = {error_percent, delay_percent, unresp_percent};
  for (int i = 0; i < 3; ++i) {
    TextBox& box = boxes[static_cast<std::size_t>(first + 1 + i)];
    set_status_printf(widget, box, "%.1f%%", static_cast<double>(percents[i]));
    set_warning_when(box, percents[i] > kStatusPercentLimit);
  }
}

}  // namespace Gui
