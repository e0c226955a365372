// Ending the program through its normal shut-down: signal_handler asks the
// GTK main loop to quit. SIGINT and SIGTERM reach it through GLib's Unix
// signal source, so it always runs on the GTK thread.
#pragma once

void signal_handler(int signum);

// Routes SIGINT and SIGTERM to signal_handler, and stops doing so.
void install_signal_sources();
void remove_signal_sources();
