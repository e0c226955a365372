/*
 * Shows a strip for each listed row's load sensor, with its reading, calibration factor and state,
 * and lets the operator open the calibration or switch the sensor off and on. The producer builds
 * all the sections once; update() then decides which rows are listed and refreshes those, and
 * produce() hands them out, so update() has to run first. Each section keeps what its last refresh
 * saw, and its buttons act on that copy. Switching off goes through a question, while switching on
 * edits the configuration and then sends a command to the data processing thread.
 */
#include "gui/downforce/down_force/kv_pin_section.h"

#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_sensor_rule.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/limits/limit_tables.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;

constexpr int32_t kPinSectionWidth = 528;
constexpr int32_t kPinSectionHeight = 42;
constexpr int32_t kPinTouchStyle = 12;
constexpr int32_t kPinFilled = 1;
constexpr int32_t kPinTextOnly = 0;
constexpr int32_t kPinCalibrationWindow = 7;
constexpr int32_t kPinFactorItem = 1;
// Factors are shown a thousandfold with two decimals: 0.00125 reads 1.25. The factory value in the
// warning uses the same scale, so the two can be compared.
constexpr double kPinFactorShown = 1000.0;
constexpr RgbColor kPinAttention{1, 1, 0};

// The section looks boxes up by these constants as positions, so the entries must stay in the
// order of their ids.
const TextBoxDescriptor kPinBoxes[] = {
    {KVPinSection::kRowBox, TextArg(), {6, 7, 100, 25}, kAlignCentre, 16, 12, 0, kPinTextOnly, kBoxGrey, kWhite, {}},
    {KVPinSection::kReadingBox, TextArg(), {110, 7, 138, 25}, kAlignCentre, 16, 12, 0, kPinFilled, kBoxGrey, kBlack, {}},
    {KVPinSection::kFactorBox, TextArg(), {252, 7, 138, 25}, kAlignCentre, 16, 12, 0, kPinFilled, kBoxGrey, kBlack, {}},
    {KVPinSection::kStateBox, TextArg(), {392, 7, 138, 25}, kAlignCentre, 16, 12, 0, kPinFilled, kBoxGrey, kBlack, {}},
};

const SettingButtonDescriptor kPinButtons[] = {
    {KVPinSection::kFactorButton, kPinTouchStyle, {214, 0, 100, 42}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1,
     0, nullptr, 0},
    {KVPinSection::kStateButton, kPinTouchStyle, {422, 0, 100, 42}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1,
     0, nullptr, 0},
};

std::string pin_whole(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

std::string pin_hundredths(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The row sent is zero-based, unlike the number the operator sees. Only the stop-ignoring flag is
// set beside it in the command.
void post_stop_ignoring(int row) {
  auto* packet = new_data_proc_command_packet<DownForceCommandPacket>();
  auto* command = packet->command.add_row();
  command->set_planter_row(static_cast<uint32_t>(row));
  command->set_stop_ignoring_load_sensor(true);
  ThreadComm::data_proc_in_post(packet);
}

// A refusal leaves the row as it is, without a message.
void disable_row(int row) {
  // Unlike switching a sensor back on, this posts no command; the configuration edit is the whole
  // action.
  cfg::set_planter_sensors_load_row_disabled(setup_change_set(), static_cast<unsigned>(row), true);
}

}  // namespace

// A present or faulted sensor is listed whatever the configuration says, but a disabled one needs
// an active planter row. With 24 entries in row_active, a row index of 30 that is merely disabled
// stays hidden. The bounds test must come before Get(), which needs a valid index.
bool kv_pin_row_listed(const DownForceRowStatus& status, const cfg::PlanterConfig& config, int row) {
  if ((status.sensor_flags & kLoadSensorPresent) != 0) return true;
  const auto& active = config.planter().row_active();
  if ((status.sensor_flags & kLoadSensorDisabled) != 0 && row >= 0 && row < active.size() && active.Get(row))
    return true;
  return (status.sensor_flags & kLoadSensorFaulted) != 0;
}

// The row number never changes, so its text is set once here and refresh() leaves it alone.
KVPinSection::KVPinSection(int row) : Section(kPinSectionWidth, kPinSectionHeight, kPinBoxes), row_(row) {
  set_setting_buttons(kPinButtons);
  char number[16];
  std::snprintf(number, sizeof number, "%d", row + 1);
  text_boxes()[kRowBox].set_text(nullptr, TextArg(number));
}

// Stores the flags, system, make and factory factor for later button presses, then rewrites three
// boxes.
void KVPinSection::refresh(const DownForceRowStatus& status, const cfg::PlanterConfig& config, bool metric) {
  GtkWidget* widget = parent();
  valid_ = (status.sensor_flags & kLoadSensorPresent) != 0;
  ignored_ = (status.sensor_flags & kLoadSensorDisabled) != 0;
  faulted_ = (status.sensor_flags & kLoadSensorFaulted) != 0;
  kalvorn_ = config.down_force().down_force_system() == cfg::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  make_ = config.planter().make();
  factory_factor_ = cfg::load_gain_for_sensor_type(config);
  const double load = metric ? status.average_load * cfg::PlanterConfig_CTNimbrel_control_max_force_limits().factor
                             : status.average_load;
  TextBox& reading = text_boxes()[kReadingBox];
  TextBox& factor = text_boxes()[kFactorBox];
  TextBox& state = text_boxes()[kStateBox];
  // Without a present sensor the reading and factor are blank, not zero. The temporary string
  // lives until the whole statement ends, so its pointer is good during the call.
  reading.set_text(widget, TextArg(valid_ ? pin_whole(load).c_str() : ""));
  factor.set_text(widget, TextArg(valid_ ? pin_hundredths(status.calibration_factor * kPinFactorShown).c_str() : ""));
  // Ignored is tested first: a sensor that is both ignored and faulted reads "Ignored", which
  // matches what the state button will then do.
  state.set_text(widget, TextArg(TextSpec{0, ignored_ ? "Ignored" : faulted_ ? "Faulted" : "Active", nullptr}));
  if (valid_) {
    state.set_valid();
  } else {
    state.set_invalid();
  }
  // Ignored and faulted share the yellow fill; the row number box keeps its own colours.
  const RgbColor fill = ignored_ || faulted_ ? kPinAttention : kBoxGrey;
  for (TextBox* box : {&reading, &factor, &state}) box->set_colors(fill, kBlack);
}

// The factor button opens the calibration window for this row and then posts the factory value as
// a warning. The state button asks before disabling a sensor that is not ignored, faulted ones
// included, but re-enables an ignored one at once.
void KVPinSection::button_pressed(int32_t index) {
  if (index == kFactorButton) {
    show_window(kPinCalibrationWindow, row_, kPinFactorItem, 1, -1);
    const std::string make = cfg::planter_make_names.name(make_).translated();
    char text[256];
    std::snprintf(text, sizeof text,
                  "The factory setting for %s is %.2f. Changing this setting may falsely represent downforce "
                  "measurements.",
                  make.c_str(), factory_factor_ * kPinFactorShown);
    Popup popup;
    popup.set_text(TextArg(text));
    popup.post();
    return;
  }
  if (index != kStateButton) return;
  if (!ignored_) {
    ask_disable();
    return;
  }
  cfg::ValidationResult verdict;
  {
    // The change set commits when it is released, before the command.
    verdict = cfg::set_planter_sensors_load_row_disabled(setup_change_set(), static_cast<unsigned>(row_), false);
  }
  // A refused edit sends nothing, so the data processing thread does not resume using a sensor the
  // configuration still has disabled.
  if (verdict.ok) post_stop_ignoring(row_);
}

// Returns as soon as the question is posted; the row is disabled later, from the callback, if at
// all.
void KVPinSection::ask_disable() const {
  const int shown = row_ + 1;
  char text[256];
  if (kalvorn_) {
    std::snprintf(text, sizeof text,
                  "Are you sure you want to disable the load sensor on row %d?\n\nRow %d will not be used in dashboard "
                  "averages or Kalvorn control.",
                  shown, shown);
  } else {
    std::snprintf(text, sizeof text,
                  "Are you sure you want to disable the load sensor on row %d?\n\nRow %d will not be used in dashboard "
                  "averages or Nimbrel control.",
                  shown, shown);
  }
  Popup popup;
  popup.set_text(TextArg(text));
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  // Captures the row number by value and not the section, so the answer does not depend on the
  // section still existing. Button 1 is "Yes"; any other answer changes nothing.
  popup.callback = [row = row_](int button) {
    if (button == 1) disable_row(row);
  };
  popup.post();
}

// Slot r holds the section for row r for the producer's whole life, so refreshes never replace a
// section.
KVPinProducer::KVPinProducer() {
  for (int r = 0; r < kDownForceBlockRows; ++r) rows_[static_cast<std::size_t>(r)] = std::make_unique<KVPinSection>(r);
}

// With no data, the previous visibility and texts stay as they were.
void KVPinProducer::update(GuiData data) {
  if (!data) return;
  const cfg::PlanterConfig& config = data->config().config.config();
  const bool metric = data->display_config().display_units == 1;
  const DownForceStatus& status = data->live().down_force;
  for (int r = 0; r < kDownForceBlockRows; ++r) {
    const auto slot = static_cast<std::size_t>(r);
    // Unlisted rows are not refreshed and keep old values, but a row that becomes listed is
    // refreshed in the same pass, before produce() can hand it out.
    visible_[slot] = kv_pin_row_listed(status.rows[slot], config, r);
    if (visible_[slot]) rows_[slot]->refresh(status.rows[slot], config, metric);
  }
}

// Appends in row order to whatever the list already holds. The pointers are borrowed: the producer
// keeps ownership and must outlive their use.
void KVPinProducer::produce(std::vector<Section*>& sections) {
  for (int r = 0; r < kDownForceBlockRows; ++r) {
    if (visible_[static_cast<std::size_t>(r)]) sections.push_back(rows_[static_cast<std::size_t>(r)].get());
  }
}

}  // namespace Gui
