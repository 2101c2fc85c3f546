# Shared by the scripts (run, test, sanitize, fuzz): install what is missing, then
# configure and build into build/ (only what changed is rebuilt).
set -euo pipefail

TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${TINTORA_BUILD_DIR:-$TOP/build}"

# What building and running the program needs (scripts/run).
TINTORA_RUNTIME_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libgl-dev libxkbcommon-dev
  libpng-dev libjpeg62-turbo-dev libtiff-dev libsane-dev libexiv2-dev
  xdg-utils dbus fonts-dejavu-core adwaita-icon-theme bash qt6-translations-l10n
)
# What the tests need besides: GoogleTest, clang for the fuzz targets, the X
# server and the tools the real-program tests drive it with, the other
# programs the tests compare with, a private CUPS and SANE's tools.
TINTORA_TEST_PACKAGES=(
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick python3-pil python3-skimage libjpeg-turbo-progs
  sane-utils exiv2 libimage-exiftool-perl
  desktop-file-utils appstream man-db dpkg-dev file debootstrap
  poppler-utils cups-daemon cups-client
)
# What the benchmarks need; they are built with the tests.
TINTORA_BENCH_PACKAGES=(
  libbenchmark-dev libvips-tools imagemagick hyperfine
)

# install_missing_packages PACKAGE...: installs those that are missing.
install_missing_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "These Debian packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || true
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build CMAKE-OPTION...: configures $BUILD (again) with the
# options, then builds it on TINTORA_JOBS jobs (default: every core).
configure_and_build() {
  local werror="${TINTORA_WERROR:-OFF}"
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$TOP" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_WERROR="$werror" "$@"
  else
    cmake -S "$TOP" -B "$BUILD" -DTINTORA_WERROR="$werror" "$@" >/dev/null
  fi
  cmake --build "$BUILD" --parallel "${TINTORA_JOBS:-$(nproc)}"
}
