# cmake --install lays the program out as a desktop program, and CPack makes a .deb of it:
#   bin/quorvex, bin/quorvex-cli, libexec/quorvex/quorvex-cli-full (found by quorvex-cli)
#   share/quorvex/{Lang,help,Quorvex.db}   found by the program from bin/ (core/AppPaths)
#   share/applications, share/metainfo, share/mime/packages, share/icons/hicolor,
#   share/man/man1, share/bash-completion/completions, share/doc/quorvex
include(GNUInstallDirs)
# cpack and cmake --install install what was built; scripts/package.sh builds just that.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(QUORVEX_APP_ID app.quorvex.Quorvex)
set(dist ${CMAKE_SOURCE_DIR}/dist)
set(staged ${CMAKE_BINARY_DIR}/install-files)
# Directories as Debian wants them whatever the umask of the machine that builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Files made from sources at build time: an always-fresh delivered journal (the one beside a
# build may hold the developer's own bets), the compressed manual pages and changelog.
string(TIMESTAMP changelog_date "%a, %d %b %Y 00:00:00 +0000" UTC)
configure_file(${dist}/debian/changelog.in ${staged}/changelog @ONLY)
add_custom_command(OUTPUT ${staged}/Quorvex.db
  COMMAND ${CMAKE_COMMAND} -E rm -f ${staged}/Quorvex.db
  COMMAND quorvex_makedb ${staged}/Quorvex.db
  DEPENDS quorvex_makedb
  COMMENT "Making the journal the package delivers")
set(compressed "")
foreach(source ${dist}/linux/quorvex.1 ${dist}/linux/quorvex-cli.1 ${staged}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${staged}/${name}.gz
    COMMAND gzip -9nc ${source} > ${staged}/${name}.gz
    DEPENDS ${source}
    VERBATIM)
  list(APPEND compressed ${staged}/${name}.gz)
endforeach()
add_custom_target(install_files ALL DEPENDS ${staged}/Quorvex.db ${compressed})

install(TARGETS quorvex quorvex-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quorvex-cli-full RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quorvex)
set(shared ${CMAKE_INSTALL_DATADIR}/quorvex)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Lang ${CMAKE_SOURCE_DIR}/help DESTINATION ${shared})
install(FILES ${staged}/Quorvex.db DESTINATION ${shared})

install(FILES ${dist}/linux/${QUORVEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/linux/${QUORVEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/linux/${QUORVEX_APP_ID}.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${QUORVEX_APP_ID}.xml)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${dist}/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${QUORVEX_APP_ID}.png)
endforeach()
install(FILES ${dist}/icons/quorvex.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QUORVEX_APP_ID}.svg)
install(FILES ${staged}/quorvex.1.gz ${staged}/quorvex-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${dist}/linux/quorvex-cli.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quorvex-cli)
install(FILES ${dist}/debian/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvex)

# The Debian package (scripts/package.sh). Dependencies come from the binaries (shlibdeps);
# the SQLite driver and the fonts are loaded at run time, so no binary names them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvex <support@quorvex.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "journal for sports bettors")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvex keeps every bet with its event, market, odds and stake, settles it
 into the bookmaker account it was placed from, converts all money into one
 main currency by dated rates, and shows a filtered list of bet cards with
 statistics, charts and an analysis of the edge. The quorvex-cli companion
 reads and settles the same journal from scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quorvex.app)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-liberation")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
