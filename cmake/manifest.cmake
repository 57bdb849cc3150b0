# The platforms' facts (cmake/platforms.cmake, and each system's
# platforms/SYSTEM/facts.cmake) as shell variables, for what is not CMake: CI,
# which installs the packages and runs the presets they name, and the
# release check, which reads the manifest that the build writes beside it
# (BUILD/manifest.sh). As a script, it prints them:
#   cmake [-DVERSION=X.Y] -P cmake/manifest.cmake
# (without VERSION, CMakeLists.txt's). The variables:
#   lms_version        the version
#   lms_version_date   the date of its section in CHANGELOG.md, YYYY-MM-DD
#                      ("" while it has none)
#   lms_qemu_cpus      the Linux CPUs with presets of their own, run under qemu-user
#   lms_debs           the Debian architectures the release carries, the host's first
#   lms_runner_ARCH    how that architecture's program runs here ("" natively)
#   lms_runs_on_ARCH   the Debian architectures that also run it natively
#   lms_systems        the systems the release carries (folders under platforms/)
#   lms_system_presets the workflow presets that check each system on its
#                      own emulator (its facts' LMS_PRESETS)
#   lms_packages       every Debian package the platforms need
#   lms_notices_SYSTEM the notices of the C library linked into that system's
#                      program, which its artifacts carry (its facts'
#                      LMS_NOTICES), for the systems that have them
#   lms_traces         the trace files a run writes (cmake/traces.cmake)
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/traces.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)

# lms_manifest(RESULT VERSION): the manifest's text.
function(lms_manifest result version)
  set(presets "${LMS_QEMU_CPUS}")
  set(debs "")
  set(packages "")
  set(lines "")
  foreach(cpu IN LISTS LMS_CPUS)
    list(APPEND packages ${LMS_CPU_${cpu}_PACKAGES})
    if(NOT LMS_CPU_${cpu}_RELEASE)
      continue()
    endif()
    if(LMS_CPU_${cpu}_QEMU)
      list(APPEND debs ${cpu})
      string(APPEND lines "lms_runner_${cpu}='${LMS_CPU_${cpu}_QEMU} -L /usr/${LMS_CPU_${cpu}_TRIPLE}'\n")
    else()
      list(PREPEND debs ${cpu})
      string(APPEND lines "lms_runner_${cpu}=''\n")
    endif()
    string(REPLACE ";" " " runs_on "${LMS_CPU_${cpu}_RUNS_ON}")
    string(APPEND lines "lms_runs_on_${cpu}='${runs_on}'\n")
  endforeach()
  set(systems "")
  set(system_presets "")
  foreach(system IN LISTS LMS_SYSTEMS)
    unset(LMS_PACKAGES)  # each system's own, not the one before's
    unset(LMS_PRESETS)
    unset(LMS_NOTICES)
    include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../platforms/${system}/facts.cmake)
    list(APPEND packages ${LMS_PACKAGES})
    list(APPEND system_presets ${LMS_PRESETS})
    if(LMS_SYSTEM_${system}_RELEASE)
      list(APPEND systems ${system})
    endif()
    if(DEFINED LMS_NOTICES)
      string(APPEND lines "lms_notices_${system}='${LMS_NOTICES}'\n")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(traces "${LMS_TRACE_FILES}")
  foreach(name presets debs systems system_presets packages traces)
    string(REPLACE ";" " " ${name} "${${name}}")
  endforeach()
  lms_changelog_date(version_date "${version}")
  set(${result} "lms_version='${version}'
lms_version_date='${version_date}'
lms_qemu_cpus='${presets}'
lms_debs='${debs}'
${lines}lms_systems='${systems}'
lms_system_presets='${system_presets}'
lms_packages='${packages}'
lms_traces='${traces}'
" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED VERSION)
    lms_project_version(VERSION)
  endif()
  lms_manifest(text "${VERSION}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${text}")
endif()
