# The Debian package, built by scripts/package with CPack's DEB generator from a build
# configured with RATIOKIT_INSTALLED_LAYOUT=ON.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ratiokit)
set(CPACK_PACKAGE_VENDOR "The RatioKit developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${RATIOKIT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gearing calculator for car builders")
# Lines of at most 79 characters: the control file indents each by one blank.
set(CPACK_PACKAGE_DESCRIPTION
    "RatioKit shows how fast a car goes in each gear at the engine's RPM limit,
what the engine turns in each gear at a given road speed, and how far the
revs fall at each change up, from up to six gear ratios, the final drive and
the tyre (size, diameter or circumference, metric or imperial). 86 built-in
gear sets of production and competition gearboxes can be picked instead of
typing ratios. The report of three tables and a bar chart of the ratios can
be saved as text or printed.
.
The package also holds ratiokit-report, which prints the same report from the
command line, and /usr/share/ratiokit/web/ratiokit.html, the same form as one
web page that works offline in any browser and on any static web host.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RATIOKIT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RATIOKIT_HOME_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The layout is made for these fonts (metric twins of Arial and Courier New).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
