/*
 * Offers boundary recording and simulated headlands as picture buttons, and uses the up and down
 * keys to send commands to other threads. Headlands need a field with a boundary, and the field
 * record may arrive after the press; both apply_choice and update therefore pass the current state
 * to the shared headlands entry and act on its verdict in one place. The coverage setting is a
 * flag of this screen, shown in a text box and posted as a packet when it changes. The pictures
 * are loaded on the first draw and released with the screen.
 */
#include "gui/lintrel/setup/lintrel_adv_swath_screen.h"

#include <gtk/gtk.h>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

// The configuration, and the current field (a press held for its record).
constexpr uint32_t kAdvSwathMask = 0x400 | 0x8000;
constexpr int kAdvSwathPanelStyle = 9;
constexpr int kAdvSwathTitleStyle = 10;
constexpr int kAdvSwathTextColour = 1;
constexpr int32_t kOperatorFlip = 3;
constexpr Rect kAdvSwathPanelRect{1, 51, 538, 333};
constexpr RgbColor kAdvSwathYellow{1, 1, 0};
constexpr const char* kAdvSwathPictures[] = {"./images/RecordBoundarySample.png",
                                             "./images/SimulatedHeadlandsSample.png"};
// Positions run parallel to the picture paths above: entry i places picture i.
constexpr Point kAdvSwathPictureAt[] = {{85, 96}, {355, 101}};

// Sends one type and value pair to another thread's inbox. The caller passes an alloc and a post
// function, which have to belong to the same inbox and fit the packet type. If no packet can be
// had, nothing is sent. After the post the packet is no longer touched here.
template <class Packet, class Alloc, class Post>
void post_adv_swath_value(Alloc alloc, Post post, int32_t type, int32_t value) {
  auto* packet = static_cast<Packet*>(alloc(sizeof(Packet)));
  if (packet == nullptr) return;
  *packet = {type, value};
  post(packet);
}

}  // namespace

LintrelAdvSwathScreen::LintrelAdvSwathScreen(int32_t window_id)
    : ConfigScreen(window_id), box_rows_(kLintrelAdvSwathBoxes) {
  set_setting_buttons(kLintrelAdvSwathButtons.data(), buttons_.data(), kLintrelAdvSwathButtonCount);
  set_text_boxes(box_rows_.data(), boxes_.data(), kLintrelAdvSwathBoxCount);
}

LintrelAdvSwathScreen::~LintrelAdvSwathScreen() {
  // Slots stay null when a picture failed to load or the screen was never drawn, hence the check
  // before the release.
  for (cairo_surface_t* picture : pictures_) {
    if (picture != nullptr) cairo_surface_destroy(picture);
  }
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void LintrelAdvSwathScreen::show_screen(GuiData data, GtkWidget* widget) {
  for (TextBox& box : boxes_) box.set_widget(widget);
  show_with_params(data, widget);
  const veltrin::config::PlanterConfig& config =
      data ? data->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  TextSpec title{0, "Lintrel Control", nullptr};
  // The kPrism and wPrism check comes first, so a drive that meets both conditions gets the more
  // specific title.
  if (veltrin::config::is_kprism_or_wprism_drive(config)) {
    title = {0, "kPrism Select Control", nullptr};
  } else if (ThreadComm::has_electric_drives(config)) {
    title = {0, "kRotor Control", nullptr};
  }
  set_title_style(kAdvSwathTitleStyle);
  set_title(TextArg(title));
  selection_window().init(window_id(), widget, kEditorRect);
  if (data) data->register_subscriber(this, window_id(), kAdvSwathMask, 0, 0, 0);
}

void LintrelAdvSwathScreen::update(GuiData data, int redraw) {
  // Settles a headlands press that came before the field record. The subscription includes the
  // current field, so the record's arrival leads back here and the window or the popup can follow
  // without a second press.
  if (data) act_on_headlands(headlands_.settle(data->field_record_received(), field_has_boundary(data)));
  if (redraw == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Refreshes the key labels and the coverage box together. browse_up calls it too, so a toggle is
// visible at once. "Always" is set off in yellow, as it differs from the normal state.
void LintrelAdvSwathScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(TextSpec{0, "Draw\nCoverage\n\n", nullptr}), kAdvSwathTextColour, 0);
  set_down_button(TextArg(TextSpec{0, "Change\nPlanter\nDirection", nullptr}), kAdvSwathTextColour, 0);
  TextBox& state = text_box(kCoverageBox);
  state.set_text(drawing_area(), TextArg(coverage_always_ ? TextSpec{0, "Always", nullptr}
                                                          : TextSpec{0, "Normal", nullptr}));
  state.set_colors(coverage_always_ ? kAdvSwathYellow : kBoxGrey, kBlack);
  SelectionWindow& editor = selection_window();
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void LintrelAdvSwathScreen::open_editor(int item, int) {
  if (item == 0) selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
}

int LintrelAdvSwathScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  // The buttons work in pairs: 0 and 1 open boundary recording, 2 and 3 ask for simulated
  // headlands.
  if (button_index == 0 || button_index == 1) {
    show_window(kRecordBoundaryWindow, 0, 0, 1, -1);
  } else if (button_index == 2 || button_index == 3) {
    const GuiData shown = data();
    // Missing data is passed on as "no record received", so the press is judged without reading
    // through a null pointer.
    act_on_headlands(headlands_.press(shown && shown->field_record_received(), field_has_boundary(shown)));
  }
  return item;
}

// A field counts as having a boundary when its boundary name is not empty; without data the answer
// is false.
bool LintrelAdvSwathScreen::field_has_boundary(const GuiData& data) {
  return data && !data->cff_selection().field().boundary_name().empty();
}

// Turns a verdict into action: open the headlands window, or explain that a boundary is needed.
// Any other verdict has no visible effect, which lets update call this on each notification.
void LintrelAdvSwathScreen::act_on_headlands(HeadlandsEntry::Verdict verdict) {
  if (verdict == HeadlandsEntry::Verdict::kOpen) show_window(kSimulatedHeadlandsWindow, 0, 0, 1, -1);
  if (verdict != HeadlandsEntry::Verdict::kNoBoundary) return;
  Popup popup;
  popup.set_text(TextSpec{0, kHeadlandsNeedBoundaryText, nullptr});
  popup.post();
}

int LintrelAdvSwathScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void LintrelAdvSwathScreen::browse_enter() { show_previous_window(1); }

void LintrelAdvSwathScreen::browse_up() {
  // The flag is flipped first, because both the label refresh and the posted value, 1 for always
  // and 0 for normal, read the new state.
  coverage_always_ = !coverage_always_;
  update_enter_label();
  post_adv_swath_value<MappingControlValuePacket>(ThreadComm::mapping_control_in_alloc, ThreadComm::mapping_control_in_post,
                                        MAPPING_CONTROL_IN_DRAW_COVERAGE_ALWAYS, coverage_always_ ? 1 : 0);
}

// Posts the same flip request at each press; this screen keeps no direction of its own.
void LintrelAdvSwathScreen::browse_down() {
  post_adv_swath_value<PlanterControlValuePacket>(ThreadComm::planter_control_in_alloc, ThreadComm::planter_control_in_post,
                                        PLANTER_CONTROL_IN_PLANTER_FLIP, kOperatorFlip);
}

int LintrelAdvSwathScreen::scroll(int, int) { return 0; }

void LintrelAdvSwathScreen::back() { show_previous_window(1); }

void LintrelAdvSwathScreen::draw(cairo_t* cr) {
  draw_button(cr, kAdvSwathPanelRect, kAdvSwathPanelStyle, 0);
  draw_frame(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  if (!pictures_tried_) {
    // Set before loading, so a missing file is tried once and not again at every redraw.
    pictures_tried_ = true;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
      cairo_surface_t* surface = cairo_image_surface_create_from_png(kAdvSwathPictures[i]);
      // Cairo reports a failed load through the surface's status, not through a null pointer. The
      // error surface is released and the slot stays null, which the paint loop below skips.
      if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        pictures_[i] = surface;
      } else {
        cairo_surface_destroy(surface);
      }
    }
  }
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (pictures_[i] == nullptr) continue;
    cairo_save(cr);
    // The offset puts the picture's top left corner at its listed position. Saving and restoring
    // around it keeps the picture from remaining the source for later drawing.
    cairo_set_source_surface(cr, pictures_[i], kAdvSwathPictureAt[i].x, kAdvSwathPictureAt[i].y);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

}  // namespace Gui
