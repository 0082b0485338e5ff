#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages this machine lacks: sq_install_deps those that
# building and running the program need (run.sh), sq_install_test_deps those and the test
# stack (test.sh). Sourced by run.sh and test.sh.
sq_build_packages=(cmake ninja-build g++ pkg-config python3
                   qt6-base-dev qt6-multimedia-dev qt6-svg-dev libjpeg-dev libgl-dev libexpat1-dev
                   libxlsxwriter-dev xdg-utils)
sq_test_packages=(libgtest-dev libgmock-dev ncbi-blast+ time clang-format xvfb xauth
                  python3-xlrd python3-openpyxl libreoffice-calc libreoffice-writer poppler-utils
                  bioperl clang libclang-rt-14-dev
                  desktop-file-utils appstream shared-mime-info groff-base dpkg-dev)

sq_install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

sq_install_deps() {
    sq_install_packages "${sq_build_packages[@]}"
}

sq_install_test_deps() {
    sq_install_packages "${sq_build_packages[@]}" "${sq_test_packages[@]}"
}
