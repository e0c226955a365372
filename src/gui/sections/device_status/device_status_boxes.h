// What every device status section shares: the title, label and value
// box rows, the normal, warning and alarm colourings, the shared warning
// thresholds and the module state texts. GTK thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr RgbColor kStatusWarningYellow{1, 1, 0};
inline constexpr RgbColor kStatusAlarmRed{1, 0, 0};
inline constexpr uint32_t kStatusResetLimit = 10;
inline constexpr float kStatusPercentLimit = 5.0f;

// White text on the page background (font 18/16 for a title, 14/12 for a
// label); a value is a grey box with black text (16/14).
TextBoxDescriptor status_title_box(int32_t id, const char* text, Rect rect, uint8_t align = kAlignCentre,
                                   int32_t font = 18, int32_t min_font = 16);
TextBoxDescriptor status_label_box(int32_t id, const char* text, Rect rect, uint8_t align = kAlignCentre);
TextBoxDescriptor status_value_box(int32_t id, Rect rect, const char* text = nullptr);

enum class StatusColouring { kNormal, kWarning, kAlarm };
void set_status_colouring(TextBox& box, StatusColouring colouring);
inline void set_warning_when(TextBox& box, bool warning) {
  set_status_colouring(box, warning ? StatusColouring::kWarning : StatusColouring::kNormal);
}

// The text of a module's state byte: 0 "Inactive", 2 "Updating...",
// 3 "Comm Lost", 4 "RAM Test Failed", 5 "Error"; null for 1 and unknown
// states. "Detecting..." while the bus scan runs.
const TextSpec* module_state_text(uint8_t state);
const TextSpec& detecting_text();

// Sets a plain text (copied by the box).
void set_status_text(GtkWidget* widget, TextBox& box, const char* text);
void set_status_text(GtkWidget* widget, TextBox& box, const TextSpec& text);
// printf into a small buffer, then set_status_text.
void set_status_printf(GtkWidget* widget, TextBox& box, const char* format, ...) __attribute__((format(printf, 3, 4)));

// A translatable format of an int ("%d") and then a text ("%s"); the
// English format when the translation takes other values.
std::string format_number_then_text(const TextSpec& format, int number, const char* text);

// Resets ("%d", warning above 10) in box `first`, then the error, delay
// and no-response percentages ("%.1f%%", warning above 5) in the next
// three boxes.
void set_counter_boxes(GtkWidget* widget, std::span<TextBox> boxes, int first, uint32_t resets, float error_percent,
                       float delay_percent, float unresp_percent);

}  // namespace Gui
