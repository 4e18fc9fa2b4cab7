#!/usr/bin/env python3
"""Times a run of the front end as a watcher of its files sees it.

    python3 scripts/watch-run.py ZOLAN INPUT DIR [--stop SECONDS] [--until TEXT]

Starts `ZOLAN run INPUT --dir DIR`, reads the progress file DIR/progress.txt
every millisecond and prints each new message with the time it appeared.
Without --stop it ends the run (a stop request) once a message holds TEXT
(default: the first load case's start) and prints the longest time the
progress file stood still before it. With --stop it writes the stop request
SECONDS after the start and prints how long the engine (its run log ending in the stop) and the front
end took to end after it.
"""
import argparse
import os
import subprocess
import time


def stopped(runtime):
    """Whether the run log ends in the stop and its timing block."""
    try:
        with open(runtime, "rb") as f:
            f.seek(max(os.fstat(f.fileno()).st_size - 400, 0))
            tail = f.read().decode("ascii", "replace")
    except OSError:
        return False
    return "STOPPED BY USER" in tail and "Number Processors" in tail.split("STOPPED BY USER")[-1]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("zolan")
    ap.add_argument("input")
    ap.add_argument("dir")
    ap.add_argument("--stop", type=float)
    ap.add_argument("--until", default="LOAD CASE   1/")
    a = ap.parse_args()
    os.makedirs(a.dir, exist_ok=True)
    progress = os.path.join(a.dir, "progress.txt")
    stop = os.path.join(a.dir, "stop-request.txt")
    for f in (progress, stop):
        if os.path.exists(f):
            os.remove(f)
    t0 = time.monotonic()
    run = subprocess.Popen([a.zolan, "run", a.input, "--dir", a.dir],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last_stamp, last_time, longest, longest_after = None, t0, 0.0, ""
    stop_at = None
    stopped_at = None  # when the run log ends in the stop: the engine has returned
    runtime = os.path.join(a.dir, "runtime.txt")
    while run.poll() is None:
        now = time.monotonic()
        if stop_at is not None and stopped_at is None and stopped(runtime):
            stopped_at = now
        try:
            st = os.stat(progress)
            stamp = (st.st_mtime_ns, st.st_size)
        except OSError:
            stamp = None
        msg = ""
        if stamp is not None and stamp != last_stamp:
            try:
                with open(progress) as f:
                    text = f.read()
                # A message is whole once its closing empty record is written.
                if text.endswith("\n\n"):
                    msg = text.strip().splitlines()[0]
            except (OSError, IndexError):
                pass
        if msg:
            last_stamp = stamp
            if stop_at is None and now - last_time > longest:
                longest, longest_after = now - last_time, msg
            print(f"{now - t0:8.3f} s  {msg}")
            last_time = now
            if a.stop is None and stop_at is None and a.until in msg:
                stop_at = now
                with open(stop, "w") as f:
                    f.write("1\n")
        if a.stop is not None and stop_at is None and now - t0 >= a.stop:
            stop_at = now
            with open(stop, "w") as f:
                f.write("1\n")
            print(f"{now - t0:8.3f} s  stop written")
        time.sleep(0.001)
    end = time.monotonic()
    if a.stop is None:
        print(f"longest stand-still before '{a.until}': {longest:.3f} s (before '{longest_after}')")
    if stop_at is not None:
        if stopped_at is None and stopped(runtime):
            stopped_at = end
        engine = f"{stopped_at - stop_at:.3f} s" if stopped_at is not None else "never"
        print(f"stop written at {stop_at - t0:.3f} s; the run log ended in the stop {engine} later, "
              f"the front end {end - stop_at:.3f} s later, exit {run.returncode}")


if __name__ == "__main__":
    main()
