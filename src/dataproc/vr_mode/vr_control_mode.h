// The variable-rate control modes of one rate-controlled product: the
// planter control thread and the rate control set the inputs as they learn
// them, and the modes are derived again when one is asked for after an
// input changed. A change of the modes is written to the debug log, and a
// Fendrix prescription's product switched to manual raises system event
// 104 until it is automatic again.
//
// vmode: 0 no variable rate, 1 off, 2 automatic, 3 manual, 4 automatic but
// the location is not usable. amode: 2 automatic, 3 manual. hmode: 0 none,
// 1 requested, 2 location not usable; the request stays until it is
// withdrawn, and 2 until the location is usable again. control equals
// vmode, but 1 when the master switch is off and vmode is not 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace veltrin::protobuf {
class FieldConfig;
}

class VRControlMode {
 public:
  explicit VRControlMode(std::string name);
  ~VRControlMode();
  VRControlMode(const VRControlMode&) = delete;
  VRControlMode& operator=(const VRControlMode&) = delete;

  // Each setter marks the modes for derivation when the value changes.
  void set_ln(int32_t value);
  void set_vr_conf(int32_t value);
  void set_vr_detect();  // once detected, stays
  void set_master_off(int32_t value);
  void set_switch_off(int32_t value);
  void set_safety();  // once met, stays
  void set_demo(int32_t value);
  void set_loc_usable(int32_t value);
  void set_user_mode(int32_t value);  // 2 automatic, 3 manual; others ignored
  void set_h_request(int32_t value);  // 0 or 1; others ignored
  void set_fendrix(int32_t value);
  void set_rx_loaded(int32_t value);
  // The latest fix, for the event text; derives nothing.
  void set_position(double latitude, double longitude);
  // The active field. A field of another uuid ends the Fendrix state of the
  // previous one (and its event) before it is taken.
  void set_field(const veltrin::protobuf::FieldConfig& field);

  int32_t control();
  int32_t vmode();
  int32_t amode();
  int32_t hmode();
  void derive();

  const std::string& name() const { return name_; }
  int32_t vr_conf() const { return vr_conf_; }
  // Whether a prescription is loaded.
  int32_t rx_loaded() const { return rx_loaded_; }

 private:
  void set_input(int32_t& input, int32_t value);
  void derive_if_changed();
  void log_modes() const;
  void post_fendrix_event() const;

  std::string name_;
  int32_t ln_ = 0;
  int32_t vr_conf_ = 0;
  int32_t vr_detect_ = 0;
  int32_t master_off_ = 0;
  int32_t switch_off_ = 0;
  int32_t safety_ = 0;
  int32_t demo_ = 0;
  int32_t loc_usable_ = 0;
  int32_t user_mode_ = 5;  // none chosen yet
  int32_t h_request_ = 0;
  int32_t fendrix_ = 0;
  double latitude_ = 0.0;
  double longitude_ = 0.0;
  std::unique_ptr<veltrin::protobuf::FieldConfig> field_;
  int32_t rx_loaded_ = 0;
  int32_t control_ = 0;
  int32_t vmode_ = 0;
  int32_t amode_ = 2;
  int32_t hmode_ = 0;
  int32_t changed_ = 1;
  int32_t prev_user_mode_ = 5;
  int32_t prev_fendrix_ = 0;
};
