# The Windows census agent, cross-built from the same sources with mingw-w64 (toolchain-mingw64.cmake)
# as a project of its own in ${CMAKE_BINARY_DIR}/win64, rebuilt at every build so that edits reach
# it. Target varnolt_windows_agent builds Dozuvezad.exe and Censagent.exe and puts Dozuvezad.exe
# into the installation folder (dist/Dozuvezad/), where the wizard's preparation takes it from.
#
#   VARNOLT_WINDOWS_AGENT       build it (default: on when the mingw-w64 compiler is installed)
#   VARNOLT_WINDOWS_AGENT_JOBS  parallel jobs of the cross-build (default: the build tool's own)
#
# The same cross-build makes the install launcher (InstallLauncher.exe, VARNOLT_WINDOWS_LAUNCHER) and
# the stand-in programs of its Wine tests (VARNOLT_LAUNCHER_STANDINS_DIR).
#
# Sets VARNOLT_WINDOWS_AGENT_DIR (the folder of the two .exe files) and VARNOLT_WINDOWS_REGISTRY_DUMP
# (the Windows backend's registry reader as a program) for the Wine tests.
find_program(VARNOLT_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
set(windows_agent_default OFF)
if(VARNOLT_MINGW_CXX AND NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
  set(windows_agent_default ON)
endif()
option(VARNOLT_WINDOWS_AGENT "Cross-build the Windows census agent with mingw-w64" ${windows_agent_default})
set(VARNOLT_WINDOWS_AGENT_JOBS "" CACHE STRING "Parallel jobs of the Windows agent's cross-build (empty: the build tool's default)")

set(VARNOLT_WINDOWS_AGENT_DIR ${CMAKE_BINARY_DIR}/win64/apps/agent)
set(VARNOLT_WINDOWS_REGISTRY_DUMP ${CMAKE_BINARY_DIR}/win64/src/platform/win32/varnolt_registry_dump.exe)
set(VARNOLT_WINDOWS_LAUNCHER ${CMAKE_BINARY_DIR}/win64/apps/InstallLauncher/InstallLauncher.exe)
set(VARNOLT_LAUNCHER_STANDINS_DIR ${CMAKE_BINARY_DIR}/win64/tests/wine/launcher_standins)
set(launcher_standins MiniReg LocalShare Client Serveur EngineUser LauncherDriver IDAPI32)
if(NOT VARNOLT_WINDOWS_AGENT)
  if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
    message(STATUS "Windows agent: not built (mingw-w64 not found or VARNOLT_WINDOWS_AGENT=OFF)")
  endif()
  return()
endif()

include(ExternalProject)
set(windows_agent_build_args --target Dozuvezad Censagent varnolt_registry_dump InstallLauncher ${launcher_standins})
if(VARNOLT_WINDOWS_AGENT_JOBS)
  list(APPEND windows_agent_build_args --parallel ${VARNOLT_WINDOWS_AGENT_JOBS})
endif()
set(windows_agent_dist ${CMAKE_BINARY_DIR}/dist/Dozuvezad)

ExternalProject_Add(varnolt_windows_agent
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/win64
  PREFIX ${CMAKE_BINARY_DIR}/win64-project
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchain-mingw64.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DVARNOLT_AGENT_ONLY=ON
    -DVARNOLT_WARNINGS_AS_ERRORS=${VARNOLT_WARNINGS_AS_ERRORS}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> ${windows_agent_build_args}
  INSTALL_COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_agent_dist}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VARNOLT_WINDOWS_AGENT_DIR}/Dozuvezad.exe ${windows_agent_dist}/
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${VARNOLT_WINDOWS_AGENT_DIR}/Dozuvezad.exe ${VARNOLT_WINDOWS_AGENT_DIR}/Censagent.exe
                   ${VARNOLT_WINDOWS_REGISTRY_DUMP} ${VARNOLT_WINDOWS_LAUNCHER}
  USES_TERMINAL_BUILD TRUE)
