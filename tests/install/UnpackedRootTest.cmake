# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -P UnpackedRootTest.cmake
# Lays the built tool and its shipped files out as the Debian package does (usr/bin beside
# usr/share/tesseron-lottery) under an arbitrary, read-only root, and runs it with a fresh
# XDG_DATA_HOME: the stores must appear there, on first start, and nothing in the root.

set(temporary "$ENV{TMPDIR}")
if(NOT temporary)
  set(temporary /tmp)
endif()
string(RANDOM LENGTH 12 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 suffix)
set(root "${temporary}/tesseron-root-${suffix}")
set(data "${temporary}/tesseron-xdg-${suffix}")
set(share "${root}/usr/share/tesseron-lottery")

macro(cleanup)
  execute_process(COMMAND chmod -R u+w "${root}")
  file(REMOVE_RECURSE "${root}" "${data}")
endmacro()
macro(fail text)
  cleanup()
  message(FATAL_ERROR "${text}")
endmacro()

function(run_cli result_prefix)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_HOME=${data}" "HOME=${data}/home"
                          "${root}/usr/bin/tesseron-cli" ${ARGN}
                  WORKING_DIRECTORY "${temporary}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_prefix}_status "${status}" PARENT_SCOPE)
  set(${result_prefix}_out "${out}" PARENT_SCOPE)
  set(${result_prefix}_err "${err}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${root}/usr/bin" "${share}/inc")
file(COPY "${BUILD_DIR}/bin/tesseron-cli" DESTINATION "${root}/usr/bin")
file(COPY "${SOURCE_DIR}/resources/res.dll" DESTINATION "${share}")
file(GLOB tables "${SOURCE_DIR}/resources/inc/*.dat")
file(COPY ${tables} DESTINATION "${share}/inc")
execute_process(COMMAND chmod -R a-w "${root}")

run_cli(version --version)
if(NOT version_status EQUAL 0 OR NOT version_out MATCHES "^tesseron-cli [0-9]+\\.[0-9]+")
  fail("--version (${version_status}): ${version_out}${version_err}")
endif()
run_cli(help --help)
if(NOT help_status EQUAL 0 OR NOT help_out MATCHES "^usage: tesseron-cli")
  fail("--help (${help_status}): ${help_out}${help_err}")
endif()
if(EXISTS "${data}")
  fail("--help and --version created ${data}")
endif()

run_cli(games games)
if(NOT games_status EQUAL 0 OR NOT games_out MATCHES "Canada Lotto 6/49")
  fail("games from the unpacked root (${games_status}): ${games_err}")
endif()
if(NOT EXISTS "${data}/tesseron-lottery/inc/scute.dll")
  fail("the first start did not create ${data}/tesseron-lottery/inc/scute.dll")
endif()
file(GLOB_RECURSE written "${root}/*scute.dll" "${root}/*fangan.dll")
if(written)
  fail("stores were written into the root: ${written}")
endif()

# The matrices come from share/, the stores stay in the user's folder.
run_cli(wheel wheel --list Combo2 --item 1 --numbers "1 2 3 4 5 6 7 8")
if(NOT wheel_status EQUAL 0 OR NOT wheel_out MATCHES "^\\(1\\) ")
  fail("wheel from the unpacked root (${wheel_status}): ${wheel_err}")
endif()

# --folder still wins over the user's folder.
run_cli(folder --folder "${data}/chosen" games)
if(NOT folder_status EQUAL 0 OR NOT EXISTS "${data}/chosen/inc/scute.dll")
  fail("--folder from the unpacked root (${folder_status}): ${folder_err}")
endif()

cleanup()
message(STATUS "the unpacked root worked: stores under XDG_DATA_HOME, matrices from share/")
