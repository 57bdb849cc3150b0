/* The yardstick for the cost of a run: the same job written as a plain C
   program with stdio and nothing else, and no error handling. */
#include <math.h>
#include <stdio.h>

int main(void) {
    double W[22] = {0}, X[22] = {0};
    FILE* desired = fopen("DESIRED", "wb");
    FILE* Y_out = fopen("Y_OUT", "wb");
    FILE* error = fopen("ERROR", "wb");
    for (int T = 0; T < 40; ++T) {
        double a = T * 6.2831852 * 1000 / 8000;
        X[0] = sin(a);
        double D = cos(a) * 2.0;
        double Y = 0.0;
        for (int I = 0; I < 22; ++I) Y = W[I] * X[I] + Y;
        double E = D - Y;
        for (int I = 21; I >= 0; --I) {
            W[I] = W[I] + X[I] * (0.01 * E);
            if (I != 0) X[I] = X[I - 1];
        }
        double t = T / 8000.0;
        fprintf(desired, "\r\n%10g    %10f", t, D);
        fprintf(Y_out, "\r\n%10g    %10f", t, Y);
        fprintf(error, "\r\n%10g    %10f", t, E);
    }
    fclose(desired);
    fclose(Y_out);
    return fclose(error);
}
