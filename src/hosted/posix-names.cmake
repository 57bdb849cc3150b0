# The manual's words on one file under two names, for a system whose
# files are POSIX's (Linux, and WASI on its host): links and FIFOs, and
# devices that are never compared. Its facts.cmake includes this file.
set(LMS_MANUAL_NAMES [=[A name that is an earlier file under another name (a symbolic or a hard
link) is refused in the same way, since the records of one would overwrite
the other's, or a FIFO's reader would get both:
.PP
.RS
lms: Y_OUT: the same file as DESIRED
.RE
.PP
Regular files and FIFOs are compared; devices,
.B /dev/null
among them, are not.]=])
