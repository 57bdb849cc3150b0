# lms_plot_script(TO COMMAND): writes plot/lms.gp to the file TO with its
# usage line ("#   gnuplot ...") naming COMMAND, the command that runs it
# where TO is installed or unpacked.
function(lms_plot_script to command)
  file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/lms.gp script)
  string(REPLACE "\\" "\\\\" command "${command}")  # a replacement's backslashes are its own
  string(REGEX REPLACE "\n#   gnuplot [^\n]*\n" "\n#   ${command}\n" script "${script}")
  file(WRITE ${to} "${script}")
endfunction()
