/*
 * Shows a table of counters: fixed header boxes above a scrolling list whose rows come from a
 * producer owned by that list. show_screen places the list and headers on the drawing area,
 * subscribes for changes and runs a first update. Later updates refresh the list, recompute the
 * arrow labels and queue a redraw, which draw answers. Enter only posts a command to another
 * thread, so the table changes through a later update and not through the key press itself.
 */
#include "gui/planter_setup/hidden/switch_toggle_test_screen.h"

#include <gtk/gtk.h>

#include <memory>

#include "ConnectCommands.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

constexpr uint32_t kToggleChangeMask = 0x2;
constexpr int32_t kToggleBackgroundStyle = 10;
constexpr Rect kToggleListArea{6, 91, 528, 383};
constexpr std::array<const char*, SwitchToggleTestScreen::kHeaders> kToggleHeaders{
    "Button", "Off ->\nOn", "Off ->\nAuto", "On ->\nOff", "On ->\nAuto", "Auto ->\nOff", "Auto ->\nOn"};

std::array<TextBoxDescriptor, SwitchToggleTestScreen::kHeaders> toggle_headers() {
  std::array<TextBoxDescriptor, SwitchToggleTestScreen::kHeaders> rows{};
  for (int i = 0; i < SwitchToggleTestScreen::kHeaders; ++i) {
    // Columns are 70 wide on a pitch of 75, which leaves a gap of 5: column 0 spans x 5 to 75 and
    // column 1 starts at 80. The texts point at string literals, so the descriptors can be copied
    // freely.
    rows[static_cast<std::size_t>(i)] = {i,
                                         TextArg(TextSpec{0, kToggleHeaders[static_cast<std::size_t>(i)], nullptr}),
                                         {5 + i * 75, 3, 70, 36},
                                         kAlignCentre,
                                         16,
                                         12,
                                         0,
                                         0,
                                         kBlack,
                                         kWhite,
                                         {}};
  }
  return rows;
}

}  // namespace

SwitchToggleTestScreen::SwitchToggleTestScreen(int32_t window_id)
    : ConfigScreen(window_id),
      list_(kSectionLinesBetweenColumns | kSectionLinesBetweenRows, 0),
      header_rows_(toggle_headers()) {
  // The raw pointer must be taken before the move, which empties the unique_ptr. The list owns the
  // producer from then on, so producer_ must not be deleted here.
  auto producer = std::make_unique<SwitchToggleCounterProducer>();
  producer_ = producer.get();
  list_.add_producer(std::move(producer));
  // Both arrays are members, so the pointers handed to the base stay valid as long as the screen
  // lives.
  set_text_boxes(header_rows_.data(), headers_.data(), kHeaders);
}

SwitchToggleTestScreen::~SwitchToggleTestScreen() {
  // The registration holds this object's address, so it has to go before the screen does.
  // gui_data() can be empty, hence the test.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void SwitchToggleTestScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  list_.set_area(drawing_area(), kToggleListArea);
  set_title(TextSpec{0, "Switch Toggle Test", nullptr});
  for (TextBox& b : headers_) b.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kToggleChangeMask, 0, 0, 0);
  // Fills the table at once instead of waiting for the first notification; with empty data update
  // returns without doing anything.
  update(data, 1);
}

void SwitchToggleTestScreen::update(GuiData data, int) {
  if (!data) return;
  list_.update(data);
  // Runs after the list's update because the arrow labels are derived from the list's scroll
  // state.
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void SwitchToggleTestScreen::draw(cairo_t* cr) {
  // Later calls paint over earlier ones, so the background has to come first and the rows after
  // it.
  draw_button(cr, kConfigContent, kToggleBackgroundStyle, 0);
  draw_frame(cr);
  draw_text_boxes(cr);
  list_.draw(cr);
  draw_setting_buttons(cr);
}

void SwitchToggleTestScreen::update_enter_label() {
  set_enter_button(1, 0, TextSpec{0, "Reset\nCounters", nullptr});
  // Each arrow gets a single blank when its test on the list fails, and a default TextArg
  // otherwise.
  set_up_button(list_.can_scroll_up() ? TextArg() : TextArg(" "), 0, 0);
  set_down_button(list_.is_overflowing() ? TextArg() : TextArg(" "), 0, 0);
  selection_window().clear_routing_flags();
}

void SwitchToggleTestScreen::open_editor(int, int) {
  selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
}

int SwitchToggleTestScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) {
  return item;
}

int SwitchToggleTestScreen::apply_value(int, const char*, int, double, EditResult*) { return 0; }

void SwitchToggleTestScreen::browse_enter() {
  // The packet is handed over with the post and is not freed here.
  auto* packet = new_data_proc_command_packet<SystemCommandPacket>();
  packet->command.add_reset_counter(veltrin::protobuf::SystemCommand::INCAB_SWITCH_COUNTER);
  ThreadComm::data_proc_in_post(packet);
}

void SwitchToggleTestScreen::browse_up() {
  // Moving the list can change which arrows apply, so the labels are worked out again after each
  // step.
  list_.scroll_up();
  update_enter_label();
}

void SwitchToggleTestScreen::browse_down() {
  list_.scroll_down();
  update_enter_label();
}

int SwitchToggleTestScreen::scroll(int, int) { return 0; }

void SwitchToggleTestScreen::back() { show_previous_window(1); }

}  // namespace Gui
