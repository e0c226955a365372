// Opening the selection window over 500 names (a full client, farm or field
// list), sorted with the default entry pinned first, and drawing its first
// page into a 640x480 image surface, as a list and as a grid of buttons;
// beside them the sort alone and the drawing alone. The drawing area is a
// real widget (a private Xvfb is started when DISPLAY is unset).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <array>
#include <string>
#include <vector>

#include "gui/screen_base/base_screen.h"
#include "gui/selection_window/selection_window.h"
#include "support/test_display.h"

namespace {

// Measures a selection window filled with 500 names, on a real GTK drawing area but painting into
// an off-screen cairo image surface. BenchWindow owns the widgets and refills the window, and
// make_names supplies the same rows on each run. The list and grid cases time fill, sort, row
// selection and draw together, while two further cases time the sort and the draw alone. Each case
// checks that the display came up before it touches the window.
constexpr int kNames = 500;
// In plain byte order "dunn" and "Ølberg" would both come after "Zeller", so the names hold cases
// where byte order and alphabetical order differ.
constexpr std::array<const char*, 12> kFamilies = {"Kessler",   "Ostrander", "Van Dyke", "Ølberg",
                                                   "Haverkamp", "dunn",      "Brenner",  "Achterberg",
                                                   "Müller",    "Quintana",  "Zeller",   "Ivers"};
constexpr std::array<const char*, 8> kPlaces = {"North",        "South 40", "Creek", "Home Farm",
                                                "East Quarter", "Bottom",   "Ridge", "Lease"};

// Distinct names in no particular order; name 0 is the default entry.
std::vector<std::string> make_names() {
  std::vector<std::string> names;
  names.reserve(kNames);
  names.emplace_back("Default Field");
  for (int i = 1; i < kNames; ++i) {
    // 997 is prime and does not divide 7919, so each i from 1 to 499 gives a different non-zero
    // remainder, and the number at the end keeps the names distinct. For i = 1 it is 940: family
    // 940 % 12 = 4, place 78 % 8 = 6, giving "Haverkamp Ridge 940".
    const int mixed = (i * 7919) % 997;
    names.push_back(std::string(kFamilies[static_cast<std::size_t>(mixed) % kFamilies.size()]) + " " +
                    kPlaces[static_cast<std::size_t>(mixed / 12) % kPlaces.size()] + " " + std::to_string(mixed));
  }
  return names;
}

struct BenchWindow {
  BenchWindow() : ready(init_test_display()) {
    if (!ready) return;
    toplevel = gtk_window_new(GTK_WINDOW_POPUP);
    area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 640, 480);
    gtk_container_add(GTK_CONTAINER(toplevel), area);
    // Shown before init, so the drawing area is already realised when the window receives it.
    gtk_widget_show_all(toplevel);
    window.init(51, area, Gui::kConfigContent);
  }
  ~BenchWindow() {
    // Destroying the toplevel destroys the drawing area inside it too; the pointer is still null
    // when no display was found.
    if (toplevel != nullptr) gtk_widget_destroy(toplevel);
  }
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  void fill(int32_t mode, const std::vector<std::string>& names) {
    window.open(3, mode, "Select Field", -1, -1);
    window.reserve_rows(kNames);
    for (int i = 0; i < kNames; ++i) {
      window.add_item(i, names[static_cast<std::size_t>(i)].c_str(), nullptr, 0, Gui::kSelectionTextColour,
                      Gui::kSelectionButtonColour, nullptr, 0);
    }
  }

  // When false, the constructor stopped before creating widgets or calling init, so callers must
  // return without using the window.
  bool ready;
  GtkWidget* toplevel = nullptr;
  GtkWidget* area = nullptr;
  Gui::SelectionWindow window;
};

void open_sorted_and_draw(benchmark::State& state, int32_t mode) {
  BenchWindow bench;
  if (!bench.ready) {
    state.SkipWithError("no display");
    return;
  }
  const std::vector<std::string> names = make_names();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  for (auto _ : state) {
    // Refilled on every pass, so each sort starts from the unsorted order; the names themselves
    // are built once, outside the timing.
    bench.fill(mode, names);
    bench.window.sort(0, 0);
    bench.window.select_row(0);
    cairo_t* cr = cairo_create(surface);
    // A new context starts with default antialiasing, so this is set again on every pass.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    bench.window.draw(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(surface);
}

void BM_OpenSortedListOf500AndDrawFirstPage(benchmark::State& state) {
  open_sorted_and_draw(state, Gui::selection_mode::kList);
}
void BM_OpenSortedGridOf500AndDrawFirstPage(benchmark::State& state) {
  open_sorted_and_draw(state, Gui::selection_mode::kGrid);
}

void BM_SortListOf500(benchmark::State& state) {
  BenchWindow bench;
  if (!bench.ready) {
    state.SkipWithError("no display");
    return;
  }
  const std::vector<std::string> names = make_names();
  for (auto _ : state) {
    // Sorting leaves the rows in order, so they are refilled with the clock stopped and only the
    // sort is counted.
    state.PauseTiming();
    bench.fill(Gui::selection_mode::kList, names);
    state.ResumeTiming();
    bench.window.sort(0, 0);
  }
}

void BM_DrawFirstPageOfSortedList(benchmark::State& state) {
  BenchWindow bench;
  if (!bench.ready) {
    state.SkipWithError("no display");
    return;
  }
  bench.fill(Gui::selection_mode::kList, make_names());
  // Filled and sorted once before the loop, which leaves only context set-up and drawing in the
  // measured time.
  bench.window.sort(0, 0);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    bench.window.draw(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(surface);
}

BENCHMARK(BM_OpenSortedListOf500AndDrawFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSortedGridOf500AndDrawFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortListOf500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFirstPageOfSortedList)->Unit(benchmark::kMillisecond);

}  // namespace
