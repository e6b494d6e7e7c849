# tovami_room(NAME SOURCES files... [USES targets...])
#
# One folder of src/ as the static library tovami_NAME. A room links only the rooms that it may use, so the
# linker enforces the arrows of ARCHITECTURE.md. A header is found through the source file of the same name.
function(tovami_room name)
  cmake_parse_arguments(PARSE_ARGV 1 room "" "" "SOURCES;USES")
  add_library(tovami_${name} STATIC ${room_SOURCES})
  target_include_directories(tovami_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tovami_${name} PUBLIC ${room_USES})
endfunction()
