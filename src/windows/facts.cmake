# Windows's facts: where the zip puts the manual, as --help names it; what
# the manual says, in roff, of how to run the program, how to draw a run and
# which reasons a failure gives; the Debian packages that build, run and pack
# it; and how the release builds it.
set(LMS_MANUAL README.txt)
set(LMS_MANUAL_RUN "In a Command Prompt, run the simulation in a new folder, with
.B lms.exe
named by its path (or on the PATH):
.PP
.RS
.EX
md run
cd run
C:\\elms\\elms.exe
if errorlevel 1 echo The run failed.
.EE
.RE")  # roff writes a backslash as \e
set(LMS_MANUAL_PLOT "Draw the run into
.B lms.png
in the same folder with gnuplot and the plot script
.BR lms.gp ,
which comes beside
.BR lms.exe :
.PP
.RS
.EX
gnuplot C:\\elms\\elms.gp
.EE
.RE")
# The plot script's own comment on how to run it.
set(LMS_PLOT_USAGE "gnuplot C:\\lms\\lms.gp      (C:\\lms: the folder of lms.exe)")
set(LMS_MANUAL_REASONS "lms: Y_OUT: Permission denied
.br
lms: ERROR: No space left on device")
set(LMS_MANUAL_SYSTEM [=[.\" (nothing more on this system)]=])
set(LMS_PACKAGES g++-mingw-w64-x86-64-posix wine wine64 zip mandoc)
# The workflow presets that check it on its own emulator (CI runs them).
set(LMS_PRESETS mingw)
set(LMS_RELEASE_TOOLCHAIN src/windows/toolchain.cmake)
set(LMS_RELEASE_BUILD_TYPE Release)
set(LMS_RELEASE_OPTIONS "")
