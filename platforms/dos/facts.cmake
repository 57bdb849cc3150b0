# DOS's facts: where LMS.ZIP puts the manual, as --help names it; what the
# manual says, in roff, of how to run the program, how to draw a run, which
# reasons a failure gives and what else DOS does; the Debian packages that
# build, run and pack it; and how the release builds it.
set(LMS_MANUAL "DOC\\LMS\\LMS.TXT")
set(LMS_MANUAL_RUN [=[DOS runs
.B LMS.COM
when it is on the PATH, as FreeDOS's
.B FDINST INSTALL LMS.ZIP
puts it (in
.BR %DOSDIR%\eBIN ,
with the manual in
.BR %DOSDIR%\eDOC\eLMS ),
or by its path: with LMS.ZIP unzipped at the root of the drive, that is
.BR \eBIN\eLMS .
In a folder of its own, from the prompt or a batch file; it prints nothing
when it succeeds:
.PP
.RS
.EX
> MD RUN
> CD RUN
> \eBIN\eLMS
> IF ERRORLEVEL 1 ECHO The run failed.
> IF EXIST ERROR ECHO The files are there.
The files are there.
.EE
.RE
.PP
The three files appear in that folder.
.B LMS.COM
needs a 386 or later with a 387 or later floating-point unit, and 64 KiB of
memory.]=])
set(LMS_MANUAL_PLOT "To draw the run, copy the three files to a system with gnuplot and the
plot script lms.gp, which comes with the program for Linux, Windows and
WebAssembly.")
set(LMS_MANUAL_REASONS "lms: Y_OUT: Access denied
.br
lms: ERROR: Disk full")
set(LMS_MANUAL_SYSTEM ".SS On DOS
.B LMS.COM
writes the line ended by CR LF on handle 2, which shows on the screen; the
status is the errorlevel.
The reason is DOS's own: the precise one of DOS 3 and later, and
.B Disk full
for a write that DOS takes only in part.
A disk that is not ready or write-protected fails the write with its reason
instead of asking Abort, Retry, Fail.
If DOS gives the program less than a whole 64 KiB segment of memory, it
prints
.PP
.RS
lms: not enough memory
.RE
.PP
and ends with errorlevel 1 before it creates any file.
Handles 0 to 2 that the caller closed are opened on NUL first, so that no
trace file takes their place.
A folder in a trace file's place gives
.B \"Access denied\"
under MS-DOS; DOSBox, by its build, gives that or
.BR \"File not found\" .")
set(LMS_MANUAL_CASES [=[A folder in the place of
.B Y_OUT
fails the run as it opens the files, with errorlevel 1, and the files of the
earlier run stay. Its line,
.BR "lms: Y_OUT: Access denied" ,
goes to the screen on handle 2, which COMMAND.COM cannot redirect; so the
examples show only what each command prints on standard output:
.PP
.RS
.EX
> DEL Y_OUT
> MD Y_OUT
> \eBIN\eLMS
> IF ERRORLEVEL 1 ECHO The run failed.
The run failed.
> IF EXIST DESIRED ECHO DESIRED is still there.
DESIRED is still there.
> RD Y_OUT
.EE
.RE
.PP
An argument is refused with errorlevel 2, its line, the usage and the hint
on the screen; a lone
.B \-\-
is a plain run:
.PP
.RS
.EX
> \eBIN\eLMS X
> IF ERRORLEVEL 2 ECHO The argument was refused.
The argument was refused.
> \eBIN\eLMS \-\-
> IF EXIST Y_OUT ECHO The files are there.
The files are there.
.EE
.RE]=])
# Its own help switch, beside --help and -h (src/platform.h: native_help).
set(LMS_NATIVE_HELP /?)
set(LMS_MANUAL_COMMAND LMS)
set(LMS_MANUAL_PROMPT >)
# DOS hands a program its whole command tail as one argument.
set(LMS_ARGUMENTS_AS_ONE ON)
set(LMS_MANUAL_QUOTING [=[a byte of 128 or more, as a letter of the code page is, shows as a
backslash and its three octal digits: an e with an acute accent, typed in
code page 437 or 850, is the byte 130, and shows as
.BR \e202 .]=])
set(LMS_MANUAL_STATUS [=[The status is the errorlevel, which a batch file tests with
.BR "IF ERRORLEVEL 1" .]=])
set(LMS_MANUAL_NAMES [=[DOS has no links: two names are always two files.]=])
set(LMS_MANUAL_SYNC [=[Before a file on a disk is closed, DOS 3.3 and later commit its buffers to
the disk, so that a disk that cannot take them fails the run instead of
losing them after a reported success; devices are not committed.]=])
set(LMS_PACKAGES g++-i686-linux-gnu binutils-i686-linux-gnu dosbox mtools zip mandoc)
# No trace test beside the first three (tests/traces/): DOS has no links,
# and standard error reaches only DOSBox's screen.
set(LMS_TRACE_TESTS "")
# LMS.COM's size in bytes: one 64 KiB segment holds it, its data and the
# stack of a run, and it is the DOS users' whole download.
set(LMS_SIZE_LIMIT 8760)
set(LMS_STDERR_SHOWN OFF)
# The workflow presets that check it on its own emulator (CI runs them).
set(LMS_PRESETS dos)
set(LMS_RELEASE_TOOLCHAIN platforms/dos/toolchain.cmake)
set(LMS_RELEASE_BUILD_TYPE MinSizeRel)
set(LMS_RELEASE_OPTIONS "")
