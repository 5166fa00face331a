# The desktop install (cmake --install) and the Debian package (cpack -G DEB)
# of the game: programs, data, menu entry, AppStream metadata, manual pages,
# icons and the package's documents. The programs find share/velmora beside
# their own folder, wherever the prefix is.
include(GNUInstallDirs)
set(VELMORA_PACKAGING ${CMAKE_CURRENT_LIST_DIR})
# One name for the menu entry and the metadata, which software centres match.
set(VELMORA_APP_ID com.quorvane.velmora)
set(VELMORA_RELEASE_DATE 2026-12-25)

# Debian keeps games in /usr/games; under any other prefix (~/.local,
# /usr/local) bin/ is the folder on the PATH.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(VELMORA_INSTALL_BINDIR games)
else()
  set(VELMORA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()
# Folders made by the install and the package are 755 whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

# Pages and changelog compressed as Debian ships them (-n: no name or time
# inside, so the same source gives the same bytes).
set(_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${VELMORA_PACKAGING}/changelog.in ${_out}/changelog @ONLY)
configure_file(${VELMORA_PACKAGING}/velmora.6.in ${_out}/velmora.6 @ONLY)
configure_file(${VELMORA_PACKAGING}/velmora-replay.6.in ${_out}/velmora-replay.6 @ONLY)
configure_file(${VELMORA_PACKAGING}/${VELMORA_APP_ID}.metainfo.xml.in ${_out}/${VELMORA_APP_ID}.metainfo.xml @ONLY)
set(_compressed)
foreach(_f velmora.6 velmora-replay.6 changelog)
  add_custom_command(OUTPUT ${_out}/${_f}.gz
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${_out}/${_f} ${_out}/${_f}.gz
    DEPENDS ${_out}/${_f} VERBATIM)
  list(APPEND _compressed ${_out}/${_f}.gz)
endforeach()

# The metadata's screenshots, made by the replay tool from the game itself.
set(_shots title stage result)
list(TRANSFORM _shots PREPEND ${_out}/screenshots/ OUTPUT_VARIABLE _shot_files)
list(TRANSFORM _shot_files APPEND .png)
add_custom_command(OUTPUT ${_shot_files}
  COMMAND sh ${VELMORA_PACKAGING}/screenshots/make.sh $<TARGET_FILE:velmora-replay> ${_out}/screenshots
  DEPENDS velmora-replay ${VELMORA_PACKAGING}/screenshots/make.sh ${VELMORA_PACKAGING}/screenshots/title.txt
          ${VELMORA_PACKAGING}/screenshots/stage.txt
  VERBATIM)
add_custom_target(velmora_packaging ALL DEPENDS ${_compressed} ${_shot_files})

# What a build of the game alone (tools/run.sh) lacks is skipped, not an error.
install(TARGETS velmora RUNTIME DESTINATION ${VELMORA_INSTALL_BINDIR})
install(TARGETS velmora-replay RUNTIME DESTINATION ${VELMORA_INSTALL_BINDIR} OPTIONAL)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora PATTERN icons EXCLUDE)
install(FILES ${_shot_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora/screenshots OPTIONAL)
install(FILES ${VELMORA_PACKAGING}/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_out}/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(_size 16 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/velmora-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME velmora.png)
endforeach()
install(FILES ${_out}/velmora.6.gz ${_out}/velmora-replay.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 OPTIONAL)
install(FILES ${_out}/changelog.gz ${VELMORA_PACKAGING}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora OPTIONAL)

# cpack -G DEB: velmora_<version>_<arch>.deb, its dependencies from
# dpkg-shlibdeps, the programs stripped (their debugging data stays in the
# build).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Velmora developers")
set(CPACK_PACKAGE_CONTACT "The Velmora developers <velmora@quorvane.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "room-escape puzzle game of fifty stages")
file(READ ${VELMORA_PACKAGING}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound mixer is opened at run time (platform/desktop/SdlAudio.cpp), so
# dpkg-shlibdeps cannot see it either; without it the game runs silent.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6)")
# libEGL loads the GL driver at run time, so dpkg-shlibdeps cannot see it;
# Mesa's is recommended (a desktop with its own vendor's driver can do
# without).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
include(CPack)
