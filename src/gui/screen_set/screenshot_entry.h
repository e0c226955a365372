// One screen of the screenshot tour and the saver of its pictures. The
// entry builds its own object of the screen at its first picture, shows it
// on a hidden widget with the entry's window parameters, draws each page
// into a 640 x 480 image and hands the image to a ScreenshotSaver, which
// writes the PNG file on a thread of its own and then posts
// GUI_DATA_IN_SCREENSHOT_SAVED. GTK thread only, but the saver's run.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/gui_data/gui_data.h"
#include "util/threading/runner.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

class BaseScreen;

inline constexpr int kScreenshotWidth = 640;
inline constexpr int kScreenshotHeight = 480;

// Writes the picture as "<name>.tmp" and renames it to the name, so a
// failed write never leaves a broken picture; a failure is logged. Either
// way the surface is released and GUI_DATA_IN_SCREENSHOT_SAVED is posted.
class ScreenshotSaver final : public threading::Runnable {
 public:
  // Takes over the surface.
  ScreenshotSaver(std::string file_name, cairo_surface_t* surface);
  ~ScreenshotSaver() override;
  ScreenshotSaver(const ScreenshotSaver&) = delete;
  ScreenshotSaver& operator=(const ScreenshotSaver&) = delete;

  void run() override;

 private:
  std::string file_name_;
  cairo_surface_t* surface_;
};

// Starts the saver on a thread of its own; when no thread can be made it
// runs on the calling thread, so the tour still gets its packet. Tests
// may set another starter; null restores this one.
using ScreenshotSaverStarter = std::function<void(std::unique_ptr<ScreenshotSaver>)>;
void start_screenshot_saver(std::unique_ptr<ScreenshotSaver> saver);
void set_screenshot_saver_starter(ScreenshotSaverStarter starter);

class ScreenshotEntry {
 public:
  using Factory = std::function<std::unique_ptr<BaseScreen>()>;

  ScreenshotEntry(Factory factory, std::string file_pattern);
  // Removes the screen's GUI data subscriptions, then destroys the hidden
  // widget, the surface and the screen.
  ~ScreenshotEntry();
  ScreenshotEntry(const ScreenshotEntry&) = delete;
  ScreenshotEntry& operator=(const ScreenshotEntry&) = delete;

  // param1 and param3; param2 becomes -1.
  void set_params(int32_t param1, int32_t param3);
  void set_shot_count(int32_t count) { shot_count_ = count; }

  // One picture: builds and shows the screen the first time, draws it,
  // starts its saver and moves the screen to its next page (a scrollable
  // screen without one drops the pictures still missing, deleting their
  // old files).
  void take_screenshot(GuiData data);
  // Draws the screen over the tour's background into the entry's surface.
  void capture();
  // The pattern with the picture number: "1st" for index 0, then index + 1;
  // the motor setup's first picture is "motor-setup.png".
  std::string file_name(int32_t index) const;

  bool finished() const { return shots_taken_ >= shot_count_; }
  int32_t shot_count() const { return shot_count_; }
  int32_t shots_taken() const { return shots_taken_; }
  int32_t param1() const { return param1_; }
  int32_t param2() const { return param2_; }
  int32_t param3() const { return param3_; }
  const std::string& file_pattern() const { return file_pattern_; }
  BaseScreen* screen() const { return screen_.get(); }

 private:
  void build(GuiData data);
  void next_page();

  Factory factory_;
  std::unique_ptr<BaseScreen> screen_;
  GtkWidget* window_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  int32_t shot_count_ = 1;
  int32_t shots_taken_ = 0;
  int32_t param1_ = 0;
  int32_t param2_ = 0;
  int32_t param3_ = 0;
  std::string file_pattern_;
};

}  // namespace Gui
