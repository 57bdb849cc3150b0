# Linux's facts (and any Unix-like system's, built from the sources): where
# the manual is, as --help names it; what the manual says, in roff, of how
# to run the program, how to draw a run and which reasons a failure gives;
# and the Debian packages that build and pack it (each CPU's own are in
# cmake/platforms.cmake). The plot script's path is known only when the
# program is installed: LMS_PLOT_PATH stands in for it (src/linux/platform.cmake).
set(LMS_MANUAL "man lms")
set(LMS_MANUAL_RUN "Run the simulation in a new folder:
.PP
.RS
.EX
mkdir run && cd run
lms
.EE
.RE")
set(LMS_MANUAL_PLOT "Draw the run into
.B lms.png
in the same folder with gnuplot and the plot script installed with the
program:
.PP
.RS
.EX
gnuplot @LMS_PLOT_PATH@
.EE
.RE")
set(LMS_MANUAL_REASONS "lms: Y_OUT: Is a directory
.br
lms: ERROR: No space left on device
.br
lms: Y_OUT: Broken pipe")
set(LMS_MANUAL_SYSTEM [=[.\" (nothing more on this system)]=])
set(LMS_PACKAGES g++ cmake dpkg-dev lintian gnuplot-nox)
