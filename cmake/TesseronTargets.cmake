# Helpers that keep every target of the project built the same way.

# The project's warnings travel as a target rather than a variable, so that a target added
# anywhere (tests, bench, tools) gets them by linking it. Linked PRIVATE: the flags describe how
# our own sources are compiled, never how a consumer's are. A target that cannot yet meet
# -Wconversion says so with the property TESSERON_NO_CONVERSION_WARNINGS; a plain
# -Wno-conversion of its own would come before these flags and lose.
add_library(tesseron_warnings INTERFACE)
target_compile_options(tesseron_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow
  $<$<NOT:$<BOOL:$<TARGET_PROPERTY:TESSERON_NO_CONVERSION_WARNINGS>>>:-Wconversion>
  -Wno-sign-conversion
  $<$<BOOL:${TESSERON_WERROR}>:-Werror>
  # GCC 12's flow analysis under the sanitizers reports uninitialised members inside the
  # standard library's own std::regex and std::function code: not ours to mend.
  $<$<BOOL:${TESSERON_SANITIZE}>:-Wno-maybe-uninitialized>)

# A Qt-free library of the core tier. It links no Qt, so a Qt header included
# by accident fails to compile instead of slipping through.
function(tesseron_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE tesseron_warnings)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# A library of the widget tier: Qt windows and the glue between clicks and core calls.
function(tesseron_widget_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} Qt6::Widgets PRIVATE tesseron_warnings)
endfunction()

# A GoogleTest executable over core libraries. Each of its cases is its own CTest test, so a
# failure names the case and ctest spreads the cases over the cores. The cases are listed when
# ctest runs rather than after every link, so a sanitizer build does not run each binary twice.
include(GoogleTest)
# LABELS (optional) are given to every case, e.g. "slow" for ctest -LE slow.
function(tesseron_core_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LABELS" ${ARGN})
  set(labels)
  if(ARG_LABELS)
    set(labels LABELS "${ARG_LABELS}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main tesseron_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                           AUTOMOC OFF)
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # The discovered tests' properties pass through a list, which splits an ENVIRONMENT list
    # into separate values: so only one variable is set here (no core test reads another).
    PROPERTIES ${labels}
               TIMEOUT 900
               ENVIRONMENT "TESSERON_RESOURCES=${CMAKE_SOURCE_DIR}/resources")
endfunction()

# A Qt Test executable that drives real windows offscreen.
function(tesseron_widget_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} Qt6::Test Qt6::Widgets tesseron_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 900 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TESSERON_RESOURCES=${CMAKE_SOURCE_DIR}/resources;TESSERON_DATA=${CMAKE_SOURCE_DIR}/data")
endfunction()
