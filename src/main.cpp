// lms: simulates a 22-tap LMS adaptive filter learning a 1000 Hz tone and
// writes the trace files DESIRED, Y_OUT and ERROR. Takes no arguments.
#include "command.h"

int main(int argc, char** argv) { return lms::command(argc - 1, argv + 1); }
