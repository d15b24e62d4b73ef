# lpj2qdx_add_dictionary(<target> PROJECT <lpj> [DRC <drc>] [OUTPUT <qdx>]
#                        [FLAT] [PREPROCESS] [CHARSET unicode|codepage|utf8]
#                        [CHECK] [CHECKS <name>...] [DROP_BROKEN]
#                        [BASELINE <report.json>] [MIN_TRANSLATED <P>]
#                        [REPORT <file>...])
#
# Adds <target>, built by default, which converts the project into a
# dictionary whenever the project, the DRC file or the baseline changed.
# Relative PROJECT, DRC and BASELINE paths are taken from the current source
# folder, relative OUTPUT and REPORT paths from the current build folder;
# the default OUTPUT is ${CMAKE_CURRENT_BINARY_DIR}/<project name>.qdx.
# Nothing is written into the source tree. The target's property
# LPJ2QDX_OUTPUT is the dictionary's path, for install(FILES ...).
#
# Each option is lpj2qdxbuild's of the same name: CHECK -check, CHECKS
# -check:<names>, DROP_BROKEN -drop-broken, BASELINE -baseline:,
# MIN_TRANSLATED -min-translated:, each REPORT file a -report:. When the
# checks or the minimum share fail, the build fails and leaves no
# dictionary behind that would look up to date, nor any other file but the
# reports.

# Run as a script (cmake -DLPJ2QDX_OUTPUT=<qdx> -P lpj2qdxDictionary.cmake
# <lpj2qdxbuild> <option>...): runs lpj2qdxbuild, which writes
# <qdx>.checking, and makes that the dictionary only when it succeeded.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED LPJ2QDX_OUTPUT)
  # The command follows the script's path, which follows "-P".
  set(_command)
  set(_first 0)
  math(EXPR _last "${CMAKE_ARGC} - 1")
  foreach(_i RANGE ${_last})
    if(_first GREATER 0 AND _i GREATER_EQUAL _first)
      list(APPEND _command "${CMAKE_ARGV${_i}}")
    elseif(_first EQUAL 0 AND CMAKE_ARGV${_i} STREQUAL "-P")
      math(EXPR _first "${_i} + 2")
    endif()
  endforeach()
  execute_process(COMMAND ${_command} "-out:${LPJ2QDX_OUTPUT}.checking" RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    file(REMOVE "${LPJ2QDX_OUTPUT}.checking")
    message(FATAL_ERROR "lpj2qdxbuild failed (${_result}): ${LPJ2QDX_OUTPUT} was not written")
  endif()
  file(RENAME "${LPJ2QDX_OUTPUT}.checking" "${LPJ2QDX_OUTPUT}")
  return()
endif()

set(_LPJ2QDX_DICTIONARY_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(lpj2qdx_add_dictionary target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "FLAT;PREPROCESS;CHECK;DROP_BROKEN"
                        "PROJECT;DRC;OUTPUT;CHARSET;BASELINE;MIN_TRANSLATED" "CHECKS;REPORT")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lpj2qdx_add_dictionary(${target}): unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_PROJECT)
    message(FATAL_ERROR "lpj2qdx_add_dictionary(${target}): PROJECT is required")
  endif()
  get_filename_component(project "${ARG_PROJECT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_OUTPUT)
    get_filename_component(output "${ARG_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  else()
    get_filename_component(name "${project}" NAME_WLE)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${name}.qdx")
  endif()

  set(options "-file:${project}")
  set(depends "${project}")
  if(ARG_DRC)
    get_filename_component(drc "${ARG_DRC}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND options "-drc:${drc}")
    list(APPEND depends "${drc}")
  endif()
  if(ARG_FLAT)
    list(APPEND options -flat)
  endif()
  if(ARG_PREPROCESS)
    list(APPEND options -preprocess)
  endif()
  if(ARG_CHARSET)
    if(NOT ARG_CHARSET MATCHES "^(unicode|codepage|utf8)$")
      message(FATAL_ERROR "lpj2qdx_add_dictionary(${target}): CHARSET is unicode, codepage or utf8, not '${ARG_CHARSET}'")
    endif()
    list(APPEND options "-charset:${ARG_CHARSET}")
  endif()

  if(ARG_CHECKS)
    string(REPLACE ";" "," names "${ARG_CHECKS}")
    list(APPEND options "-check:${names}")
  elseif(ARG_CHECK)
    list(APPEND options -check)
  endif()
  if((ARG_DROP_BROKEN OR ARG_BASELINE) AND NOT (ARG_CHECK OR ARG_CHECKS))
    message(FATAL_ERROR "lpj2qdx_add_dictionary(${target}): DROP_BROKEN and BASELINE need CHECK or CHECKS")
  endif()
  if(ARG_DROP_BROKEN)
    list(APPEND options -drop-broken)
  endif()
  if(ARG_BASELINE)
    get_filename_component(baseline "${ARG_BASELINE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND options "-baseline:${baseline}")
    list(APPEND depends "${baseline}")
  endif()
  if(DEFINED ARG_MIN_TRANSLATED)
    if(NOT ARG_MIN_TRANSLATED MATCHES "^[0-9]+$" OR ARG_MIN_TRANSLATED GREATER 100)
      message(FATAL_ERROR "lpj2qdx_add_dictionary(${target}): MIN_TRANSLATED is 0 to 100, not '${ARG_MIN_TRANSLATED}'")
    endif()
    list(APPEND options "-min-translated:${ARG_MIN_TRANSLATED}")
  endif()
  set(reports)
  foreach(report IN LISTS ARG_REPORT)
    get_filename_component(report "${report}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    list(APPEND options "-report:${report}")
    list(APPEND reports "${report}")
  endforeach()

  get_filename_component(folder "${output}" DIRECTORY)
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}")
  foreach(report IN LISTS reports)
    get_filename_component(report_folder "${report}" DIRECTORY)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory "${report_folder}")
  endforeach()
  if(ARG_CHECK OR ARG_CHECKS OR DEFINED ARG_MIN_TRANSLATED)
    # A failed check ends lpj2qdxbuild with a failure after it wrote the
    # dictionary: written under another name, it only becomes the output
    # when the run succeeded, and is removed otherwise.
    list(APPEND commands
      COMMAND ${CMAKE_COMMAND} "-DLPJ2QDX_OUTPUT=${output}" -P "${_LPJ2QDX_DICTIONARY_SCRIPT}"
              "$<TARGET_FILE:lpj2qdx::lpj2qdxbuild>" ${options})
  else()
    list(APPEND commands COMMAND lpj2qdx::lpj2qdxbuild ${options} "-out:${output}")
  endif()
  add_custom_command(OUTPUT "${output}" ${commands}
                     BYPRODUCTS ${reports}
                     DEPENDS ${depends} lpj2qdx::lpj2qdxbuild
                     COMMENT "Building the dictionary ${output}"
                     VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
  set_target_properties(${target} PROPERTIES LPJ2QDX_OUTPUT "${output}")
endfunction()
