// The screen mode of VTLML field files: reads a field and gives it the
// screen's client and farm; writes the edited field in place of the old
// file only once the whole new file is written.
#pragma once

#include <cstdint>
#include <string>

#include "gui/terravo/screen_mode.h"
#include "mapping/terravo/model/vtlml/vtlml_field.h"

namespace Gui {

class VTLMLScreenMode : public ScreenMode {
 public:
  // The program's version text written into the files.
  static constexpr char kVersion[] = "2017.1.3";

  // Keeps copies of client and farm, so a read may run on another thread;
  // neither written nor logger is owned. written is the screen's flag: 1
  // after a successful write, 0 after a failed one.
  VTLMLScreenMode(std::string input_path, std::string output_path, const terravo::model::vtlml::Client* client,
                  const terravo::model::vtlml::Farm* farm, int32_t* written, ::logging::ILogger* logger)
      : ScreenMode(std::move(input_path), std::move(output_path), logger), client_(*client), farm_(*farm),
        written_(written) {}

  // Writes "<output>.tmp" and renames it over the output file: a failed
  // write leaves the old file as it was.
  terravo::persistence::FieldWriteResult* write(const terravo::model::TerravoField* field) override;
  // Shows "Unable to read Terravo prescription." when no field was read.
  terravo::persistence::FieldReadResult* read() override;

 private:
  const terravo::model::vtlml::Client client_;
  const terravo::model::vtlml::Farm farm_;
  int32_t* written_;
};

}  // namespace Gui
