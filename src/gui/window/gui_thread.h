// Running code on the GTK thread from another thread, waiting for it or not.
#pragma once

#include <functional>

namespace Gui {

// Runs fn on the GTK thread, under the GDK lock, and returns when it has
// run. On the GTK thread itself (the owner of the default main context)
// fn runs at once. The caller must not hold the GDK lock, and the main loop
// must be running: there is no time-out.
void run_on_gui_thread(const std::function<void()>& fn);

// Queues fn to run on the GTK thread, under the GDK lock, and returns at
// once: fn runs at a later turn of the main loop, or never if the loop
// does not turn again. What fn needs must live until then.
void post_to_gui_thread(std::function<void()> fn);

}  // namespace Gui
