"""Prints the word counter's figures (bench/count-words.sh) as Markdown tables, with the range
of each figure over the runs given. Usage: count-words-table.py RAW... [--update DOCUMENT]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from figures import Cell, Met, Table, finish, runs_from  # noqa: E402

runs = runs_from(sys.argv[1:])

memory = Table("word-counter-memory", (
    "text (UTF-16 in memory)", "characters", "CountWords", "CountWords, M characters/s", "plain loop",
    "plain loop, M characters/s", "CountWords is faster by", "target", "met"))
for tag, label in (("4KiB", "4 KiB"), ("64KiB", "64 KiB"), ("1MiB", "1 MiB"), ("8MiB", "8 MiB"),
                   ("64MiB", "64 MiB"), ("1MiB_hyphenated", "1 MiB, a hyphen every few characters")):
    characters = lambda run, tag=tag: run[f"{tag}_characters"]
    ours = lambda run, tag=tag: run[f"memory_countwords_{tag}_us"]
    plain = lambda run, tag=tag: run[f"memory_plain_{tag}_us"]
    memory.row(label, Cell(characters, 0),
               Cell(ours, 1, "µs"),
               Cell(lambda run, ours=ours, characters=characters: characters(run) / ours(run), 0),
               Cell(plain, 1, "µs"),
               Cell(lambda run, plain=plain, characters=characters: characters(run) / plain(run), 0),
               Cell(lambda run, ours=ours, plain=plain: plain(run) / ours(run), 1, "×"),
               "clearly faster (over 1.5×)" if "hyphenated" not in tag else "",
               Met(lambda run, ours=ours, plain=plain: plain(run) / ours(run) > 1.5) if "hyphenated" not in tag else "")
    memory.row(f"{label}: words", Cell(lambda run, tag=tag: run[f"memory_countwords_{tag}_words"], 0), "",
               "", Cell(lambda run, tag=tag: run[f"memory_plain_{tag}_words"], 0), "", "", "equal",
               Met(lambda run, tag=tag: run[f"memory_countwords_{tag}_words"] == run[f"memory_plain_{tag}_words"]))

processes = Table("word-counter-processes", (
    "text", "CountWords process (UTF-16 file)", "M characters/s", "MB/s of its UTF-16", "`wc -w` (UTF-8 file)",
    "M characters/s", "MB/s of its UTF-8", "CountWords takes", "words: CountWords / wc"))
for size in (1, 8, 64):
    characters = lambda run, size=size: run[f"{size}MiB_characters"]
    ours = lambda run, size=size: run[f"process_countwords_{size}MiB_wall_ms"]
    wc = lambda run, size=size: run[f"process_wc_{size}MiB_wall_ms"]
    processes.row(
        f"{size} MiB of UTF-16",
        Cell(ours, 2, "ms"),
        Cell(lambda run, ours=ours, characters=characters: characters(run) / ours(run) / 1000, 0),
        Cell(lambda run, ours=ours, size=size: run[f"utf16_{size}MiB_bytes"] / ours(run) / 1000, 0),
        Cell(wc, 2, "ms"),
        Cell(lambda run, wc=wc, characters=characters: characters(run) / wc(run) / 1000, 0),
        Cell(lambda run, wc=wc, size=size: run[f"utf8_{size}MiB_bytes"] / wc(run) / 1000, 0),
        Cell(lambda run, ours=ours, wc=wc: wc(run) / ours(run), 0, "× less time"),
        Cell(lambda run, size=size: run[f"process_countwords_{size}MiB_words"], 0),
    )
    processes.row(f"{size} MiB: wc's words", "", "", "", "", "", "", "",
                  Cell(lambda run, size=size: run[f"process_wc_{size}MiB_words"], 0))
processes.row("empty input, start to exit",
              Cell(lambda run: run["process_countwords_1MiB_empty_input_wall_ms"], 2, "ms"), "", "",
              Cell(lambda run: run["process_wc_1MiB_empty_input_wall_ms"], 2, "ms"))

finish([memory, processes], runs, sys.argv[1:])
