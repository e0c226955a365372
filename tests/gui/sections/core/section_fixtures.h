// Sections and a producer for the section framework tests: a plain panel of
// a given size that records its presses and placements, and a producer that
// hands out the sections a test puts in it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui::section_test {

class RecordingSection : public Section {
 public:
  RecordingSection(int32_t width, int32_t height) : Section(width, height) {}

  void button_pressed(int32_t index) override { pressed.push_back(index); }

  std::vector<int32_t> pressed;
};

class ListProducer : public SectionProducer {
 public:
  explicit ListProducer(std::vector<Section*> shown = {}, int* deleted = nullptr)
      : shown_(std::move(shown)), deleted_(deleted) {}
  ~ListProducer() override {
    if (deleted_ != nullptr) ++*deleted_;
  }

  void update(GuiData /*data*/) override { ++updates; }
  void produce(std::vector<Section*>& sections) override {
    sections.insert(sections.end(), shown_.begin(), shown_.end());
  }
  void show(std::vector<Section*> shown) { shown_ = std::move(shown); }

  int updates = 0;

 private:
  std::vector<Section*> shown_;
  int* deleted_;
};

}  // namespace Gui::section_test
