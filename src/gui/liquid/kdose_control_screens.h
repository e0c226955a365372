// The kDose HD control screen (window 194) and the Meridox control screen
// (window 195): the standard frame over one section list refilled by its
// producer at every refresh, showing the fertility product the first show
// parameter names. GTK thread only.
#pragma once

#include "gui/screen_base/base_screen.h"
#include "gui/sections/section_list.h"

namespace Gui {

class KDoseHDControlSectionsProducer;
class KDoseMeridoxControlSectionsProducer;

// Where the sections lie.
inline constexpr Rect kKDoseControlArea{1, 51, 540, 329};

// What both screens share: the list, its refresh, drawing and presses.
class KDoseControlScreenBase : public BaseScreen {
 public:
  explicit KDoseControlScreenBase(int32_t window_id);
  ~KDoseControlScreenBase() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;

  SectionList& sections() { return sections_; }

 protected:
  // The product the show asked for.
  virtual void show_product(int32_t product) = 0;

  SectionList sections_{0, 0};
};

class KDoseHDControlScreen final : public KDoseControlScreenBase {
 public:
  explicit KDoseHDControlScreen(int32_t window_id);
  KDoseHDControlSectionsProducer& producer() { return *producer_; }

 private:
  void show_product(int32_t product) override;
  KDoseHDControlSectionsProducer* producer_;
};

class KDoseMeridoxControlScreen final : public KDoseControlScreenBase {
 public:
  explicit KDoseMeridoxControlScreen(int32_t window_id);
  KDoseMeridoxControlSectionsProducer& producer() { return *producer_; }

 private:
  void show_product(int32_t product) override;
  KDoseMeridoxControlSectionsProducer* producer_;
};

}  // namespace Gui
