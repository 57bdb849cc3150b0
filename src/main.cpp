// lms: simulates a 22-tap LMS adaptive filter learning a 1000 Hz tone and
// writes the trace files DESIRED, Y_OUT and ERROR. Takes no input.
#include "simulation.h"

int main() { return lms::run(); }
