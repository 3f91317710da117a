"""Prints what an independent reader finds in an .xlsx: every cell's value and
number format of the active sheet, the stored column widths, and the shared
strings as the file holds them, escapes and all, as JSON. Reads one path a
line from standard input and answers each with one line, an empty object for
a file it cannot read, so that one interpreter serves a whole test."""
import json
import os
import sys
import traceback
import zipfile
from xml.etree import ElementTree

import openpyxl

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def stored_strings(path):
    with zipfile.ZipFile(path) as package:
        if "xl/sharedStrings.xml" not in package.namelist():
            return []
        table = ElementTree.fromstring(package.read("xl/sharedStrings.xml"))
    return ["".join(t.text or "" for t in item.iter(MAIN + "t")) for item in table]


def described(path):
    book = openpyxl.load_workbook(path)
    sheet = book.active
    cells = [[cell.coordinate, cell.value, cell.number_format, cell.data_type]
             for row in sheet.iter_rows() for cell in row]
    widths = {key: dim.width for key, dim in sheet.column_dimensions.items()}
    return {"sheets": len(book.worksheets), "cells": cells, "widths": widths,
            "strings": stored_strings(path)}


for line in sys.stdin.buffer:
    path = os.fsdecode(line.rstrip(b"\n"))
    try:
        answer = described(path)
    except Exception:
        traceback.print_exc()
        answer = {}
    sys.stdout.write(json.dumps(answer) + "\n")
    sys.stdout.flush()
