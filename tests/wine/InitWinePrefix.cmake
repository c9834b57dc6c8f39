# Prepares the Wine prefix that the Wine tests share, and writes STATUS_FILE: "ok", or the reason why
# the Windows agent cannot be run here (the tests then skip with that reason).
#   cmake -DWINE=<wine program> -DWINEPREFIX=<folder> -DSTATUS_FILE=<file> -DWINDOWS_AGENT=<exe> -P InitWinePrefix.cmake
function(finish status)
  file(WRITE ${STATUS_FILE} "${status}")
  message(STATUS "Wine prefix: ${status}")
endfunction()

if(NOT EXISTS "${WINDOWS_AGENT}")
  finish("the Windows agent was not built (${WINDOWS_AGENT} is missing: mingw-w64 not found, or VARNOLT_WINDOWS_AGENT=OFF)")
  return()
endif()
if(NOT WINE OR NOT EXISTS "${WINE}")
  finish("Wine is not installed (no wine program was found when the build was configured)")
  return()
endif()
get_filename_component(wine_bin ${WINE} DIRECTORY)

# No display: the agent never opens a window, and Wine must not wait for one. Mono and Gecko stay
# out of the prefix (their installers would ask).
set(wine_env ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
  WINEPREFIX=${WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)

if(NOT EXISTS ${WINEPREFIX}/system.reg)
  file(REMOVE_RECURSE ${WINEPREFIX})
  execute_process(COMMAND ${wine_env} ${wine_bin}/wineboot --init
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 240)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WINEPREFIX}/system.reg)
    finish("Wine cannot start: wineboot --init ended with '${result}': ${output}")
    return()
  endif()
endif()

execute_process(COMMAND ${wine_env} ${WINE} cmd /c exit 0
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT result EQUAL 0)
  finish("Wine cannot start: 'wine cmd /c exit 0' ended with '${result}': ${output}")
  return()
endif()
finish("ok")
