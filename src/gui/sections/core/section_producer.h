// The source of some of a section list's panels: at every refresh the list
// asks it to read the GUI data model (update), where it creates, deletes or
// changes its sections, and then to append the sections to show now, in
// display order (produce). It owns the sections it hands out. GTK thread
// only.
#pragma once

#include <vector>

#include "gui/gui_data/gui_data.h"
#include "gui/gui_data/gui_data_subscriber.h"

namespace Gui {

class Section;

class SectionProducer : public GuiDataConfigBase {
 public:
  SectionProducer() = default;
  explicit SectionProducer(GuiData data) : GuiDataConfigBase(data) {}
  virtual ~SectionProducer() = default;
  SectionProducer(const SectionProducer&) = delete;
  SectionProducer& operator=(const SectionProducer&) = delete;

  virtual void update(GuiData data) = 0;
  // Appends only; possibly nothing.
  virtual void produce(std::vector<Section*>& sections) = 0;
};

}  // namespace Gui
