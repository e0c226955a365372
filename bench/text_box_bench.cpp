// A screen's worth of text boxes drawn into a 640 x 480 image surface: 40
// boxes in a grid of 4 x 10 cells, half labels (some wrapped onto two
// lines) and half read-outs of int, float and double values with units,
// fonts 14 to 29, every other box on a background. Stale: every layout is
// stale, as after a data tick that changed every box; redraw: the layouts
// are valid, as for an expose of an unchanged screen.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>

#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"

namespace {

using Gui::Rect;
using Gui::TextBox;

constexpr int kBoxes = 40;
constexpr std::array<const char*, 5> kLabels = {"Population", "Ground Speed", "Singulation", "Row Unit Down Force",
                                                "Good Ride"};

class Screen {
 public:
  Screen() : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480)), cr_(cairo_create(surface_)) {
    for (int i = 0; i < kBoxes; ++i) {
      TextBox& box = boxes_[static_cast<std::size_t>(i)];
      const Rect rect{(i % 4) * 160 + 2, (i / 4) * 48 + 2, 156, 44};
      const int font_size = 14 + i % 16;
      const int style = i % 2;
      const int halign = i % 3 == 0 ? Gui::kAlignLeft : Gui::kAlignCentre;
      if (i % 2 == 0) {
        box.set_geometry(nullptr, &rect, halign, font_size, font_size - 4, 0);
        box.set_style_colors(style, Gui::kBoxGrey, Gui::kBlack);
        if (i % 4 == 2) box.set_wrap_lines(2);
        const TextArg label(kLabels[static_cast<std::size_t>(i / 2) % kLabels.size()]);
        box.set_text(nullptr, &label, nullptr);
      } else {
        box.setup(nullptr, &rect, style, halign, font_size, font_size - 6, 6, Gui::kBoxGrey, Gui::kBlack,
                  i % 3 == 0   ? "%.1lf"
                  : i % 3 == 1 ? "%d"
                               : "%.1f",
                  nullptr, 0, 1.0f, "ac", "ha", "---");
        set_value(i, 1);
      }
    }
  }
  ~Screen() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  void set_value(int i, int step) {
    TextBox& box = boxes_[static_cast<std::size_t>(i)];
    if (i % 3 == 0) box.set_double_value(nullptr, 0, 12345.6 * step + i);
    if (i % 3 == 1) box.set_int_value(nullptr, 0, 1, 34000 * step + i);
    if (i % 3 == 2) box.set_float_value(nullptr, 0, 1, 5.5f * static_cast<float>(step) + static_cast<float>(i));
  }

  // Marks every layout stale without changing what the boxes show.
  void make_stale() {
    for (TextBox& box : boxes_) {
      const Rect rect = box.rect();
      box.set_rect(nullptr, &rect);
    }
  }

  void draw() {
    for (TextBox& box : boxes_) box.draw(cr_);
    cairo_surface_flush(surface_);
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  std::array<TextBox, kBoxes> boxes_;
};

void BM_TextBoxes_StaleDraw(benchmark::State& state) {
  Screen screen;
  screen.draw();
  for (auto _ : state) {
    screen.make_stale();
    screen.draw();
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_TextBoxes_StaleDraw)->Unit(benchmark::kMicrosecond);

void BM_TextBoxes_Redraw(benchmark::State& state) {
  Screen screen;
  screen.draw();
  for (auto _ : state) screen.draw();
  state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_TextBoxes_Redraw)->Unit(benchmark::kMicrosecond);

}  // namespace
