// A colour of the screen: red, green and blue, each from 0 to 1.
#pragma once

struct RgbColor {
  double red = 0;
  double green = 0;
  double blue = 0;

  bool operator==(const RgbColor&) const = default;
};
