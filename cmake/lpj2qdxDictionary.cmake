# lpj2qdx_add_dictionary(<target> PROJECT <lpj> [DRC <drc>] [OUTPUT <qdx>]
#                        [FLAT] [PREPROCESS] [CHARSET unicode|codepage|utf8] [CHECK])
#
# Adds <target>, built by default, which converts the project into a
# dictionary whenever the project or the DRC file changed. Relative PROJECT
# and DRC paths are taken from the current source folder, a relative OUTPUT
# from the current build folder; the default OUTPUT is
# ${CMAKE_CURRENT_BINARY_DIR}/<project name>.qdx. Nothing is written into the
# source tree. With CHECK the translations are checked and an error fails
# the build (and leaves no dictionary behind that would look up to date).
function(lpj2qdx_add_dictionary target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "FLAT;PREPROCESS;CHECK" "PROJECT;DRC;OUTPUT;CHARSET" "")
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

  get_filename_component(folder "${output}" DIRECTORY)
  if(ARG_CHECK)
    # A check error ends lpj2qdxbuild with a failure after it wrote the
    # dictionary: written under another name, it only becomes the output
    # when the checks pass.
    set(commands
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND lpj2qdx::lpj2qdxbuild ${options} -check "-out:${output}.checking"
      COMMAND ${CMAKE_COMMAND} -E rename "${output}.checking" "${output}")
  else()
    set(commands
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND lpj2qdx::lpj2qdxbuild ${options} "-out:${output}")
  endif()
  add_custom_command(OUTPUT "${output}" ${commands}
                     DEPENDS ${depends} lpj2qdx::lpj2qdxbuild
                     COMMENT "Building the dictionary ${output}"
                     VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
