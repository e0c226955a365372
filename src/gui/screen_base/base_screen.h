// The base of every screen. All screens share the main window's one event
// box over one drawing area; a screen owns no widget. Most screens show the
// standard frame: a title bar across the top and a navigation column down
// the right edge with "Home", "Enter", up, down and "Back". The window
// manager builds one object per window id at start-up and makes one of
// them current at a time. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/gui_data/gui_data_subscriber.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"
#include "i18n/text_arg.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventButton GdkEventButton;
typedef struct _GdkEventMotion GdkEventMotion;
typedef struct _GdkEventKey GdkEventKey;

namespace Gui {

// Geometry of the standard frame.
inline constexpr Rect kTitleRect{1, 1, 538, 48};
inline constexpr Rect kHomeCell{541, 1, 98, 94};
inline constexpr Rect kEnterCell{541, 97, 98, 94};
inline constexpr Rect kUpCell{541, 193, 98, 94};
inline constexpr Rect kDownCell{541, 289, 98, 94};
inline constexpr Rect kBackCell{541, 385, 98, 94};
inline constexpr Rect kFramedContent{1, 51, 638, 428};
inline constexpr Rect kConfigContent{1, 51, 538, 428};

class BaseScreen : public GuiDataSubscriber, public GuiDataConfigBase {
 public:
  // Builds the frame boxes; with the option virtual_incab the first screen
  // built starts the in-cab strip's one-second timer.
  explicit BaseScreen(int32_t window_id);
  ~BaseScreen() override;
  BaseScreen(const BaseScreen&) = delete;
  BaseScreen& operator=(const BaseScreen&) = delete;

  // update(data, 0).
  void on_gui_data_changed(GuiData data) override;
  // Calls proceed(1) at once; a screen that must ask first overrides it and
  // calls proceed with the answer later, 1 meaning it may be left.
  virtual void confirm_leave(std::function<void(int)> proceed);
  // Just before another window (or this one anew) becomes current.
  virtual void on_switched_away() {}
  // show_screen, then keyboard focus to the event box.
  virtual void show(GuiData data, GtkWidget* widget);
  // The screen's own preparation: attach, subscriptions, texts.
  virtual void show_screen(GuiData data, GtkWidget* widget) = 0;
  // The tag and the pressed button (1..3) of a popup posted with a screen
  // callback, when this screen is current.
  virtual void on_popup_answer(int tag, int button);
  // Refresh from the model; first is 1 right after a show.
  virtual void update(GuiData data, int first) = 0;
  virtual void draw(cairo_t* cr) = 0;
  // A press or release outside the frame (y already reduced by 1 on a
  // framed screen).
  virtual void press(GtkWidget* widget, GdkEventButton* event) = 0;
  virtual void release(GtkWidget* widget, GdkEventButton* event) = 0;
  virtual void motion(GtkWidget* widget, GdkEventMotion* event);
  // The default Home goes to the dashboard, Enter and Back go back, each
  // after confirm_leave.
  virtual void home();
  virtual void enter();
  virtual void up_press(GtkWidget* widget, GdkEventButton* event);
  virtual void up_release(GtkWidget* widget, GdkEventButton* event);
  virtual void down_press(GtkWidget* widget, GdkEventButton* event);
  virtual void down_release(GtkWidget* widget, GdkEventButton* event);
  // While an arrow is held: direction +1 up, -1 down.
  virtual void scroll_repeat(GtkWidget* widget, int direction, int accelerated);
  virtual void back();
  // Non-zero stops further handling of the key.
  virtual int key_press(GtkWidget* widget, GdkEventKey* event);
  virtual int key_release(GtkWidget* widget, GdkEventKey* event);

  // The texts of the title and of the screen's own boxes that are drawn, in
  // order (append_shown_text); a screen with boxes elsewhere adds theirs.
  virtual void collect_shown_texts(std::vector<std::string>* texts);

  // Binds the screen to the shared widgets at the start of its show.
  void attach(GtkWidget* widget);
  // Sets the title (a wizard may rewrite it) and makes the screen framed;
  // ignored while the screen was never attached.
  void set_title(TextArg text);
  void set_title_style(int style);
  // A colour index 0..30 sets the text colour; state 8 paints the cell
  // yellow; an empty text keeps the cell's text.
  void set_enter_button(int color_index, int state, TextArg text);
  void set_enter_text(TextArg label, TextArg value);
  // An empty text shows the arrow image.
  void set_up_button(TextArg text, int color_index, int state);
  void set_down_button(TextArg text, int color_index, int state);
  void set_back_button(int state, int shows_arrow, TextArg text);
  // Installs the screen's own boxes from a static descriptor table; with
  // framed the rectangles are relative to the content area.
  void set_text_boxes(TextBoxDescriptor* descriptors, TextBox* boxes, int count, int framed = 1);
  void draw_text_boxes(cairo_t* cr);
  // The installed boxes.
  TextBox* text_boxes() const { return text_boxes_; }
  int text_box_count() const { return text_box_count_; }
  // The standard frame, when the screen is framed.
  void draw_frame(cairo_t* cr);
  // The frame's up or down arrow picture at (x, y), for an unframed screen
  // that places its own; loaded at the first draw and kept.
  void draw_up_arrow(cairo_t* cr, double x, double y);
  void draw_down_arrow(cairo_t* cr, double x, double y);
  // Queues a redraw of a rectangle given in content coordinates.
  void queue_content_redraw(const Rect& rect);
  // Queues a redraw of a rectangle of the drawing area.
  void queue_redraw(const Rect& rect) const;

  int32_t window_id() const { return window_id_; }
  GtkWidget* window_widget() const { return window_widget_; }
  GtkWidget* event_box() const { return event_box_; }
  GtkWidget* drawing_area() const { return drawing_area_; }
  bool framed() const { return framed_ != 0; }
  void set_framed(bool framed) { framed_ = framed ? 1 : 0; }
  bool double_buffered() const { return double_buffered_ != 0; }
  void set_double_buffered(bool on) { double_buffered_ = on ? 1 : 0; }
  int no_key_click() const { return no_key_click_; }
  void set_no_key_click(int off) { no_key_click_ = off; }
  TextBox& title_box() { return title_box_; }
  TextBox& enter_box() { return enter_box_; }
  int enter_state() const { return enter_state_; }
  int up_state() const { return up_state_; }
  int down_state() const { return down_state_; }
  bool up_shows_arrow() const { return up_shows_arrow_ != 0; }
  TextBox& up_box() { return up_box_; }
  TextBox& down_box() { return down_box_; }
  bool down_shows_arrow() const { return down_shows_arrow_ != 0; }
  TextBox& back_box() { return back_box_; }
  bool back_shows_arrow() const { return back_shows_arrow_ != 0; }

 protected:
  // Paints the PNG at `path`, loaded into *image on first use (the caller
  // frees it); a file that cannot be read paints nothing.
  static void draw_cached_picture(cairo_t* cr, cairo_surface_t** image, const char* path, double x, double y);

 private:
  void set_arrow_cell(TextBox& box, int32_t& shows_arrow, int32_t& state_field, const Rect& cell, TextArg text,
                      int color_index, int state);

  int32_t window_id_;
  GtkWidget* window_widget_ = nullptr;
  GtkWidget* event_box_ = nullptr;
  GtkWidget* drawing_area_ = nullptr;
  int32_t double_buffered_ = 1;
  int32_t framed_ = 0;
  TextBox title_box_;
  int32_t title_style_ = 14;
  TextBox home_box_;
  TextBox enter_box_;
  int32_t enter_state_ = 0;
  TextBox up_box_;
  int32_t up_shows_arrow_ = 1;
  cairo_surface_t* up_image_ = nullptr;
  int32_t up_state_ = 0;
  TextBox down_box_;
  int32_t down_shows_arrow_ = 1;
  cairo_surface_t* down_image_ = nullptr;
  int32_t down_state_ = 0;
  int32_t back_shows_arrow_ = 1;
  cairo_surface_t* back_image_ = nullptr;
  int32_t back_state_ = 0;
  TextBox back_box_;
  TextBox* text_boxes_ = nullptr;
  int32_t text_box_count_ = 0;
  int32_t no_key_click_ = 0;
};

}  // namespace Gui
