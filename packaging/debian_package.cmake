# The Debian package: cpack -G DEB in the build directory writes
# pellanorvixam_VERSION_ARCH.deb of everything installed under /usr.
set(CPACK_PACKAGE_NAME pellanorvixam)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pellanorvixam developers")
set(CPACK_PACKAGE_CONTACT ${PV_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programs of a 1980s disk magazine, on an emulated PC")
set(CPACK_PACKAGE_DESCRIPTION
    "The five programs of one issue of the mid-1980s disk magazine Pellanorvixam,
rebuilt natively on an emulated PC of their own, in a sharp 4:3 window with the
PC's keyboard and speaker, or headless for tests and screenshots: the
word-puzzle game LEXORAMA, the household finance forecaster LEDGERSCOPE, the
fractal landscape drawer Cragscape and the clip-art viewer Glyphorama with its
library maker, started from the magazine's menu.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(PV_WEBSITE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PV_WEBSITE})
endif()
# The libraries' packages come from dpkg-shlibdeps; the files opened at run
# time that no library names are the printers' typewriter face.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
install(FILES lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME pellanorvixam)
include(CPack)
