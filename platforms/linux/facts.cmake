# Linux's facts (and any Unix-like system's, built from the sources): where
# the manual is, as --help names it; what the manual says, in roff, of how
# to run the program, how to draw a run and which reasons a failure gives;
# and the Debian packages that build and pack it (each CPU's own are in
# cmake/platforms.cmake). The plot script's path is known only when the
# program is installed: LMS_PLOT_INSTALLED stands in for it (platforms/linux/build.cmake).
set(LMS_MANUAL "man lms")
set(LMS_MANUAL_RUN [=[Run the simulation in a new folder; it prints nothing when it succeeds, and
.B ls \-1
then shows its three files:
.PP
.RS
.EX
$ mkdir run && cd run
$ lms
$ ls \-1
DESIRED
ERROR
Y_OUT
.EE
.RE]=])
set(LMS_MANUAL_PLOT [=[Draw the run into
.B lms.png
in the same folder with gnuplot, which the program itself does not need
(on Debian, install
.BR gnuplot\-nox ),
and the plot script installed with the program:
.PP
.RS
.EX
$ gnuplot @LMS_PLOT_INSTALLED@
$ ls lms.png
lms.png
.EE
.RE]=])
set(LMS_MANUAL_REASONS "lms: Y_OUT: Is a directory
.br
lms: ERROR: No space left on device
.br
lms: Y_OUT: Broken pipe")
set(LMS_MANUAL_SYSTEM [=[.\" (nothing more on this system)]=])
set(LMS_MANUAL_COMMAND lms)
set(LMS_MANUAL_PROMPT $)
set(LMS_MANUAL_QUOTING [=[the two bytes of an e with an acute accent in UTF-8 show as
.BR \e303\e251 .]=])
set(LMS_MANUAL_STATUS [=[.\" (a shell's $? is the status)]=])
# What a POSIX file system's names can be: links and FIFOs.
set(LMS_EXAMPLE_COMMAND lms)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/posix-names.cmake)
string(APPEND LMS_MANUAL_CASES "\n" [=[
.PP
A write that fails is named with its reason, and the other files are still
written in full (here Y_OUT is the full device, whose every write fails):
.PP
.RS
.EX
$ rm Y_OUT && ln \-s /dev/full Y_OUT
$ lms || echo "exit status $?"
lms: Y_OUT: No space left on device
exit status 1
$ wc \-c < ERROR
1040
$ rm Y_OUT && lms
.EE
.RE]=])
set(LMS_MANUAL_SYNC [=[Before a regular file or a block device is closed, its bytes are synced to
its disk
.RB ( fdatasync (2)),
so that a disk that cannot take them fails the run instead of losing them
after a reported success; pipes, terminals and character devices are not
synced.
A trace file that is a pipe whose reader has gone, or one that reaches the
file-size limit, fails with its reason, as a failed write does.
A signal that would end or stop the program while the files are written
(SIGINT, as Ctrl+C sends, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 or any other
that can be held; not SIGKILL) waits until they are closed: no file is left
half written, and the run then ends as the signal ends it.]=])
set(LMS_PACKAGES g++ cmake dpkg-dev lintian gnuplot-nox man-db)
# The trace tests it gets beside the first three (tests/traces/).
set(LMS_TRACE_TESTS links large-inodes)
# A run that a stop ends, as its caller's shell sees it: 128 + SIGINT's 2.
set(LMS_STOP_STATUS 130)
