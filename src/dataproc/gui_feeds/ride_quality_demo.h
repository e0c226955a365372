// The ride quality a demonstration shows in place of the modules' figures: a
// slow wave around a base that the current field's number picks, with a
// little uniform noise.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// A source of uniform numbers in [-1, 1] from the process's random engine.
std::function<double()> uniform_demo_noise();

class RideQualityDemo {
 public:
  explicit RideQualityDemo(std::function<double()> noise) : noise_(std::move(noise)) {}

  // Once per ride-quality update, before any row's figure is drawn.
  void advance();
  // One reporting row's figure for the field number and ground speed (mph).
  float row_figure(std::string_view field_number, float ground_speed_mph);

 private:
  struct Wave {
    double base;
    double amplitude;
    double noise;
  };
  Wave wave_for(std::string_view field_number, float ground_speed_mph) const;

  std::function<double()> noise_;
  double phase_ = 0.0;
  int64_t calls_ = 0;  // updates so far, the current one included
};
