"""Prints the reading box's editing figures (bench/editing.sh) as a Markdown table with each
target, giving each figure's range over the runs given.
Usage: editing-table.py RAW... [--update DOCUMENT]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from figures import Cell, Met, Table, finish, runs_from  # noqa: E402

runs = runs_from(sys.argv[1:])


def figure(name, decimals=2, unit="ms"):
    return Cell(lambda run: run[name], decimals, unit)


def ratio(top, bottom):
    return Cell(lambda run: run[top] / run[bottom], 2, "×")


TYPING = (("short_lines_1MiB", "1 MiB of short lines"), ("short_lines_8MiB", "8 MiB of short lines"),
          ("long_lines_1MiB", "1 MiB of long lines"), ("long_lines_8MiB", "8 MiB of long lines"))
typing = Table("editing-keys", (
    "keys typed at the end of", "Lamha: median, key to the count's new pixels", "worst", "bare box: median",
    "worst", "Lamha ÷ bare box, medians", "target", "met", "keys with a wrong count",
    "box's area painted per key (median, px): Lamha", "bare box"))
for case, label in TYPING:
    lamha, bare = f"typing_{case}_lamha_key", f"typing_{case}_bare_key"
    typing.row(label, figure(f"{lamha}_median_ms"), figure(f"{lamha}_worst_ms"), figure(f"{bare}_median_ms"),
               figure(f"{bare}_worst_ms"), ratio(f"{lamha}_median_ms", f"{bare}_median_ms"), "within 1.5×",
               Met(lambda run, lamha=lamha, bare=bare: run[f"{lamha}_median_ms"] <= 1.5 * run[f"{bare}_median_ms"]),
               figure(f"typing_{case}_lamha_keys_with_wrong_count", 0, ""),
               figure(f"{lamha}_painted_pixels_median", 0, ""), figure(f"{bare}_painted_pixels_median", 0, ""))

PASTES = (("one_word_10MiB", "10 MiB of one unbroken word"), ("short_lines_2000000", "2,000,000 short lines"),
          ("x_space_4000000", "4,000,000 × \"x \""), ("refused_50MiB", "50 MiB, refused"))
pastes = Table("editing-pastes", (
    "paste from another X client", "Lamha: longest wait of a ping (every 20 ms)", "Ctrl+V to shown",
    "a window that only reads the clipboard: longest wait", "target", "met"))
for case, label in PASTES:
    lamha, alone = f"paste_{case}_lamha", f"paste_{case}_clipboard_alone"
    pastes.row(label, figure(f"{lamha}_longest_ping_wait_ms", 1), figure(f"{lamha}_ms", 1),
               figure(f"{alone}_longest_ping_wait_ms", 1), "every ping within 100 ms",
               Met(lambda run, lamha=lamha: run[f"{lamha}_longest_ping_wait_ms"] <= 100))

memory = Table("editing-memory", ("moment", "resident memory", "words shown", "target", "met"))
memory.row("at start, the first passage shown", figure("memory_start_resident_mib", 1, "MiB"))
memory.row("after an 8 MiB paste of short lines", figure("memory_pasted_resident_mib", 1, "MiB"),
           figure("memory_pasted_words", 0, ""))
memory.row("  once replaced by one letter", figure("memory_replaced_by_a_letter_resident_mib", 1, "MiB"),
           figure("memory_replaced_by_a_letter_words", 0, ""), "within 10 MiB of the start",
           Met(lambda run: run["memory_replaced_by_a_letter_resident_mib"] <= run["memory_start_resident_mib"] + 10))
memory.row("  pasted again, then all deleted", figure("memory_deleted_resident_mib", 1, "MiB"), "", "")
memory.row("  then Ctrl+Z", "", figure("memory_deleted_then_undone_words", 0, ""),
           "the deleted text past the undo budget stays gone",
           Met(lambda run: run["memory_deleted_then_undone_words"] == 0))
memory.row("load average before the run", figure("uptime_load_before", 2, ""))

finish([typing, pastes, memory], runs, sys.argv[1:])
