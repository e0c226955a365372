// The display backlight: set by hand (a brightness in percent) or following
// the ambient light sensor. With option omap the settings only go to the
// display-unit gateway; otherwise a moving window of the last 60 light
// readings and the settings give the dimming level (0 full brightness to
// 90 darkest) that the screens read. Guarded by its own mutex.
#pragma once

#include <cstdint>

struct DisplayConfig;

namespace ThreadComm {

inline constexpr int kBacklightSamples = 60;
inline constexpr int kBacklightDimMax = 90;

// Refuses (false, nothing changed) a mode other than 0 or 1, a manual
// intensity outside 0..100 or an automatic adjustment outside -20..20.
// Stores the three values when one differs, applies and saves them (the
// save's result); true without applying or saving when none differs.
bool set_backlight(const DisplayConfig& values);

// Applies the backlight values of config, or of the stored display
// settings when null: to the gateway with option omap, otherwise through
// update_backlight with a reading of 0 V. Always true.
bool apply_backlight(const DisplayConfig* config);

// How many times apply_backlight has run since the program started: two
// counts tell a caller whether the steps between them applied the settings.
uint64_t backlight_applications();

// Posts the gateway's backlight command with the three values. True.
bool send_backlight_to_gateway(const DisplayConfig& config);

// With clear: drops the light history and nothing else. Otherwise records
// light (volts, limited to 0..1) unless config is given and readings exist
// already, takes config's values when given, and recomputes the dimming
// level. Always true.
bool update_backlight(const DisplayConfig* config, bool clear, float light);

int backlight_dim_level();
// 100 - dim * 100 / 90, limited to 0..100.
int backlight_percent();

}  // namespace ThreadComm
