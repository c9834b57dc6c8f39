# The wizard's table work: the data module TdmInventaire, the table file moves and the import of
# previous-version data. Included by src/wizard/CMakeLists.txt.
file(GLOB wizard_tables_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/uDMInventaire*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Import*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableFiles*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeTable*.cpp)
add_library(varnolt_wizard_tables STATIC ${wizard_tables_sources})
target_include_directories(varnolt_wizard_tables PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(varnolt_wizard_tables PUBLIC varnolt_tables varnolt_shared)
