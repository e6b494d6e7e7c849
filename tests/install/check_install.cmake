# cmake -DBUILD=dir -DPREFIX=dir -DBINDIR=bin -DDATADIR=share -P check_install.cmake
#
# Installs the build into an empty PREFIX and checks that the program, its reader beside it, the icons, the
# menu entry and the .kvz file type are where a desktop looks for them, and the guide that the help menu
# opens where the program looks for it.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE failed
                OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${failed}")
endif()

set(problems)
macro(problem text)
  list(APPEND problems "${text}")
endmacro()

# The program finds its reader in its own folder, so both go into the same one.
foreach(program tovami tovami-reader)
  set(path "${PREFIX}/${BINDIR}/${program}")
  execute_process(COMMAND test -x "${path}" RESULT_VARIABLE not_executable)
  if(not_executable)
    problem("${path} is not an installed program")
  endif()
endforeach()

set(share "${PREFIX}/${DATADIR}")
set(apps "${share}/icons/hicolor")
foreach(file "${apps}/scalable/apps/tovami.svg" "${share}/applications/tovami.desktop"
             "${share}/mime/packages/tovami.xml")
  if(NOT EXISTS "${file}")
    problem("${file} is missing")
  endif()
endforeach()

# The program looks for its guide from its own folder, as ../share/doc/tovami/README.md.
set(guide "${PREFIX}/${BINDIR}/../${DATADIR}/doc/tovami/README.md")
if(EXISTS "${guide}")
  file(READ "${guide}" text)
  string(FIND "${text}" "## 使い方" at)
  if(at EQUAL -1)
    problem("${guide} is not the program's guide")
  endif()
  string(REGEX MATCH "\\(([^)]+\\.png)\\)" picture "${text}")
  cmake_path(GET guide PARENT_PATH guide_folder)
  if(NOT EXISTS "${guide_folder}/${CMAKE_MATCH_1}")
    problem("the picture ${CMAKE_MATCH_1} of the guide is missing")
  endif()
else()
  problem("${guide} is missing")
endif()

# Each bitmap is drawn at its folder's size: the width and height in the PNG header are the side.
foreach(side 16 32 48 128 256)
  set(png "${apps}/${side}x${side}/apps/tovami.png")
  if(NOT EXISTS "${png}")
    problem("${png} is missing")
    continue()
  endif()
  file(READ "${png}" header OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${side}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" expected "${expected}")
  string(LENGTH "${expected}" digits)
  math(EXPR zeros "8 - ${digits}")
  string(REPEAT "0" ${zeros} padding)
  if(NOT header STREQUAL "${padding}${expected}${padding}${expected}")
    problem("${png} is not ${side} x ${side} pixels (header ${header})")
  endif()
endforeach()

set(entry "${share}/applications/tovami.desktop")
if(EXISTS "${entry}")
  file(READ "${entry}" text)
  foreach(line "Exec=tovami %f" "Icon=tovami" "MimeType=application/x-tovami-kvz;" "Name[ja]=Tovami 連絡網")
    string(FIND "${text}" "\n${line}\n" at)
    if(at EQUAL -1)
      problem("${entry} lacks the line ${line}")
    endif()
  endforeach()
  find_program(validate desktop-file-validate)
  if(validate)
    execute_process(COMMAND ${validate} "${entry}" RESULT_VARIABLE invalid OUTPUT_VARIABLE why ERROR_VARIABLE why)
    if(invalid)
      problem("${entry} is not a valid desktop entry: ${why}")
    endif()
  endif()
endif()

# Where the file type database was rebuilt, it knows the type by its name in any letter case.
if(EXISTS "${share}/mime/globs2")
  file(READ "${share}/mime/globs2" globs)
  if(NOT globs MATCHES "application/x-tovami-kvz:\\*\\.kvz")
    problem("the file type database does not know *.kvz")
  endif()
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The installation is incomplete:\n  ${text}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
