// Ending the program through its normal shut-down: signal_handler asks the
// GTK main loop to quit. SIGINT and SIGTERM reach it through GLib's Unix
// signal source, so it always runs on the GTK thread, whenever the default
// main context is run; while the sources are installed neither signal ends
// the process. Once the loop has ended, a signal is only logged.
#pragma once

void signal_handler(int signum);

// Routes SIGINT and SIGTERM to signal_handler, and stops doing so (their
// default actions return).
void install_signal_sources();
void remove_signal_sources();
