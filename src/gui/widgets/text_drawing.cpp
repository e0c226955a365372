// The text font, the font-size map and the one-off text box helpers.
#include "gui/widgets/text_drawing.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <vector>

#include "debuglog/debug_log.h"
#include "gui/widgets/text_box.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

// kReferenceWidths holds widths of exactly this string; changing it without measuring the table
// again would skew the whole font map.
constexpr char kSampleText[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kMappedSizes = 96;
// More than kMappedSizes, so that where the local font runs narrower than the reference, a nominal
// size near 96 can still map to a larger local one.
constexpr int kMeasuredSizes = 128;

// Width of the sample text at nominal sizes 1 to 96 on the display the
// screens were laid out for.
constexpr std::array<int, kMappedSizes> kReferenceWidths = {
    63,   64,   126,  127,  189,  252,  252,  315,  315,  377,  440,  439,  503,  503,  566,  628,
    628,  691,  692,  755,  817,  816,  879,  877,  941,  1004, 1004, 1067, 1067, 1130, 1193, 1193,
    1256, 1256, 1319, 1380, 1381, 1445, 1445, 1506, 1569, 1569, 1632, 1632, 1695, 1757, 1757, 1820,
    1820, 1883, 1946, 1947, 2009, 2009, 2072, 2134, 2134, 2196, 2196, 2259, 2323, 2323, 2385, 2385,
    2448, 2511, 2511, 2574, 2574, 2637, 2699, 2699, 2762, 2762, 2825, 2887, 2887, 2950, 2949, 3013,
    3076, 3076, 3139, 3139, 3202, 3265, 3264, 3326, 3326, 3389, 3452, 3452, 3514, 3514, 3578, 3641};

// The one reference owned here, created on first use by text_font_face() and dropped by
// release_fonts().
cairo_font_face_t* font_face = nullptr;
bool font_map_ready = false;
// Indexed by nominal size minus 1, and meaningful only while font_map_ready is true.
std::array<int, kMappedSizes> font_map{};

int sample_width(cairo_t* cr, int size) {
  // Changes the font size of cr, so callers wrap their measuring in cairo_save() and
  // cairo_restore().
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, kSampleText, &extents);
  return static_cast<int>(extents.x_advance);
}

// Bold "Sans" as fontconfig matches it once. A face cairo resolves itself
// keeps the glyph options of the first surface it is drawn on (an unhinted
// PDF page, say) for every surface after; a matched face takes each
// surface's own.
cairo_font_face_t* matched_text_font() {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Sans"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Fontconfig expects both substitutions before a match: first the configured rules, then
  // defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* matched = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  // Without any match the face is left to cairo's own font selection, so the function still
  // returns a face.
  if (matched == nullptr) return cairo_toy_font_face_create("Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(matched);
  // The cairo face keeps its own reference to the pattern, so this one can be released.
  FcPatternDestroy(matched);
  return face;
}

void init_text_font(cairo_t* cr) {
  font_face = matched_text_font();
  if (opt::dump_font_widths == 0) return;
  // The first call can come in the middle of someone's drawing, so the face and size set for
  // measuring are undone afterwards.
  cairo_save(cr);
  cairo_set_font_face(cr, font_face);
  for (int size = 1; size <= kMappedSizes; ++size) {
    debug_printf(DLOG_TS "Font Size %d,%d\n", get_current_time_us(), size, sample_width(cr, size));
  }
  cairo_restore(cr);
}

// For each nominal size, the largest local size whose sample text is
// narrower than on the reference display.
void build_font_size_map(cairo_t* cr) {
  struct SizeWidth {
    int key;  // truncated sample width + 1
    int size;
  };
  cairo_save(cr);
  cairo_set_font_face(cr, text_font_face(cr));
  std::vector<SizeWidth> pairs;
  pairs.reserve(kMeasuredSizes);
  for (int size = 1; size <= kMeasuredSizes; ++size) pairs.push_back({sample_width(cr, size) + 1, size});
  cairo_restore(cr);
  // The stable sort keeps sizes of equal width in rising order, so the entry just before the limit
  // is the largest size of its width.
  std::stable_sort(pairs.begin(), pairs.end(), [](const SizeWidth& a, const SizeWidth& b) { return a.key < b.key; });
  for (int n = 1; n <= kMappedSizes; ++n) {
    const int reference = kReferenceWidths[static_cast<std::size_t>(n - 1)];
    // Finds the first size that is too wide; the one before it is used. For nominal size 10 the
    // reference is 377: if local sizes 9 and 10 measure 370 and 378, their keys are 371 and 379,
    // the search stops at 10 and the map gets 9.
    const auto first = std::find_if(pairs.begin(), pairs.end(), [&](const SizeWidth& p) { return p.key >= reference; });
    // Stands when all measured sizes are narrower than the reference: the widest of them is taken.
    int mapped = pairs.back().size;
    if (first == pairs.begin()) {
      // No size is narrower, and there is no entry before the first, so the narrowest one has to
      // do.
      mapped = first->size;
    } else if (first != pairs.end()) {
      mapped = std::prev(first)->size;
    }
    font_map[static_cast<std::size_t>(n - 1)] = mapped;
    if (opt::dump_font_widths != 0) debug_printf(DLOG_TS "Font Mapping %d=>%d\n", get_current_time_us(), n, mapped);
  }
  font_map_ready = true;
}

// Borrowed from the DrawnTextRecorder that set them; null means that nothing is recorded.
std::vector<std::string>* recorded_texts = nullptr;
std::vector<std::string>* recorded_cut_texts = nullptr;

// One box is shared by all the one-off helpers, so a setting stays in it until a later call
// replaces it.
TextBox& scratch_box() {
  static TextBox box;
  return box;
}

void draw_through_scratch(cairo_t* cr, const Rect* rect, int style, const TextArg* text, const TextArg* suffix,
                          int halign, int font_size, int min_font_size, int suffix_shrink, RgbColor bg, RgbColor fg,
                          int fit_height) {
  TextBox& box = scratch_box();
  box.set_geometry(nullptr, rect, halign, font_size, min_font_size, suffix_shrink);
  box.set_appearance(style, style, 0, bg, fg);
  box.set_text(nullptr, text, suffix);
  // Set on each call, zero included, or the value from the previous user of the shared box would
  // carry over.
  box.set_fit_height(fit_height);
  box.draw(cr);
  // Has to follow draw(): the layout made there decides which text is shown and whether it was
  // cut.
  if (recorded_texts != nullptr) append_shown_text(box, recorded_texts);
  if (recorded_cut_texts != nullptr && box.cut()) append_shown_text(box, recorded_cut_texts);
}

}  // namespace

// The face stays owned by this file, so callers must not destroy it. cr is used only for the
// optional dump of widths when the face is created.
cairo_font_face_t* text_font_face(cairo_t* cr) {
  if (font_face == nullptr) init_text_font(cr);
  return font_face;
}

// Works from the users down to the library: first the face held here, then Pango's default font
// map, then cairo's static data, and Fontconfig last, since the others hold its objects. Cairo's
// reset requires that no cairo objects are still in use.
void release_fonts() {
  if (font_face != nullptr) cairo_font_face_destroy(font_face);
  // With the pointer null and the map flag cleared, the next text drawn would create both again.
  font_face = nullptr;
  font_map_ready = false;
  pango_cairo_font_map_set_default(nullptr);
  cairo_debug_reset_static_data();
  FcFini();
}

// The map is built once, on the first mapped size asked for with the
// option x86; without the option sizes pass unchanged.
int map_font_size(cairo_t* cr, int n) {
  // The table covers 1 to 96 only; other sizes, including zero and negative ones, are returned as
  // they are.
  if (opt::x86 == 0 || n < 1 || n > kMappedSizes) return n;
  if (!font_map_ready) build_font_size_map(cr);
  return font_map[static_cast<std::size_t>(n - 1)];
}

// A suffix size, the fitted size less its shrink, can come out at 0 or below; the floor of 1 keeps
// a usable font on the context.
void set_mapped_font_size(cairo_t* cr, int n) { cairo_set_font_size(cr, std::max(1, map_font_size(cr, n))); }

void draw_text_box(cairo_t* cr, const Rect* rect, int style, const TextArg* text, const TextArg* suffix, int halign,
                   int font_size, int min_font_size, int suffix_shrink, RgbColor bg, RgbColor fg) {
  draw_through_scratch(cr, rect, style, text, suffix, halign, font_size, min_font_size, suffix_shrink, bg, fg, 0);
}

void draw_label(cairo_t* cr, const Rect* rect, int style, const TextArg* text, int halign, int font_size,
                int min_font_size, RgbColor bg, RgbColor fg) {
  // draw_through_scratch() takes the suffix by pointer, so a label passes an empty one.
  const TextArg no_suffix;
  draw_text_box(cr, rect, style, text, &no_suffix, halign, font_size, min_font_size, 0, bg, fg);
}

void draw_text_box_plain(cairo_t* cr, const Rect* rect, int fit_height, const TextArg* text, const TextArg* suffix,
                         int font_size, int min_font_size, RgbColor bg, RgbColor fg) {
  draw_through_scratch(cr, rect, 0, text, suffix, kAlignCentre, font_size, min_font_size, 0, bg, fg, fit_height);
}

void draw_label_plain(cairo_t* cr, const Rect* rect, int fit_height, const TextArg* text, int font_size,
                      int min_font_size, RgbColor bg, RgbColor fg, int halign) {
  const TextArg no_suffix;
  draw_through_scratch(cr, rect, 0, text, &no_suffix, halign, font_size, min_font_size, 0, bg, fg, fit_height);
}

void draw_text_box_in(cairo_t* cr, const Rect& parent, const Rect& rect, const TextArg* text, const TextArg* suffix,
                      int halign, int font_size, int min_font_size, int suffix_shrink, RgbColor bg, RgbColor fg) {
  const Rect placed = placed_in(parent, rect);
  draw_text_box(cr, &placed, 0, text, suffix, halign, font_size, min_font_size, suffix_shrink, bg, fg);
}

// Prepares the shared box without drawing. draw_through_scratch() sets geometry and appearance
// again from its own arguments, so these settings do not survive the next one-off drawing.
void configure_scratch_text_box(const Rect& rect, int style, int halign, int font_size, int min_font_size,
                                int suffix_shrink, RgbColor bg, RgbColor fg) {
  TextBox& box = scratch_box();
  box.set_geometry(nullptr, &rect, halign, font_size, min_font_size, suffix_shrink);
  box.set_style_colors(style, bg, fg);
}

// texts must not be null, while cut_texts may be. Both are emptied first, and both must outlive
// the recorder, since only their pointers are kept. Recorders do not nest: a second one takes over
// the pointers, and its end stops recording for the first as well.
DrawnTextRecorder::DrawnTextRecorder(std::vector<std::string>* texts, std::vector<std::string>* cut_texts) {
  texts->clear();
  recorded_texts = texts;
  if (cut_texts != nullptr) cut_texts->clear();
  recorded_cut_texts = cut_texts;
}

DrawnTextRecorder::~DrawnTextRecorder() {
  recorded_texts = nullptr;
  recorded_cut_texts = nullptr;
}

void fill_and_draw_label(GtkWidget* widget, const Rect* rect, int style, const TextArg* text, int halign, int font_size,
                         int min_font_size, RgbColor bg, RgbColor fg) {
  GdkWindow* window = gtk_widget_get_window(widget);
  // A widget that is not realized has no window, so there is nothing to draw on.
  if (window == nullptr) return;
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  // A widget with its own window has its allocation at the window's origin.
  const bool own_window = gtk_widget_get_has_window(widget) == TRUE;
  cairo_t* cr = gdk_cairo_create(window);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 9 / 255.0, 100 / 255.0, 33 / 255.0);
  // Without a window of its own the widget draws on its parent's, where the allocation gives its
  // position. The fill covers the whole allocation and must come before the label, which it would
  // otherwise paint over.
  cairo_rectangle(cr, own_window ? 0 : allocation.x, own_window ? 0 : allocation.y, allocation.width,
                  allocation.height);
  cairo_fill(cr);
  draw_label(cr, rect, style, text, halign, font_size, min_font_size, bg, fg);
  // gdk_cairo_create() returned a context owned here, so it is released once the label is drawn.
  cairo_destroy(cr);
}

}  // namespace Gui
