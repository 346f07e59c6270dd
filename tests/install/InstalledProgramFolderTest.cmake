# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWITH_GUI=ON|OFF -P InstalledProgramFolderTest.cmake
# Installs into a fresh temporary folder, checks that the program folder is complete and that
# tesseron-cli works from it, both on its own folder and on a fresh --folder.

set(temporary "$ENV{TMPDIR}")
if(NOT temporary)
  set(temporary /tmp)
endif()
string(RANDOM LENGTH 12 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 suffix)
set(prefix "${temporary}/tesseron-installed-${suffix}")
set(elsewhere "${temporary}/tesseron-elsewhere-${suffix}")

macro(fail text)
  file(REMOVE_RECURSE "${prefix}" "${elsewhere}")
  message(FATAL_ERROR "${text}")
endmacro()

# Runs tesseron-cli from the installed folder, from a working folder that is neither the build
# tree nor the program folder, so nothing can be found by accident through the current folder.
# The output goes through a file: CMake drops the CR of CR LF when it captures or reads text,
# so the line endings are checked on the file's bytes (`_hex`).
function(run_cli result_prefix)
  execute_process(COMMAND "${prefix}/tesseron-cli" ${ARGN}
                  WORKING_DIRECTORY "${elsewhere}"
                  RESULT_VARIABLE status OUTPUT_FILE "${elsewhere}/out.txt" ERROR_VARIABLE err)
  file(READ "${elsewhere}/out.txt" out)
  file(READ "${elsewhere}/out.txt" hex HEX)
  set(${result_prefix}_status "${status}" PARENT_SCOPE)
  set(${result_prefix}_out "${out}" PARENT_SCOPE)
  set(${result_prefix}_hex "${hex}" PARENT_SCOPE)
  set(${result_prefix}_err "${err}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${elsewhere}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("cmake --install failed (${status}):\n${out}${err}")
endif()

# The program folder: both executables beside the files they read.
set(expected tesseron-cli res.dll NOTICE help_en.html help_cn.html help_pu.html)
if(WITH_GUI)
  list(APPEND expected tesseron-lottery)
endif()
foreach(name IN LISTS expected)
  if(NOT EXISTS "${prefix}/${name}")
    fail("the installed folder lacks ${name}")
  endif()
endforeach()
file(GLOB shipped_tables RELATIVE "${SOURCE_DIR}/resources/inc" "${SOURCE_DIR}/resources/inc/*.dat")
file(GLOB installed_tables RELATIVE "${prefix}/inc" "${prefix}/inc/*.dat")
list(LENGTH shipped_tables shipped_count)
if(shipped_count EQUAL 0 OR NOT shipped_tables STREQUAL installed_tables)
  fail("installed matrices differ from the shipped ones (${shipped_count} shipped)")
endif()

# games: the stores are created in the installed folder, with the shipped catalogue.
run_cli(games games)
if(NOT games_status EQUAL 0)
  fail("tesseron-cli games failed (${games_status}): ${games_err}")
endif()
string(REGEX MATCHALL "[^\n]+\n" game_lines "${games_out}")
list(LENGTH game_lines game_count)
if(NOT game_count EQUAL 25 OR NOT games_out MATCHES "(^|\n)18\tCanada Lotto 6/49\t49\t6\t1\n")
  fail("unexpected game list (${game_count} lines):\n${games_out}")
endif()
if(NOT EXISTS "${prefix}/inc/scute.dll")
  fail("tesseron-cli games did not create inc/scute.dll in the installed folder")
endif()

# wheel: Combo2 item 1 puts 8 numbers on s-8-5-4.dat, one numbered line per ticket of the file.
file(STRINGS "${prefix}/inc/s-8-5-4.dat" table_lines)
list(LENGTH table_lines ticket_count)
set(wheel wheel --list Combo2 --item 1 --numbers "1 2 3 4 5 6 7 8")
run_cli(own ${wheel})
if(NOT own_status EQUAL 0)
  fail("tesseron-cli wheel failed (${own_status}): ${own_err}")
endif()
string(REGEX MATCHALL "[^\n]*\n" wheel_lines "${own_out}")
list(LENGTH wheel_lines line_count)
if(NOT line_count EQUAL ticket_count OR ticket_count EQUAL 0)
  fail("wheel printed ${line_count} lines for a matrix of ${ticket_count} tickets:\n${own_out}")
endif()
set(number 0)
foreach(line IN LISTS wheel_lines)
  math(EXPR number "${number} + 1")
  if(NOT line MATCHES "^\\(${number}\\)( 0[1-8])( 0[1-8])( 0[1-8])( 0[1-8])( 0[1-8])( 0[1-8])\n$")
    fail("wheel line ${number} is not a ticket line: ${line}")
  endif()
endforeach()
# Every line ends in CR LF. The lines hold only digits, blanks and brackets, so no byte pair
# other than a line end reads as 0a or 0d0a in hex.
string(REGEX MATCHALL "0a" line_feeds "${own_hex}")
string(REGEX MATCHALL "0d0a" line_ends "${own_hex}")
list(LENGTH line_feeds line_feed_count)
list(LENGTH line_ends line_end_count)
if(NOT line_end_count EQUAL line_count OR NOT line_feed_count EQUAL line_count)
  fail("wheel lines do not end in CR LF: ${own_hex}")
endif()

# A fresh --folder holds no matrices: the ones beside the executable are used.
run_cli(fresh --folder "${elsewhere}/fresh" ${wheel})
if(NOT fresh_status EQUAL 0 OR NOT fresh_out STREQUAL own_out)
  fail("wheel on a fresh --folder (${fresh_status}) differs from the installed folder's: ${fresh_err}")
endif()

file(REMOVE_RECURSE "${prefix}" "${elsewhere}")
message(STATUS "the installed program folder worked: ${game_count} games, ${line_count} wheel lines")
