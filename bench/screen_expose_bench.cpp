// One full expose of a framed screen holding 40 text boxes into a 640x480
// image surface, as the expose handler paints it: with every text and value
// changed since the last expose (each box laid out again) and with nothing
// changed. Beside them, the floor: 40 texts shown with cairo's toy text at
// fixed places, without fitting, alignment or frame.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>
#include <cstdio>

#include "gui/screen_base/base_screen.h"
#include "gui/widgets/palette.h"

namespace {

constexpr int kBoxes = 40;
constexpr int kColumns = 4;
constexpr std::array<const char*, 5> kLabels = {"Population", "Ground Speed", "Singulation", "Row Unit Down Force",
                                                "Good Ride"};

// 40 boxes in a grid of 4 x 10 cells of the content area: half labels (some
// wrapped onto two lines), half read-outs of int, float and double values
// with units; fonts 14 to 29, every other box on a background.
class BenchScreen final : public Gui::BaseScreen {
 public:
  BenchScreen() : BaseScreen(5) {
    for (int i = 0; i < kBoxes; ++i) {
      Gui::TextBox& box = boxes_[static_cast<std::size_t>(i)];
      const Gui::Rect rect{(i % kColumns) * 134, (i / kColumns) * 42, 130, 40};
      const int font_size = 14 + i % 16;
      const int style = i % 2;
      const int halign = i % 3 == 0 ? Gui::kAlignLeft : Gui::kAlignCentre;
      if (i % 2 == 0) {
        box.set_geometry(&Gui::kFramedContent, &rect, halign, font_size, font_size - 4, 0);
        box.set_style_colors(style, Gui::kBoxGrey, Gui::kBlack);
        if (i % 4 == 2) box.set_wrap_lines(2);
      } else {
        box.setup(&Gui::kFramedContent, &rect, style, halign, font_size, font_size - 6, 6, Gui::kBoxGrey, Gui::kBlack,
                  i % 3 == 0   ? "%.1lf"
                  : i % 3 == 1 ? "%d"
                               : "%.1f",
                  nullptr, 0, 1.0f, "ac", "ha", "---");
      }
    }
    set_framed(true);
    const TextArg title("Trelix Orvane Row Details");
    title_box().set_text(nullptr, &title, nullptr);
  }

  // New texts and values for every box, as after a tick that changed all.
  void change(int step) {
    for (int i = 0; i < kBoxes; ++i) {
      Gui::TextBox& box = boxes_[static_cast<std::size_t>(i)];
      if (i % 2 == 0) {
        std::snprintf(label_, sizeof label_, "%s %d", kLabels[static_cast<std::size_t>(i / 2) % kLabels.size()],
                      (i + step) % 54 + 1);
        const TextArg label(label_);
        box.set_text(nullptr, &label, nullptr);
      } else if (i % 3 == 0) {
        box.set_double_value(nullptr, 0, 12345.6 * step + i);
      } else if (i % 3 == 1) {
        box.set_int_value(nullptr, 0, 1, 34000 * step + i);
      } else {
        box.set_float_value(nullptr, 0, 1, 5.5f * static_cast<float>(step) + static_cast<float>(i));
      }
    }
  }

  void show_screen(Gui::GuiData, GtkWidget*) override {}
  void update(Gui::GuiData, int) override {}
  void draw(cairo_t* cr) override {
    cairo_set_source_rgb(cr, 20 / 255.0, 20 / 255.0, 20 / 255.0);
    cairo_paint(cr);
    draw_frame(cr);
    for (Gui::TextBox& box : boxes_) box.draw(cr);
  }
  void press(GtkWidget*, GdkEventButton*) override {}
  void release(GtkWidget*, GdkEventButton*) override {}

 private:
  std::array<Gui::TextBox, kBoxes> boxes_;
  char label_[40] = {};
};

void expose(benchmark::State& state, bool changed) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  BenchScreen screen;
  int step = 0;
  screen.change(step);
  for (auto _ : state) {
    if (changed) screen.change(++step);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    screen.draw(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(surface);
}

void BM_FramedScreenExposeAllChanged(benchmark::State& state) { expose(state, true); }
void BM_FramedScreenExposeUnchanged(benchmark::State& state) { expose(state, false); }

void BM_ToyTextFloor(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  char text[16];
  int step = 0;
  for (auto _ : state) {
    ++step;
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int i = 0; i < kBoxes; ++i) {
      cairo_set_font_size(cr, i % 2 == 1 ? 24 : 16);
      std::snprintf(text, sizeof text, "%.1f", 4.5 + step % 7 + i);
      cairo_move_to(cr, (i % kColumns) * 134 + 10, (i / kColumns) * 42 + 80);
      cairo_show_text(cr, text);
    }
    cairo_destroy(cr);
  }
  cairo_surface_destroy(surface);
}

BENCHMARK(BM_FramedScreenExposeAllChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramedScreenExposeUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToyTextFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
