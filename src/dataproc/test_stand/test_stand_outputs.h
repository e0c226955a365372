// What the test stand does beyond its own state: popups, the system clock,
// the display configuration's test-stand settings and dashboard tile, and
// the field-map transfer events. Commands to the stand and GUI blocks go
// straight to their inboxes. Tests put a recording implementation in place.
#pragma once

#include <cstdint>

class TestStandOutputs {
 public:
  virtual ~TestStandOutputs() = default;
  // A translatable text with one "OK" button.
  virtual void show_popup(const char* text) = 0;
  // The stand's clock becomes the system time (not sent back to the stand).
  virtual void set_clock(int64_t seconds) = 0;
  virtual void set_test_number(uint32_t test_number) = 0;
  // Return the value now stored.
  virtual float step_ground_speed_target(int32_t steps, float upper_limit) = 0;
  virtual float step_vacuum_target(int32_t steps) = 0;
  virtual int32_t step_blower_manual_target(int32_t change) = 0;
  // A position of a dashboard layout takes the tile (another position
  // holding it takes tile 1), and the configuration is saved.
  virtual void set_dashboard_tile(int32_t layout, int32_t position, int32_t tile) = 0;
  // A field-map transfer command; with_test_stand_item adds the item
  // "CalvexUltra" numbered -1.
  virtual void publish_transfer_command(int32_t command, int32_t a, int32_t b, bool with_test_stand_item) = 0;
};

TestStandOutputs& default_test_stand_outputs();
