# lms_linux_manual(TEMPLATE PLOT_PATH MAN GP): the man page and the plot
# script as installed, each naming the plot script at PLOT_PATH (a path, or
# a shell expression that gives one): MAN, configured from TEMPLATE (the
# build's lms.1.install, which keeps @LMS_PLOT_INSTALLED@ for it), and GP, the
# plot script with its usage line. The install calls it for its prefix
# (install-manual.cmake.in); the tarball's packing, for the folder the
# tarball is unpacked into (pack.cmake).
function(lms_linux_manual template plot_path man gp)
  set(LMS_PLOT_INSTALLED "${plot_path}")
  configure_file(${template} ${man} @ONLY)
  include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../plot/script.cmake)
  lms_plot_script(${gp} "gnuplot ${plot_path}")
endfunction()
