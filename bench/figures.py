"""Reads the benchmarks' raw output and prints their figures as Markdown tables, one range per
figure over every run given: "1.20 to 1.35 ms" where the runs differ, the figure alone where
they agree. The raw output of a run holds "name value" lines; a line that starts with "! " is
a benchmark's message (what it wrote to standard error, or its exit status) and is listed
under the tables.

A table script builds its tables with Table and Cell, then calls finish(), which prints them,
or with --update FILE writes each table into FILE between the lines
"<!-- figures: NAME -->" and "<!-- end of figures -->", so that a document keeps its prose and
takes a new run's figures by running the script again."""
import math
import re
import sys


class Run:
    """The figures of one run of the benchmarks: name to number, and the messages."""

    def __init__(self, path):
        self.values = {}
        self.messages = []
        for line in open(path, encoding="utf-8", errors="replace"):
            line = line.rstrip("\n")
            if line.startswith("! "):
                self.messages.append(line[2:])
                continue
            name, _, value = line.strip().partition(" ")
            try:
                self.values[name] = float(value)
            except ValueError:
                if line.strip():
                    self.messages.append(f"unread line: {line.strip()}")

    def __getitem__(self, name):
        return self.values[name]


def number_text(value, decimals):
    return f"{value:,.{decimals}f}"


class Cell:
    """A figure computed from each run and shown as its range: measure(run) gives a number,
    or None where the run has no such figure."""

    def __init__(self, measure, decimals=1, unit="", sign=False):
        self.measure, self.decimals, self.unit, self.sign = measure, decimals, unit, sign

    def text(self, runs):
        values = []
        for run in runs:
            try:
                value = self.measure(run)
            except (KeyError, ZeroDivisionError):
                value = None
            if value is not None and not math.isnan(value):
                values.append(value)
        if not values:
            return "missing"
        shown = lambda value: ("+" if self.sign and value >= 0 else "") + number_text(value, self.decimals)
        low, high = shown(min(values)), shown(max(values))
        text = low if low == high else f"{low} to {high}"
        missing = len(runs) - len(values)
        unit = "" if not self.unit else self.unit if self.unit.startswith("×") else f" {self.unit}"
        return text + unit + (f" ({missing} runs missing)" if missing else "")


class Met:
    """Whether a target was met, in every run, in none, or in some."""

    def __init__(self, test):
        self.test = test

    def text(self, runs):
        results = []
        for run in runs:
            try:
                results.append(bool(self.test(run)))
            except (KeyError, ZeroDivisionError):
                pass
        if not results:
            return "missing"
        met = sum(results)
        if met == len(results):
            return "yes"
        return "NO" if met == 0 else f"{met} of {len(results)} runs"


class Table:
    def __init__(self, name, headings):
        self.name, self.headings, self.rows = name, headings, []

    def row(self, *cells):
        self.rows.append(cells)

    def markdown(self, runs):
        lines = ["| " + " | ".join(self.headings) + " |", "|" + "---|" * len(self.headings)]
        for cells in self.rows:
            texts = [cell if isinstance(cell, str) else cell.text(runs) for cell in cells]
            texts += [""] * (len(self.headings) - len(texts))
            lines.append("| " + " | ".join(texts) + " |")
        return "\n".join(lines)


def finish(tables, runs, arguments):
    """Prints the tables, or writes them into the document named after --update."""
    count = f"{len(runs)} run{'s' if len(runs) != 1 else ''}"
    blocks = {table.name: table.markdown(runs) + f"\n\nRanges over {count}." for table in tables}
    messages = [f"run {index + 1}: {message}" for index, run in enumerate(runs) for message in run.messages]
    if "--update" in arguments:
        document = arguments[arguments.index("--update") + 1]
        text = open(document, encoding="utf-8").read()
        for name, block in blocks.items():
            pattern = re.compile(rf"(<!-- figures: {re.escape(name)} -->\n).*?(<!-- end of figures -->)", re.S)
            if not pattern.search(text):
                sys.exit(f"{document} has no place for the figures {name}")
            text = pattern.sub(lambda match: match.group(1) + block + "\n" + match.group(2), text)
        open(document, "w", encoding="utf-8").write(text)
    else:
        for name, block in blocks.items():
            print(f"### {name}\n\n{block}\n")
    if messages:
        print("Messages of the benchmarks:", *messages, sep="\n  ", file=sys.stderr)


def runs_from(arguments):
    """The raw files named on the command line (all arguments but --update and its file)."""
    paths, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
        elif argument == "--update":
            skip = True
        else:
            paths.append(argument)
    if not paths:
        sys.exit("usage: TABLE_SCRIPT RAW_OUTPUT... [--update DOCUMENT]")
    return [Run(path) for path in paths]
