// One full expose of a framed screen holding 40 text boxes into a 640x480
// image surface, as the expose handler paints it: with every value changed
// since the last expose (each box laid out again) and with nothing changed.
// Beside them, the floor: the same 40 texts shown with cairo's toy text at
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

class BenchScreen final : public Gui::BaseScreen {
 public:
  BenchScreen() : BaseScreen(5) {
    for (int i = 0; i < kBoxes; ++i) {
      const Gui::Rect rect{(i % kColumns) * 134, (i / kColumns) * 42, 130, 40};
      const bool value = i % 2 == 1;
      boxes_[static_cast<std::size_t>(i)].setup(&Gui::kFramedContent, &rect, value ? 1 : 0, Gui::kAlignCentre,
                                                value ? 24 : 16, 12, 4, Gui::kBoxGrey, Gui::kBlack,
                                                value ? "%.1f" : nullptr, nullptr, 0, 1.609344f, "mph", "km/h", "--");
    }
    set_framed(true);
    const TextArg title("Trelix Orvane Row Details");
    title_box().set_text(nullptr, &title, nullptr);
  }

  // New values for every box: labels and read-outs.
  void change(int step) {
    for (int i = 0; i < kBoxes; ++i) {
      Gui::TextBox& box = boxes_[static_cast<std::size_t>(i)];
      if (i % 2 == 1) {
        box.set_float_value(nullptr, step % 2, 1, 4.5f + static_cast<float>(step % 7) + static_cast<float>(i));
      } else {
        std::snprintf(label_, sizeof label_, "Row %d", (i + step) % 54 + 1);
        const TextArg text(label_);
        box.set_text(nullptr, &text, nullptr);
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
  char label_[16] = {};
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
