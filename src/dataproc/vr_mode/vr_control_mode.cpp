/*
 * The input setters store a value and mark the modes stale; the mode getters derive all four modes
 * together if anything was marked, so several inputs in a row cost one derivation. Deriving also
 * writes the debug line and posts or ends the Fendrix event, so these wait for the next getter
 * too. A change of field is the exception and derives at once, while the old field is still held.
 */
#include "dataproc/vr_mode/vr_control_mode.h"

#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "SystemLog.pb.h"
#include "config/cff/prescriptions/field_event_text.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"

namespace {

constexpr int32_t kVrModeNone = 0;
constexpr int32_t kVrModeOff = 1;
constexpr int32_t kVrModeAutomatic = 2;
constexpr int32_t kVrModeManual = 3;
constexpr int32_t kVrModeNoLocation = 4;
constexpr int32_t kHModeRequested = 1;
constexpr int32_t kHModeNoLocation = 2;
constexpr int32_t kFendrixEventComponent = 1;

}  // namespace

VRControlMode::VRControlMode(std::string name)
    : name_(std::move(name)), field_(std::make_unique<veltrin::protobuf::FieldConfig>()) {}

VRControlMode::~VRControlMode() = default;

void VRControlMode::set_input(int32_t& input, int32_t value) {
  if (input == value) return;
  input = value;
  changed_ = 1;
}

void VRControlMode::set_ln(int32_t value) { set_input(ln_, value); }
void VRControlMode::set_vr_conf(int32_t value) { set_input(vr_conf_, value); }
void VRControlMode::set_vr_detect() { set_input(vr_detect_, 1); }
void VRControlMode::set_master_off(int32_t value) { set_input(master_off_, value); }
void VRControlMode::set_switch_off(int32_t value) { set_input(switch_off_, value); }
void VRControlMode::set_safety() { set_input(safety_, 1); }
void VRControlMode::set_demo(int32_t value) { set_input(demo_, value); }
void VRControlMode::set_loc_usable(int32_t value) { set_input(loc_usable_, value); }
void VRControlMode::set_fendrix(int32_t value) { set_input(fendrix_, value); }
void VRControlMode::set_rx_loaded(int32_t value) { set_input(rx_loaded_, value); }

void VRControlMode::set_user_mode(int32_t value) {
  // The starting value 5 cannot be set again, so a choice once made stays 2 or 3.
  if (value == kVrModeAutomatic || value == kVrModeManual) set_input(user_mode_, value);
}

void VRControlMode::set_h_request(int32_t value) {
  if (value == 0 || value == 1) set_input(h_request_, value);
}

void VRControlMode::set_position(double latitude, double longitude) {
  // Marks nothing, since no mode depends on the position itself; only loc_usable_ does.
  latitude_ = latitude;
  longitude_ = longitude;
}

void VRControlMode::set_field(const veltrin::protobuf::FieldConfig& field) {
  if (field.uuid() != field_->uuid()) {
    // Derived before the new field is copied. If the new field set fendrix_ back to 1 before the
    // next getter, it would equal prev_fendrix_ again, and neither the end of the old event nor
    // the new one would be posted.
    set_fendrix(0);
    derive();
  }
  field_->CopyFrom(field);
}

int32_t VRControlMode::control() {
  derive_if_changed();
  return control_;
}

int32_t VRControlMode::vmode() {
  derive_if_changed();
  return vmode_;
}

int32_t VRControlMode::amode() {
  derive_if_changed();
  return amode_;
}

int32_t VRControlMode::hmode() {
  derive_if_changed();
  return hmode_;
}

void VRControlMode::derive_if_changed() {
  if (changed_ != 0) derive();
}

void VRControlMode::derive() {
  const int32_t old_control = control_;
  const int32_t old_vmode = vmode_;
  const int32_t old_amode = amode_;
  const int32_t old_hmode = hmode_;
  changed_ = 0;

  // The starting value 5 counts as automatic here.
  amode_ = user_mode_ == kVrModeManual ? kVrModeManual : kVrModeAutomatic;
  // The first test that holds wins. With ln, vr_conf, safety and rx_loaded at 1, switch_off at 0
  // and user mode 2, an unusable location gives 4, while user mode 3 gives 3 whatever the
  // location.
  if (ln_ == 0 || (vr_conf_ == 0 && vr_detect_ == 0)) {
    vmode_ = kVrModeNone;
  } else if (switch_off_ != 0 || (safety_ == 0 && demo_ == 0)) {
    vmode_ = kVrModeOff;
  } else if (user_mode_ == kVrModeManual) {
    vmode_ = kVrModeManual;
  } else if (rx_loaded_ == 0) {
    // Without a prescription both modes fall back to manual, but user_mode_ keeps the operator's
    // choice, so loading one brings automatic back by itself.
    vmode_ = kVrModeManual;
    amode_ = kVrModeManual;
  } else {
    vmode_ = loc_usable_ == 0 ? kVrModeNoLocation : kVrModeAutomatic;
  }
  control_ = vmode_ != kVrModeNone && master_off_ != 0 ? kVrModeOff : vmode_;

  // The order matters: a request of 1 replaces a 2, and a 0 clears only an earlier 1. Withdrawing
  // the request while the location is unusable therefore goes from 1 to 0 here and on to 2 two
  // steps later.
  if (h_request_ == kHModeRequested || (h_request_ == 0 && hmode_ == kHModeRequested)) hmode_ = h_request_;
  if (loc_usable_ != 0 && hmode_ == kHModeNoLocation) hmode_ = 0;
  if (loc_usable_ == 0 && hmode_ == 0) hmode_ = kHModeNoLocation;

  if ((opt::d_planter_control || opt::d_detailed_log) &&
      (control_ != old_control || vmode_ != old_vmode || amode_ != old_amode || hmode_ != old_hmode ||
       fendrix_ != prev_fendrix_)) {
    log_modes();
  }
  // Compared with the last derivation, so the event is posted or ended once per change and not at
  // each derivation.
  if (user_mode_ != prev_user_mode_ || fendrix_ != prev_fendrix_) post_fendrix_event();
  prev_user_mode_ = user_mode_;
  prev_fendrix_ = fendrix_;
}

void VRControlMode::log_modes() const {
  debug_printf(DLOG_TS
               "%s VR control mode set to %d (vmode=%d, amode=%d, hmode=%d, ln=%d, vr_conf=%d, vr_detect=%d, "
               "master_off=%d, switch_off=%d, safety=%d, demo=%d, loc_usable=%d, user_mode=%d, fendrix=%d)\n",
               get_current_time_us(), name_.c_str(), control_, vmode_, amode_, hmode_, ln_, vr_conf_, vr_detect_,
               master_off_, switch_off_, safety_, demo_, loc_usable_, user_mode_, fendrix_);
}

// Raised while a Fendrix prescription's product is in manual, ended otherwise.
void VRControlMode::post_fendrix_event() const {
  constexpr int32_t kEvent = veltrin::protobuf::SystemLog::EVENT_CODE_FENDRIX_VR_DISABLED;
  // Tests the operator's choice, not vmode_, so manual caused by a missing prescription raises no
  // event.
  if (fendrix_ != 0 && user_mode_ == kVrModeManual) {
    const std::string text = field_event_text(*field_, latitude_, longitude_);
    syslog_post_event_printf(kEvent, kFendrixEventComponent, "%s", text.c_str());
  } else {
    syslog_post_event(kEvent, kFendrixEventComponent, false, 1, "", "");
  }
}
