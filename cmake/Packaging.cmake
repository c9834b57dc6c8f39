# What `cmake --install` puts where, and the Debian package that CPack builds from it.
#
#   <prefix>/bin/                 Censagent, invdump, ServerWizard, invreport
#   <prefix>/share/varnolt/       the wizard's installation folder: Language/, Version.ini, Tables/,
#                                 Dozuvezad/ (the Windows agent the workstations run, and the
#                                 native agent that takes the server's own census)
#   <prefix>/share/man/man1/      the manual pages
include(GNUInstallDirs)

set(VARNOLT_PROGRAMS Censagent invdump)
if(NOT VARNOLT_CENSUS_ONLY)
  list(APPEND VARNOLT_PROGRAMS ServerWizard invreport)
endif()
foreach(program IN LISTS VARNOLT_PROGRAMS)
  if(NOT TARGET ${program})
    message(FATAL_ERROR "Packaging: the program ${program} is not part of this build")
  endif()
endforeach()
install(TARGETS ${VARNOLT_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(NOT VARNOLT_CENSUS_ONLY)
  install(DIRECTORY ${VARNOLT_DIST_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/varnolt
          USE_SOURCE_PERMISSIONS
          PATTERN ServerWizard EXCLUDE)
endif()

file(GLOB manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/man/*.1)
foreach(page IN LISTS manual_pages)
  get_filename_component(name ${page} NAME_WE)
  if(name IN_LIST VARNOLT_PROGRAMS)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varnolt-server)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnolt-server)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_CONTACT "Varnolt developers <varnolt@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Varnolt server side: workstation census agent, repository wizard and reports")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Varnolt inventories the workstations of a local network.
 Each workstation runs the census agent from its logon script and leaves one
 inventory file in a shared repository folder. ServerWizard prepares that
 repository (folders, agent, tables, version marker, special-software list,
 import of the previous version's data) and prints the logon-script lines;
 invdump shows one inventory file and invreport the whole network.")
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
