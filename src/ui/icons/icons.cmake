# The program's pictures: each SVG beside this file is drawn into bitmaps at build time, at every size a window
# shows it at, and the bitmaps are built into tovami_ui as the resources
#   :/icons/PICTURE/normal/WIDTHxHEIGHT.rgba    and    :/icons/PICTURE/disabled/WIDTHxHEIGHT.rgba
# so that the program starts without an SVG renderer and shows the pixels without decoding them (see
# render_icon.cpp for the bitmap). Included by src/ui/CMakeLists.txt,
# whose library the resources go into.
#
# The drawings are on a 24 x 24 grid with strokes of 1.5, which land on whole pixels at 16, 24 and 32 pixels
# and at twice those.

add_executable(render_icon ${CMAKE_CURRENT_LIST_DIR}/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)

# The device pixel ratios that desktops offer, in hundredths. A button's picture is drawn at each ratio's own
# pixels, so that fractional scaling shows it as sharp as the whole ratios do.
set(tovami_icon_ratios 100 125 150 175 200 250 300)

# tovami_bake_icon(PICTURE SVG [SIZES size...] [PIXELS size...]), a size being a side ("24") or a width and a
# height ("20x14"). SIZES are the logical sizes a button shows the picture at: each is drawn at every ratio,
# plainly and faded for the disabled button. PIXELS are drawn as they are, plainly. Adds the bitmaps to
# baked_icons and the picture's sizes to baked_table.
function(tovami_bake_icon picture svg)
  cmake_parse_arguments(PARSE_ARGV 2 bake "" "" "SIZES;PIXELS")
  set(buttons)
  foreach(size IN LISTS bake_SIZES)
    string(REPLACE "x" ";" sides ${size})
    list(GET sides 0 width)
    list(GET sides -1 height)
    foreach(ratio IN LISTS tovami_icon_ratios)
      # Rounded half up, as Qt rounds a logical size times the ratio when it asks for the pixels.
      math(EXPR pixelWidth "(${width} * ${ratio} + 50) / 100")
      math(EXPR pixelHeight "(${height} * ${ratio} + 50) / 100")
      list(APPEND buttons ${pixelWidth}x${pixelHeight})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES buttons)
  set(plain ${buttons})
  foreach(side IN LISTS bake_PIXELS)
    list(APPEND plain ${side}x${side})
  endforeach()
  list(REMOVE_DUPLICATES plain)

  # One run of render_icon for each mode that has sizes: the plain bitmaps, then the faded ones.
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/${picture})
  set(normal_sizes ${plain})
  set(normal_option)
  set(disabled_sizes ${buttons})
  set(disabled_option --faded)
  set(outputs)
  set(commands)
  foreach(mode IN ITEMS normal disabled)
    if(NOT ${mode}_sizes)
      continue()
    endif()
    set(arguments)
    foreach(size IN LISTS ${mode}_sizes)
      list(APPEND arguments ${folder}/${mode}/${size}.rgba ${size})
      list(APPEND outputs ${folder}/${mode}/${size}.rgba)
    endforeach()
    list(APPEND commands COMMAND render_icon ${${mode}_option} ${svg} ${arguments})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/normal ${folder}/disabled
    ${commands}
    DEPENDS render_icon ${svg}
    COMMENT "Drawing the picture ${picture}"
    VERBATIM)
  set(baked_icons ${baked_icons} ${outputs} PARENT_SCOPE)
  # The program learns the sizes from this table rather than by listing the resource folders.
  list(JOIN plain " " plainSizes)
  list(JOIN buttons " " fadedSizes)
  string(APPEND baked_table "    BakedSizes{\"${picture}\", \"${plainSizes}\", \"${fadedSizes}\"},\n")
  set(baked_table ${baked_table} PARENT_SCOPE)
endfunction()

set(baked_icons)
set(baked_table)
set(drawings ${CMAKE_CURRENT_LIST_DIR})

# The main window's toolbar and the name list's buttons are 24 pixels.
foreach(picture IN ITEMS settings roster_table partition box_type name_list fit_font centre left open_file save
                         print roster_folder right_arrow return)
  tovami_bake_icon(${picture} ${drawings}/${picture}.svg SIZES 24)
endforeach()
# The undo button of the partition dialog is 20, those of the roster import 20 x 14, as is its clear button.
tovami_bake_icon(undo ${drawings}/undo.svg SIZES 24 20 20x14)
tovami_bake_icon(clear ${drawings}/clear.svg SIZES 20x14)
# The text dialogs show the arrow alone, at 28.
tovami_bake_icon(down_arrow ${drawings}/down_arrow.svg SIZES 24 28)
# The dragged column is 28 x 28 at twice the pixel density.
tovami_bake_icon(column ${drawings}/column.svg PIXELS 56)
# The program icon in the sizes a window manager takes for a window's icon, and the about box's 48.
tovami_bake_icon(program ${PROJECT_SOURCE_DIR}/desktop/tovami.svg PIXELS 16 32 48 64)

# Included by src/ui/icons.cpp into its table of BakedSizes, rewritten only when a size changes.
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/ui/baked_sizes.inc CONTENT "${baked_table}")
target_include_directories(tovami_ui PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)

qt_add_resources(tovami_ui baked_icons PREFIX /icons BASE ${CMAKE_CURRENT_BINARY_DIR}/icons
                 FILES ${baked_icons})
