# cmake --install into a scratch prefix, then: every file an installed RatioKit needs is
# there, the README is the users' part, the icons have their sizes, the man pages hold the
# options, the installed programs answer --version, and the desktop entry and the metainfo
# pass their validators (each validator only when it is installed).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(share ${PREFIX}/share)
set(sizes 16 22 24 32 48 64 128 256)
set(expected
  bin/ratiokit
  bin/ratiokit-report
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/man/man1/ratiokit.1.gz
  share/man/man1/ratiokit-report.1.gz
  share/bash-completion/completions/ratiokit-report
  share/doc/ratiokit/LICENSE
  share/doc/ratiokit/README.md
  share/doc/ratiokit/copyright
  share/doc/ratiokit/changelog.gz
  share/ratiokit/help/index.html
  share/ratiokit/help/gear-chart.png)
# The page, when the build was given one.
if(PAGE)
  list(APPEND expected share/ratiokit/web/ratiokit.html)
endif()
# Where the installed program looks for its print module.
if(PRINT_MODULE)
  cmake_path(NORMAL_PATH PRINT_MODULE)
  list(APPEND expected ${PRINT_MODULE})
endif()
foreach(size IN LISTS sizes)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(problems)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    list(APPEND problems "missing: ${file}")
  endif()
endforeach()

# The README a user gets says what the programs do and leaves the contributors' part out: it
# speaks of the commands installed, not of a build tree or the scripts that make one.
set(readme ${share}/doc/ratiokit/README.md)
if(EXISTS ${readme})
  file(READ ${readme} text)
  if(NOT text MATCHES "\n## Programs\n" OR NOT text MATCHES "\n## Licence\n"
     OR text MATCHES "For contributors\n|## Installing\n")
    list(APPEND problems "the installed README is not the part for users")
  endif()
  foreach(builder "build/ratiokit" "scripts/" "repository's root" "CPack" "cmake ")
    string(FIND "${text}" "${builder}" at)
    if(NOT at EQUAL -1)
      list(APPEND problems "the installed README speaks of ${builder}")
    endif()
  endforeach()
  if(NOT text MATCHES "\n  ratiokit-report --test1\n")
    list(APPEND problems "the installed README's examples do not call ratiokit-report")
  endif()
endif()

# A PNG's width and height are the two big-endian words after the IHDR tag.
foreach(size IN LISTS sizes)
  set(png ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(EXISTS ${png})
    file(READ ${png} header OFFSET 12 LIMIT 12 HEX)
    math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" want "${want}")
    string(LENGTH "${want}" length)
    math(EXPR pad "8 - ${length}")
    string(REPEAT "0" ${pad} zeros)
    if(NOT header STREQUAL "49484452${zeros}${want}${zeros}${want}")
      list(APPEND problems "${size}x${size} icon has the header ${header}")
    endif()
  endif()
endforeach()

# The sections a reader of each man page looks for.
set(ratiokit_sections MENUS KEYS FILES ENVIRONMENT "EXIT STATUS" COPYRIGHT)
set(ratiokit-report_sections FILES "EXIT STATUS" "SETUP FILES" "JSON FORMAT" EXAMPLES
    COPYRIGHT)
foreach(program ratiokit ratiokit-report)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=xcb
                          ${PREFIX}/bin/${program} --version
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "^${program} ${VERSION}\n")
    list(APPEND problems "${program} --version: status ${status}, '${out}${err}'")
  endif()
  execute_process(COMMAND gzip -dc ${share}/man/man1/${program}.1.gz
                  OUTPUT_VARIABLE page RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT page MATCHES "\\\\-\\\\-version" OR NOT page MATCHES "${VERSION}")
    list(APPEND problems "${program}.1 lacks --version or the version")
  endif()
  foreach(section IN LISTS ${program}_sections)
    if(NOT page MATCHES "\n\\.SH \"?${section}\"?\n")
      list(APPEND problems "${program}.1 has no ${section} section")
    endif()
  endforeach()
  # The copyright notice a line each, not run together.
  if(NOT page MATCHES "developers\n\\.br\nLicense GPLv3\\+")
    list(APPEND problems "${program}.1: the COPYRIGHT runs its lines together")
  endif()
endforeach()
# The window's page names its files, every menu item of its own and the keys past the fields'.
execute_process(COMMAND gzip -dc ${share}/man/man1/ratiokit.1.gz OUTPUT_VARIABLE page)
foreach(named RatioKit.ini RecentSetups.ini GearSets.ini "Save Setup" "Save Setup As..."
        "Gear Chart" Gears "Low Range" Teeth... "Tyre Change..." "My Gear Sets"
        "Add Current as Gear Set..." "Car and Engine..." Performance "Best Final Drive..."
        Variants... "Compare With Setup..." "RatioKit Help" F1 Ctrl+Z Ctrl+Shift+Z Esc)
  string(FIND "${page}" "${named}" at)
  if(at EQUAL -1)
    list(APPEND problems "ratiokit.1 does not name ${named}")
  endif()
endforeach()
execute_process(COMMAND gzip -dc ${share}/man/man1/ratiokit-report.1.gz OUTPUT_VARIABLE page)
if(NOT page MATCHES "\\\\-\\\\-gear\\\\-set")
  list(APPEND problems "ratiokit-report.1 lacks --gear-set")
endif()
# The setup keys past six gears and the car's sections, and the gear sets' file.
foreach(named GearSets.ini Gear7 Gear10 LowRangeOn FinalTeeth "[Engine]" "[Car]")
  string(FIND "${page}" "${named}" at)
  if(at EQUAL -1)
    list(APPEND problems "ratiokit-report.1 does not name ${named}")
  endif()
endforeach()

if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${share}/applications/${APP_ID}.desktop
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    list(APPEND problems "desktop-file-validate: ${out}")
  endif()
else()
  message(STATUS "desktop-file-validate is not installed: desktop entry not validated")
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
                          ${share}/metainfo/${APP_ID}.metainfo.xml
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # Not even a pedantic remark: an issue is a line "E:", "W:", "I:" or "P:".
  if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EWIP]: ")
    list(APPEND problems "appstreamcli validate: ${out}")
  endif()
  message(STATUS "appstreamcli: ${out}")
else()
  message(STATUS "appstreamcli is not installed: metainfo not validated")
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The installed tree in ${PREFIX}:\n  ${text}")
endif()
message(STATUS "Installed tree complete in ${PREFIX}")
