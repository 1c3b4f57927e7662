# What `cmake --install` puts where: the binary, its content, the menu entry,
# the icon, the software-centre description, the manual and the documents. The binary finds its content
# from its own folder (src/platform/content/ContentFolder.h), so the same
# build installs under any prefix.

# The icon's PNG sizes, made from its SVG by the game's own rasteriser.
add_executable(tb_svg_png tools/SvgToPng.cpp src/desktop/SvgRaster.cpp)
target_include_directories(tb_svg_png PRIVATE src)
target_link_libraries(tb_svg_png PRIVATE PkgConfig::SDL2 pugixml::pugixml)
tb_set_warnings(tb_svg_png)

set(TB_ICON_SVG "${CMAKE_SOURCE_DIR}/packaging/tinybistro.svg")
set(TB_ICON_SIZES 16 24 32 48 64 128 256 512)
set(TB_ICON_PNGS)
foreach(size IN LISTS TB_ICON_SIZES)
  set(folder "${CMAKE_BINARY_DIR}/icons/${size}x${size}")
  add_custom_command(
    OUTPUT "${folder}/tinybistro.png"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND tb_svg_png "${TB_ICON_SVG}" ${size} "${folder}/tinybistro.png"
    DEPENDS tb_svg_png "${TB_ICON_SVG}"
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND TB_ICON_PNGS "${folder}/tinybistro.png")
  install(FILES "${folder}/tinybistro.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(tinybistro_icons ALL DEPENDS ${TB_ICON_PNGS})

install(TARGETS tinybistro RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS tinybistro_desktop LIBRARY DESTINATION "${TB_INSTALL_MODULE_DIR}")
install(DIRECTORY content/ DESTINATION "${TB_INSTALL_CONTENT_DIR}")
# The menu entry and the store text in every language of the catalogues, by gettext's own msgfmt.
find_program(TB_MSGFMT msgfmt REQUIRED)
set(TB_PACKAGE_TEXTS "${CMAKE_BINARY_DIR}/packaging")
file(GLOB TB_CATALOGUES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/locale/*.po")
add_custom_command(
  OUTPUT "${TB_PACKAGE_TEXTS}/tinybistro.desktop" "${TB_PACKAGE_TEXTS}/com.tinybistro.game.metainfo.xml"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${TB_PACKAGE_TEXTS}"
  COMMAND "${TB_MSGFMT}" --desktop --template=${CMAKE_SOURCE_DIR}/packaging/tinybistro.desktop
          -d ${CMAKE_SOURCE_DIR}/content/locale -o ${TB_PACKAGE_TEXTS}/tinybistro.desktop
  COMMAND "${TB_MSGFMT}" --xml --template=${CMAKE_SOURCE_DIR}/packaging/com.tinybistro.game.metainfo.xml
          -d ${CMAKE_SOURCE_DIR}/content/locale -o ${TB_PACKAGE_TEXTS}/com.tinybistro.game.metainfo.xml
  DEPENDS packaging/tinybistro.desktop packaging/com.tinybistro.game.metainfo.xml content/locale/LINGUAS ${TB_CATALOGUES}
  COMMENT "Translating the menu entry and the store text"
  VERBATIM)
add_custom_target(tinybistro_package_texts ALL DEPENDS "${TB_PACKAGE_TEXTS}/tinybistro.desktop"
  "${TB_PACKAGE_TEXTS}/com.tinybistro.game.metainfo.xml")
install(FILES "${TB_PACKAGE_TEXTS}/tinybistro.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${TB_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${TB_PACKAGE_TEXTS}/com.tinybistro.game.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES packaging/tinybistro.6 DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES README.md docs/REPLAY.md DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tinybistro")
