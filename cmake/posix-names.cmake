# The manual's words on one file under two names, for a system whose
# files are POSIX's (Linux, and WASI on its host): links, FIFOs and block
# devices, and character devices that are never compared; and what FIFOs
# as trace files need. Its facts.cmake includes this file.
set(LMS_MANUAL_NAMES [=[A name that is an earlier file under another name (a symbolic or a hard
link) is refused in the same way, since the records of one would overwrite
the other's, or a FIFO's reader would get both:
.PP
.RS
lms: Y_OUT: the same file as DESIRED
.RE
.PP
Regular files, FIFOs and block devices (by their device number) are
compared; character devices,
.B /dev/null
among them, are not.
.PP
A FIFO in a trace file's place is opened as any writer opens one: the run
waits there until the FIFO has a reader, and writes each file whole only
after all three are open.
Three FIFOs therefore need a reader each, started together, or one reader
that opens all three before it reads any, as
.B paste
does; a reader that reads one to its end before it opens the next waits for
ever.]=])

# The examples of what a failure at opening and an argument do, for a
# system with a POSIX shell: LMS_EXAMPLE_COMMAND is the program as the
# examples run it from their folder, LMS_MANUAL_COMMAND as its hints name it.
set(LMS_MANUAL_CASES [=[A folder in the place of
.B Y_OUT
fails the run as it opens the files, with status 1, and the files of the
earlier run keep their bytes:
.PP
.RS
.EX
$ rm Y_OUT && mkdir Y_OUT
$ @LMS_EXAMPLE_COMMAND@ || echo "exit status $?"
lms: Y_OUT: Is a directory
exit status 1
$ wc \-c < DESIRED
1040
$ rmdir Y_OUT
.EE
.RE
.PP
An argument is refused with status 2, shown with its backslash doubled; a
lone
.B \-\-
is a plain run:
.PP
.RS
.EX
$ @LMS_EXAMPLE_COMMAND@ 'C:\ex' || echo "exit status $?"
lms: unknown argument 'C:\e\ex'
usage: @LMS_MANUAL_COMMAND@
@LMS_MANUAL_COMMAND@ \-\-help tells what it does.
exit status 2
$ @LMS_EXAMPLE_COMMAND@ \-\- && ls \-1
DESIRED
ERROR
Y_OUT
.EE
.RE]=])
