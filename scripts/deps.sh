#!/usr/bin/env bash
# Installs, with apt-get, whatever Debian packages the build, the tests and the program need
# and this machine lacks. Sourced by run.sh and test.sh.
sq_packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev
             qt6-base-dev qt6-multimedia-dev libjpeg-dev libgl-dev
             ncbi-blast+ python3 time clang-format xdg-utils xvfb xauth python3-xlrd libreoffice-calc
             libreoffice-writer poppler-utils libxlsxwriter-dev python3-openpyxl bioperl qt6-svg-dev libexpat1-dev
             clang libclang-rt-14-dev)

sq_install_deps() {
    local missing=()
    for p in "${sq_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
