# The man page's words that follow from a system's facts (its facts.cmake,
# included first): its synopsis, its help options and its status 2, from
# LMS_MANUAL_COMMAND (how the program is run there, as roff), LMS_NATIVE_HELP
# (the system's own help switch, if any) and LMS_ARGUMENTS_AS_ONE (DOS: the
# program is handed its whole command tail as one argument).
set(help_words ".B \\-\\-help\n|\n.B \\-h")
set(help_options ".BR \\-\\-help \", \" \\-h")
set(known ".BR \\-\\-help ,\n.BR \\-h ,")
if(LMS_NATIVE_HELP)
  string(APPEND help_words "\n|\n.B ${LMS_NATIVE_HELP}\\&")
  string(APPEND help_options " \", \" ${LMS_NATIVE_HELP}")
  string(APPEND known "\n.BR ${LMS_NATIVE_HELP} ,")
endif()
set(LMS_MANUAL_SYNOPSIS ".B ${LMS_MANUAL_COMMAND}\n.br\n.B ${LMS_MANUAL_COMMAND}\n${help_words}\n|\n.B \\-\\-version")
set(LMS_MANUAL_HELP "${help_options}")
if(LMS_ARGUMENTS_AS_ONE)
  set(LMS_MANUAL_STATUS_2 "An argument other than\n${known}\n.B \\-\\-version\nor a lone\n.BR \\-\\- .\nDOS hands the program its whole command tail as one argument, so\n.B LMS \\-\\- x\nnames the argument '\\-\\- x'.")
else()
  set(LMS_MANUAL_STATUS_2 "An argument other than\n${known}\n.B \\-\\-version\nor a lone\n.BR \\-\\- ,\nor more than one.")
endif()
unset(help_words)
unset(help_options)
unset(known)
# How the program is run there as plain text, as its usage line and hints
# name it (LMS_COMMAND, which the program is built with).
string(REPLACE "\\-" "-" LMS_COMMAND "${LMS_MANUAL_COMMAND}")
# The examples may name the version (a file of the release) and the command.
string(CONFIGURE "${LMS_MANUAL_RUN}" LMS_MANUAL_RUN @ONLY)
string(CONFIGURE "${LMS_MANUAL_CASES}" LMS_MANUAL_CASES @ONLY)
