"""Reads a table and the table a tool wrote from it with Python's csv module, and checks that
every row of the input comes back with its cells unchanged and the added cells after them.

    table_read_back.py INPUT OUTPUT DELIMITER ADDED...

ADDED are the names of the columns that the tool adds; an input column of such a name gives
way to the added one; a row with cells left out is padded to the header's width, and one with
cells too many keeps them, with the added cells after. Prints the added cells of each row,
tab-separated, and "-" for a row of empty cells, which is copied as it is.
"""
import csv
import sys

MARK = b"\xef\xbb\xbf"


def rows_of(path, delimiter):
    dialect = "excel-tab" if delimiter == "\t" else "excel"
    with open(path, newline="", encoding="utf-8-sig") as table:
        return list(csv.reader(table, dialect=dialect, delimiter=delimiter))


def main(input_path, output_path, delimiter, *added):
    with open(input_path, "rb") as given, open(output_path, "rb") as written:
        assert given.read(3).startswith(MARK) == written.read(3).startswith(MARK), "the mark"
    given = rows_of(input_path, delimiter)
    written = rows_of(output_path, delimiter)
    assert len(given) == len(written), (len(given), len(written))
    names = [name.strip().lower() for name in given[0]]
    kept = [i for i, name in enumerate(names) if name not in added]
    for row, out in zip(given, written):
        if all(cell == "" for cell in row):
            assert out == row, (row, out)
            print("-")
            continue
        cells = [row[i] for i in kept if i < len(row)] + row[len(names):]
        # A row with cells left out is padded, so that the added cells stand under their names.
        cells += [""] * (len(kept) - len(cells))
        assert out[: len(cells)] == cells, (row, out)
        assert len(out) == len(cells) + len(added), (row, out)
        if len(row) <= len(names):
            assert len(out) == len(written[0]), (row, out)
        print("\t".join(out[len(cells):]))


if __name__ == "__main__":
    main(*sys.argv[1:])
