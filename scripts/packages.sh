# Sourced by the scripts: installs the Debian packages RatioKit builds, tests and
# runs with, when any is missing.

RATIOKIT_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils imagemagick poppler-utils
  fonts-liberation2 fonts-dejavu-core
  locales util-linux time
)

ratiokit_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ratiokit_install_packages() {
  local missing=() p
  for p in "${RATIOKIT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    ratiokit_as_root apt-get update
    ratiokit_as_root env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  # One test checks that numbers ignore a decimal-comma locale.
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    ratiokit_as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
  fi
}
