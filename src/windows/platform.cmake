# Windows (64-bit), cross-compiled with MinGW-w64 (src/windows/toolchain.cmake)
# and run under Wine: one self-contained lms.exe, packed in the release's
# zip with its manual and the plot script (src/windows/release.cmake).

# Where the zip puts the manual, as --help names it, and where the manual
# says the plot script is and how to run it (roff).
set(LMS_MANUAL README.txt)
set(LMS_PLOT_SCRIPT "lms.gp, which comes beside lms.exe")
set(LMS_PLOT_COMMAND "gnuplot C:\\epath\\eto\\elms.gp")  # roff writes a backslash as \e

# The command line as UTF-16 (wmain), turned into UTF-8 for the program.
set(LMS_MAIN src/windows/main.cpp)
set(LMS_SYSTEM_LINK_OPTIONS -municode)

include(src/hosted/hosted.cmake)
