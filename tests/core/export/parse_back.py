#!/usr/bin/python3
"""Reads an exported XML or HTML table back with Python's own parsers and compares its cells
with the expected ones. An HTML page must also be a whole document a browser reads the same
everywhere: a doctype, a charset matching its bytes, fonts with a generic fallback, and every
cell with line breaks or runs of blanks in a style that keeps them in a monospaced font.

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
        self.opened = []  # every element outside the cells, in order
        self.charset = None
        self.style = ""
        self.in_style = False
        self.rules = {}  # class name -> declarations
        self.doctype = None

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            attributes = dict(attrs)
            assert "nowrap" in attributes, "a cell without nowrap"
            self.cell = ""
            self.cell_class = attributes["class"]
            self.link = None
        elif tag == "br" and self.cell is not None:
            self.cell += "\n"
        elif tag == "a" and self.cell is not None:
            self.link = dict(attrs).get("href")
        elif self.cell is not None:
            raise AssertionError("markup inside a cell: <%s>" % tag)
        else:
            self.opened.append(tag)
            if tag == "meta":
                self.charset = dict(attrs).get("charset")
            elif tag == "style":
                self.in_style = True

    def handle_endtag(self, tag):
        if tag == "td":
            self.rows[-1].append((self.cell, self.link, self.cell_class))
            self.cell = None
        elif tag == "style":
            self.in_style = False
            for rule in self.style.split("}"):
                if "{" in rule:
                    name, body = rule.split("{")
                    self.rules[name.strip().lstrip(".")] = body

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        elif self.in_style:
            self.style += data


def declarations(body):
    found = {}
    for declaration in body.split(";"):
        name, value = declaration.split(":", 1)
        found[name.strip()] = value.strip()
    return found


def check_document(reader, raw):
    assert raw.startswith(b"<!DOCTYPE html>"), raw[:20]
    assert reader.doctype.lower() == "doctype html", reader.doctype
    assert reader.opened[:5] == ["html", "head", "meta", "title", "style"], reader.opened
    assert reader.opened[5:] == ["body", "table"], reader.opened
    raw.decode(reader.charset)  # the charset it names reads every byte
    for name, body in reader.rules.items():
        fonts = declarations(body)["font-family"].split(",")
        assert fonts[-1].strip() in ("serif", "sans-serif", "monospace"), (name, fonts)
    for cells in reader.rows[1:]:
        for text, _, name in cells:
            if text != "\n" and ("\n" in text or "  " in text):
                rule = declarations(reader.rules[name])
                assert rule.get("white-space") == "pre", (text, rule)
                assert rule["font-family"].endswith("monospace"), (text, rule)


def html_cells(path):
    reader = TableReader()
    with open(path, "rb") as page:
        raw = page.read()
    reader.feed(raw.decode("ascii"))  # every other character is a reference
    check_document(reader, raw)
    found = {}
    for row, cells in enumerate(reader.rows):
        for column, (text, link, _) in enumerate(cells):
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
