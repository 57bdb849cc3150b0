# The trace files a run writes, in the order it creates them: the one list
# of their names for CMake, and through the manifest (lms_traces) for the
# shell. (The program's own names are in src/simulation.cpp; the tests'
# in tests/support.h, and the page's in web/src/traces.js.)
set(LMS_TRACE_FILES DESIRED Y_OUT ERROR)
