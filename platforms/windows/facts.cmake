# Windows's facts: where the zip puts the manual, as --help names it; what
# the manual says, in roff, of how to run the program, how to draw a run and
# which reasons a failure gives; the Debian packages that build, run and pack
# it; and how the release builds it.
set(LMS_MANUAL README.txt)
set(LMS_MANUAL_RUN [=[Unzip the zip into a folder, here
.BR C:\elms .
In a Command Prompt, run the simulation in a new folder, with
.B lms.exe
named by its path (or on the PATH); it prints nothing when it succeeds:
.PP
.RS
.EX
> md run
> cd run
> C:\elms\elms.exe
> if errorlevel 1 echo The run failed.
> if exist ERROR echo The files are there.
The files are there.
.EE
.RE]=])
set(LMS_MANUAL_CASES [=[A folder in the place of
.B Y_OUT
fails the run as it opens the files, with errorlevel 1, and the files of the
earlier run keep their bytes (its last record is still there):
.PP
.RS
.EX
> del Y_OUT
> md Y_OUT
> C:\elms\elms.exe
lms: Y_OUT: Permission denied
> if errorlevel 1 echo The run failed.
The run failed.
> find "0.004875" DESIRED

---------- DESIRED
  0.004875      1.414213
> rd Y_OUT
.EE
.RE
.PP
An argument is refused with errorlevel 2, shown with its backslash doubled;
a lone
.B \-\-
is a plain run:
.PP
.RS
.EX
> C:\elms\elms.exe C:\ex
lms: unknown argument 'C:\e\ex'
usage: lms.exe
lms.exe \-\-help tells what it does.
> if errorlevel 2 echo The argument was refused.
The argument was refused.
> C:\elms\elms.exe \-\-
> if exist Y_OUT echo The files are there.
The files are there.
.EE
.RE]=])
set(LMS_MANUAL_PLOT [=[With gnuplot for Windows, the plot script
.BR lms.gp ,
which comes beside
.BR lms.exe ,
draws the run into
.B lms.png
in the folder of the trace files: there, run
.BR "gnuplot C:\elms\elms.gp" .]=])
# The plot script's own comment on how to run it.
set(LMS_PLOT_COMMENT "gnuplot C:\\lms\\lms.gp      (C:\\lms: the folder of lms.exe)")
set(LMS_MANUAL_REASONS "lms: Y_OUT: Permission denied
.br
lms: ERROR: No space left on device")
set(LMS_MANUAL_SYSTEM [=[.\" (nothing more on this system)]=])
# Its own help switch, beside --help and -h (src/platform.h: native_help).
set(LMS_NATIVE_HELP /?)
set(LMS_MANUAL_COMMAND lms.exe)
set(LMS_MANUAL_PROMPT >)
set(LMS_MANUAL_QUOTING [=[Windows hands the program its command line as Unicode, which it takes as
UTF-8: the two bytes of an e with an acute accent show as
.BR \e303\e251 .]=])
set(LMS_MANUAL_STATUS [=[The status is the errorlevel, which a batch file tests with
.BR "if errorlevel 1" .]=])
set(LMS_MANUAL_NAMES [=[A name that is an earlier file under another name (a hard link, or a
symbolic link of NTFS) is refused in the same way, since the records of one
would overwrite the other's:
.PP
.RS
lms: Y_OUT: the same file as DESIRED
.RE
.PP
On a volume without a serial number, which cannot tell its files apart by
their indexes, the two names show only when each file is read back after
the run, and DESIRED's line then says it was changed by another name.
Devices, NUL among them, are not compared.]=])
set(LMS_MANUAL_SYNC [=[Before a file on a disk is closed, its bytes are committed to the disk
.RB ( _commit ),
so that a disk that cannot take them fails the run instead of losing them
after a reported success; the console and devices are not.
Ctrl+C or Ctrl+Break while the files are written waits until they are
closed: no file is left half written, and the run then ends as Ctrl+C ends
it.]=])
# The notices of the MinGW-w64 runtime linked into lms.exe, which its zip
# carries: Debian's copyright file of it.
set(LMS_NOTICES /usr/share/doc/mingw-w64-x86-64-dev/copyright)
set(LMS_PACKAGES g++-mingw-w64-x86-64-posix wine wine64 zip mandoc)
# The trace tests it gets beside the first three (tests/traces/), and Wine's
# setup, which makes its prefix, run once before them.
set(LMS_TRACE_TESTS links no-serial)
# A run that a stop ends (Ctrl+C, which Wine makes of a SIGINT), as Wine
# hands its status on: the low byte of STATUS_CONTROL_C_EXIT, 0xC000013A.
set(LMS_STOP_STATUS 58)
set(LMS_EMULATOR_SETUP cmd /c exit 0)
# The workflow presets that check it on its own emulator (CI runs them).
set(LMS_PRESETS windows)
set(LMS_RELEASE_TOOLCHAIN platforms/windows/toolchain.cmake)
set(LMS_RELEASE_BUILD_TYPE Release)
set(LMS_RELEASE_OPTIONS "")
