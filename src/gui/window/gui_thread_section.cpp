#include "gui/window/gui_thread_section.h"

#include <glib.h>

#include <memory>

#include "platform/fiber.h"
#include "platform/manual_reset_event.h"
#include "util/thread_local_accessor.h"

namespace Gui {

namespace {

// One section entered from a thread other than the GTK thread.
struct GuiSectionFibers {
  Fiber* helper_fiber = nullptr;  // waits on the entering thread
  Fiber* gui_fiber = nullptr;     // the GTK thread's own flow, parked meanwhile
  Fiber* caller_fiber = nullptr;  // the entering thread's flow; its data is this record
  // Set once the section has left. Shared, because the GTK thread still
  // holds it while setting it, when the record may already be gone.
  std::shared_ptr<ManualResetEvent> release_event;
};

void delete_depth(void* depth) { delete static_cast<int*>(depth); }

// Every thread's depth in one slot; a thread's goes with the thread, the
// exiting thread's with the slot.
struct SectionDepths {
  veltrin::thread::ThreadLocalAccessor<int> slot{&delete_depth};
  SectionDepths() = default;
  SectionDepths(const SectionDepths&) = delete;
  SectionDepths& operator=(const SectionDepths&) = delete;
  ~SectionDepths() {
    delete slot.get();
    slot.set(nullptr);
  }
};

SectionDepths section_depths;

// On the GTK thread, from the main loop: runs the section, and once it has
// left lets the entering thread go on.
gboolean gui_section_idle(gpointer data) {
  auto* fibers = static_cast<GuiSectionFibers*>(data);
  fibers->gui_fiber = convert_thread_to_fiber(nullptr);
  if (fibers->gui_fiber == nullptr) g_error("A GUI-thread section was taken up inside another one");
  switch_to_fiber(fibers->caller_fiber);
  const std::shared_ptr<ManualResetEvent> release = fibers->release_event;
  release->set();
  convert_fiber_to_thread();
  return FALSE;
}

// On the entering thread, in place of the caller's flow while that runs on
// the GTK thread.
void gui_section_helper(void* data) {
  auto* fibers = static_cast<GuiSectionFibers*>(data);
  g_idle_add(gui_section_idle, fibers);
  fibers->release_event->wait();
  switch_to_fiber(fibers->caller_fiber);
}

void migrate_to_gui_thread() {
  if (g_main_context_is_owner(g_main_context_default())) {
    convert_thread_to_fiber(nullptr);
    return;
  }
  auto* fibers = new GuiSectionFibers;
  fibers->caller_fiber = convert_thread_to_fiber(fibers);
  fibers->release_event = std::make_shared<ManualResetEvent>();
  fibers->helper_fiber = create_fiber(0, gui_section_helper, fibers);
  if (fibers->caller_fiber == nullptr || fibers->helper_fiber == nullptr) {
    g_error("No fiber for a GUI-thread section");
  }
  switch_to_fiber(fibers->helper_fiber);
}

}  // namespace

int& gui_section_depth() {
  int* depth = section_depths.slot.get();
  if (depth == nullptr) {
    depth = new int(0);
    if (!section_depths.slot.set(depth)) g_error("No thread-local slot for the GUI-thread section depth");
  }
  return *depth;
}

void enter_gui_thread() {
  if (gui_section_depth() == 0) migrate_to_gui_thread();
  // Read again: after the move this is the GTK thread's.
  ++gui_section_depth();
}

void leave_gui_thread() {
  int& depth = gui_section_depth();
  g_return_if_fail(depth > 0);
  if (--depth > 0) return;
  auto* fibers = static_cast<GuiSectionFibers*>(current_fiber_data());
  if (fibers == nullptr) {
    convert_fiber_to_thread();
    return;
  }
  switch_to_fiber(fibers->gui_fiber);
  // Back on the entering thread.
  delete_fiber(fibers->helper_fiber);
  delete fibers;
  convert_fiber_to_thread();
}

}  // namespace Gui
