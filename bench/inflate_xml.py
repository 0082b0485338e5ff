#!/usr/bin/env python3
"""Inflates a BLAST XML report (-outfmt 5) to a given size for benchmarks: its Iteration
elements are repeated in order until the size is reached, the query definition of pass N
suffixed "_copyN" so that every query stays apart. Streams; never holds more than the input.

Usage: inflate_xml.py REPORT SIZE OUT     (SIZE with K/M/G suffix, e.g. 300M)
"""
import re
import sys


def main():
    source, size, target = sys.argv[1:4]
    number, unit = re.fullmatch(r"(\d+)([KMG]?)", size.upper()).groups()
    wanted = int(number) * {"": 1, "K": 1024, "M": 1024**2, "G": 1024**3}[unit]
    data = open(source, "rb").read()
    first = data.index(b"<Iteration>")
    end = data.rindex(b"</BlastOutput_iterations>")
    head, body, tail = data[:first], data[first:end], data[end:]
    written = 0
    with open(target, "wb") as out:
        out.write(head)
        written += len(head)
        copy = 0
        while written + len(tail) < wanted:
            text = body if copy == 0 else re.sub(
                rb"(<Iteration_query-def>[^<]*)", rb"\g<1>_copy%d" % copy, body)
            out.write(text)
            written += len(text)
            copy += 1
        out.write(tail)


if __name__ == "__main__":
    main()
