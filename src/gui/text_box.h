// A text box of the screens: a label and a value, its text and background
// colours, and the pair of colours it shows while flagged. It holds what
// the screen draws; the texts are kept as shown when set.
#pragma once

#include <string>

#include "i18n/text_arg.h"
#include "util/rgb_color.h"

namespace Gui {

class TextBox {
 public:
  // Plain texts are copied; translatable ones are translated now.
  void set_text(TextArg label, TextArg value);
  void set_colors(RgbColor text, RgbColor background);
  void set_alternate_colors(RgbColor text, RgbColor background);

  const std::string& label() const { return label_; }
  const std::string& value() const { return value_; }
  RgbColor text_color() const { return text_color_; }
  RgbColor background_color() const { return background_color_; }
  RgbColor alternate_text_color() const { return alternate_text_color_; }
  RgbColor alternate_background_color() const { return alternate_background_color_; }

 private:
  std::string label_;
  std::string value_;
  RgbColor text_color_{0, 0, 0};
  RgbColor background_color_{1, 1, 1};
  RgbColor alternate_text_color_{0, 0, 0};
  RgbColor alternate_background_color_{1, 1, 1};
};

}  // namespace Gui
