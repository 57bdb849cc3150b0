# The trace files a run writes, in the order it creates them: the list of
# their names for CMake, and through the manifest (lms_traces) for the
# shell. The program's own names are in src/simulation.cpp, the tests' in
# tests/support.h, the page's in web/src/traces.js and the expected files'
# generator's in tests/expected/generate.py:
# Build.TheTraceFilesAreListedAlikeEverywhere holds each to this one.
set(LMS_TRACE_FILES DESIRED Y_OUT ERROR)
