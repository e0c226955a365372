// What the right column of the test stand's run screen (window 1) does: the
// deletion of the selected run after a question, the print list, and the
// steps through the stored runs. The stand's stored runs are changed by
// commands to the data processing thread; the print list is the GUI data
// model's. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/gui_data/gui_data.h"

namespace Gui {

inline constexpr int32_t kTestStandPrintWindow = 13;
// The popup tag of the deletion question's answer.
inline constexpr int kDeleteTestQuestionTag = 0;

// Asks whether to delete the selected completed run (the answer goes to
// the current screen with kDeleteTestQuestionTag), or tells that none is
// selected.
void ask_to_delete_selected_test(GuiData data);
// The question's answer: its first button deletes the selected run.
void answer_delete_test_question(int tag, int button);
// Adds the selected completed run to the print list and opens the print
// preview once the list is full or the run was listed already; with a
// full list the preview opens at once.
void print_selected_test(GuiData data);
void select_previous_test();
void select_next_test();

}  // namespace Gui
