# Sourced by the scripts: installs the Debian packages RatioKit builds, tests and
# runs with, when any is missing.

# What building and running the two programs needs: help2man writes the man pages,
# rsvg-convert renders the icon, qt6-wayland runs the window on Wayland, lld lays out the
# window's start-up code together (without it the window links as before), RapidJSON
# writes ratiokit-report's JSON.
RATIOKIT_PACKAGES=(
  cmake ninja-build g++ pkg-config lld rapidjson-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation2 fonts-dejavu-core
  librsvg2-bin help2man
  qt6-wayland
)
# What the tests, the benchmarks and the fuzz targets need besides; the validators check
# the installed desktop entry and metainfo, valgrind counts the window's start-up
# instructions in scripts/bench, clang-format checks the sources' format. The arm64 build
# needs the cross compiler and qemu, the WebAssembly build emscripten and node; both
# build GoogleTest from its sources (googletest); scripts/compare-platforms is python3. The
# page's tests drive Debian's chromium through chromium-driver with Debian's Selenium, and
# firefox-esr through its own remote protocol.
RATIOKIT_TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils imagemagick poppler-utils
  locales util-linux time
  desktop-file-utils appstream
  libxml2-utils valgrind clang-format
  g++-aarch64-linux-gnu qemu-user-static
  emscripten nodejs
  python3
  chromium chromium-driver python3-selenium firefox-esr
)
# What scripts/web needs to build the page.
RATIOKIT_WEB_PACKAGES=(cmake ninja-build emscripten nodejs python3)
# What scripts/package needs besides: dpkg-shlibdeps for Depends, file (CPack finds the
# programs with it) and lintian.
RATIOKIT_PACKAGE_TOOLS=(dpkg-dev file lintian)

ratiokit_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# With the argument "test", the test packages too; with "package", the packaging tools; with
# "web", only what the page's build needs.
ratiokit_install_packages() {
  local missing=() p wanted=("${RATIOKIT_PACKAGES[@]}")
  [ "${1:-}" = web ] && wanted=("${RATIOKIT_WEB_PACKAGES[@]}")
  [ "${1:-}" = test ] && wanted+=("${RATIOKIT_TEST_PACKAGES[@]}")
  [ "${1:-}" = package ] && wanted+=("${RATIOKIT_PACKAGE_TOOLS[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    ratiokit_as_root apt-get update
    ratiokit_as_root env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  # One test checks that numbers ignore a decimal-comma locale.
  [ "${1:-}" = test ] || return 0
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    ratiokit_as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
  fi
}
