#!/usr/bin/env python3
"""The arithmetic of scripts/figures.sh: turns the benchmarks' JSON output
into the figures docs/FIGURES.md quotes (ratios taken within one run), and
times the host program's short commands.

  figures.py paste JSON            pastes against strtold and memcpy, memory
  figures.py sanitisers JSON       the trimming against its step-by-step rule
  figures.py show JSON             showing boxes against a bare Qt form
  figures.py keystroke JSON        a keystroke through the window
  figures.py growth JSON           any benchmark family over its sizes
  figures.py table JSON            every benchmark's time and counters
  figures.py time RUNS LABEL CMD... median and spread of the wall time of CMD
  figures.py form COUNT FILE       writes a form file of COUNT integer boxes
"""

import json
import re
import statistics
import subprocess
import sys
import time
from collections import defaultdict

MEBI = 1048576


def load(path):
    """The benchmarks of one JSON file by name (aggregates preferred: the
    median when the run had repetitions)."""
    with open(path) as f:
        data = json.load(f)
    plain, medians = {}, {}
    # A benchmark run a fixed number of times is named by its arguments alone.
    for b in data["benchmarks"]:
        for key in ("name", "run_name"):
            if key in b:
                b[key] = re.sub(r"/iterations:\d+", "", b[key])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[b["run_name"]] = b
        else:
            plain.setdefault(b.get("run_name", b["name"]), b)
    plain.update(medians)
    return plain


def seconds(b, clock="cpu_time"):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
    return b[clock] * scale


def show_time(s):
    if s >= 1:
        return f"{s:.2f} s"
    if s >= 1e-3:
        return f"{s * 1e3:.2f} ms"
    if s >= 1e-6:
        return f"{s * 1e6:.1f} us"
    return f"{s * 1e9:.0f} ns"


def paste(path):
    runs = load(path)
    print(f"{'shape':34} {'type':8} {'decimal':7} {'paste':>10} {'x strtold':>9} {'x memcpy':>9} {'peak/char':>9}")
    worst = defaultdict(float)
    for name, b in runs.items():
        m = re.fullmatch(r"Paste/(\w+)/(\w+)/(\w+)/(\d+)", name)
        if not m:
            continue
        shape, kind, decimal, length = m.groups()
        strtold = runs.get(f"Strtold/{shape}/{length}")
        memcpy = runs.get(f"Memcpy/{shape}/{length}")
        t = seconds(b)
        xs = t / seconds(strtold) if strtold else float("nan")
        xm = t / seconds(memcpy) if memcpy else float("nan")
        peak = b.get("peak_per_char", float("nan"))
        # strtold stops at the first character it cannot take: where that is
        # sooner than a copy of the text, the copy is the measure.
        if strtold and memcpy and seconds(strtold) < seconds(memcpy):
            worst["x memcpy"] = max(worst["x memcpy"], xm)
        else:
            worst["x strtold"] = max(worst["x strtold"], xs)
        worst["peak/char"] = max(worst["peak/char"], peak)
        print(f"{shape:34} {kind:8} {decimal:7} {show_time(t):>10} {xs:9.2f} {xm:9.1f} {peak:9.2f}")
    for name, b in runs.items():
        m = re.fullmatch(r"CorrectedKeystroke/(\w+)/(\w+)/(\d+)", name)
        if m:
            strtold = runs.get(f"Strtold/TypingSizedNumber/{m.group(3)}")
            ratio = seconds(b) / seconds(strtold) if strtold else float("nan")
            print(f"corrected keystroke, {m.group(3)} characters, {m.group(1)} {m.group(2)}: "
                  f"{show_time(seconds(b))}, {ratio:.2f} x one strtold of its text")
    print(f"largest: {worst['x strtold']:.2f} x one strtold of the text, or {worst['x memcpy']:.1f} memcpys of it "
          f"where strtold stops early; peak memory {worst['peak/char']:.2f} x the text beyond what was live")


def sanitisers(path):
    runs = load(path)
    for name, b in runs.items():
        m = re.fullmatch(r"(\w+?)(StepByStep)?/(\w+)/(\d+)", name)
        if not m or m.group(2) or m.group(3).endswith("StepByStep"):
            continue
        family, shape, length = m.group(1), m.group(3), m.group(4)
        step = runs.get(f"{family}StepByStep/{shape}/{length}")
        if family in ("Strtold", "Memcpy", "Paste", "CorrectedKeystroke"):
            continue
        line = f"{family}/{shape}/{length}: {show_time(seconds(b))}"
        if step:
            line += f", the step-by-step rule {show_time(seconds(step))} ({seconds(step) / seconds(b):.0f} x)"
        print(line)
    # The legacy validators are named Integer/Digits and Integer/DigitsStepByStep.
    for name, b in runs.items():
        m = re.fullmatch(r"(\w+)/(\w+?)StepByStep/(\d+)", name)
        if m:
            fast = runs.get(f"{m.group(1)}/{m.group(2)}/{m.group(3)}")
            if fast:
                print(f"{m.group(1)}/{m.group(2)}/{m.group(3)}: {show_time(seconds(fast))}, "
                      f"the step-by-step rule {show_time(seconds(b))} ({seconds(b) / seconds(fast):.0f} x)")


def show(path):
    runs = load(path)
    print(f"{'boxes':>7} {'quelt':>10} {'bare':>10} {'x bare':>7} {'KiB/box':>8} {'bare KiB':>8} {'x bare':>7}")
    sizes = sorted({int(m.group(1)) for n in runs if (m := re.fullmatch(r"ShowAFormOfBoxes/(\d+)/manual_time", n))})
    for n in sizes:
        q = runs[f"ShowAFormOfBoxes/{n}/manual_time"]
        bare = runs.get(f"ShowABareFormOfEditLines/{n}/manual_time")
        tq = seconds(q, "real_time")
        kq = q.get("heap_KiB_per_box", float("nan"))
        if bare:
            tb, kb = seconds(bare, "real_time"), bare.get("heap_KiB_per_box", float("nan"))
            print(f"{n:7} {show_time(tq):>10} {show_time(tb):>10} {tq / tb:7.2f} {kq:8.2f} {kb:8.2f} {kq / kb:7.2f}")
        else:
            print(f"{n:7} {show_time(tq):>10} {'-':>10} {'-':>7} {kq:8.2f}")
    for small, large in zip(sizes, sizes[1:]):
        ratio = seconds(runs[f"ShowAFormOfBoxes/{large}/manual_time"], "real_time") / seconds(
            runs[f"ShowAFormOfBoxes/{small}/manual_time"], "real_time")
        print(f"{large} boxes take {ratio:.2f} x the time of {small} ({large / small:g} x the boxes)")


def keystroke(path):
    for name, b in load(path).items():
        if name.startswith("Show"):
            continue
        print(f"{name:55} {show_time(seconds(b)):>10}")


def growth(path):
    """For each family (the name less its last number), the time at each size
    and the growth from one size to the next against the growth of the size."""
    families = defaultdict(dict)
    for name, b in load(path).items():
        m = re.fullmatch(r"(.+)/(\d+)(/manual_time)?", name)
        if m:
            families[m.group(1)][int(m.group(2))] = b
    for family, sizes in families.items():
        ns = sorted(sizes)
        cells = [f"{n}: {show_time(seconds(sizes[n]))}" for n in ns]
        print(f"{family}: " + ", ".join(cells))
        for small, large in zip(ns, ns[1:]):
            ratio = seconds(sizes[large]) / seconds(sizes[small])
            print(f"    {large} / {small}: {ratio:.2f} x the time for {large / small:g} x the size")


def table(path):
    for name, b in load(path).items():
        counters = {k: v for k, v in b.items() if k not in {
            "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
            "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
            "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"} and isinstance(v, (int, float))}
        extra = " ".join(f"{k}={v:.4g}" for k, v in counters.items())
        print(f"{name:50} real {show_time(seconds(b, 'real_time')):>10} cpu {show_time(seconds(b)):>10} {extra}")


def time_runs(runs, label, command):
    """Wall time of `command`, run `runs` times after one run to warm the
    caches: the median and the quartiles."""
    def run():
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.stderr.write(done.stderr.decode(errors="replace"))
            raise SystemExit(f"figures: {' '.join(command)} failed")

    run()
    laps = []
    for _ in range(runs):
        start = time.perf_counter()
        run()
        laps.append(time.perf_counter() - start)
    q = statistics.quantiles(laps, n=4)
    print(f"median {show_time(statistics.median(laps))} (quartiles {show_time(q[0])} to {show_time(q[2])}, "
          f"{runs} runs): {label}")


def form(count, path):
    """A form of `count` integer boxes in rows of eight, as the writer writes
    it (the same shape as the window benchmark's form)."""
    with open(path, "w") as f:
        f.write("object Form: TForm\n  Width = 800\n  Height = 600\n")
        for i in range(count):
            f.write(f"  object Box{i + 1}: TQueltDataEntry\n"
                    f"    Left = {8 + (i % 8) * 96}\n    Top = {8 + (i // 8) * 28}\n"
                    f"    Width = 88\n    Height = 24\n    DataType = dtInteger\n  end\n")
        f.write("end\n")


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    what, args = argv[1], argv[2:]
    if what == "time":
        time_runs(int(args[0]), args[1], args[2:])
    elif what == "form":
        form(int(args[0]), args[1])
    else:
        {"paste": paste, "sanitisers": sanitisers, "show": show, "keystroke": keystroke,
         "growth": growth, "table": table}[what](*args)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
