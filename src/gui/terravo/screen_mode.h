// Where the Terravo Express screen's field comes from and where it goes:
// each mode reads its input file (on a worker thread) and writes the edited
// field to its output file (on the GTK thread).
#pragma once

#include <string>

#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/terravo_field.h"
#include "mapping/terravo/persistence/field_read_result.h"
#include "mapping/terravo/persistence/field_write_result.h"

namespace Gui {

class ScreenMode {
 public:
  // The logger is not owned.
  ScreenMode(std::string input_path, std::string output_path, ::logging::ILogger* logger)
      : input_path_(std::move(input_path)), output_path_(std::move(output_path)), logger_(logger) {}
  ScreenMode(const ScreenMode&) = delete;
  ScreenMode& operator=(const ScreenMode&) = delete;
  virtual ~ScreenMode() = default;

  // Each returns a new result owned by the caller.
  virtual terravo::persistence::FieldWriteResult* write(const terravo::model::TerravoField* field) = 0;
  virtual terravo::persistence::FieldReadResult* read() = 0;

  const std::string& get_input_path() const { return input_path_; }
  const std::string& get_output_path() const { return output_path_; }
  ::logging::ILogger* get_logger() const { return logger_; }

  // Posts a popup of text, untranslated, with the default buttons.
  static void show_error(const std::string& text);

 private:
  std::string input_path_;
  std::string output_path_;
  ::logging::ILogger* logger_;
};

}  // namespace Gui
