# CHANGELOG.md, the one source of the release notes: a section a version,
# newest first, each headed by "VERSION (YYYY-MM-DD)" underlined with "=",
# whose items are the lines that start with "* " (and the indented lines
# that go on from them).
#   lms_changelog_date(RESULT VERSION): the version's date, or "" when it
#     has no section.
#   lms_debian_changelog(RESULT VERSION MAINTAINER): Debian's changelog made
#     from the sections up to VERSION; stops, in one line, when VERSION has
#     none. Its dates are noon of each section's date, as GNU date words
#     them (RFC 2822).
include_guard(GLOBAL)
set(LMS_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)

# The sections as a list of "VERSION|DATE|ITEM\nITEM..." entries, newest
# first; each item one line, with each ";" of it as the byte 0x01, so that
# the list keeps it.
function(lms_changelog_sections result)
  file(READ ${LMS_CHANGELOG} text)
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(sections "")
  set(current "")
  set(previous "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^=+$" AND previous MATCHES "^([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      if(NOT current STREQUAL "")
        list(APPEND sections "${current}")
      endif()
      set(current "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|")
    elseif(NOT current STREQUAL "" AND line MATCHES "^\\* (.*)$")
      string(APPEND current "\n${CMAKE_MATCH_1}")
    elseif(NOT current STREQUAL "" AND NOT current MATCHES "\\|$" AND line MATCHES "^  +([^ ].*)$")
      string(APPEND current " ${CMAKE_MATCH_1}")
    endif()
    set(previous "${line}")
  endforeach()
  if(NOT current STREQUAL "")
    list(APPEND sections "${current}")
  endif()
  set(${result} "${sections}" PARENT_SCOPE)
endfunction()

function(lms_changelog_date result version)
  lms_changelog_sections(sections)
  set(${result} "" PARENT_SCOPE)
  foreach(section IN LISTS sections)
    if(section MATCHES "^([^|]*)\\|([^|]*)\\|" AND CMAKE_MATCH_1 STREQUAL version)
      set(${result} ${CMAKE_MATCH_2} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# lms_wrapped_item(RESULT TEXT): "  * TEXT" broken into lines of at most 79
# characters, as Debian's changelog wants them, each later one indented by
# four spaces.
function(lms_wrapped_item result text)
  string(REPLACE " " ";" words "${text}")
  set(out "")
  set(line "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 79 AND NOT line STREQUAL "    " AND NOT line STREQUAL "  *")
      string(APPEND out "${line}\n")
      set(line "   ")
    endif()
    string(APPEND line " ${word}")
  endforeach()
  set(${result} "${out}${line}\n" PARENT_SCOPE)
endfunction()

function(lms_debian_changelog result version maintainer)
  lms_changelog_date(date ${version})
  if(date STREQUAL "")
    message(FATAL_ERROR "lms: CHANGELOG.md has no section for version ${version}: write it first")
  endif()
  lms_changelog_sections(sections)
  set(text "")
  set(reached FALSE)
  foreach(section IN LISTS sections)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" ignored "${section}")
    set(this ${CMAKE_MATCH_1})
    set(day ${CMAKE_MATCH_2})
    set(items "${CMAKE_MATCH_3}")
    if(this STREQUAL version)
      set(reached TRUE)
    endif()
    if(NOT reached)
      continue()  # newer than the version packed
    endif()
    execute_process(COMMAND date -u -R -d "${day} 12:00:00 UTC"
      OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "lms: GNU date cannot read the date ${day} of version ${this} in CHANGELOG.md")
    endif()
    string(REGEX REPLACE "^\n" "" items "${items}")
    string(REPLACE "`" "" items "${items}")
    if(items STREQUAL "")
      set(items "Version ${this}.")
    endif()
    string(REPLACE "\n" ";" items "${items}")
    string(ASCII 1 semicolon)
    set(wrapped "")
    foreach(item IN LISTS items)
      lms_wrapped_item(lines "${item}")
      string(REPLACE "${semicolon}" ";" lines "${lines}")
      string(APPEND wrapped "${lines}")
    endforeach()
    string(APPEND text "lms (${this}) unstable; urgency=medium\n\n${wrapped}\n -- ${maintainer}  ${when}\n\n")
  endforeach()
  string(REGEX REPLACE "\n\n$" "\n" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()
