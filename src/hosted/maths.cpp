// Sine and cosine on a hosted system: the C library's maths.
#include <cmath>

#include "platform.h"

namespace lms::platform {

double sine(double radians) { return std::sin(radians); }
double cosine(double radians) { return std::cos(radians); }

}  // namespace lms::platform
