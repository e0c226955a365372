#include "gui/screen_base/base_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "gui/navigation/current_window.h"
#include "gui/navigation/window_ids.h"
#include "gui/navigation/window_switch.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/screen_base/virtual_incab_strip.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr Rect kCellInner{4, 4, 90, 86};
constexpr Rect kTitleInner{4, 4, 528, 40};
constexpr Rect kBackInnerWithArrow{4, 46, 90, 38};
constexpr Rect kEnterFill{546, 102, 88, 84};
constexpr Rect kUpFill{546, 198, 88, 84};
constexpr Rect kDownFill{546, 294, 88, 84};
constexpr RgbColor kCellFill{20 / 255.0, 20 / 255.0, 20 / 255.0};
constexpr int kCellFont = 20;
constexpr int kCellMinFont = 13;
constexpr int kCellSuffixShrink = 5;
constexpr int kHighlightedState = 8;
constexpr int kYellowStyle = 4;
constexpr int kDarkGreyStyle = 8;
constexpr int kDarkRedStyle = 9;
constexpr int kDarkGreenStyle = 10;
constexpr int kGreenTitleStyle = 13;
constexpr int kInitialTitleStyle = 14;
constexpr char kUpArrowImage[] = "./images/UpArrow.png";
constexpr char kDownArrowImage[] = "./images/DownArrow.png";
constexpr char kBackArrowImage[] = "./images/BackArrow.png";

void setup_frame_box(TextBox& box, const Rect& cell, const Rect& inner, int font, int min_font, int shrink) {
  box.set_geometry(&cell, &inner, kAlignCentre, font, min_font, shrink);
  box.set_appearance(0, 0, 0, kBoxGrey, kWhite);
}

bool has_characters(TextArg text) {
  const char* chars = text.text();
  return chars != nullptr && chars[0] != '\0';
}

void fill(cairo_t* cr, const Rect& rect, RgbColor color) {
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
}

int cell_style(int state) { return state == kHighlightedState ? kYellowStyle : kDarkGreyStyle; }

}  // namespace

BaseScreen::BaseScreen(int32_t window_id) : window_id_(window_id) {
  setup_frame_box(title_box_, kTitleRect, kTitleInner, 29, 12, 3);
  title_box_.set_fit_height(1);  // a two-line title shrinks into the bar
  setup_frame_box(home_box_, kHomeCell, kCellInner, kCellFont, kCellMinFont, kCellSuffixShrink);
  setup_frame_box(enter_box_, kEnterCell, kCellInner, kCellFont, kCellMinFont, kCellSuffixShrink);
  setup_frame_box(up_box_, kUpCell, kCellInner, kCellFont, kCellMinFont, kCellSuffixShrink);
  setup_frame_box(down_box_, kDownCell, kCellInner, kCellFont, kCellMinFont, kCellSuffixShrink);
  setup_frame_box(back_box_, kBackCell, kBackInnerWithArrow, kCellFont, kCellMinFont, kCellSuffixShrink);
  home_box_.set_text(nullptr, TextSpec{0, "Home", nullptr});
  enter_box_.set_text(nullptr, TextSpec{0, "Enter", nullptr});
  back_box_.set_text(nullptr, TextSpec{0, "Back", nullptr});
  start_virtual_incab_timer();
}

BaseScreen::~BaseScreen() {
  for (cairo_surface_t* image : {up_image_, down_image_, back_image_}) {
    if (image != nullptr) cairo_surface_destroy(image);
  }
}

void BaseScreen::on_gui_data_changed(GuiData data) { update(data, 0); }

void BaseScreen::confirm_leave(std::function<void(int)> proceed) { proceed(1); }

void BaseScreen::show(GuiData data, GtkWidget* widget) {
  show_screen(data, widget);
  if (event_box_ != nullptr) gtk_widget_grab_focus(event_box_);
}

void BaseScreen::on_popup_answer(int, int) {}
void BaseScreen::motion(GtkWidget*, GdkEventMotion*) {}

void BaseScreen::home() {
  confirm_leave([](int answer) {
    if (answer == 1) window_switch().show_window(kDashboardWindow, 0, 0, 1, -1);
  });
}

void BaseScreen::enter() {
  confirm_leave([](int answer) {
    if (answer == 1) window_switch().show_previous_window(1);
  });
}

void BaseScreen::back() {
  confirm_leave([](int answer) {
    if (answer == 1) window_switch().show_previous_window(1);
  });
}

void BaseScreen::up_press(GtkWidget*, GdkEventButton*) {}
void BaseScreen::up_release(GtkWidget*, GdkEventButton*) {}
void BaseScreen::down_press(GtkWidget*, GdkEventButton*) {}
void BaseScreen::down_release(GtkWidget*, GdkEventButton*) {}
void BaseScreen::scroll_repeat(GtkWidget*, int, int) {}
int BaseScreen::key_press(GtkWidget*, GdkEventKey*) { return 0; }
int BaseScreen::key_release(GtkWidget*, GdkEventKey*) { return 0; }

void BaseScreen::attach(GtkWidget* widget) {
  window_widget_ = widget;
  if (get_current_window() >= 0) window_switch().get_screen_widgets(&event_box_, &drawing_area_);
  for (TextBox* box : {&title_box_, &home_box_, &enter_box_, &up_box_, &down_box_, &back_box_}) {
    box->set_widget(drawing_area_);
  }
  for (int i = 0; i < text_box_count_; ++i) text_boxes_[i].set_widget(drawing_area_);
  title_style_ = kInitialTitleStyle;
}

void BaseScreen::set_title(TextArg text) {
  if (window_widget_ == nullptr) return;
  std::string title = text.text() != nullptr ? text.text() : "";
  if (WizardHook* wizard = current_wizard()) title = wizard->decorate_title(title, window_id_);
  framed_ = 1;
  title_box_.set_text(drawing_area_, TextArg(title.c_str()));
}

void BaseScreen::set_title_style(int style) {
  title_style_ = style;
  queue_redraw(kTitleRect);
}

void BaseScreen::set_enter_button(int color_index, int state, TextArg text) {
  if (has_characters(text)) enter_box_.set_text(drawing_area_, text);
  if (color_index >= 0 && color_index < kPaletteSize) enter_box_.set_colors(kBoxGrey, palette_color(color_index));
  enter_state_ = state;
  queue_redraw(kEnterCell);
}

void BaseScreen::set_enter_text(TextArg label, TextArg value) {
  if (has_characters(label)) enter_box_.set_text(drawing_area_, &label, &value);
  set_enter_button(1, 0, TextArg());
}

void BaseScreen::set_arrow_cell(TextBox& box, int32_t& shows_arrow, int32_t& state_field, const Rect& cell,
                                TextArg text, int color_index, int state) {
  if (!has_characters(text)) {
    shows_arrow = 1;
    box.set_hidden(true);
  } else {
    shows_arrow = 0;
    box.set_hidden(false);
    box.set_text(drawing_area_, text);
    if (color_index >= 0 && color_index < kPaletteSize) box.set_colors(kBoxGrey, palette_color(color_index));
  }
  state_field = state;
  queue_redraw(cell);
}

void BaseScreen::set_up_button(TextArg text, int color_index, int state) {
  set_arrow_cell(up_box_, up_shows_arrow_, up_state_, kUpCell, text, color_index, state);
}

void BaseScreen::set_down_button(TextArg text, int color_index, int state) {
  set_arrow_cell(down_box_, down_shows_arrow_, down_state_, kDownCell, text, color_index, state);
}

void BaseScreen::set_back_button(int state, int shows_arrow, TextArg text) {
  back_box_.set_text(drawing_area_, text);
  setup_frame_box(back_box_, kBackCell, shows_arrow != 0 ? kBackInnerWithArrow : kCellInner, kCellFont, kCellMinFont,
                  kCellSuffixShrink);
  back_state_ = state;
  back_shows_arrow_ = shows_arrow;
  queue_redraw(kBackCell);
}

void BaseScreen::set_text_boxes(TextBoxDescriptor* descriptors, TextBox* boxes, int count, int framed) {
  if (descriptors == nullptr || boxes == nullptr || count <= 0) return;
  text_boxes_ = boxes;
  text_box_count_ = count;
  framed_ = framed;
  for (int i = 0; i < count; ++i) {
    if (descriptors[i].id != i) continue;
    boxes[i].apply(descriptors[i], framed == 1 ? &kFramedContent : nullptr);
  }
}

void BaseScreen::draw_text_boxes(cairo_t* cr) {
  for (int i = 0; i < text_box_count_; ++i) {
    TextBox& box = text_boxes_[i];
    if (!box.hidden() && !box.rect().empty()) box.draw(cr);
  }
}

void BaseScreen::collect_shown_texts(std::vector<std::string>* texts) {
  append_shown_text(title_box_, texts);
  for (int i = 0; i < text_box_count_; ++i) append_shown_text(text_boxes_[i], texts);
}

void BaseScreen::draw_frame(cairo_t* cr) {
  if (framed_ == 0) return;
  draw_button(cr, kTitleRect, title_style_ == kGreenTitleStyle ? kDarkGreenStyle : kDarkRedStyle, 0);
  title_box_.draw(cr);
  draw_button(cr, kHomeCell, kDarkGreyStyle, 0);
  home_box_.draw(cr);
  draw_button(cr, kEnterCell, cell_style(enter_state_), 0);
  fill(cr, kEnterFill, kCellFill);
  enter_box_.draw(cr);
  draw_button(cr, kUpCell, cell_style(up_state_), 0);
  fill(cr, kUpFill, kCellFill);
  if (up_shows_arrow_ == 1) {
    draw_cached_picture(cr, &up_image_, kUpArrowImage, 568, 207);
  } else {
    up_box_.draw(cr);
  }
  draw_button(cr, kDownCell, cell_style(down_state_), 0);
  fill(cr, kDownFill, kCellFill);
  if (down_shows_arrow_ == 1) {
    draw_cached_picture(cr, &down_image_, kDownArrowImage, 568, 303);
  } else {
    down_box_.draw(cr);
  }
  draw_button(cr, kBackCell, cell_style(back_state_), 0);
  if (back_shows_arrow_ == 1) draw_cached_picture(cr, &back_image_, kBackArrowImage, 560, 399);
  back_box_.draw(cr);
}

void BaseScreen::draw_up_arrow(cairo_t* cr, double x, double y) {
  draw_cached_picture(cr, &up_image_, kUpArrowImage, x, y);
}

void BaseScreen::draw_down_arrow(cairo_t* cr, double x, double y) {
  draw_cached_picture(cr, &down_image_, kDownArrowImage, x, y);
}

void BaseScreen::draw_cached_picture(cairo_t* cr, cairo_surface_t** image, const char* path, double x, double y) {
  // A file that cannot be read leaves an error surface, which is never
  // painted: painting it would put the context in its error state and stop
  // the rest of the drawing.
  if (*image == nullptr) *image = cairo_image_surface_create_from_png(path);
  if (cairo_surface_status(*image) != CAIRO_STATUS_SUCCESS) return;
  cairo_set_source_surface(cr, *image, x, y);
  cairo_paint(cr);
}

void BaseScreen::queue_content_redraw(const Rect& rect) {
  queue_redraw({rect.x + kFramedContent.x, rect.y + kFramedContent.y, rect.w, rect.h});
}

void BaseScreen::queue_redraw(const Rect& rect) const {
  if (drawing_area_ != nullptr) gtk_widget_queue_draw_area(drawing_area_, rect.x, rect.y, rect.w, rect.h);
}

}  // namespace Gui
