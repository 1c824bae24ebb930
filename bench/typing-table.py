#!/usr/bin/env python3
"""Makes a Markdown table of a typing-benchmark run (see typing-bench.sh):

    bench/typing-table.py <folder>              the run's figures
    bench/typing-table.py <before> <after>      two runs side by side

Each typed text is one row: the p95 of its keystrokes that leave three characters or more, and in
brackets that of one or two characters (ms, the runs after the first), on each engine."""
import json
import pathlib
import re
import sys

ENGINES = [("Sqlite", "SQLite"), ("Postgres", "PostgreSQL")]


def load(folder):
    """{(kind, engine, what): benchmark} of every json file in the folder."""
    runs = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        try:
            found = json.loads(path.read_text()).get("benchmarks", [])
        except json.JSONDecodeError:  # a run still going, or cut short
            print(f"{path}: incomplete, left out", file=sys.stderr)
            continue
        for b in found:
            m = re.match(r"(Typing|Open|Scroll|EveryWindow)/(Sqlite|Postgres)/?(.*?)(/iterations:.*)?$", b["name"])
            if m:
                runs[(m.group(1), m.group(2), m.group(3))] = b
    return runs


def ms(v):
    return "-" if v is None else (f"{v:,.0f}" if v >= 100 else f"{v:.1f}")


def cell(kind, b):
    if b is None:
        return "-"
    if b.get("error_occurred"):
        return "skipped"
    g = b.get
    if kind == "Typing":
        long = f"{ms(g('p95_ms'))} " if g("median_ms") else ""
        return f"{long}({ms(g('short_p95_ms'))})"
    if kind == "Open":
        return f"{ms(g('median_ms'))} (first {ms(g('first_ms'))})"
    if kind == "Scroll":
        return (f"page p95 {ms(g('page_p95_ms'))}, max {ms(g('page_max_ms'))}; "
                f"{g('pages_over_16ms', 0):.0f} of {g('pages', 0):.0f} pages over 16 ms; "
                f"{g('scrolled_MiB', 0):.0f} MiB after")
    return (f"{g('open_MiB', 0):.0f} / {g('closed_MiB', 0):.0f} / {g('closed_trimmed_MiB', 0):.0f} MiB "
            f"(idle {g('idle_MiB', 0):.0f})")


AIMS = {
    "Typing": "16 / 30 (100)",
    "Open": "100",
    "Scroll": "p95 16, max 50; 100 MiB",
    "EveryWindow": "open < 100 MiB",
}


def caption(kind, what):
    if kind != "Typing":
        return f"{kind.lower()} {what}".strip()
    window, criterion, text = what.split("/", 2)
    return f'{window}, {criterion} "{text}"'


def main():
    folders = sys.argv[1:]
    runs = [load(f) for f in folders]
    order = []
    for r in runs:
        for (kind, _, what) in r:
            if (kind, what) not in order:
                order.append((kind, what))
    heads = [f"{name}{' ' + f if len(folders) > 1 else ''}" for f in folders for _, name in ENGINES]
    print("| step: p95 of 3+ characters (1-2 characters), ms | " + " | ".join(heads) + " | aim |")
    print("|---|" + "---|" * len(heads) + "---|")
    for kind, what in order:
        values = [cell(kind, r.get((kind, e, what))) for r in runs for e, _ in ENGINES]
        print(f"| {caption(kind, what)} | " + " | ".join(values) + f" | {AIMS[kind]} |")
    print()
    print("Each keystroke's median / slowest (ms, runs after the first), by the text in the box:")
    print()
    for f, r in zip(folders, runs):
        for (kind, e, what), b in r.items():
            if b.get("label"):
                print(f"- {f} {dict(ENGINES)[e]}, {caption(kind, what)}: {b['label']}")


main()
