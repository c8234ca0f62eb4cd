"""Prints the window benchmarks' figures ("name value" lines) as one table with each target."""
import sys

figures = {}
for line in open(sys.argv[1], encoding="utf-8"):
    name, _, value = line.strip().partition(" ")
    if value:
        figures[name] = float(value)

rows = []


def row(what, measured, reference="", ratio="", target="", met=None):
    rows.append((what, measured, reference, ratio, target, "" if met is None else ("yes" if met else "NO")))


def get(name):
    return figures.get(name)


def timer_rows():
    for prefix, limit, label in (("", 0.5, "idle"), ("loaded_", 2.0, "every core busy")):
        for interval in (80, 70, 60, 50, 40, 30, 20, 10, 5):
            real, error = get(f"{prefix}page_{interval}ms_real_ms"), get(f"{prefix}page_{interval}ms_error_percent")
            row(f"240 ticks at {interval} ms, {label}", f"{real:,.1f} ms", f"{240 * interval:,} ms",
                f"{error:+.3f} %", f"within {limit} %", abs(error) <= limit)
        median, p99 = get(f"{prefix}tick_lateness_median_ms"), get(f"{prefix}tick_lateness_p99_ms")
        row(f"single tick lateness, {label}", f"median {median:.3f} ms, p99 {p99:.3f} ms", "its place on the grid")
        clock, error = get(f"{prefix}stopwatch_100_ticks_ms"), get(f"{prefix}stopwatch_error_percent")
        row(f"stopwatch, 100 ticks, {label}", f"{clock:,.1f} ms", "80,000 ms", f"{error:+.3f} %", "within 0.2 %",
            abs(error) <= 0.2)


def cost_rows():
    program, total, server = (get(f"lamha_{part}_ms_per_tick") for part in ("program", "total", "server"))
    naive_program, naive_total, naive_server = (get(f"naive_{part}_ms_per_tick") for part in ("program", "total", "server"))
    floor_program, floor_total = get("qt_floor_program_ms_per_tick"), get("qt_floor_total_ms_per_tick")
    row("CPU per 5 ms tick, program", f"{program:.3f} ms", f"plain QTextEdit {naive_program:.3f} ms",
        f"{naive_program / program:.1f}× less", "at most 0.15 ms", program <= 0.15)
    row("CPU per 5 ms tick, program + X server", f"{total:.3f} ms", f"plain QTextEdit {naive_total:.3f} ms",
        f"{naive_total / total:.1f}× less", "at most 0.35 ms, over 5× less", total <= 0.35 and naive_total / total > 5)
    row("CPU per 5 ms tick, X server", f"{server:.3f} ms", f"plain QTextEdit {naive_server:.3f} ms")
    row("Qt's least for one box moved a pixel", f"program {floor_program:.3f} ms, with X server {floor_total:.3f} ms",
        "an empty window, one opaque box", f"program {program / floor_program:.2f}× it")


def pixel_rows():
    differing = get("mid_scroll_pixels_differing")
    row("capture mid-scroll against a fresh rendering", f"{differing:.0f} pixels differ",
        f"{get('mid_scroll_pixels_compared'):,.0f} compared in {get('mid_scroll_captures'):.0f} captures", "",
        "none", differing == 0)


def paste_rows(platform, prefix):
    for name, label in (("paste_1MiB_paragraphs", "1 MiB in paragraphs"),
                        ("paste_1MiB_one_paragraph", "1 MiB, one paragraph"),
                        ("paste_8MiB_paragraphs", "8 MiB in paragraphs")):
        pasted = get(f"{prefix}{name}_paste_ms")
        counted, written = get(f"{prefix}{name}_words"), get(f"{prefix}{name}_words_written")
        key_median, key_max = get(f"{prefix}{name}_keystroke_median_ms"), get(f"{prefix}{name}_keystroke_max_ms")
        main_case = name == "paste_1MiB_paragraphs"
        reference = ""
        if name == "paste_1MiB_one_paragraph":
            reference = f"bare QPlainTextEdit {get(prefix + 'bare_text_box_1MiB_one_paragraph_paste_ms'):.1f} ms"
        row(f"{label}: paste to count, {platform}", f"{pasted:.1f} ms", reference, "",
            "within 300 ms" if main_case else "", pasted <= 300 if main_case else None)
        row(f"{label}: count shown", f"{counted:,.0f} words", f"{written:,.0f} written", "", "equal", counted == written)
        row(f"{label}: keystroke to count, {platform}", f"median {key_median:.2f} ms, worst {key_max:.2f} ms", "", "",
            "within 16 ms" if main_case else "", key_max <= 16 if main_case else None)


def start_rows():
    lamha, minimal, texts = (get(f"{name}_start_to_exit_ms") for name in ("lamha", "minimal", "texts"))
    ratio = get("lamha_to_minimal_start_ratio")
    row("start to first frame and out, median of 20", f"{lamha:.1f} ms", f"minimal Qt program {minimal:.1f} ms",
        f"{ratio:.2f}×", "at most 1.5×", ratio <= 1.5)
    row("the window's texts alone, same measure", f"{texts:.1f} ms", f"minimal Qt program {minimal:.1f} ms",
        f"{texts / minimal:.2f}×")
    row("Lamha against the texts alone", f"{lamha:.1f} ms", f"texts alone {texts:.1f} ms",
        f"{get('lamha_to_texts_start_ratio'):.2f}×")
    peak = get("lamha_peak_resident_mib")
    row("peak resident memory", f"{peak:.1f} MiB", f"minimal Qt program {get('minimal_peak_resident_mib'):.1f} MiB", "",
        "at most 45 MiB", peak <= 45)


def guarded(build, what, *arguments):
    """Builds some rows; a benchmark that printed only part of its figures gives a note instead."""
    try:
        build(*arguments)
    except TypeError:
        row(what, "figures missing: see the raw output")


guarded(timer_rows, "timers")
guarded(cost_rows, "CPU per tick")
guarded(pixel_rows, "capture mid-scroll")
guarded(paste_rows, "pastes, X server", "X server", "")
guarded(paste_rows, "pastes, offscreen", "offscreen", "offscreen_")
guarded(start_rows, "start-up")

headings = ("figure", "measured", "reference", "ratio", "target", "met")
widths = [max(len(str(r[i])) for r in rows + [headings]) for i in range(len(headings))]
for r in [headings, tuple("-" * w for w in widths)] + rows:
    print(" | ".join(str(cell).ljust(width) for cell, width in zip(r, widths)).rstrip())
