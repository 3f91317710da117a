"""Prints what an independent reader finds in an .xlsx: every cell's value and
number format of the active sheet, and the stored column widths, as JSON."""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
cells = [[cell.coordinate, cell.value, cell.number_format, cell.data_type]
         for row in sheet.iter_rows() for cell in row]
widths = {key: dim.width for key, dim in sheet.column_dimensions.items()}
json.dump({"sheets": len(book.worksheets), "cells": cells, "widths": widths},
          sys.stdout, ensure_ascii=False)
