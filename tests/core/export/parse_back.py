#!/usr/bin/python3
"""Reads an exported XML or HTML table back with Python's own parsers and compares its cells
with the expected ones.

Usage: parse_back.py xml|html EXPORTED EXPECTED
EXPECTED holds one line per cell, "ROW COLUMN TAG TEXT LINK" with TAG and TEXT as hex of
their UTF-8 bytes ("-" when empty) and LINK 1 when the cell must be a link to its own text. Exit status 0 when
everything matches; the differences go to standard output.
"""
import sys
import xml.etree.ElementTree as ElementTree
from html.parser import HTMLParser


def unhex(field):
    return "" if field == "-" else bytes.fromhex(field).decode()


def read_expected(path):
    cells = {}
    with open(path, encoding="ascii") as lines:
        for line in lines:
            row, column, tag, text, link = line.split()
            cells[(int(row), int(column))] = (unhex(tag), unhex(text), link == "1")
    return cells


def xml_cells(path):
    root = ElementTree.parse(path).getroot()
    assert root.tag == "Parsed_Blast_Output", root.tag
    found = {}
    for row, record in enumerate(root):
        assert record.tag == "Blast_Alignment", record.tag
        for column, element in enumerate(record):
            found[(row, column)] = (element.tag, element.text or "", False)
    return found


class TableReader(HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows = []
        self.cell = None
        self.link = None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self.cell = ""
            self.link = None
        elif tag == "br" and self.cell is not None:
            self.cell += "\n"
        elif tag == "a" and self.cell is not None:
            self.link = dict(attrs).get("href")
        elif self.cell is not None:
            raise AssertionError("markup inside a cell: <%s>" % tag)

    def handle_endtag(self, tag):
        if tag == "td":
            self.rows[-1].append((self.cell, self.link))
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def html_cells(path):
    reader = TableReader()
    with open(path, encoding="ascii") as page:  # every other character is a reference
        reader.feed(page.read())
    found = {}
    for row, cells in enumerate(reader.rows):
        for column, (text, link) in enumerate(cells):
            if link is not None and link != text:
                raise AssertionError("link %r shows %r" % (link, text))
            found[(row, column)] = ("", text, link is not None)
    return found


def main():
    mode, exported, expected_path = sys.argv[1:4]
    expected = read_expected(expected_path)
    found = xml_cells(exported) if mode == "xml" else html_cells(exported)
    failed = False
    for key in sorted(set(expected) | set(found)):
        if expected.get(key) != found.get(key):
            print("cell %s: expected %r, found %r" % (key, expected.get(key), found.get(key)))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
