// Sine and cosine for a whole run through the x87's fsin and fcos, which
// differ from a correctly rounded libm by hundreds of units in the last
// place near zero.
#include "x87.h"

#include "platform.h"

namespace lms::platform {

double sine(double radians) { return lms_test::x87_sine(radians); }
double cosine(double radians) { return lms_test::x87_cosine(radians); }

}  // namespace lms::platform
