// Field readers and writers of the configuration key tables that hold
// doubles, floats, bytes and fixed texts, and application rates converted
// between imperial (per acre) and metric (per hectare) units by drive kind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

namespace veltrin::config {

// Each stores only when text holds a number (number_parse.h) within
// minimum..maximum; false leaves *target unchanged.
bool parse_double_in_range(double* target, std::string_view text, double minimum, double maximum);
bool parse_float_in_range(float* target, std::string_view text, double minimum, double maximum);
bool parse_byte_in_range(uint8_t* target, std::string_view text, int minimum, int maximum);

// Writers with the caller's count of decimals ("%lf" and "%f" are 6).
void print_double(std::FILE* file, int decimals, double value);
void print_float(std::FILE* file, int decimals, float value);
// The text of a fixed field, up to its first terminator or its end.
void print_fixed_text(std::FILE* file, std::span<const char> field);
void print_int64(std::FILE* file, int64_t value);

// Copies text into field, cut to field.size() - 1 bytes, always terminated.
void copy_fixed_text(std::span<char> field, std::string_view text);

// Drive kinds are the drive-section states: 0 disabled, 1 seeding, 2 fluid,
// 3 granular. Stored rates are seeds, US gallons or pounds per acre.
double rate_to_metric(int drive_kind, double imperial_rate);
double rate_from_metric(int drive_kind, double metric_rate);
bool rate_is_valid(int drive_kind, double imperial_rate);
double rate_default(int drive_kind);

}  // namespace veltrin::config
