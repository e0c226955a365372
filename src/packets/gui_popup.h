// A popup request: a message box with up to three buttons that any thread
// fills in and posts. The copy travels to the GTK thread as GUI data packet
// GUI_DATA_IN_POPUP, where the popup manager lists it, displays one popup
// at a time and calls its callback with the pressed button.
#pragma once

#include <glib.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "i18n/text_arg.h"
#include "packets/gui_links.h"
#include "packets/gui_packets.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

// The answer state every copy of one popup shares; only the popup manager
// writes it.
struct PopupDisplayInfo {
  bool answered = false;
  int64_t answer_time_us = 0;  // program clock when it was answered or closed
};

// The number of the next popup posted without a key.
inline std::atomic<int32_t> popup_counter{0};

// A plain copyable value. {group, number} is the key: posts of the same key
// are one popup in the manager's list.
struct Popup {
  int32_t group = 0;  // 0: never posted
  int32_t number = 0;
  bool active = true;     // false: a post withdraws the queued entry of this key
  bool priority = false;  // chosen before earlier ordinary popups
  std::string message;    // Pango markup
  std::array<std::string, 3> buttons{TextSpec{0, "OK", nullptr}.translated(), "", ""};  // empty: no button
  int32_t x_offset = 0;  // of the centre, to the right of the default one
  int32_t y_offset = 0;  // downwards
  int32_t width = 0;     // 0 or less: 320
  int32_t height = 0;    // 0 or less: 240
  // Called on the GTK thread with the pressed button, 1 to 3.
  std::function<void(int)> callback;
  // Above 0: an answered popup stays listed and is displayed again this long
  // after its answer.
  int64_t repeat_interval_us = 0;
  std::shared_ptr<PopupDisplayInfo> display_info = std::make_shared<PopupDisplayInfo>();

  // The text (plain, else translated) escaped for markup.
  Popup& set_text(TextArg text);
  // The translated format filled with one value (const char* or int), as
  // set_text; the English format when the translation takes another value.
  template <typename Value>
  Popup& set_text_printf(TextArg format, Value value);
  // The three labels, plain or translated; a text-less argument: no button.
  Popup& set_buttons(TextArg first, TextArg second, TextArg third);
  // Pressing a button hands (tag, button) to the screen current then.
  Popup& set_screen_callback(int tag);
  // Pressing the first button restarts the application.
  Popup& set_restart_callback();

  // Any thread, never waits. The first post of a popup without a key gives
  // this object the key {1, popup_counter++}; the packet carries a copy.
  void post();
  // Closes the displayed popup of this key as if button -1 were pressed
  // (no callback); nothing for a queued or never-posted one.
  void cancel() const;
  // Closes the displayed popup of this key, or takes it off the list when
  // it is not displayed; never answers.
  void withdraw() const;
};

}  // namespace Gui

enum GuiPopupAction : int32_t {
  GUI_POPUP_POST = 0,
  GUI_POPUP_CANCEL = 1,
};

// GUI_DATA_IN_POPUP. Release with release_gui_packet.
struct GuiPopupPacket {
  int32_t type;
  int32_t action;
  int32_t button;  // -1 on a cancel
  Gui::Popup popup;
};

inline void post_gui_popup_packet(int32_t action, int32_t button, const Gui::Popup& popup) {
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiPopupPacket));
  ThreadComm::gui_in_post(new (memory) GuiPopupPacket{GUI_DATA_IN_POPUP, action, button, popup});
}

namespace Gui {

inline Popup& Popup::set_text(TextArg text) {
  const char* chars = text.text();
  gchar* escaped = g_markup_escape_text(chars != nullptr ? chars : "", -1);
  message = escaped;
  g_free(escaped);
  return *this;
}

template <>
inline Popup& Popup::set_text_printf<const char*>(TextArg format, const char* value) {
  return set_text(format_message_with_string(format, value).c_str());
}

template <>
inline Popup& Popup::set_text_printf<int>(TextArg format, int value) {
  static const PrintfArgConversions kOneInteger = {{"d", "i", "u", "x", "X"}};
  const char* english = format.translatable() ? format.text_spec().untranslated() : format.plain_text();
  for (const char* candidate : {format.text(), english}) {
    if (candidate == nullptr || !check_printf_args(nullptr, kOneInteger, TextArg(candidate))) continue;
    std::string text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    string_printf(&text, candidate, value);
#pragma GCC diagnostic pop
    return set_text(text.c_str());
  }
  return set_text(english);
}

inline Popup& Popup::set_buttons(TextArg first, TextArg second, TextArg third) {
  TextArg* labels[] = {&first, &second, &third};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const char* chars = labels[i]->text();
    buttons[i] = chars != nullptr ? chars : "";
  }
  return *this;
}

// A screen callback's press: the current window's screen hears (tag, button).
inline void call_screen_popup_handler(int tag, int button) {
  if (GuiLinks* links = gui_links()) links->send_to_current_screen(tag, button);
}

inline Popup& Popup::set_screen_callback(int tag) {
  callback = [tag](int button) { call_screen_popup_handler(tag, button); };
  return *this;
}

inline Popup& Popup::set_restart_callback() {
  callback = [](int button) {
    GuiLinks* links = gui_links();
    if (button == 1 && links != nullptr) links->restart_application();
  };
  return *this;
}

inline void Popup::post() {
  if (group == 0) {
    group = 1;
    number = popup_counter.fetch_add(1);
  }
  post_gui_popup_packet(GUI_POPUP_POST, 0, *this);
}

inline void Popup::cancel() const {
  if (group != 0) post_gui_popup_packet(GUI_POPUP_CANCEL, -1, *this);
}

inline void Popup::withdraw() const {
  if (group == 0) return;
  // An inactive post of its key drops a popup not displayed; the cancel then
  // ends it if displayed. The other order would let the cancel's update
  // display a listed popup that the post could then no longer drop.
  Popup gone = *this;
  gone.active = false;
  gone.post();
  cancel();
}

}  // namespace Gui
