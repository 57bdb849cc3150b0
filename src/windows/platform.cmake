# Windows (64-bit), cross-compiled with MinGW-w64 (src/windows/toolchain.cmake)
# and run under Wine: one self-contained lms.exe, packed in the release's
# zip with its manual and the plot script (src/windows/release.cmake).

# Where the zip puts the manual, as --help names it.
set(LMS_MANUAL README.txt)
set(plot_script "lms.gp, which comes beside lms.exe")
set(plot_command "gnuplot C:\\epath\\eto\\elms.gp")  # roff writes a backslash as \e
set(LMS_MANUAL_PLOT "Draw the run into
.B lms.png
in the same folder with gnuplot and the plot script ${plot_script}:
.PP
.RS
.EX
${plot_command}
.EE
.RE")

include(src/hosted/hosted.cmake)
