// Test helper: StatusOutputs that records each call as one line of text,
// keeps the popups whole, and answers the window id and event results the
// test sets.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "dataproc/system_status/status_outputs.h"
#include "packets/gui_popup.h"

// Stands in for the real outputs in the status tests: calls that have an effect are turned into
// text lines in order, so a test can compare a whole sequence or count one line. Popups and GUI
// blocks are also kept as copies, because their line shows a part of them. Nothing is cleared
// here; a test that wants to see one step empties the lists first.
class RecordingStatusOutputs : public StatusOutputs {
 public:
  std::vector<std::string> calls;
  std::vector<Gui::Popup> popups;
  std::vector<std::vector<unsigned char>> gui_blocks;
  // Answer of current_window_id(), which is a query and leaves no line in calls.
  int32_t window_id = -1;
  // Answer of post_event() for any event; a test changes it to play another result.
  int32_t event_result = 1;

  int32_t post_event(int32_t code, int32_t component, bool active, int32_t popup, const std::string& details) override {
    add("event %d component %d active %d popup %d details '%s'", code, component, active ? 1 : 0, popup,
        details.c_str());
    return event_result;
  }
  void post_popup(const Gui::Popup& popup) override {
    popups.push_back(popup);
    add("popup %d active %d '%s'", popup.number, popup.active ? 1 : 0, popup.message.c_str());
  }
  void show_system_status_window() override { add("system status window"); }
  void jump_to_window(int32_t window, int32_t param1, int32_t param2) override {
    add("jump %d %d %d", window, param1, param2);
  }
  int32_t current_window_id() override { return window_id; }
  void set_expected(ExpectedModule module, bool expected) override {
    add("expected %d %d", static_cast<int>(module), expected ? 1 : 0);
  }
  void set_lintrel_expected(bool first, bool second) override {
    add("lintrel expected %d %d", first ? 1 : 0, second ? 1 : 0);
  }
  void set_last_seed_mode(int32_t seed_mode) override { add("last seed mode %d", seed_mode); }
  void resend_config_group(int32_t group) override { add("resend group %d", group); }
  void add_down_force_control_tile() override { add("down force tile"); }
  void post_lnm_liquid_state(int32_t lnm1_active, int32_t lnm_any, int32_t nbm_active) override {
    add("lnm liquid %d %d %d", lnm1_active, lnm_any, nbm_active);
  }
  void post_gui_block(const void* block, std::size_t size) override {
    const auto* bytes = static_cast<const unsigned char*>(block);
    // Copies the bytes, so the test can inspect the block after the caller's storage is gone.
    gui_blocks.emplace_back(bytes, bytes + size);
    // Reads the first four bytes as the block's number, so a block must start with an int32_t and
    // be suitably aligned for one.
    add("gui %d size %zu", *static_cast<const int32_t*>(block), size);
  }
  void request_field_selection_prompt() override { add("field selection prompt"); }

 private:
  // Format checking counts the hidden this pointer as argument 1, so the format is argument 2 and
  // the values begin at 3.
  [[gnu::format(printf, 2, 3)]] void add(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    // Text beyond 511 characters is cut, not overrun.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    calls.emplace_back(line);
  }
};
