# The trace files a run writes, in the order it creates them: the list of
# their names for CMake, and through the manifest (lms_traces) for the
# shell. Where another language needs its own list (the program's
# src/simulation.cpp, the tests' tests/support.h, the page's
# web/src/traces.js, the expected files' generator, the cost test's plain C
# program), and wherever the sources' words name the files (the help, the
# README, the man page, the packages' descriptions),
# Build.TheTraceFilesAreListedAlikeEverywhere holds each to this one, and
# names what differs (docs/DEVELOPING.md, A new trace file).
set(LMS_TRACE_FILES DESIRED Y_OUT ERROR)
