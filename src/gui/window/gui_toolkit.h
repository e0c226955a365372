// The GUI toolkit as the process start-up sees it: initialisation, the GDK
// lock, the resource file and the main loop. Only the GUI area includes GTK.
#pragma once

// Sets the locale, installs a recursive mutex as the GDK lock, takes it and
// initialises GTK (which removes the options it knows from argc/argv).
// False when no display could be opened.
bool gui_init_toolkit(int* argc, char*** argv);

// Makes "./gtkrc" the only resource file and switches tooltips and
// mnemonics off.
void gui_apply_resource_settings();

// Flashes updated window areas (option d_gui_expose_visual).
void gui_show_debug_updates();

void gui_run_main_loop();
void gui_quit_main_loop();
// Leaves the main loop, logged, so that the application restarts.
void gui_quit_for_restart();

// Release and take again the GDK lock held by the GTK thread.
void gui_leave_lock();
void gui_enter_lock();
