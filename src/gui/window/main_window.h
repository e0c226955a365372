// The one main window of the display.
#pragma once

// Builds the main window (640 by 480 pixels) on the GTK thread.
void initialize_windows();

// Destroys what initialize_windows built.
void destroy_windows();
