/*
 * Runs a seven-page screen whose state is the open page, the log offset with its two row flags,
 * and whether a health check is running. update() derives the check state from the control block
 * and refreshes the buttons, while set_page switches pages and draw paints the open one from the
 * current GUI data. Touches and the enter, up and down keys either navigate or ask a Yes/No
 * question, whose tag comes back to on_popup_answer, where the command is posted. Most actions on
 * the diagram first pass refused_while_checking, so check_running_ has to be kept current by
 * update().
 */
#include "gui/downforce/nimbrel/nimbrel_diagnostics_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "SystemLog.pb.h"
#include "dataproc/down_force/down_force_control.h"
#include "dataproc/lift/planter_lift_state.h"
#include "gui/downforce/nimbrel/nimbrel_diag_drawing.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/sections/core/section_commands.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;

constexpr int32_t kNimbrelShownStyle = 10;
constexpr int32_t kNimbrelTouchStyle = 12;
constexpr int kNimbrelDiagnoseTab = 3;
constexpr uint32_t kNimbrelSecondTick = 0x10;
constexpr uint32_t kNimbrelLogsChange = 0x8000;
constexpr int kNimbrelSystemLogWindow = 157;
constexpr int kNimbrelSetupWindow = 20;
constexpr int kNimbrelSetupCheckChooser = 14;
constexpr int kNimbrelLogSystem = 5;
// Status codes 0 and 1 do not open the log; 2 and above do.
constexpr int kNimbrelOpensLogFrom = 2;
constexpr int kNimbrelWaterFilterEvent =
    veltrin::protobuf::SystemLog::EVENT_CODE_NIMBREL_MODULE_WATER_FILTER_SERVICE_RESET;
constexpr int kNimbrelCompressorEvent =
    veltrin::protobuf::SystemLog::EVENT_CODE_NIMBREL_MODULE_COMPRESSOR_SERVICE_RESET;
constexpr int kNimbrelYes = 1;
constexpr int kNimbrelRowsPerStep = kNimbrelDiagLogRowsPerPage;
// An accelerated scroll moves 5 * 8 = 40 rows.
constexpr int kNimbrelAcceleratedSteps = 5;
constexpr Rect kNimbrelPageArea{1, 97, 538, 382};
constexpr RgbColor kNimbrelOpenPageText{1, 1, 0};

const char* const kNimbrelWaitText = "Please wait for the health check to finish or cancel it before proceeding.";

// The tag returns in on_popup_answer with the button pressed, where 1 is taken as Yes, so the
// order of the two buttons matters.
void post_question(const char* text, int tag) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
}

void post_service_reset(int event, float hours, veltrin::protobuf::SystemCommand::Counter counter) {
  const std::string details = format_with_number(TextArg(" (%.1f hrs)"), static_cast<double>(hours));
  syslog_post_event(event, 0, true, 1, nullptr, details.c_str());
  veltrin::protobuf::SystemCommand command;
  command.add_reset_counter(counter);
  post_system_command(command);
}

void post_cancel_check() {
  auto* packet = static_cast<int32_t*>(ThreadComm::data_proc_in_alloc(sizeof(int32_t)));
  // Without a packet the request is dropped silently; the check goes on and the user can ask
  // again.
  if (packet == nullptr) return;
  *packet = PROC_CMD_STOP_DOWN_FORCE_HEALTH_CHECK;
  // The packet is handed over here and must not be touched afterwards.
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace

NimbrelDiagnosticsScreen::NimbrelDiagnosticsScreen(int32_t window_id) : ConfigScreen(window_id) {
  // The buttons have to be set up before set_page, which restyles them. As page_ is already 0,
  // that call sets styles and colours only and returns before the title and the log state.
  set_setting_buttons(nimbrel_diag_buttons.data(), buttons_.data(), kNimbrelDiagButtons);
  set_page(0);
}

NimbrelDiagnosticsScreen::~NimbrelDiagnosticsScreen() {
  // Pairs with the registration in show_screen, so the GUI data keeps no pointer to a destroyed
  // screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void NimbrelDiagnosticsScreen::show_screen(GuiData data, GtkWidget* widget) {
  // No page has this number, so set_page(0) takes its full path and clears the scroll state even
  // if the diagram was already open.
  page_ = -1;
  set_page(0);
  show_with_params(data, widget, 0, nullptr);
  set_title(TextSpec{0, nimbrel_diag_page_title(page_), nullptr});
  set_tab_bar(1, kNimbrelDiagnoseTab);
  selection_window().set_arrows_scroll_screen();
  if (data) data->register_subscriber(this, window_id(), kNimbrelSecondTick, 0, 0, kNimbrelLogsChange);
  update_enter_label();
}

// Callers must return at once on true. The answer is as fresh as the last update(), since it reads
// the stored flag and not the control block.
bool NimbrelDiagnosticsScreen::refused_while_checking() const {
  if (!check_running_) return false;
  Popup popup;
  popup.set_text(TextSpec{0, kNimbrelWaitText, nullptr});
  popup.set_buttons(TextSpec{0, "OK", nullptr}, TextArg(), TextArg());
  popup.post();
  return true;
}

void NimbrelDiagnosticsScreen::set_button_style(int i, int style) {
  // update() comes through here for seven buttons at every refresh, so unchanged ones are left
  // alone.
  if (button(i).style() == style) return;
  button(i).set_style(drawing_area(), style, 0);
}

void NimbrelDiagnosticsScreen::update(GuiData data, int) {
  // Stands in when there is no GUI data, so the progress query below has a block to read.
  static const DownForceControlState kNoControl{};
  const DownForceControlState& block = data ? data->live().down_force_control_block : kNoControl;
  // Cleared first so that no text from an earlier refresh can remain.
  status_text_.clear();
  const bool running = DownForceHealthCheck::progress_text(block, &status_text_) != 0;
  // Only a change of state gets in here. The flag is stored before the early returns below, so the
  // wizard or the previous window is advanced once per check and not at each refresh.
  if (running != check_running_) {
    check_running_ = running;
    if (running) {
      WizardHook* wizard = current_wizard();
      if (wizard != nullptr && !wizard->matches_current_step(window_id(), -1, 0)) {
        wizard->next_step(0);
        return;
      }
      if (return_after_edit() == 1) {
        show_previous_window(1);
        return;
      }
      // With no wizard step or return pending, the diagram is brought up, since it is the page
      // that offers the cancel key.
      set_page(0);
    }
    update_enter_label();
  }
  // The page buttons and the status bar share one strip, so exactly one of the two is shown.
  for (int i = 0; i < 6; ++i) set_button_style(i, running ? kHiddenButtonStyle : kNimbrelShownStyle);
  set_button_style(kNimbrelDiagStatusBar, running ? kNimbrelShownStyle : kHiddenButtonStyle);
  if (running) button(kNimbrelDiagStatusBar).label_box().set_text(drawing_area(), TextArg(status_text_.c_str()));
  // The log may have grown or shrunk since the last refresh, which can move the offset and the row
  // flags.
  if (page_ >= 1 && page_ <= 5) refresh_log_rows();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Needs page_ in 1..5, because page_ - 1 indexes the logs; callers check this first.
void NimbrelDiagnosticsScreen::refresh_log_rows() {
  const int rows = data() ? data()->nimbrel_logs().logs[static_cast<std::size_t>(page_ - 1)].count : 0;
  log_offset_ = nimbrel_log_page_start(log_offset_, rows);
  const bool above = log_offset_ > 0;
  // With 20 rows, offset 8 still has rows below (16 < 20) and offset 16 has none (24 < 20).
  const bool below = log_offset_ + kNimbrelDiagLogRowsPerPage < rows;
  // The clamped offset is already stored; only the key labels are skipped when neither flag
  // changed.
  if (above == rows_above_ && below == rows_below_) return;
  rows_above_ = above;
  rows_below_ = below;
  update_enter_label();
}

void NimbrelDiagnosticsScreen::draw(cairo_t* cr) {
  // The panel goes down first because later drawing covers it; the setting buttons come last so
  // that they lie over the page.
  draw_button(cr, kNimbrelPageArea, kNimbrelShownStyle, 0);
  draw_frame(cr);
  draw_tab_bar(cr);
  draw_page(cr);
  draw_setting_buttons(cr);
}

void NimbrelDiagnosticsScreen::draw_page(cairo_t* cr) {
  // Must stay a named local for the whole method: texts drawn while it lives go to page_texts_,
  // which collect_shown_texts reads.
  const DrawnTextRecorder record(&page_texts_);
  if (page_ == 0) {
    NimbrelDiagramInputs in;
    if (data()) {
      const GuiDataImpl& model = *data();
      // Points into the live data, so these inputs must not outlive this call.
      in.block = &model.live().down_force_control_block;
      in.detected = model.live().down_force_control_block.module_state == 1;
      in.lift_switch_status = model.live().system_info.lift_switch_status;
      in.lift_text = lift_state_of(model.live().lift_state).text();
      in.electric_compressor = model.config().config.config().nimbrel().compressor_type() ==
                               cfg::PlanterConfig_Nimbrel::COMPRESSOR_TYPE_ELECTRIC;
      in.metric = model.display_config().display_units == 1;
      in.water_filter_hours = model.nimbrel_logs().counters.h2o_filter_service_hours;
    }
    draw_nimbrel_diagram(cr, in);
  } else if (page_ >= 1 && page_ <= 5) {
    static const NimbrelLogRows kNoRows{};
    draw_nimbrel_log_page(cr, page_ - 1,
                          data() ? data()->nimbrel_logs().logs[static_cast<std::size_t>(page_ - 1)] : kNoRows,
                          log_offset_);
  } else if (page_ == kNimbrelDiagHourPage) {
    static const NimbrelHourCounters kNoCounters{};
    draw_nimbrel_hour_counters(cr, data() ? data()->nimbrel_logs().counters : kNoCounters);
  }
}

void NimbrelDiagnosticsScreen::collect_shown_texts(std::vector<std::string>* texts) {
  ConfigScreen::collect_shown_texts(texts);
  if (check_running_) texts->push_back(status_text_);
  texts->insert(texts->end(), page_texts_.begin(), page_texts_.end());
}

void NimbrelDiagnosticsScreen::set_page(int page) {
  if (page < 0 || page >= kNimbrelDiagPages) page = 0;
  // The styles and label colours are set even when the page stays the same; this is what the
  // constructor relies on.
  for (int i = kNimbrelDiagFirstArea; i <= kNimbrelDiagLastArea; ++i)
    set_button_style(i, page == 0 ? kNimbrelTouchStyle : kHiddenButtonStyle);
  for (const int i : {kNimbrelDiagFilterButton, kNimbrelDiagCompressorButton})
    set_button_style(i, page == kNimbrelDiagHourPage ? kNimbrelTouchStyle : kHiddenButtonStyle);
  // Button i opens page i + 1, so on page 2 button 1 turns yellow, and on the diagram no button
  // does.
  for (int i = 0; i < 6; ++i)
    button(i).label_box().set_colors(kPanelGreen, i + 1 == page ? kNimbrelOpenPageText : kWhite);
  // Choosing the page that is already open keeps its scroll position.
  if (page == page_) return;
  page_ = page;
  set_title(TextSpec{0, nimbrel_diag_page_title(page), nullptr});
  log_offset_ = 0;
  // With both flags cleared, refresh_log_rows leaves the labels alone if the log fits on one page,
  // so callers that switch pages also call update_enter_label.
  rows_above_ = rows_below_ = false;
  if (page_ >= 1 && page_ <= 5) refresh_log_rows();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void NimbrelDiagnosticsScreen::update_enter_label() {
  // Runs first so that the labels set below replace what it sets. The hour counter page adds
  // nothing to it.
  update_nav_buttons();
  if (page_ == 0) {
    set_enter_button(1, 0, TextSpec{0, "Reset\nModules", nullptr});
    if (check_running_) {
      set_up_button(TextSpec{0, "Cancel\nHealth\nCheck", nullptr}, 2, 0);
    } else {
      set_up_button(TextSpec{0, "Health\nCheck", nullptr}, 1, 0);
    }
    set_down_button(TextSpec{0, "Event\nLog", nullptr}, 1, 0);
    selection_window().set_enter_to_screen(1);
    selection_window().set_up_to_screen(1);
    selection_window().set_down_to_screen(1);
    return;
  }
  if (page_ >= 1 && page_ <= 5) {
    // The arrows follow the same flags that scroll() tests, so a key without an arrow does
    // nothing.
    set_up_button(TextArg(), 0, rows_above_ ? 8 : 0);
    set_down_button(TextArg(), 0, rows_below_ ? 8 : 0);
  }
}

// There is no editor here: the item is a page number, and 0 leads back to the diagram.
void NimbrelDiagnosticsScreen::open_editor(int item, int) {
  set_page(item);
  update_enter_label();
}

void NimbrelDiagnosticsScreen::touch_diagram(int area) {
  if (refused_while_checking()) return;
  // The status is worked out again from live data rather than taken from the last drawing. Only
  // the block and the lift switch status are filled in; the other inputs keep their defaults.
  NimbrelDiagramInputs in;
  if (data()) {
    in.block = &data()->live().down_force_control_block;
    in.lift_switch_status = data()->live().system_info.lift_switch_status;
  }
  if (nimbrel_area_status(in, area) < kNimbrelOpensLogFrom) return;
  const NimbrelDiagArea& a = nimbrel_diag_areas[static_cast<std::size_t>(area - kNimbrelDiagFirstArea)];
  // For example, area 8 with status 2 opens the log for system 5, component 2.
  show_window(kNimbrelSystemLogWindow, a.log_system, a.log_component, 1, -1);
}

// Any index but the filter button's counts as the compressor, so apply_choice lets only these two
// through.
void NimbrelDiagnosticsScreen::touch_service_counter(int button_index) {
  if (refused_while_checking()) return;
  if (button_index == kNimbrelDiagFilterButton) {
    post_question("Would you like to reset the water filter service counter?", kWaterFilterTag);
  } else {
    post_question("Would you like to reset the compressor service counter?", kCompressorTag);
  }
}

int NimbrelDiagnosticsScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (page_ == 0 && button_index >= kNimbrelDiagFirstArea && button_index <= kNimbrelDiagLastArea) {
    touch_diagram(button_index);
  } else if (page_ == kNimbrelDiagHourPage &&
             (button_index == kNimbrelDiagFilterButton || button_index == kNimbrelDiagCompressorButton)) {
    touch_service_counter(button_index);
  }
  // The item goes back unchanged and the result is left untouched, since nothing is edited here.
  return item;
}

int NimbrelDiagnosticsScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void NimbrelDiagnosticsScreen::on_popup_answer(int tag, int button_pressed) {
  if (button_pressed != kNimbrelYes) return;
  // Read when the answer arrives, not when the question was asked, so the logged hours are
  // current; without data they are the defaults.
  const NimbrelHourCounters counters = data() ? data()->nimbrel_logs().counters : NimbrelHourCounters{};
  switch (tag) {
    case kResetModulesTag:
      reset_diagnostic_modules(data() ? &data()->live().system_info : nullptr);
      break;
    case kCancelCheckTag:
      post_cancel_check();
      break;
    case kWaterFilterTag:
      post_service_reset(kNimbrelWaterFilterEvent, counters.h2o_filter_service_hours,
                         veltrin::protobuf::SystemCommand::NBM_WATER_SEPARATOR);
      break;
    case kCompressorTag:
      post_service_reset(kNimbrelCompressorEvent, counters.compressor_service_hours,
                         veltrin::protobuf::SystemCommand::NBM_COMPRESSOR_SERVICE);
      break;
    default:
      break;
  }
}

// Tries the same order as update(): a wizard not at this window's step moves on, then a pending
// return goes to the previous window, and otherwise the diagram opens.
void NimbrelDiagnosticsScreen::leave_page() {
  WizardHook* wizard = current_wizard();
  if (wizard != nullptr && !wizard->matches_current_step(window_id(), -1, 0)) {
    wizard->next_step(0);
  } else if (return_after_edit() == 1) {
    show_previous_window(1);
  } else {
    open_editor(0, -1);
  }
}

void NimbrelDiagnosticsScreen::browse_enter() {
  if (page_ != 0) {
    leave_page();
    return;
  }
  if (refused_while_checking()) return;
  post_question(
      "Are you sure that you want to reset the modules?  This will abort any snapshots or firmware updates that are "
      "in progress.",
      kResetModulesTag);
}

void NimbrelDiagnosticsScreen::browse_up() {
  if (page_ != 0) {
    scroll(+1, 0);
    return;
  }
  // The cancel question must stay reachable during a check, so this key does not use
  // refused_while_checking.
  if (check_running_) {
    post_question("Are you sure that you want to cancel the current health check?", kCancelCheckTag);
    return;
  }
  show_window(kNimbrelSetupWindow, -1, kNimbrelSetupCheckChooser, 1, -1);
}

void NimbrelDiagnosticsScreen::browse_down() {
  if (page_ != 0) {
    scroll(-1, 0);
    return;
  }
  if (refused_while_checking()) return;
  show_window(kNimbrelSystemLogWindow, kNimbrelLogSystem, 0, 1, -1);
}

int NimbrelDiagnosticsScreen::scroll(int direction, int accelerated) {
  if (page_ < 1 || page_ > 5) return 0;
  // At either end nothing moves and 0 is returned.
  if ((direction > 0 && !rows_above_) || (direction < 0 && !rows_below_)) return 0;
  const int step = kNimbrelRowsPerStep * (accelerated != 0 ? kNimbrelAcceleratedSteps : 1);
  // A positive direction moves towards row 0. The lower end is clamped by refresh_log_rows, which
  // must follow: an accelerated step down from 0 in 20 rows gives 40, then 16.
  log_offset_ = std::max(0, log_offset_ - direction * step);
  refresh_log_rows();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
  return 1;
}

void NimbrelDiagnosticsScreen::home() {
  if (refused_while_checking()) return;
  show_window(0, 0, 0, 1, -1);
}

void NimbrelDiagnosticsScreen::back() {
  // Pages other than the diagram leave without the wait popup, as they do in browse_enter.
  if (page_ != 0) {
    leave_page();
    return;
  }
  if (refused_while_checking()) return;
  show_previous_window(1);
}

void NimbrelDiagnosticsScreen::tab_pressed(int tab) {
  if (refused_while_checking()) return;
  ConfigScreen::tab_pressed(tab);
}

}  // namespace Gui
