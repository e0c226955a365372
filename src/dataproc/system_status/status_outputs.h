// What the system status code of the data processing thread asks of the
// rest of the program: system events, popups and windows, configuration
// changes, and packets to the other threads. One object implements it over
// the real functions; tests record the calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Gui {
struct Popup;
}  // namespace Gui

// The popups posted again under the same key: {kStatusPopupGroup, number}.
inline constexpr int32_t kStatusPopupGroup = 2;
enum StatusPopupId : int32_t {
  STATUS_POPUP_FIRST = 0x27000000,
  STATUS_POPUP_DOWN_FORCE_NBM = STATUS_POPUP_FIRST,  // the ten questions, in table order
  STATUS_POPUP_DOWN_FORCE_OTHER,
  STATUS_POPUP_DRIVE_TK,
  STATUS_POPUP_DRIVE_TK_RUM,
  STATUS_POPUP_DRIVE_OTHER,
  STATUS_POPUP_INSECTICIDE_MISSING,
  STATUS_POPUP_INSECTICIDE_OTHER,
  STATUS_POPUP_PCS,
  STATUS_POPUP_CPM,
  STATUS_POPUP_SDRM,
  STATUS_POPUP_STORAGE_FULL,
};

// A configuration flag the thread learns or clears through a change set.
enum class ExpectedModule : int32_t { kIncab, kNimbrel, kPcs, kCpm, kSdrm };

class StatusOutputs {
 public:
  virtual ~StatusOutputs() = default;

  // syslog_post_event with no text; returns its result.
  virtual int32_t post_event(int32_t code, int32_t component, bool active, int32_t popup,
                             const std::string& details) = 0;
  // Posts a copy; one without a key takes a key of its own.
  virtual void post_popup(const Gui::Popup& popup) = 0;
  virtual void show_system_status_window() = 0;
  virtual void jump_to_window(int32_t window, int32_t param1, int32_t param2) = 0;
  // -1 when no GUI is installed.
  virtual int32_t current_window_id() = 0;

  // Each opens a change set, sets the field and lets it commit.
  virtual void set_expected(ExpectedModule module, bool expected) = 0;
  virtual void set_lintrel_expected(bool first, bool second) = 0;
  virtual void set_last_seed_mode(int32_t seed_mode) = 0;
  virtual void resend_config_group(int32_t group) = 0;
  virtual void add_down_force_control_tile() = 0;

  // Planter control packet 30.
  virtual void post_lnm_liquid_state(int32_t lnm1_active, int32_t lnm_any, int32_t nbm_active) = 0;
  // A plain GUI data packet: the bytes of a block whose first int32 is its type.
  virtual void post_gui_block(const void* block, std::size_t size) = 0;
  // GUI packet 85: the field selection question.
  virtual void request_field_selection_prompt() = 0;
};
