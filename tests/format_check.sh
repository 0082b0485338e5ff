#!/usr/bin/env bash
# Every C++ file of ours is formatted as .clang-format says.
set -u
cd "$1" || exit 1
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 2>/dev/null)
[ -n "$files" ] || { echo "no files to check (not a git checkout?)"; exit 0; }
# shellcheck disable=SC2086
exec clang-format --dry-run --Werror $files
