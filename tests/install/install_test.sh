#!/usr/bin/env bash
# Installs the build into a scratch root (DESTDIR) and checks what a desktop finds there: both
# programs and their --version and --help, the desktop entry, the report types, the icons, the
# AppStream data and the manual pages. A check whose tool is missing is left out and named;
# when every check that ran passed but some were left out, the test counts as skipped (77).
# Usage: install_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
missing=()

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
have() { command -v "$1" >/dev/null 2>&1 || { missing+=("$1 ($2)"); return 1; }; }

if ! DESTDIR="$root" cmake --install "$build" --prefix /usr >"$root.log" 2>&1; then
    cat "$root.log"; rm -f "$root.log"
    echo "FAIL: cmake --install"; exit 1
fi
rm -f "$root.log"
usr=$root/usr
id=com.corvanta.sequora

# The programs.
for program in Sequora sequora-parse; do
    [ -x "$usr/bin/$program" ] || fail "bin/$program is not installed"
done
[ "$(ASAN_OPTIONS=detect_leaks=0 "$usr/bin/sequora-parse" --version)" = "sequora-parse $version" ] ||
    fail "sequora-parse --version does not answer 'sequora-parse $version'"
# No display at all: --version and --help must end before the program reaches for one.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 \
     timeout 30 "$usr/bin/Sequora" --version)" = "Sequora $version" ] ||
    fail "Sequora --version does not answer 'Sequora $version'"
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 \
        timeout 30 "$usr/bin/Sequora" --help) || fail "Sequora --help does not end with status 0"
grep -q '^Usage: Sequora \[options\] \[REPORT\.\.\.\]$' <<<"$usage" || fail "Sequora --help prints no usage line"
grep -q -- '--version' <<<"$usage" || fail "Sequora --help does not list --version"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 timeout 30 "$usr/bin/Sequora" --no-such-option \
    >/dev/null 2>"$root/stderr"
status=$?
[ $status -eq 2 ] && grep -q "unknown option --no-such-option" "$root/stderr" ||
    fail "Sequora --no-such-option ends with $status, not 2 and a message"

# The desktop entry: valid, opening files of our report types.
desktop=$usr/share/applications/$id.desktop
if [ ! -f "$desktop" ]; then
    fail "no desktop entry"
else
    grep -q '^MimeType=.*text/x-blast-report' "$desktop" || fail "the desktop entry names no report type"
    grep -q '^Exec=Sequora %F$' "$desktop" || fail "the desktop entry does not pass the files (%F)"
    if have desktop-file-validate desktop-file-utils; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate"
    fi
fi

# The report types: well-formed, and compiled by update-mime-database.
mime=$usr/share/mime/packages/$id.xml
if [ ! -f "$mime" ]; then
    fail "no MIME package"
else
    python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' "$mime" || fail "the MIME package is no XML"
    if have update-mime-database shared-mime-info; then
        cp -r "$usr/share/mime" "$root/mime"
        update-mime-database "$root/mime" >/dev/null 2>&1 && [ -f "$root/mime/text/x-blast-report.xml" ] &&
            [ -f "$root/mime/application/x-blast-xml.xml" ] || fail "update-mime-database does not take the MIME package"
        grep -q '\*\.bls' "$root/mime/globs2" 2>/dev/null || fail "*.bls is no report name"
    fi
fi

# AppStream data.
metainfo=$usr/share/metainfo/$id.metainfo.xml
if [ ! -f "$metainfo" ]; then
    fail "no AppStream metainfo"
elif have appstreamcli appstream; then
    appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
fi

# Icons: every PNG as large as its folder says, the scalable one well-formed.
for size in 16 24 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    actual=$(python3 -c 'import struct, sys
head = open(sys.argv[1], "rb").read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n"
print("%dx%d" % struct.unpack(">II", head[16:24]))' "$png" 2>/dev/null)
    [ "$actual" = "${size}x${size}" ] || fail "icon ${size}x${size}: ${actual:-missing or no PNG}"
done
python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' \
    "$usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"

# Manual pages: render without warnings and list the options of --help.
for page in sequora sequora-parse; do
    file=$usr/share/man/man1/$page.1
    if [ ! -f "$file" ]; then
        fail "no manual page $page.1"
    elif have groff groff-base; then
        text=$(groff -man -Tutf8 -ww "$file" 2>"$root/warnings")
        [ -s "$root/warnings" ] && { cat "$root/warnings"; fail "$page.1 renders with warnings"; }
        grep -q -- '--version' <<<"$(sed 's/.\x08//g' <<<"$text")" || fail "$page.1 does not list --version"
    fi
done

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "skipped, tools missing: ${missing[*]}; install them (scripts/deps.sh test list) to run every check"
    exit 77
fi
echo "installation complete and valid"
