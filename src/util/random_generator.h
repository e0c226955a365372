// Marsaglia's multiply-with-carry generator of two 16-bit lag-1 sequences:
// uniform draws and draws from common distributions. The step also exists
// as free functions on two state words the caller keeps. Not thread-safe:
// each instance belongs to one thread.
#pragma once

#include <cstdint>

// Sets the two state words to the fixed seeds (w 521288629, z 362436069).
void mwc_random_seed(uint32_t& w, uint32_t& z);
// One step; returns the 32-bit value.
uint32_t mwc_random_next_uint(uint32_t& w, uint32_t& z);
// One step; returns the value scaled into [0, 1).
double mwc_random_next(uint32_t& w, uint32_t& z);

class RandomGenerator {
 public:
  // Starts from the fixed seeds.
  RandomGenerator() { mwc_random_seed(w_, z_); }

  void set_state(uint32_t w, uint32_t z) {
    w_ = w;
    z_ = z;
  }
  uint32_t w() const { return w_; }
  uint32_t z() const { return z_; }

  uint32_t next_uint() { return mwc_random_next_uint(w_, z_); }
  double uniform() { return mwc_random_next(w_, z_); }

  // The draws below throw std::invalid_argument for a parameter outside
  // the distribution's domain.
  double normal(double mean, double standard_deviation);
  double exponential(double mean);
  double gamma(double shape, double scale);
  double chi_square(double degrees_of_freedom);
  double inverse_gamma(double shape, double scale);
  double weibull(double shape, double scale);
  double cauchy(double median, double scale);
  double student_t(double degrees_of_freedom);
  double laplace(double mean, double scale);
  double log_normal(double mu, double sigma);
  double beta(double a, double b);
  int poisson(double lambda);

  // ln(n!); throws std::invalid_argument for a negative n.
  static double log_factorial(int n);

 private:
  // A uniform draw in (0, 1): a zero is drawn again, so the logarithms
  // of the draws stay finite.
  double positive_uniform();

  uint32_t w_ = 0;
  uint32_t z_ = 0;
};
