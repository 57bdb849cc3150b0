#!/usr/bin/env python3
"""Computes the expected trace files of an lms run, independently of the
program: Python's own float formatting stands in for C's printf.

Run from this folder: python3 generate.py
"""
import math

TAPS, MU, SAMPLES = 22, 0.01, 40
W = [0.0] * TAPS
X = [0.0] * TAPS
files = {"DESIRED": [], "Y_OUT": [], "ERROR": []}
for T in range(SAMPLES):
    a = T * 6.2831852 * 1000 / 8000
    X[0] = math.sin(a)
    D = math.cos(a) * 2.0
    Y = 0.0
    for I in range(TAPS):
        Y = W[I] * X[I] + Y
    E = D - Y
    for I in range(TAPS - 1, -1, -1):
        W[I] = W[I] + X[I] * (MU * E)
        if I:
            X[I] = X[I - 1]
    t = T / 8000
    for name, value in (("DESIRED", D), ("Y_OUT", Y), ("ERROR", E)):
        files[name].append("\r\n%10g    %10f" % (t, value))
for name, records in files.items():
    with open(name, "wb") as f:
        f.write("".join(records).encode("ascii"))
