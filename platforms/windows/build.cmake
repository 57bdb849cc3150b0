# Windows (64-bit), cross-compiled with MinGW-w64 (platforms/windows/toolchain.cmake)
# and run under Wine: one self-contained lms.exe, packed in the release's
# zip with its manual and the plot script (platforms/windows/pack.cmake).

# The command line as UTF-16 (wmain), turned into UTF-8 for the program.
set(LMS_MAIN src/windows/main.cpp)
set(LMS_SYSTEM_LINK_OPTIONS -municode)
# An optimised lms.exe is linked without its symbols, as the other systems'
# installed programs are stripped (the linker's -s, which keeps the time
# stamp out as strip would not).
list(APPEND LMS_SYSTEM_LINK_OPTIONS $<$<CONFIG:Release,MinSizeRel>:-s>)

include(cmake/hosted.cmake)
