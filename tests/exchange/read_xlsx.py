"""Prints what an independent reader finds in an .xlsx: every cell's value and
number format of the active sheet, the stored column widths, and the shared
strings as the file holds them, escapes and all, as JSON."""
import json
import sys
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


book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
cells = [[cell.coordinate, cell.value, cell.number_format, cell.data_type]
         for row in sheet.iter_rows() for cell in row]
widths = {key: dim.width for key, dim in sheet.column_dimensions.items()}
json.dump({"sheets": len(book.worksheets), "cells": cells, "widths": widths,
           "strings": stored_strings(sys.argv[1])},
          sys.stdout, ensure_ascii=False)
