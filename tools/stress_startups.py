#!/usr/bin/env python3
"""Start-ups of TarvockGL on the demo pack, many at once on few cores: each run goes through the splash, the
start-up screens (rooms 0 and 2) and the title card (room 3) to the title menu (room 1), then through the chapter
select (room 76) and the first chapter's caption (room 18) into the level (room 14), and quits. Races between the
program's threads show as crashes or sanitizer reports far more often when the threads are starved and preempted
at random.

Usage: python3 tools/stress_startups.py [--build release] [--runs 500] [--jobs 8] [--cpus 12,13]
       [--size 640 360] [--timeout 900] [--keep /tmp/stress-failures]
--build is a configuration of tools/build.sh (default, release, asan, tsan) or a build folder; the program, the demo
pack and the settings writer come from it (tools/build.sh <configuration> TarvockGL demo_pack tarvock_data builds
them). Each run gets folders of its own, removed unless the run failed; the failed ones are kept under --keep. The
counts come last: crashes (a signal, or a Crash.log), sanitizer reports, hung runs (killed after --timeout seconds),
other failed exits, and the runs that did not reach the title and the level. Exits 1 when any run failed.
Only the processes it starts are stopped.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TITLE_ROOM, LEVEL_ROOM = 1, 14
ENTER = "\r"  # a key command takes the character between its brackets: Enter is the carriage return
SCRIPT = "\n".join([
    "Timestep(0.016666)",
    "WaitRoom(2)",
    "WaitRoom(3)",
    f"WaitRoom({TITLE_ROOM})",
    # As the e2e case that goes to the level: the title menu's second item, the chapter select, its first
    # chapter's panel, the chapter.
    "Frames(60)",
    "KeyDown(s)", "Frames(2)", "KeyUp(s)", "Frames(10)",
    f"KeyDown({ENTER})", "Frames(2)", f"KeyUp({ENTER})",
    "WaitRoom(76)",
    "Frames(120)",
    f"KeyDown({ENTER})", "Frames(2)", f"KeyUp({ENTER})", "Frames(30)",
    f"KeyDown({ENTER})", "Frames(2)", f"KeyUp({ENTER})",
    "WaitRoom(18)",
    f"WaitRoom({LEVEL_ROOM})",
    "Frames(60)",
    "Quit()",
]) + "\n"
# The sanitizers' options of the tests' environment (cmake/Tarvock.cmake); a build without them ignores them.
SANITIZER_ENVIRONMENT = {
    "ASAN_OPTIONS": "detect_leaks=1:intercept_tls_get_addr=0",
    "LSAN_OPTIONS": f"suppressions={ROOT}/tools/lsan-suppressions.txt:print_suppressions=0",
    "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
    "TSAN_OPTIONS": f"suppressions={ROOT}/tools/tsan-suppressions.txt",
}
# A ThreadSanitizer build's runs have the software GL driver draw without raster threads of its own, as its tests
# do (cmake/Tarvock.cmake): the driver's fence hand-overs between them race in ways no suppression can name alone.
TSAN_BUILD_ENVIRONMENT = {"LP_NUM_THREADS": "0"}
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak|Thread|Memory)Sanitizer|WARNING: ThreadSanitizer|"
                              r"runtime error:|ThreadSanitizer: .*(unloaded|CHECK failed)")
KINDS = ["crashed", "sanitizer report", "hung", "other failed exit", "not at the title", "not in the level"]


def build_folder(build):
    if os.path.isdir(build):
        return os.path.abspath(build)
    return os.path.join(ROOT, "build" if build == "default" else f"build-{build}")


def is_tsan_build(build):
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
            return any(line.strip() == "TARVOCK_TSAN:BOOL=ON" for line in f)
    except OSError:
        return False


def run_once(number, args, settings, program, demo):
    """One start-up in folders of its own; returns (number, failures, folder or None, first report line)."""
    folder = tempfile.mkdtemp(prefix=f"tarvock-stress-{number}-")
    work, user = os.path.join(folder, "work"), os.path.join(folder, "user")
    os.makedirs(work)
    os.makedirs(user)
    for name in os.listdir(demo):
        os.symlink(os.path.join(demo, name), os.path.join(work, name))
    shutil.copy(settings, os.path.join(user, "tarvock.cfg"))
    script = os.path.join(folder, "script.txt")
    with open(script, "w", encoding="latin-1", newline="\n") as f:
        f.write(SCRIPT)
    environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null", TARVOCK_USER_DIR=user,
                       **SANITIZER_ENVIRONMENT, **(TSAN_BUILD_ENVIRONMENT if args.tsan else {}))
    command = [program, f"-script={script}"]
    if args.cpus:
        command = ["taskset", "-c", args.cpus] + command
    output_path = os.path.join(folder, "output.txt")
    failures = []
    with open(output_path, "wb") as output:
        process = subprocess.Popen(command, cwd=work, env=environment, stdout=output, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            code = process.wait(timeout=args.timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            code = None
            failures.append("hung")
    with open(output_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    report = SANITIZER_REPORT.search(text)
    if code is not None and (code < 0 or os.path.exists(os.path.join(work, "Crash.log"))):
        failures.append("crashed")
    if report:
        failures.append("sanitizer report")
    if code not in (0, None) and not failures:
        failures.append("other failed exit")
    if f"Room {TITLE_ROOM} entered" not in text:
        failures.append("not at the title")
    if f"Room {LEVEL_ROOM} entered" not in text:
        failures.append("not in the level")
    if not failures:
        shutil.rmtree(folder, ignore_errors=True)
        return number, failures, None, ""
    kept = os.path.join(args.keep, f"run-{number}")
    shutil.move(folder, kept)
    first = report.group(0) if report else f"exit {code}" if code is not None else "killed"
    return number, failures, kept, first


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="release")
    parser.add_argument("--runs", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=8, help="programs at once")
    parser.add_argument("--cpus", default="", help="the cores they share, as taskset takes them (12,13)")
    parser.add_argument("--size", type=int, nargs=2, default=[640, 360], metavar=("WIDTH", "HEIGHT"))
    parser.add_argument("--timeout", type=int, default=900, help="seconds before a run counts as hung")
    parser.add_argument("--keep", default="", help="where the failed runs' folders go")
    args = parser.parse_args()

    build = build_folder(args.build)
    args.tsan = is_tsan_build(build)
    program = os.path.join(build, "TarvockGL")
    demo = os.path.join(build, "demo")
    writer = os.path.join(build, "tools", "data", "tarvock_data")
    for path in (program, os.path.join(demo, "TarvockZelbo_GL.wad"), writer):
        if not os.path.exists(path):
            sys.exit(f"stress: {path} is missing (tools/build.sh <configuration> TarvockGL demo_pack tarvock_data)")
    made_keep = not args.keep
    args.keep = args.keep or tempfile.mkdtemp(prefix="tarvock-stress-failures-")
    os.makedirs(args.keep, exist_ok=True)
    # The windowed settings every run starts from.
    settings_folder = tempfile.mkdtemp(prefix="tarvock-stress-settings-")
    settings = os.path.join(settings_folder, "tarvock.cfg")
    subprocess.run([writer, "config", settings, "0", str(args.size[0]), str(args.size[1]), "1"], check=True,
                   stdout=subprocess.DEVNULL)

    counts = {kind: 0 for kind in KINDS}
    failed = 0
    done = 0
    lock = threading.Lock()
    start = time.monotonic()
    where = f" on cores {args.cpus}" if args.cpus else ""
    print(f"stress: {args.runs} runs of {program}, {args.jobs} at once{where}", flush=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_once, n, args, settings, program, demo) for n in range(1, args.runs + 1)]
        for future in concurrent.futures.as_completed(futures):
            number, failures, kept, first = future.result()
            with lock:
                done += 1
                for kind in failures:
                    counts[kind] += 1
                failed += bool(failures)
                if failures:
                    print(f"stress: run {number}: {', '.join(failures)} ({first}); kept in {kept}", flush=True)
                elif done % max(1, args.runs // 10) == 0:
                    print(f"stress: {done} of {args.runs} done, {failed} failed, "
                          f"{time.monotonic() - start:.0f} s", flush=True)
    print(f"stress: {args.runs} runs in {time.monotonic() - start:.0f} s, {failed} failed"
          + (f" (kept in {args.keep})" if failed else ""))
    print("stress: " + ", ".join(f"{kind} {counts[kind]}" for kind in KINDS))
    shutil.rmtree(settings_folder, ignore_errors=True)
    if not failed and made_keep:
        shutil.rmtree(args.keep, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
