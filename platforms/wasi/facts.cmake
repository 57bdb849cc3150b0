# WebAssembly's facts: where the zip puts the manual, as --help names it;
# what the manual says, in roff, of how to run the module, how to draw a run
# and which reasons a failure gives; the Debian packages that build, run and
# pack it and test its page; and how the release builds it (the page too,
# whose test the release check runs).
set(LMS_MANUAL README.txt)
set(LMS_MANUAL_RUN [=[Unzip the zip into a folder
.BR lms ,
and run the simulation in a new folder beside it with Node.js 20 or later
and the runner that comes beside
.BR lms.wasm ;
it prints nothing when it succeeds:
.PP
.RS
.EX
$ unzip \-q lms\-@PROJECT_VERSION@\-wasm32\-wasi.zip \-d lms
$ mkdir run && cd run
$ node ../lms/wasi\-run.mjs ../lms/lms.wasm
$ ls \-1
DESIRED
ERROR
Y_OUT
.EE
.RE
.PP
Any other WASI runtime runs
.B lms.wasm
directly too, with the current folder preopened as
.BR . ,
the only folder the module can reach; its usage line still names the
zip's runner, the one way to run it that the module knows.]=])
set(LMS_MANUAL_PLOT [=[Draw the run into
.B lms.png
in the same folder with gnuplot and the plot script
.BR lms.gp ,
which comes beside
.BR lms.wasm :
.PP
.RS
.EX
$ gnuplot ../lms/lms.gp
$ ls lms.png
lms.png
.EE
.RE]=])
# The plot script's own comment on how to run it.
set(LMS_PLOT_COMMENT "gnuplot ../lms/lms.gp      (../lms: the folder of lms.wasm)")
set(LMS_MANUAL_REASONS "lms: Y_OUT: Is a directory
.br
lms: ERROR: No space left on device")
set(LMS_MANUAL_SYSTEM [=[.\" (nothing more on this system)]=])
set(LMS_MANUAL_COMMAND [=[node wasi\-run.mjs lms.wasm]=])
set(LMS_MANUAL_PROMPT $)
set(LMS_MANUAL_QUOTING [=[the two bytes of an e with an acute accent in UTF-8 show as
.BR \e303\e251 .]=])
set(LMS_MANUAL_STATUS [=[The runner ends with the module's status.]=])
# What a POSIX file system's names can be: links and FIFOs.
set(LMS_EXAMPLE_COMMAND [=[node ../lms/wasi\-run.mjs ../lms/lms.wasm]=])
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/posix-names.cmake)
set(LMS_MANUAL_SYNC [=[Before a file is closed, its bytes are synced to its disk (the runtime's
fd_datasync), so that a disk that cannot take them fails the run instead of
losing them after a reported success.
The module reaches only the folder preopened for it: a trace file that is
a link leading out of it is not found
.RB ( "No such file or directory" ).]=])
# The notices of the C library linked into lms.wasm, which its zip and the
# page carry: Debian's copyright file of it.
set(LMS_NOTICES /usr/share/doc/wasi-libc/copyright)
set(LMS_PACKAGES clang lld-14 binaryen wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32
  libclang-rt-14-dev-wasm32 nodejs zip mandoc chromium firefox-esr webkit2gtk-driver xvfb)
# The trace tests it gets beside the first three (tests/traces/): its
# runner's own too.
set(LMS_TRACE_TESTS links runner)
# lms.wasm's size in bytes: what the page and the zip carry, and what a
# browser compiles before the run.
set(LMS_SIZE_LIMIT 15087)
# The workflow presets that check it on its own emulator (CI runs them).
set(LMS_PRESETS wasi)
set(LMS_RELEASE_TOOLCHAIN platforms/wasi/toolchain.cmake)
set(LMS_RELEASE_BUILD_TYPE Release)
set(LMS_RELEASE_OPTIONS -DLMS_WEB=ON -DLMS_PAGE_TEST=OFF)
