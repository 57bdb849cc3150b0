// Sine and cosine for a whole run through LMS.COM's own fsin and fcos
// (src/dos/x87.h), which differ from a correctly rounded libm by hundreds
// of units in the last place near zero.
#include "dos/x87.h"

#include "platform.h"

namespace lms::platform {

double sine(double radians) { return x87::sine(radians); }
double cosine(double radians) { return x87::cosine(radians); }

}  // namespace lms::platform
