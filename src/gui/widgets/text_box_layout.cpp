// Layout and drawing of a text box: lines from newlines or word wrap, the
// font shrunk until they fit, what still does not fit cut, each line placed
// by the alignment, then background, border, text, suffix and strike line.
#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "debuglog/debug_log.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

// Bounds line_count_. The arrays line_sizes and line_widths in layout() hold this many entries, so
// each function that adds lines has to stop here.
constexpr int kMaxLines = 64;

// Judges by the first byte alone. ASCII and continuation bytes give 1, so the result is at least 1
// and a caller that advances by it makes progress.
std::size_t utf8_sequence_length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// True when text holds exactly one UTF-8 character.
bool is_one_char(const std::string& text) {
  return !text.empty() && utf8_sequence_length(static_cast<unsigned char>(text[0])) >= text.size();
}

// Nothing is left to cut: one character in all.
bool at_most_one_char(const std::string& line, const std::string& suffix) {
  // With both strings non-empty the answer is false: "A" with suffix "%" can still lose the "%".
  // fit_text_line() relies on this to end with one character instead of nothing.
  if (line.empty()) return suffix.empty() || is_one_char(suffix);
  return suffix.empty() && is_one_char(line);
}

// cairo refuses invalid UTF-8 by putting the whole context in an error
// state; such bytes are shown as replacement characters instead.
void make_valid_utf8(std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) == TRUE) return;
  // GLib returns a new buffer that the caller owns, so it is copied into text before it is freed.
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  text = valid;
  g_free(valid);
}

// The advance, unlike the ink width, counts trailing spaces, so the widths of a line and its
// suffix can be added up. Measures with the face and size currently set on cr.
double text_advance(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// The height of "ABC" at the mapped size.
double line_height(cairo_t* cr, int size) {
  set_mapped_font_size(cr, size);
  cairo_text_extents_t extents;
  // A fixed sample gives all lines the same pitch whatever letters they hold. The call leaves cr
  // at this font size.
  cairo_text_extents(cr, "ABC", &extents);
  return extents.height;
}

// Where a word-wrapped line breaks, given that its first `fits` bytes fit:
// the first newline among them, else the space among them nearest to the
// middle, else the first space anywhere; npos for none.
std::size_t balanced_break(const std::string& line, std::size_t fits) {
  const std::size_t newline = line.find('\n');
  if (newline != std::string::npos && newline < fits) return newline;
  std::size_t space = line.find(' ');
  // When even the first space lies beyond what fits, the break still goes there; fit_lines() later
  // shrinks or cuts the part that is too wide.
  if (space == std::string::npos || space >= fits) return space;
  // Distance from the middle in percent of the line. In a 20-byte line with spaces at 4, 9 and 14
  // the distances are 30, 5 and 20, so the break falls at 9.
  const auto from_middle = [&](std::size_t pos) { return std::abs(static_cast<long>(pos * 100 / line.size()) - 50); };
  for (;;) {
    const std::size_t next = line.find(' ', space + 1);
    // Distances fall towards the middle and rise after it, so the first space that is no nearer
    // ends the search. On a tie the earlier space wins.
    if (next == std::string::npos || next >= fits || from_middle(next) >= from_middle(space)) return space;
    space = next;
  }
}

// A line break: the line keeps `end` bytes, the next line starts at `next`.
struct LineBreak {
  // end and next differ by one when a space or newline is dropped at the break, and are equal when
  // the break falls inside a word.
  std::size_t end;
  std::size_t next;
};
constexpr LineBreak kNoBreak{std::string::npos, std::string::npos};

// Running text, given that the first `fits` bytes fit: the first newline
// up to there, else (when the line does not fit) the last space up to
// there, else the line breaks where it stops fitting, after one character
// at least.
LineBreak running_break(const std::string& line, std::size_t fits) {
  const std::size_t newline = line.find('\n');
  // fitting_bytes() measures no further than the first newline, so a newline exactly at `fits`
  // means that all the text before it fits. Hence <= here.
  if (newline != std::string::npos && newline <= fits) return {newline, newline + 1};
  if (fits >= line.size()) return kNoBreak;
  // The search includes position `fits` itself, because a space dropped at the break needs no
  // room: "one two" with 3 bytes fitting breaks into "one" and "two".
  const std::size_t space = line.rfind(' ', fits);
  // A break at a leading space would produce an empty line, so position 0 does not count.
  if (space != std::string::npos && space > 0) return {space, space + 1};
  // In a box narrower than one character `fits` is 0. Taking the whole first character anyway
  // keeps the wrap moving and does not split its bytes.
  const std::size_t end = std::max(fits, utf8_sequence_length(static_cast<unsigned char>(line[0])));
  return {end, end};
}

LineBreak balanced_break_of(const std::string& line, std::size_t fits) {
  const std::size_t at = balanced_break(line, fits);
  return at == std::string::npos ? kNoBreak : LineBreak{at, at + 1};
}

// How many bytes of line, up to its first newline, fit in width at the
// font set: whole characters, found by halving.
std::size_t fitting_bytes(cairo_t* cr, const std::string& line, int width) {
  // find() gives npos when there is no newline, and the minimum then picks the full length.
  const std::size_t end = std::min(line.find('\n'), line.size());
  const auto fits = [&](std::size_t bytes) { return text_advance(cr, line.substr(0, bytes)) <= width; };
  if (fits(end)) return end;
  // low is a length taken to fit, high one that was measured as too wide. Zero is accepted without
  // measuring, so the result can be 0, which running_break() handles.
  std::size_t low = 0;
  std::size_t high = end;
  while (high - low > 1) {
    // The midpoint can land inside a character; the loop after it steps back over continuation
    // bytes so that the measured prefix ends on a character boundary.
    std::size_t middle = (low + high) / 2;
    while (middle > low && (static_cast<unsigned char>(line[middle]) & 0xC0) == 0x80) --middle;
    if (middle == low) break;
    if (fits(middle)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

// While the option is on, logs a cut text once for each text and box size;
// switched off, it forgets what it logged.
void log_cut_text(bool cut, const char* text, const char* suffix, const Rect& rect, int size) {
  constexpr std::size_t kMostLogged = 4096;
  static std::set<std::string> logged;
  if (opt::d_gui_text_cut == 0) {
    logged.clear();
    return;
  }
  // The cap bounds the memory of the set; once it is full, nothing more is logged until the option
  // has been switched off and the set cleared.
  if (!cut || logged.size() >= kMostLogged) return;
  std::string shown = std::string(text != nullptr ? text : "") + (suffix != nullptr ? suffix : "");
  // Keeps the log record on one line.
  std::replace(shown.begin(), shown.end(), '\n', '|');
  // The separator keeps text and size apart: without it "Speed 1" in a 20x10 box and "Speed " in a
  // 120x10 box would share one key. The font size is not part of the key.
  if (!logged.insert(shown + '\x1f' + std::to_string(rect.w) + 'x' + std::to_string(rect.h)).second) return;
  debug_printf(DLOG_TS "TEXTBOX TEXT CUT: %dx%d at font %d: %s\n", get_current_time_us(), rect.w, rect.h, size,
               shown.c_str());
}

void set_source_color(cairo_t* cr, const RgbColor& color) {
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
}

}  // namespace

void announce_cut_text_log() {
  if (opt::d_gui_text_cut == 0) return;
  debug_printf(DLOG_TS "Text boxes: logging each text cut at its smallest font\n", get_current_time_us());
}

void remove_last_char(std::string& text) {
  if (text.empty()) return;
  // Steps back from the last byte to the lead byte, at most four bytes in all. For "5€", whose
  // bytes are 35 E2 82 AC, start goes from 3 to 1; E2 announces three bytes and three are there,
  // so "5" remains.
  std::size_t start = text.size() - 1;
  while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  // Bytes that are not one whole character go one at a time.
  if (utf8_sequence_length(static_cast<unsigned char>(text[start])) != text.size() - start) start = text.size() - 1;
  text.resize(start);
}

// Shrinks the font first and cuts characters only when that is not enough. line and suffix are cut
// in place, so a caller that still needs the full text passes a copy. The return value is the
// width of both together in whole units; of rect only the width matters.
int fit_text_line(cairo_t* cr, const Rect& rect, std::string& line, std::string& suffix, int* size_out, int size,
                  int min_size, int suffix_shrink) {
  cairo_set_font_face(cr, text_font_face(cr));
  int reached = std::max(size, 1);
  const auto measure = [&] {
    set_mapped_font_size(cr, reached);
    double width = text_advance(cr, line);
    if (!suffix.empty()) {
      // The suffix is measured at its own smaller size, the same one draw() uses. The difference
      // may drop below 1, which set_mapped_font_size() raises to 1.
      set_mapped_font_size(cr, reached - suffix_shrink);
      width += text_advance(cr, suffix);
    }
    return width;
  };
  double width = measure();
  // The limit is tested before the decrement, so the size can end one below min_size: with
  // min_size 10 a text too wide at 10 is tried at 9, and there the loop stops.
  while (reached >= min_size && reached > 1 && width > rect.w) {
    --reached;
    width = measure();
  }
  while (!at_most_one_char(line, suffix) && width > rect.w) {
    // The suffix is used up before the line loses anything: "123" with "km" goes through "k" and
    // no suffix before it becomes "12".
    remove_last_char(suffix.empty() ? line : suffix);
    width = measure();
  }
  if (size_out != nullptr) *size_out = reached;
  return static_cast<int>(width + 0.5);
}

// Makes index line_count_ valid in both vectors. They are only grown here, so strings from earlier
// layouts are reused. Growing can move the strings, so a reference into lines_ taken before this
// call must not be used after it.
void TextBox::add_line_slot() {
  const auto count = static_cast<std::size_t>(line_count_) + 1;
  if (lines_.size() < count) lines_.resize(count);
  if (line_pos_.size() < count) line_pos_.resize(count);
}

void TextBox::split_at_newlines() {
  // Needs line_count_ of at least 1. At the limit any further newlines stay inside the last line.
  // A trailing newline yields an empty last line.
  while (line_count_ < kMaxLines) {
    const std::size_t newline = lines_[line_count_ - 1u].find('\n');
    if (newline == std::string::npos) return;
    add_line_slot();
    std::string& last = lines_[line_count_ - 1u];
    // The tail has to be copied out before the resize below drops it.
    lines_[line_count_].assign(last, newline + 1);
    last.resize(newline);
    ++line_count_;
  }
}

void TextBox::wrap_words(cairo_t* cr) {
  if (wrap_mode_ == WrapMode::kRunning) {
    wrap_running(cr);
    return;
  }
  // Each round adds at most one line to the one already there, hence one round fewer than lines
  // allowed.
  const int rounds = std::min<int>(wrap_lines_, kMaxLines) - 1;
  std::string probe;
  std::string no_suffix;
  for (int round = 0; round < rounds; ++round) {
    add_line_slot();
    std::string& last = lines_[line_count_ - 1u];
    // fit_text_line() cuts what it is given, so it works on a copy; the length left over tells how
    // many bytes fit at the size it reached.
    probe = last;
    no_suffix.clear();
    int size = 0;
    fit_text_line(cr, inner_rect_, probe, no_suffix, &size, fitted_size_, min_font_size_, suffix_shrink_);
    // A line that fits whole is broken too: "Total time" fits with 10 bytes and still splits at
    // its space, 50 percent along. Only a line without space or newline stays in one piece.
    const LineBreak at = balanced_break_of(last, probe.size());
    if (at.end == std::string::npos) continue;
    lines_[line_count_].assign(last, at.next);
    last.resize(at.end);
    ++line_count_;
  }
}

// One trial of the size search: lays text out afresh at this size, overwriting lines_ and
// line_count_, and reports whether all of it fits. Slots past line_count_ may keep strings from an
// earlier trial.
bool TextBox::wrap_running_at(cairo_t* cr, const std::string& text, int size) {
  const int most = std::min<int>(wrap_lines_, kMaxLines);
  set_mapped_font_size(cr, size);
  lines_[0] = text;
  line_count_ = 1;
  while (line_count_ < most) {
    std::string& last = lines_[line_count_ - 1u];
    const LineBreak at = running_break(last, fitting_bytes(cr, last, inner_rect_.w));
    if (at.end == std::string::npos) break;
    add_line_slot();
    // Fetched again because add_line_slot() may have moved the strings and left `last` dangling.
    std::string& broken = lines_[line_count_ - 1u];
    lines_[line_count_].assign(broken, at.next);
    broken.resize(at.end);
    ++line_count_;
  }
  const std::string& last = lines_[line_count_ - 1u];
  // When the line limit is reached the rest sits in the last line. It fails here if it is too wide
  // or still holds a newline, since fitting_bytes() stops at one.
  if (fitting_bytes(cr, last, inner_rect_.w) < last.size()) return false;
  const double height = line_height(cr, size);
  // Lines are one height tall with half a height between them: three lines of height 10 need 30 +
  // 10 = 40.
  const double needed = line_count_ * height + (line_count_ - 1) * height * 0.5;
  // An exact fit fails in the cases where fit_lines() shrinks on equality; accepting it here would
  // let that function reduce the font again after the lines were broken for the larger one.
  return line_count_ >= 3 || fit_height_ != 0 ? needed < inner_rect_.h : needed <= inner_rect_.h;
}

void TextBox::wrap_running(cairo_t* cr) {
  // A copy, because each trial overwrites lines_[0].
  const std::string text = lines_[0];
  // As fit_text_line, down to one below the smallest size.
  int low = std::max<int>(std::min<int>(min_font_size_ - 1, fitted_size_), 1);
  int high = fitted_size_;
  // The largest size at which the text fits whole, else the smallest.
  while (low < high) {
    // Rounds up so that low = size makes progress: for 9 and 10 it tries 10, while rounding down
    // would try 9 forever.
    const int size = (low + high + 1) / 2;
    if (wrap_running_at(cr, text, size)) {
      low = size;
    } else {
      high = size - 1;
    }
  }
  // The last trial may have been at another size, so the lines are built once more for the chosen
  // one. The result is ignored: what does not fit even here is cut by fit_lines().
  wrap_running_at(cr, text, low);
  fitted_size_ = static_cast<uint8_t>(low);
}

// Settles the height first, then the width of each line. fitted_size_ only goes down, so a later
// line starts from the size its predecessors needed; earlier lines measured at a larger size are
// redone in place_lines().
void TextBox::fit_lines(cairo_t* cr, int* line_sizes, int* line_widths) {
  const int count = line_count_;
  if (count >= 3 || fit_height_ != 0) {
    const auto needed = [&](double height) { return count * height + (count - 1) * height * 0.5; };
    double height = line_height(cr, fitted_size_);
    while (fitted_size_ >= min_font_size_ && fitted_size_ > 1 && needed(height) >= inner_rect_.h) {
      --fitted_size_;
      height = line_height(cr, fitted_size_);
    }
  }
  std::string no_suffix;
  for (int i = 0; i < count; ++i) {
    no_suffix.clear();
    // Only the last line carries the suffix; the others get an empty string, as fit_text_line()
    // needs one it can modify.
    std::string& suffix = i == count - 1 ? shown_suffix_ : no_suffix;
    std::string& line = lines_[static_cast<std::size_t>(i)];
    const std::size_t length = line.size() + suffix.size();
    line_widths[i] =
        fit_text_line(cr, inner_rect_, line, suffix, &line_sizes[i], fitted_size_, min_font_size_, suffix_shrink_);
    if (line.size() + suffix.size() < length) cut_ = 1;
    if (line_sizes[i] < fitted_size_) fitted_size_ = static_cast<uint8_t>(line_sizes[i]);
  }
  const double height = line_height(cr, fitted_size_);
  // Marks the box as cut without removing characters: two lines of height 12 need 24 + 6 = 30 and
  // overrun a box 28 high.
  if (count > 0 && count * height + (count - 1) * height * 0.5 > inner_rect_.h) cut_ = 1;
}

void TextBox::place_lines(cairo_t* cr, const int* line_sizes, int* line_widths) {
  const int count = line_count_;
  const double height = line_height(cr, fitted_size_);
  double top = inner_rect_.y;
  // Half of the spare height goes above the block: two lines of 10 in a height of 50 need 25 and
  // start 12.5 down. A block too tall gets a negative offset and sticks out equally at both ends.
  if (vcenter_ != 0) top += (inner_rect_.h - count * height - (count - 1) * height * 0.5) * 0.5;
  std::string no_suffix;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // This line was measured before a later one lowered the font; its old width would put centred
    // and right-aligned text in the wrong place.
    if (line_sizes[i] > fitted_size_) {
      no_suffix.clear();
      std::string& suffix = i == count - 1 ? shown_suffix_ : no_suffix;
      int size = 0;
      line_widths[i] =
          fit_text_line(cr, inner_rect_, lines_[index], suffix, &size, fitted_size_, min_font_size_, suffix_shrink_);
    }
    int x = inner_rect_.x + inner_rect_.w / 2 - line_widths[i] / 2;
    if (halign_ == kAlignLeft) x = inner_rect_.x;
    if (halign_ == kAlignRight) x = inner_rect_.x + inner_rect_.w - line_widths[i];
    // The y is the baseline, as cairo_move_to() before cairo_show_text() expects, hence i + 1
    // heights. With top 10 and height 12 the baselines are 22 and 40.
    line_pos_[index] = {x, static_cast<int32_t>(top + (i + 1) * height + i * height * 0.5)};
  }
}

void TextBox::layout(cairo_t* cr) {
  for (std::string& line : lines_) line.clear();
  shown_suffix_.clear();
  // The insets change only the copy; background and border are drawn on the full rect_.
  inner_rect_ = rect_;
  if (style_ == 1) {
    if (halign_ == 0) {
      inner_rect_.x += 2;
      inner_rect_.w -= 4;
    } else {
      inner_rect_.x += 6;
      inner_rect_.w -= 12;
      inner_rect_.y += 7;
      inner_rect_.h -= 14;
    }
  }
  line_count_ = 0;
  cut_ = 0;
  add_line_slot();
  const bool placeholder_shown = valid_ == 0 && placeholder_ != TextArg();
  const char* source = placeholder_shown ? placeholder_.text() : text_.text();
  lines_[0] = source != nullptr ? source : "";
  make_valid_utf8(lines_[0]);
  // Wrapping measures with the face set on cr, so it must be set before the lines are broken.
  cairo_set_font_face(cr, text_font_face(cr));
  fitted_size_ = std::max<uint8_t>(font_size_, 1);
  if (!lines_[0].empty() && inner_rect_.w > 0) {
    line_count_ = 1;
    if (wrap_lines_ <= 1) {
      split_at_newlines();
    } else {
      wrap_words(cr);
    }
  } else {
    lines_[0].clear();
  }
  const char* suffix = placeholder_shown ? nullptr : suffix_.text();
  if (suffix != nullptr && suffix[0] != '\0') {
    shown_suffix_ = suffix;
    make_valid_utf8(shown_suffix_);
    // A suffix without text still needs a line to be drawn on; lines_[0] is empty then.
    if (line_count_ == 0) line_count_ = 1;
  }
  // Left uninitialised: fit_lines() fills the first line_count_ entries, and place_lines() reads
  // no others.
  int line_sizes[kMaxLines];
  int line_widths[kMaxLines];
  fit_lines(cr, line_sizes, line_widths);
  place_lines(cr, line_sizes, line_widths);
  log_cut_text(cut_ != 0, source, suffix, rect_, fitted_size_);
  layout_valid_ = 1;
}

void TextBox::draw(cairo_t* cr) {
  if (hidden_ != 0 || rect_.empty()) return;
  // Layout is put off until the first drawing, since it needs a cairo context to measure with.
  if (layout_valid_ == 0) layout(cr);
  const bool alternate = valid_ != 1 && alt_colors_ != 0;
  if (style_ != 0) {
    set_source_color(cr, alternate ? alt_bg_ : bg_);
    cairo_rectangle(cr, rect_.x, rect_.y, rect_.w, rect_.h);
    cairo_fill(cr);
    if (border_ != 0) {
      cairo_set_line_width(cr, 2.0);
      cairo_set_source_rgb(cr, 0, 0, 0);
      // Cairo centres a stroke on its path, so half of the 2.0 line width falls outside rect_.
      cairo_rectangle(cr, rect_.x, rect_.y, rect_.w, rect_.h);
      cairo_stroke(cr);
    }
  }
  cairo_set_font_face(cr, text_font_face(cr));
  set_source_color(cr, alternate ? alt_fg_ : fg_);
  // Width of the strike line, in whole units by integer division: size 20 gives 3. Set after the
  // border, which uses the same setting.
  cairo_set_line_width(cr, fitted_size_ / 6);
  const bool strike = (strike_placeholder_ != 0 && valid_ == 0) || (strike_ != 0 && (valid_ != 0 || alt_colors_ == 0));
  for (int i = 0; i < line_count_; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const Point& at = line_pos_[index];
    set_mapped_font_size(cr, fitted_size_);
    cairo_move_to(cr, at.x, at.y);
    cairo_show_text(cr, lines_[index].c_str());
    if (i == line_count_ - 1 && !shown_suffix_.empty()) {
      set_mapped_font_size(cr, fitted_size_ - suffix_shrink_);
      // cairo_show_text() leaves the current point at the end of the text, so the suffix follows
      // the line on the same baseline without a position of its own.
      cairo_show_text(cr, shown_suffix_.c_str());
    }
    if (strike) {
      double end_x = 0;
      double end_y = 0;
      cairo_get_current_point(cr, &end_x, &end_y);
      // Two fifths of the font size above the baseline, in integers: 8 for size 20.
      const double y = at.y - (2 * fitted_size_) / 5;
      cairo_move_to(cr, at.x, y);
      cairo_line_to(cr, end_x + 2, y);
      cairo_stroke(cr);
    }
  }
}

}  // namespace Gui
