// The GTK signal handlers of the main window's "BaseScreen" box, event box
// and drawing area: they make the screen of a switch current and route
// expose, touch, motion and key events to it. A framed screen's frame takes
// the touches on its title and navigation column itself.
#pragma once

#include <gtk/gtk.h>

namespace Gui {

class BaseScreen;

// Where a point falls on a framed screen.
enum class FrameArea { kNone, kTitle, kHome, kEnter, kUp, kDown, kBack, kColumn };
FrameArea frame_area(double x, double y);

// The screen the handlers route to, null before the first switch.
BaseScreen* current_screen();

void on_BaseScreen_show(GtkWidget* widget, gpointer data);
void on_BaseScreen_notify(GtkWidget* widget, GParamSpec* property, gpointer data);
gboolean on_BaseScreen_delete_event(GtkWidget* widget, GdkEvent* event, gpointer data);
gboolean on_BaseScreen_key_press_event(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean on_BaseScreen_key_release_event(GtkWidget* widget, GdkEventKey* event, gpointer data);
gboolean on_drawBaseScreen_expose_event(GtkWidget* widget, GdkEventExpose* event, gpointer data);
gboolean on_btnBaseScreenDrawing_button_press_event(GtkWidget* widget, GdkEventButton* event, gpointer data);
gboolean on_btnBaseScreenDrawing_button_release_event(GtkWidget* widget, GdkEventButton* event, gpointer data);
gboolean on_btnBaseScreenDrawing_button_motion_notify_event(GtkWidget* widget, GdkEventMotion* event, gpointer data);

// Forgets the current screen (the screens are being destroyed).
void forget_current_screen();

}  // namespace Gui
