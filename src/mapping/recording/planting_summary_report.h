// The planting summary report a copy to the drive brings along: one CSV
// line per field with its planting times, acres, seeds and liquid, and one
// more per seed hybrid, written to "./data/Planting_Summary_<year>.csv" and
// copied to "<usb>/Reports_<serial>/<year>/".
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SummaryData.pb.h"

// One field of the report; summary null when it has no planting data.
struct SummaryReportField {
  std::string name;
  std::string number;
  std::string farm;
  std::string client;
  std::shared_ptr<const veltrin::protobuf::SummaryData> summary;
};

class SummaryReportOutputProvider {
 public:
  virtual ~SummaryReportOutputProvider() = default;
  virtual std::ostream& stream() = 0;
  virtual bool isOpen() const = 0;
  virtual void open() = 0;
};

// "./data/Planting_Summary_%04d.csv" of the year, replaced.
class SummaryReportOutputFileProvider final : public SummaryReportOutputProvider {
 public:
  explicit SummaryReportOutputFileProvider(int32_t year) : year_(year) {}
  std::ostream& stream() override { return file_; }
  bool isOpen() const override { return file_.is_open(); }
  void open() override;

 private:
  std::ofstream file_;
  int32_t year_;
};

class SummaryReportWriter {
 public:
  SummaryReportWriter(std::vector<SummaryReportField> fields, SummaryReportOutputProvider& output)
      : fields_(std::move(fields)), output_(output) {}
  // False when the output could not be opened.
  bool run();

 private:
  std::vector<SummaryReportField> fields_;
  SummaryReportOutputProvider& output_;
};

// "./data/Planting_Summary_<year>.csv"
std::string planting_summary_report_path(int32_t year);

// Writes the report of report_year over the fields; false with
// "Summary report creation failed." in *error.
bool createSummaryReport(int32_t report_year, std::vector<SummaryReportField> fields, std::string* error);

// Copies the year's report into "<usb>/Reports_%05u/%04d/"; false with the
// user's text in *error.
bool copySummaryReportToUsb(uint32_t serial, int32_t year, std::string* error);
