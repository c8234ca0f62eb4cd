"""Prints the window benchmarks' figures (bench/window.sh) as Markdown tables with each target,
giving each figure's range over the runs given.
Usage: window-table.py RAW... [--update DOCUMENT]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from figures import Cell, Met, Table, finish, runs_from  # noqa: E402

runs = runs_from(sys.argv[1:])
INTERVALS = (80, 70, 60, 50, 40, 30, 20, 10, 5)
# The scales the runs hold, in the order of their figures' names.
SCALES = sorted({name.split("_")[0][len("scale"):] for run in runs for name in run.values if name.startswith("scale")},
                key=float)


def figure(name, decimals=2, unit="ms", sign=False):
    return Cell(lambda run: run[name], decimals, unit, sign)


def ratio(top, bottom, decimals=1, unit="×"):
    return Cell(lambda run: run[top] / run[bottom], decimals, unit)


def speed_rows(table, prefix, label, limit):
    for interval in INTERVALS:
        name = f"{prefix}speed_{interval}ms"
        table.row(f"{interval} ms, {label}", figure(f"{name}_page_error_percent", 3, "%", True),
                  *(figure(f"{name}_{moment}_lateness_{part}", 2, "")
                    for moment in ("arrival", "shown") for part in ("median_ms", "p99_ms", "worst_ms")),
                  figure(f"{prefix}load_before_speeds", 1, ""),
                  f"page within {limit} %",
                  Met(lambda run, name=name: abs(run[f"{name}_page_error_percent"]) <= limit))


speeds = Table("timers", (
    "speed, scale or load", "240 ticks against 240 × interval", "arrival lateness, median (ms)", "p99",
    "worst", "shown lateness, median (ms)", "p99", "worst", "load before", "target", "met"))
for scale in SCALES:
    speed_rows(speeds, f"scale{scale}_", f"scale {scale}", 0.5)
speed_rows(speeds, "busy_", "scale 1, every core busy", 2.0)

drift = Table("drift", (
    "fifty pages at 5 ms", "last page shown, late by", "drift", "worst page end, late by",
    "shown lateness, median (ms)", "p99", "worst", "pages the trainer counted", "load before", "target", "met"))
for prefix, label in [(f"scale{scale}_", f"scale {scale}") for scale in SCALES] + [("busy_", "scale 1, every core busy")]:
    drift.row(label, figure(f"{prefix}drift_ms", 1), figure(f"{prefix}drift_percent", 3, "%", True),
              figure(f"{prefix}drift_worst_page_end_late_ms", 1),
              *(figure(f"{prefix}drift_shown_lateness_{part}", 2, "") for part in ("median_ms", "p99_ms", "worst_ms")),
              figure(f"{prefix}drift_trainer_pages_done", 0, ""), figure(f"{prefix}load_before_drift", 1, ""),
              "within 0.5 % (2 % busy), every page counted",
              Met(lambda run, prefix=prefix: abs(run[f"{prefix}drift_percent"]) <= (2.0 if prefix == "busy_" else 0.5)
                  and run[f"{prefix}drift_trainer_pages_done"] == run[f"{prefix}drift_pages"]))

stopwatch = Table("stopwatch", ("100 stopwatch ticks", "arrived", "error", "last shown", "target", "met"))
for prefix, label in (("scale1_", "idle"), ("busy_", "every core busy")):
    stopwatch.row(label, figure(f"{prefix}stopwatch_100_ticks_ms", 1), figure(f"{prefix}stopwatch_error_percent", 3, "%", True),
                  figure(f"{prefix}stopwatch_100_ticks_shown_ms", 1), "within 0.2 % of 80,000 ms",
                  Met(lambda run, prefix=prefix: abs(run[f"{prefix}stopwatch_error_percent"]) <= 0.2))

# Each reference is named for what its box draws (bench/ReferenceScrollWindow.h).
cost = Table("tick-cost", (
    "scale", "Lamha: program (ms per tick)", "X server", "together", "see-through text box, together",
    "see-through text box ÷ Lamha", "opaque text box, together", "filled box, together", "empty box, together",
    "Lamha ÷ filled box", "empty box: program", "Lamha's pace", "load before", "target", "met"))
for scale in SCALES:
    prefix = f"scale{scale}_"
    if scale == "1":
        target = "program at most 0.15 ms, together 0.35 ms, over 5× less than the see-through text box"
        met = Met(lambda run, p=prefix: run[f"{p}lamha_program_ms_per_tick"] <= 0.15
                  and run[f"{p}lamha_total_ms_per_tick"] <= 0.35
                  and run[f"{p}text_see_through_total_ms_per_tick"] / run[f"{p}lamha_total_ms_per_tick"] > 5)
    else:
        # The X server's share grows with the pixels it copies; the program's should not.
        target = "program within 1.5× of scale 1, pace kept"
        met = Met(lambda run, p=prefix: run[f"{p}lamha_program_ms_per_tick"]
                  <= 1.5 * run["scale1_lamha_program_ms_per_tick"] and run[f"{p}lamha_pace"] >= 0.99)
    cost.row(scale, figure(f"{prefix}lamha_program_ms_per_tick", 3, ""), figure(f"{prefix}lamha_server_ms_per_tick", 3, ""),
             figure(f"{prefix}lamha_total_ms_per_tick", 3, ""),
             figure(f"{prefix}text_see_through_total_ms_per_tick", 3, ""),
             ratio(f"{prefix}text_see_through_total_ms_per_tick", f"{prefix}lamha_total_ms_per_tick"),
             figure(f"{prefix}text_opaque_total_ms_per_tick", 3, ""),
             figure(f"{prefix}filled_box_total_ms_per_tick", 3, ""),
             figure(f"{prefix}empty_box_total_ms_per_tick", 3, ""),
             ratio(f"{prefix}lamha_total_ms_per_tick", f"{prefix}filled_box_total_ms_per_tick", 2),
             figure(f"{prefix}empty_box_program_ms_per_tick", 3, ""),
             figure(f"{prefix}lamha_pace", 3, ""), figure(f"{prefix}load_before_cost", 1, ""), target, met)

pixels = Table("pixels", ("scale", "pixels compared", "captures", "of them with the box's picture stepping",
                          "pixels that differ", "differing from Qt's drawing of the box at its place", "target",
                          "met"))
for scale in SCALES:
    prefix = f"scale{scale}_"
    pixels.row(scale, figure(f"{prefix}mid_scroll_pixels_compared", 0, ""), figure(f"{prefix}mid_scroll_captures", 0, ""),
               figure(f"{prefix}mid_scroll_captures_of_the_picture", 0, ""),
               figure(f"{prefix}mid_scroll_pixels_differing", 0, ""),
               figure(f"{prefix}mid_scroll_pixels_differing_from_qt_at_the_place", 0, ""), "none",
               Met(lambda run, p=prefix: run[f"{p}mid_scroll_pixels_differing"] == 0))

pastes = Table("pastes", ("what", "Lamha", "bare QPlainTextEdit", "target", "met"))
CASES = (("paste_1MiB_paragraphs", "1 MiB in paragraphs of 1,000 characters, over the passage"),
         ("paste_1MiB_one_paragraph", "1 MiB in one paragraph, over the text before"),
         ("paste_8MiB_paragraphs_into_empty", "8 MiB in paragraphs, into the emptied box"))
KEY_TARGETS = {"paste_1MiB_paragraphs": ("median at most 2 ms", lambda run, n: run[f"{n}_key_median_ms"] <= 2),
               "paste_8MiB_paragraphs_into_empty": ("median at most 4 ms, worst 8 ms",
                                                    lambda run, n: run[f"{n}_key_median_ms"] <= 4
                                                    and run[f"{n}_key_worst_ms"] <= 8)}
for name, label in CASES:
    bare = f"bare_{name}"
    paste_target = ("within 300 ms", Met(lambda run, n=name: run[f"{n}_paste_ms"] <= 300)) \
        if name == "paste_1MiB_paragraphs" else ("", "")
    pastes.row(f"{label}: Ctrl+V to the frame that shows it", figure(f"{name}_paste_ms", 1), figure(f"{bare}_paste_ms", 1),
               *paste_target)
    for part, who in (("program", "program"), ("server", "X server"), ("clipboard_owner", "clipboard's owner")):
        pastes.row(f"  processor time of the paste: {who}", figure(f"{name}_paste_{part}_cpu_ms", 1),
                   figure(f"{bare}_paste_{part}_cpu_ms", 1))
    key_target, key_met = KEY_TARGETS.get(name, ("", None))
    pastes.row("  40 keys typed at its end: median, key to the frame that shows it", figure(f"{name}_key_median_ms"),
               figure(f"{bare}_key_median_ms"), key_target,
               Met(lambda run, n=name, test=key_met: test(run, n)) if key_met else "")
    pastes.row("  worst key", figure(f"{name}_key_worst_ms"), figure(f"{bare}_key_worst_ms"))
    pastes.row("  processor time per key: program", figure(f"{name}_key_program_cpu_ms"), figure(f"{bare}_key_program_cpu_ms"))
    pastes.row("  processor time per key: X server", figure(f"{name}_key_server_cpu_ms"), figure(f"{bare}_key_server_cpu_ms"))
    pastes.row("  steps whose frame showed a wrong count", Cell(lambda run, n=name: run[f"{n}_steps_with_wrong_count"], 0,
                                                                 ""),
               "", "none", Met(lambda run, n=name: run[f"{n}_steps_with_wrong_count"] == 0))
    pastes.row("  of steps (the paste, the keys, the deletion before)", figure(f"{name}_steps_counted", 0, ""))

memory = Table("memory", ("moment", "peak resident memory", "resident memory then", "target", "met"))
memory.row("at start, the first passage shown", figure("memory_start_peak_resident_mib", 1, "MiB"),
           figure("memory_start_resident_mib", 1, "MiB"), "peak at most 45 MiB",
           Met(lambda run: run["memory_start_peak_resident_mib"] <= 45))
memory.row("after a continuous run at 5 ms", figure("memory_run_peak_resident_mib", 1, "MiB"),
           figure("memory_run_resident_mib", 1, "MiB"))
memory.row("  the run's length", Cell(lambda run: run["memory_run_seconds"] / 60, 1, "minutes"))
memory.row("  pages the trainer counted in it, and pages due", figure("memory_run_pages_done", 0, ""),
           figure("memory_run_pages_due", 1, ""), "equal but for the page under way",
           Met(lambda run: 0 <= run["memory_run_pages_due"] - run["memory_run_pages_done"] < 1.05))
memory.row("after an 8 MiB paste over the passage", figure("memory_paste_peak_resident_mib", 1, "MiB"),
           figure("memory_paste_resident_mib", 1, "MiB"), "count right",
           Met(lambda run: run["memory_paste_count_right"] == 1))

start = Table("start-up", ("median of 20 starts", "Lamha", "minimal Qt program", "the window's texts alone", "target",
                           "met"))
start.row("start to the first frame that shows the first passage", figure("lamha_start_to_frame_ms", 1),
          figure("minimal_start_to_frame_ms", 1), figure("texts_start_to_frame_ms", 1))
start.row("  against the minimal program", ratio("lamha_start_to_frame_ms", "minimal_start_to_frame_ms", 2),
          "", ratio("texts_start_to_frame_ms", "minimal_start_to_frame_ms", 2), "at most 1.5×",
          Met(lambda run: run["lamha_start_to_frame_ms"] / run["minimal_start_to_frame_ms"] <= 1.5))
start.row("start to the first frame, whatever it shows", figure("lamha_start_to_first_frame_ms", 1),
          figure("minimal_start_to_first_frame_ms", 1), figure("texts_start_to_first_frame_ms", 1))
start.row("frames before the passage showed (most)", figure("lamha_frames_before_most", 0, ""),
          figure("minimal_frames_before_most", 0, ""), figure("texts_frames_before_most", 0, ""))
start.row("tear-down: exit begun to process ended", figure("lamha_tear_down_ms", 1), figure("minimal_tear_down_ms", 1),
          figure("texts_tear_down_ms", 1))
start.row("peak resident memory at that frame (largest)", figure("lamha_frame_peak_resident_mib", 1, "MiB"),
          figure("minimal_frame_peak_resident_mib", 1, "MiB"), figure("texts_frame_peak_resident_mib", 1, "MiB"),
          "at most 45 MiB", Met(lambda run: run["lamha_frame_peak_resident_mib"] <= 45))

finish([speeds, drift, stopwatch, cost, pixels, pastes, memory, start], runs, sys.argv[1:])
