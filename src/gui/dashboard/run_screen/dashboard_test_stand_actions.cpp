/*
 * Carries out the test stand's delete, print and step actions. Deleting and stepping post a
 * command to the data processing thread, so the stored runs are changed there and not in these
 * functions. Deletion takes two calls joined by the popup's tag: one asks, the other acts on the
 * answer. Printing works directly on the print list in the GUI data.
 */
#include "gui/dashboard/run_screen/dashboard_test_stand_actions.h"

#include "config_manager/config_distribution.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

bool completed_test_selected(GuiData data) {
  if (!data) return false;
  const CalvexUltraTestStatus& status = data->live().cx_test_state;
  return status.test_state == CXULTRA_TEST_COMPLETE && status.completed_test_selected == 1;
}

void tell(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

void open_print_preview() { show_window(kTestStandPrintWindow, 0, 0, 1, -1); }

}  // namespace

void ask_to_delete_selected_test(GuiData data) {
  if (!completed_test_selected(data)) {
    tell("A completed test must be selected before it can be deleted.");
    return;
  }
  Popup popup;
  popup.set_text(TextSpec{0, "Are you sure that you want to delete the data for the selected test run?", nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(kDeleteTestQuestionTag);
  popup.post();
}

void answer_delete_test_question(int tag, int button) {
  // Button 1 is "Yes", the first button set on the popup; another button or tag posts nothing.
  if (tag == kDeleteTestQuestionTag && button == 1) ThreadComm::post_data_proc_command(PROC_CMD_DELETE_SELECTED_TEST);
}

void print_selected_test(GuiData data) {
  if (!data) return;
  CXUltraPrint& print = data->test_print();
  const std::size_t page = print.limit();
  if (print.entries().size() >= page) {
    open_print_preview();
    return;
  }
  if (!completed_test_selected(data)) {
    tell("A completed test must be selected for printing.");
    return;
  }
  // The size is read again after the add: with a limit of 4, adding to 3 entries opens the
  // preview, adding to 2 does not.
  const bool added = print.add_test(data->live().cx_test_data) == 1;
  if (!added || print.entries().size() >= page) open_print_preview();
}

void select_previous_test() { ThreadComm::post_data_proc_command(PROC_CMD_SELECT_PREVIOUS_TEST); }

void select_next_test() { ThreadComm::post_data_proc_command(PROC_CMD_SELECT_NEXT_TEST); }

}  // namespace Gui
