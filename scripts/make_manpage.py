#!/usr/bin/env python3
"""Writes a manual page (roff, section 1) from a program's --help text.

Usage: make_manpage.py OUTPUT NAME VERSION SUMMARY -- PROGRAM [ARGS...]

The help text is read from PROGRAM's standard output. Its first line ("Usage: ...") becomes the
synopsis, the text up to the first heading the description, a line ending in ":" a section,
an indented line starting with "-" an option, and the deeper indented lines after it that
option's explanation.
"""
import re
import subprocess
import sys

OPTION = re.compile(r"^ {1,4}(-\S.*?)(?: {2,}(\S.*))?$")
CONTINUATION = re.compile(r"^ {5,}(\S.*)$")
HEADING = re.compile(r"^(\S[^:]*):$")


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def roff(name, version, summary, help_text):
    lines = help_text.splitlines()
    usage = lines[0].removeprefix("Usage: ").strip()
    out = [
        f'.TH {name.upper()} 1 "" "{name} {version}" "User Commands"',
        ".SH NAME",
        f"{escape(name)} \\- {escape(summary)}",
        ".SH SYNOPSIS",
        ".B " + escape(usage.split(" ", 1)[0]),
        escape(usage.split(" ", 1)[1]) if " " in usage else "",
        ".SH DESCRIPTION",
    ]
    paragraph_open = False
    for line in lines[1:]:
        heading = HEADING.match(line)
        option = OPTION.match(line)
        continuation = CONTINUATION.match(line)
        if not line.strip():
            paragraph_open = False
        elif heading:
            out.append(".SH " + escape(heading.group(1).upper()))
            paragraph_open = True
        elif option:
            out += [".TP", ".B " + escape(option.group(1))]
            if option.group(2):
                out.append(escape(option.group(2)))
            paragraph_open = True
        elif continuation and paragraph_open:
            out.append(escape(continuation.group(1)))
        else:
            if not paragraph_open:
                out.append(".PP")
                paragraph_open = True
            out.append(escape(line.strip()))
    return "\n".join(line for line in out if line) + "\n"


def main():
    if len(sys.argv) < 7 or sys.argv[5] != "--":
        sys.exit(__doc__)
    output, name, version, summary = sys.argv[1:5]
    help_text = subprocess.run(sys.argv[6:], check=True, capture_output=True, text=True).stdout
    with open(output, "w", encoding="utf-8") as page:
        page.write(roff(name, version, summary, help_text))


if __name__ == "__main__":
    main()
