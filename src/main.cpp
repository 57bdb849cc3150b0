// lms: simulates a 22-tap LMS adaptive filter learning a 1000 Hz tone and
// writes its trace files. Takes no arguments.
#include "command.h"

int main(int argc, char** argv) { return lms::command(argc - 1, argv + 1); }
