#!/usr/bin/env python3
"""Lists the files whose first page takes the probe longer than mutool, by more than a margin.

    devtools/bench/first_pages.py PROBE CORPUS [--rounds 3] [--jobs 3] [--margin-ms 1]

CORPUS holds manifest.tsv (file, password, pages, dpi, checks) and pdf/. Each page is rendered at the manifest's
resolution, ours and mutool's in turn, and the best CPU time (user and system) of each is kept. Every run is bounded in
time and memory, since a reader may loop or grow without end on a damaged file; a run that hits a bound counts as
taking that long.
"""
import argparse
import csv
import os
import resource
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path


CPU_LIMIT_SECONDS = 20
MEMORY_LIMIT_BYTES = 2 << 30


def bound_child():
    resource.setrlimit(resource.RLIMIT_CPU, (CPU_LIMIT_SECONDS, CPU_LIMIT_SECONDS))
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT_BYTES, MEMORY_LIMIT_BYTES))


def cpu_seconds(argv):
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=bound_child)
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_utime + usage.ru_stime


def best_pair(probe, path, password, dpi, rounds):
    ours = [probe] + (["--password", password] if password else []) + ["render", str(path), dpi, "1", "1"]
    theirs = ["mutool", "draw", "-q", "-r", dpi, "-F", "ppm", "-o", "-"] + (["-p", password] if password else [])
    theirs += [str(path), "1-1"]
    best_ours = best_theirs = float("inf")
    for _ in range(rounds):
        best_ours = min(best_ours, cpu_seconds(ours))
        best_theirs = min(best_theirs, cpu_seconds(theirs))
    return best_ours, best_theirs


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("probe")
    parser.add_argument("corpus", type=Path)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--margin-ms", type=float, default=1.0)
    args = parser.parse_args()

    with open(args.corpus / "manifest.tsv", newline="", encoding="utf-8") as manifest:
        rows = list(csv.DictReader(manifest, delimiter="\t"))

    def measure(row):
        path = args.corpus / "pdf" / row["file"]
        return row["file"], row["dpi"], *best_pair(args.probe, path, row["password"], row["dpi"], args.rounds)

    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(measure, rows))

    slower = sorted((r for r in results if (r[2] - r[3]) * 1000 > args.margin_ms), key=lambda r: r[3] - r[2])
    for name, dpi, ours, theirs in slower:
        print(f"{(ours - theirs) * 1000:7.1f} ms over  ours {ours * 1000:7.1f}  mutool {theirs * 1000:7.1f}  {name} @{dpi}")
    total_ours = sum(r[2] for r in results)
    total_theirs = sum(r[3] for r in results)
    print(f"{len(slower)} of {len(results)} files over by more than {args.margin_ms} ms; "
          f"total ours {total_ours:.2f} s, mutool {total_theirs:.2f} s")


if __name__ == "__main__":
    main()
