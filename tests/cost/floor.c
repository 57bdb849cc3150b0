/* The floor under both costs: a program that loads the same C and maths
   libraries as lms and the baseline and does nothing else. What lies above
   it is a program's own work. */
#include <math.h>

int main(void) {
    volatile double x = 1.0;
    return sin(x) > 2.0;
}
