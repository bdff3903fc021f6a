/*
 * Rounds before printing, so that 0.125 with two decimals gives 0.13, where fmt alone would give
 * 0.12.
 */
#include "platform/core/Format.h"

#include <cmath>

namespace tandemere::core {

std::string FormatFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  // Adding zero turns -0 into 0.
  return fmt::format("{:.{}f}", std::isfinite(rounded) ? rounded + 0.0 : value, decimals);
}

}  // namespace tandemere::core
