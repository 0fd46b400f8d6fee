#!/usr/bin/env python3
"""Program-level costs of TarvockGL on the demo pack, offscreen, with no sound device:

  - start-up: launch to the first room's "Loaded Room 0" line (the start-up screen), and on to the title room's
    "Loaded Room 1" line (the start-up screens pass by themselves);
  - the title room at its 60 frames a second, from its own load line on: the main thread's CPU per frame (from its
    schedstat), the frame interval (the "Framerate = ... ms" lines, one per two seconds, over at least --frames
    frames) and the music decode thread's share of a core;
  - `TarvockGL -help` against a C program that only prints a usage text: wall time and peak resident set, medians.

Usage: python3 tools/measure_program.py [--build build-release] [--data build/demo] [--cpus 2,3] [--frames 2000]
       [--size 640 360] [--runs 20]
Builds nothing: build the program (tools/build.sh release TarvockGL) and the demo pack (tools/build.sh default
demo_pack tarvock_data, or the release build's own: tools/build.sh release demo_pack tarvock_data with
--data build-release/demo) first. Only the processes it starts are stopped.
"""
import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIRST_ROOM_LOADED = "Loaded Room 0"
TITLE_ROOM_LOADED = "Loaded Room 1"
FRAMERATE = re.compile(r"Framerate = ([0-9.]+) fps, ([0-9.]+) ms")
USAGE_C = r"""
#include <stdio.h>
int main(int argc, char** argv)
{
    (void)argc;
    printf("Usage: %s -resolution=<resolution> -msaa=<msaa> -vsync<vsync> -host=<host> -script=<C:\\script.txt>\n"
           "-? -help\n", argv[0]);
    return 0;
}
"""

def thread_cpu_seconds(pid, tid):
    """CPU time of one thread in seconds (schedstat: nanoseconds on the CPU)."""
    with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
        return int(f.read().split()[0]) / 1e9


def find_thread(pid, name):
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                if f.read().strip() == name[:15]:
                    return tid
        except OSError:
            pass
    return None


def run_title_room(args, user_dir):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null", TARVOCK_USER_DIR=user_dir)
    command = ["stdbuf", "-oL", os.path.join(args.build, "TarvockGL")]
    if args.cpus:
        command = ["taskset", "-c", args.cpus] + command
    lines = []  # (time since launch, text)
    started = time.monotonic()
    process = subprocess.Popen(command, cwd=args.data, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               text=True, errors="replace")

    def read():
        for line in process.stdout:
            lines.append((time.monotonic() - started, line.rstrip("\n")))

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    result = {}
    try:
        def wait_for(predicate, limit):
            end = time.monotonic() + limit
            while time.monotonic() < end:
                if process.poll() is not None:
                    raise RuntimeError("the program ended early:\n" + "\n".join(t for _, t in lines[-20:]))
                if predicate():
                    return
                time.sleep(0.01)
            raise RuntimeError("timed out")

        def loaded(text):
            return next((i for i, (_, t) in enumerate(lines) if t == text), None)

        wait_for(lambda: loaded(FIRST_ROOM_LOADED) is not None, 120)
        result["startup_s"] = lines[loaded(FIRST_ROOM_LOADED)][0]
        wait_for(lambda: loaded(TITLE_ROOM_LOADED) is not None, 120)
        title = loaded(TITLE_ROOM_LOADED)
        result["title_s"] = lines[title][0]
        # The title room's reports only: two of warm-up, then the window opens at a report.
        rates = lambda: [(s, t) for s, t in lines[title + 1:] if FRAMERATE.search(t)]
        wait_for(lambda: len(rates()) >= 3, 60)
        first = len(rates())
        pid = process.pid
        decode = find_thread(pid, "SoundManager::DecodeThread")
        t0 = time.monotonic()
        main0 = thread_cpu_seconds(pid, pid)
        decode0 = thread_cpu_seconds(pid, decode) if decode else None
        frames_needed = args.frames

        def enough():
            window = rates()[first:]
            return sum(float(FRAMERATE.search(t).group(1)) * 2.0 for _, t in window) >= frames_needed

        wait_for(enough, frames_needed / 10 + 60)
        t1 = time.monotonic()
        main1 = thread_cpu_seconds(pid, pid)
        decode1 = thread_cpu_seconds(pid, decode) if decode else None
        window = [FRAMERATE.search(t) for _, t in rates()[first:]]
        fps = [float(m.group(1)) for m in window]
        intervals = [float(m.group(2)) for m in window]
        frames = (t1 - t0) * statistics.mean(fps)
        result.update(
            reports=len(window),
            frames=frames,
            interval_median_ms=statistics.median(intervals),
            interval_min_ms=min(intervals),
            interval_max_ms=max(intervals),
            main_cpu_per_frame_ms=(main1 - main0) / frames * 1e3,
            main_cpu_share_of_frame=(main1 - main0) / frames / (1.0 / 60.0),
            decode_core_share=(decode1 - decode0) / (t1 - t0) if decode else None,
        )
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGINT)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    return result


def measure_run(command, runs, cpus, folder):
    """Medians of wall seconds and peak resident kilobytes over runs of the command. The peak comes from GNU time:
    a child of this interpreter would count the interpreter's pages, shared until its exec, as its own peak."""
    if cpus:
        command = ["taskset", "-c", cpus] + command
    report = os.path.join(folder, "time.txt")
    walls, peaks = [], []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-o", report, "-f", "%M"] + command, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        walls.append(time.perf_counter() - start)
        with open(report) as f:
            peaks.append(int(f.read().split()[-1]))
    return statistics.median(walls), statistics.median(peaks)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build-release"))
    parser.add_argument("--data", default=os.path.join(ROOT, "build", "demo"))
    parser.add_argument("--cpus", default="", help="taskset CPU list for the program (all when empty)")
    parser.add_argument("--frames", type=int, default=2000)
    parser.add_argument("--size", type=int, nargs=2, default=[640, 360], help="the window, offscreen")
    parser.add_argument("--runs", type=int, default=20, help="runs of -help and of the C program")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    args.data = os.path.abspath(args.data)
    # The settings writer of the measured build when it has one (a release build makes its own), else the normal build's.
    settings_writer = os.path.join(args.build, "tools", "data", "tarvock_data")
    if not os.path.exists(settings_writer):
        settings_writer = os.path.join(ROOT, "build", "tools", "data", "tarvock_data")
    for path in (os.path.join(args.build, "TarvockGL"), os.path.join(args.data, "TarvockZelbo_GL.wad"), settings_writer,
                 "/usr/bin/time"):
        if not os.path.exists(path):
            sys.exit(f"measure_program: {path} is missing (see the usage)")

    with tempfile.TemporaryDirectory(prefix="tarvock-measure-") as folder:
        user_dir = os.path.join(folder, "user")
        os.mkdir(user_dir)
        subprocess.run([settings_writer, "config", os.path.join(user_dir, "tarvock.cfg"), "0", str(args.size[0]),
                        str(args.size[1]), "1"], check=True, stdout=subprocess.DEVNULL)
        room = run_title_room(args, user_dir)
        usage_program = os.path.join(folder, "usage")
        subprocess.run(["cc", "-O2", "-x", "c", "-", "-o", usage_program], input=USAGE_C, text=True, check=True)
        help_command = [os.path.join(args.build, "TarvockGL"), "-help"]
        help_wall, help_peak = measure_run(help_command, args.runs, args.cpus, folder)
        c_wall, c_peak = measure_run([usage_program], args.runs, args.cpus, folder)

    print(f"start-up to '{FIRST_ROOM_LOADED}': {room['startup_s']:.3f} s")
    print(f"title room's '{TITLE_ROOM_LOADED}':  {room['title_s']:.3f} s")
    print(f"title room, {room['frames']:.0f} frames over {room['reports']} reports:")
    print(f"  frame interval: median {room['interval_median_ms']:.3f} ms "
          f"(reports from {room['interval_min_ms']:.3f} to {room['interval_max_ms']:.3f} ms)")
    print(f"  main thread CPU per frame: {room['main_cpu_per_frame_ms']:.3f} ms "
          f"({100 * room['main_cpu_share_of_frame']:.1f}% of a 16.667 ms frame)")
    if room["decode_core_share"] is None:
        print("  music decode thread: not found")
    else:
        print(f"  music decode thread: {100 * room['decode_core_share']:.3f}% of a core")
    print(f"-help, median of {args.runs}: {help_wall * 1e3:.1f} ms, peak RSS {help_peak / 1024:.1f} MB")
    print(f"C usage program:       {c_wall * 1e3:.1f} ms, peak RSS {c_peak / 1024:.1f} MB")
    print(f"ratios: wall {help_wall / c_wall:.2f}x, peak RSS {help_peak / c_peak:.2f}x")


if __name__ == "__main__":
    main()
