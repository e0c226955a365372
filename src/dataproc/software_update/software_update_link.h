// How the software update waits for its worker from the GTK thread: the
// program joins it on a joiner thread while the GUI goes on serving its main
// context. The application implements it and installs it at start-up.
#pragma once

#include <glib.h>

class SoftwareUpdateLink {
 public:
  virtual ~SoftwareUpdateLink() = default;
  // Returns once the thread has ended; the thread is joined.
  virtual void join_worker(GThread* thread) = 0;
};

void set_software_update_link(SoftwareUpdateLink* link);
// Null until the program installs one.
SoftwareUpdateLink* software_update_link();
