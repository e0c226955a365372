// The seed sensor count screen (window 85): the seeds counted by the
// Glimora optical sensor beside those of the Tallivo reference counter,
// each in a green panel, asked again of the seed-count service on every
// update; "Reset\nCounts" zeroes the service's totals. GTK thread only.
#pragma once

#include <array>

#include "gui/screen_base/base_screen.h"
#include "gui/widgets/text_box.h"

namespace Gui {

class GlimoraScreen final : public BaseScreen {
 public:
  static constexpr int kGlimoraBox = 0;
  static constexpr int kTallivoBox = 1;
  static constexpr int kBoxCount = 2;

  explicit GlimoraScreen(int32_t window_id);
  ~GlimoraScreen() override;

  // Title, the Enter and "Reset\nCounts" cells, the one-second tick and
  // the counts' arrival.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // Shows the model's counts, then asks for them again.
  void update(GuiData data, int first) override;
  // The panel, the two sensor panels with their titles, the counts and the frame.
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;
  // After the base handling, unless a popup is shown: the counts are reset.
  void up_release(GtkWidget* widget, GdkEventButton* event) override;

  TextBox& count_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  TextBox& title_box_of(int i) { return titles_[static_cast<std::size_t>(i)]; }

 private:
  std::array<TextBoxDescriptor, kBoxCount> rows_;
  std::array<TextBox, kBoxCount> boxes_;
  std::array<TextBox, kBoxCount> titles_;
};

}  // namespace Gui
