# Small Windows executables with a chosen file version, built with mingw-w64 at build time, for the
# tests of the PE version reader and of software detection, and for the sample profiles' programs.
#
#   varnolt_versioned_exe(<output file> VERSION <major.minor.release.build> [PE32])
#   varnolt_versioned_exe(<output file> NO_VERSION_RESOURCE [PE32])
#
# The images are PE32+ (x86-64); PE32 turns them into PE32 (i386) images with the same sections.
# VARNOLT_VERSIONED_EXE_AVAILABLE tells whether the tools were found; without them the function
# does nothing.
find_program(VARNOLT_MINGW_GCC x86_64-w64-mingw32-gcc)
find_program(VARNOLT_MINGW_WINDRES x86_64-w64-mingw32-windres)
find_program(VARNOLT_MINGW_OBJCOPY x86_64-w64-mingw32-objcopy)
if(VARNOLT_MINGW_GCC AND VARNOLT_MINGW_WINDRES AND VARNOLT_MINGW_OBJCOPY)
  set(VARNOLT_VERSIONED_EXE_AVAILABLE TRUE)
else()
  set(VARNOLT_VERSIONED_EXE_AVAILABLE FALSE)
endif()
set(VARNOLT_VERSIONED_EXE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/versioned-exe)

function(varnolt_versioned_exe output)
  cmake_parse_arguments(ARG "NO_VERSION_RESOURCE;PE32" "VERSION" "" ${ARGN})
  if(NOT VARNOLT_VERSIONED_EXE_AVAILABLE)
    return()
  endif()
  set(entry ${VARNOLT_VERSIONED_EXE_SOURCES}/entry.c)
  set(rc ${VARNOLT_VERSIONED_EXE_SOURCES}/version.rc)
  set(image ${output})
  if(ARG_PE32)
    set(image ${output}.pe32plus)
  endif()
  set(link ${VARNOLT_MINGW_GCC} -nostdlib -s -Wl,--entry=start -Wl,--no-insert-timestamp -o ${image} ${entry})
  set(commands)
  if(ARG_NO_VERSION_RESOURCE)
    list(APPEND commands COMMAND ${link})
  else()
    string(REPLACE "." ";" parts "${ARG_VERSION}")
    list(LENGTH parts count)
    if(NOT count EQUAL 4)
      message(FATAL_ERROR "varnolt_versioned_exe(${output}): VERSION needs four numbers, got '${ARG_VERSION}'")
    endif()
    list(GET parts 0 major)
    list(GET parts 1 minor)
    list(GET parts 2 release)
    list(GET parts 3 build)
    set(resource ${output}.res.o)
    list(APPEND commands
      COMMAND ${VARNOLT_MINGW_WINDRES} -DVER_MAJOR=${major} -DVER_MINOR=${minor} -DVER_RELEASE=${release}
              -DVER_BUILD=${build} -O coff -i ${rc} -o ${resource}
      COMMAND ${link} ${resource})
  endif()
  if(ARG_PE32)
    list(APPEND commands COMMAND ${VARNOLT_MINGW_OBJCOPY} -O pei-i386 ${image} ${output})
  endif()
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    ${commands}
    DEPENDS ${entry} ${rc} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Building test executable ${output}"
    VERBATIM)
endfunction()
