// The fields that the drive-row rules (drive_row_sections.h), the
// hydraulic-drive swath sections (swath_sections.h) and the coverage rule
// (swath_coverage_pattern.h) read and write, behind one small interface so
// that each rule is written once for every form of configuration that
// implements it. PlainDriveRowFields is the form over a PlanterConfig.
#pragma once

#include <cstdint>

namespace veltrin::config {

enum PlanterConfig_ActiveRows : int;
enum PlanterConfig_SwathControl_CoveragePattern : int;
class PlanterConfig;

inline constexpr int kDriveSections = 6;
inline constexpr int kSerialDrives = 4;
// Owner ids: drive section i of the lists in use is i, serial drive k is
// kFirstSerialOwner + k; -1 is no owner.
inline constexpr int kFirstSerialOwner = kDriveSections;
inline constexpr int kDriveOwners = kDriveSections + kSerialDrives;

class DriveRowFields {
 public:
  virtual ~DriveRowFields() = default;

  virtual bool num_rows_present() const = 0;
  virtual uint32_t num_rows() const = 0;

  // The drive lists in use: the sidedress lists in sidedress mode.
  virtual bool sidedress() const = 0;
  virtual int drive_section_count() const = 0;
  virtual int serial_drive_count() const = 0;
  // Appends an entry whose fields all hold their message defaults.
  virtual void add_drive_section() = 0;
  virtual void add_serial_drive() = 0;
  // The drive of an owner id (0 to 9) whose entry exists.
  virtual bool drive_rows_present(int owner) const = 0;
  virtual PlanterConfig_ActiveRows drive_rows(int owner) const = 0;
  virtual void set_drive_rows(int owner, PlanterConfig_ActiveRows rows) = 0;
  // The drive section seeds, or the serial drive is enabled.
  virtual bool drive_running(int owner) const = 0;

  // The owner id of each row.
  virtual int row_section_size() const = 0;
  virtual int32_t row_section(int row) const = 0;
  // Grows the list with -1 entries to reach the row.
  virtual void set_row_section(int row, int32_t owner) = 0;

  virtual bool hydraulic_drive_control() const = 0;
  virtual void set_section_count(uint32_t count) = 0;
  virtual int row_swath_section_size() const = 0;
  virtual int32_t row_swath_section(int row) const = 0;
  // Grows the list with -1 entries to reach the row.
  virtual void set_row_swath_section(int row, int32_t section) = 0;
  virtual PlanterConfig_SwathControl_CoveragePattern coverage_pattern() const = 0;
  virtual void set_coverage_pattern(PlanterConfig_SwathControl_CoveragePattern pattern) = 0;
};

// Reads leave missing sections missing; writes make them.
class PlainDriveRowFields final : public DriveRowFields {
 public:
  explicit PlainDriveRowFields(PlanterConfig& config) : config_(config) {}

  bool num_rows_present() const override;
  uint32_t num_rows() const override;
  bool sidedress() const override;
  int drive_section_count() const override;
  int serial_drive_count() const override;
  void add_drive_section() override;
  void add_serial_drive() override;
  bool drive_rows_present(int owner) const override;
  PlanterConfig_ActiveRows drive_rows(int owner) const override;
  void set_drive_rows(int owner, PlanterConfig_ActiveRows rows) override;
  bool drive_running(int owner) const override;
  int row_section_size() const override;
  int32_t row_section(int row) const override;
  void set_row_section(int row, int32_t owner) override;
  bool hydraulic_drive_control() const override;
  void set_section_count(uint32_t count) override;
  int row_swath_section_size() const override;
  int32_t row_swath_section(int row) const override;
  void set_row_swath_section(int row, int32_t section) override;
  PlanterConfig_SwathControl_CoveragePattern coverage_pattern() const override;
  void set_coverage_pattern(PlanterConfig_SwathControl_CoveragePattern pattern) override;

 private:
  PlanterConfig& config_;
};

// Appends default entries until the lists in use hold 6 drive sections and
// 4 serial drives; longer lists keep their length.
void pad_drive_lists(DriveRowFields& fields);

}  // namespace veltrin::config
