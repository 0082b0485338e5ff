#!/usr/bin/env python3
"""Checks that the GUI folders depend one way: a file of src/gui/FOLDER includes headers only
of its own folder and of the folders its library links (src/gui/CMakeLists.txt), and that
sequora-parse is linked without Qt Widgets."""
import pathlib
import re
import sys

top = pathlib.Path(sys.argv[1])
cmake = (top / "src/gui/CMakeLists.txt").read_text()
allowed = {}
for m in re.finditer(r"sq_add_folder_library\(sq_gui_(\w+)\s+\w+([^)]*)\)", cmake):
    allowed[m.group(1)] = set(re.findall(r"sq_gui_(\w+)", m.group(2)))
# What a library links, it may include, and what those link too.
def reach(folder, seen=None):
    seen = set() if seen is None else seen
    for dep in allowed.get(folder, ()):
        if dep not in seen:
            seen.add(dep)
            reach(dep, seen)
    return seen

faults = []
for folder in sorted(allowed):
    ok = reach(folder) | {folder}
    for path in sorted((top / "src/gui" / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for used in re.findall(r'#include "gui/(\w+)/', path.read_text(errors="replace")):
            if used not in ok:
                faults.append(f"{path.relative_to(top)} includes gui/{used}/, which {folder} does not link")
for path in sorted((top / "src/gui").iterdir()):
    if path.is_dir() and path.name not in allowed:
        faults.append(f"src/gui/{path.name} has no library in src/gui/CMakeLists.txt")
cli = (top / "src/cli/CMakeLists.txt").read_text()
for used in re.findall(r"sq_gui_(\w+)", cli):
    if "Widgets" in cmake.split(f"sq_add_folder_library(sq_gui_{used} ")[1].split(")")[0] or any(
            "Widgets" in cmake.split(f"sq_add_folder_library(sq_gui_{d} ")[1].split(")")[0] for d in reach(used)):
        faults.append(f"sequora-parse links sq_gui_{used}, which brings in Qt Widgets")
for fault in faults:
    print(fault)
print(f"{len(allowed)} GUI folders checked, {len(faults)} faults")
sys.exit(1 if faults else 0)
