// The GTK window of the displayed popup: an undecorated window over the
// main window with the message and up to three buttons, and the keyboard
// focus it takes and gives back. GTK thread only.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;

namespace Gui {

struct Popup;

struct PopupWindow {
  GtkWidget* window = nullptr;
  GtkWidget* label = nullptr;
  GtkWidget* saved_focus = nullptr;  // focused before the window was built; referenced
};

// Called on the release of a popup button with the button's number (the
// number of its label, 1 to 3).
using PopupButtonHandler = void (*)(void* owner, GtkWidget* button, int number);

// Builds and shows the window of `popup` into *shown (which holds none).
void build_popup_window(const Popup& popup, PopupWindow* shown, PopupButtonHandler on_release, void* owner);
// Destroys the window, if any, and gives the focus back.
void destroy_popup_window(PopupWindow* shown);
// Replaces the text of the label.
void set_popup_window_text(const PopupWindow& shown, const std::string& message);

// The label's markup of a message, and a button's of an unescaped label.
std::string popup_message_markup(const std::string& message);
std::string popup_button_markup(const std::string& label);

}  // namespace Gui
