// The GUI-thread section: between enter_gui_thread and leave_gui_thread the
// calling thread's own code runs on the GTK thread (the owner of the default
// main context), and the calling thread waits until it leaves.
//
// From another thread, enter parks the caller's flow of control as a fiber,
// an idle callback of the main loop takes it up on the GTK thread, and leave
// hands it back; the main loop runs nothing else in between. Sections of
// several threads are served one after the other. On the GTK thread a
// section runs in place. Sections nest: only the outermost enter and leave
// move. No lock is taken for the section's code (not the GDK lock either).
//
// The caller must not hold the GDK lock or anything the main loop needs to
// reach its idle callbacks, and the main loop must be running: there is no
// time-out. A section's code must not run the main loop itself.
//
// The code around enter and leave runs on two threads, but the compiler
// assumes a function stays on one: it may keep, across enter or leave, the
// address of a thread_local variable or of errno, or pthread_self() (and
// std::this_thread::get_id()), as computed on the other thread. A function
// that holds a section must not use these on both sides of enter or leave;
// the section's work belongs in functions of its own. Pair enter and leave
// in one function, best through GuiThreadSection.
#pragma once

namespace Gui {

void enter_gui_thread();
void leave_gui_thread();

// The section's nesting depth on the calling thread (0 outside any), made
// 0 on this thread's first call. Inside a section entered from another
// thread it is the GTK thread's.
int& gui_section_depth();

// Enters on construction and leaves on destruction, also when an exception
// leaves the scope (the exception then goes on on the entering thread).
class GuiThreadSection {
 public:
  GuiThreadSection() { enter_gui_thread(); }
  ~GuiThreadSection() { leave_gui_thread(); }
  GuiThreadSection(const GuiThreadSection&) = delete;
  GuiThreadSection& operator=(const GuiThreadSection&) = delete;
};

}  // namespace Gui
