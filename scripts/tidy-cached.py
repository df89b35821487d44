#!/usr/bin/env python3
"""Runs clang-tidy over every project source in a compile database, remembering passes.

A translation unit's result depends only on what the compiler sees (its preprocessed text),
the flags it is compiled with, the checks in .clang-tidy (the root's, and those of the unit's
own folders, which add to it) and the clang-tidy release. The key of a unit is a hash of those
four; a unit whose key passed before is not checked again.
Only passes are stored (an empty file per key under the cache folder), so a failing unit is
checked, and its findings shown, on every run. The text is preprocessed by clang itself (the
front end clang-tidy runs) and the checkout's and build folder's paths are replaced by
placeholders, so another clone of the same code on this machine finds the same keys.

    tidy-cached.py <build dir> [-j N] [--budget SECONDS]
    tidy-cached.py --record-passed     # .ci/run, once it passed: this commit passed CI here

The units changed since the last commit CI passed on on this machine are checked first, every
one of them whatever the budget: a unit whose own file, a header it includes (at any depth, as
its preprocessed text tells) or a .clang-tidy of its folders changed between that commit and
the working tree. Beside this machine's own record, `.ci/landed` in the checkout names the commit
the last landing passed CI on (each session writes it as it starts from that commit), so a fresh
machine knows its base too. When no such commit is known, every unit counts as changed. Of the
known commits, the common ancestor with HEAD nearest to HEAD is taken: a commit that passed
on a branch HEAD does not contain (a developer's own run) still gives where that branch left.
With a budget, no other unit that did not pass before starts checking once that many seconds
have passed: those left are named as not checked (a later run checks them, the passes being
stored), and do not fail the run. After the changed units come those that failed before, then
the rest in name order.

Exit status 0 when every checked unit passes, 1 when any has findings, 2 on a set-up problem.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TIDY = os.environ.get("CLANG_TIDY", "clang-tidy")
ROOT = Path(subprocess.check_output(["git", "rev-parse", "--show-toplevel"], text=True).strip())
CLANG = os.environ.get("CLANG_CXX", "clang++")
CACHE_DAYS = 30  # stored passes unused for this long are removed
PASSED_RECORD = "ci-passed"  # in the cache folder: the commits CI passed on here, newest last
PASSED_KEPT = 50  # enough to reach back past any developer's own runs of .ci/run on a branch
LANDED_RECORD = ROOT / ".ci" / "landed"  # in the checkout: the commit the last landing passed CI on


def arguments_of(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


# Flags of the build's own speed-ups that say nothing of the code: a precompiled header (GCC's,
# which clang cannot read, and which would hide a missing include) with the include folder that
# names it, the unity build's warning switch, and the checkout's paths made relative for the
# compiler cache. Without them a unit's key is the same in every kind of build.
BUILD_ONLY_FLAGS = {"-Winvalid-pch", "-Wno-subobject-linkage", f"-I{ROOT}/cmake"}
BUILD_ONLY_PREFIXES = ("-ffile-prefix-map=",)


def as_written(args):
    """The compile arguments of a unit as if it were compiled alone, as written: no precompiled
    header, no unity-build switch, no output file."""
    out = []
    skip = False
    for i, a in enumerate(args):
        if skip:
            skip = False
            continue
        if a == "-include" and i + 1 < len(args) and args[i + 1].endswith("cmake_pch.hxx"):
            skip = True
            continue
        if a == "-o":
            skip = True
            continue
        if a in BUILD_ONLY_FLAGS or a.startswith(BUILD_ONLY_PREFIXES):
            continue
        out.append(a)
    return out


def unit_entries(entry):
    """The units of one compile database entry: itself, or, for a unity build's batch (a file
    that only includes other .cpp files), one entry per included file, so each is checked and
    cached as the file it is."""
    args = as_written(arguments_of(entry))
    source = Path(entry["directory"], entry["file"])
    if "/Unity/unity_" not in str(source):
        return [dict(directory=entry["directory"], file=entry["file"], arguments=args)]
    units = []
    for line in source.read_text().splitlines():
        if line.startswith("#include \""):
            file = line[len("#include \""):].rstrip('"')
            units.append(dict(directory=entry["directory"], file=file,
                              arguments=[file if a == entry["file"] else a for a in args]))
    return units


def preprocess_arguments(args):
    """The compile arguments turned into a preprocessing run: no output file, no compile
    step; the compiler becomes clang++ (gcc-only options are ignored by it with a warning,
    as clang-tidy ignores them)."""
    out = [CLANG, "-E", "-Wno-unknown-warning-option", "-Wno-unused-command-line-argument"]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c" or a.startswith("-o"):
            continue
        out.append(a)
    return out + ["-o", "-"]


def normalise(text, replacements):
    for path, mark in replacements:
        text = text.replace(path, mark)
    return text


def folder_configs(file, root):
    """The .clang-tidy files of a unit's folders below the root, which add to the root's for the
    files under them ("" when there are none, so the unit's key is as before)."""
    found = b""
    folder = Path(file).resolve().parent
    while folder != root and folder.is_relative_to(root):
        config = folder / ".clang-tidy"
        if config.exists():
            found = str(config.relative_to(root)).encode() + b"\0" + config.read_bytes() + b"\0" + found
        folder = folder.parent
    return found


LINE_MARKER = re.compile(r'^# \d+ "([^"]+)"', re.MULTILINE)


def checkout_files(text, directory, resolved):
    """The files of the checkout a unit's preprocessed text came from: its own and every header
    it includes at any depth, relative to the checkout. `resolved` memoises path lookups."""
    files = set()
    for name in set(LINE_MARKER.findall(text)):
        if name.startswith("<"):  # <built-in>, <command line>
            continue
        path = os.path.join(directory, name)
        if path not in resolved:
            real = Path(os.path.realpath(path))
            resolved[path] = str(real.relative_to(ROOT)) if real.is_relative_to(ROOT) else None
        if resolved[path] is not None:
            files.add(resolved[path])
    return files


def examine(entry, common, replacements, resolved):
    """A unit's key (None when its text cannot be preprocessed, with the reason) and the files of
    the checkout it is made of."""
    args = arguments_of(entry)
    run = subprocess.run(preprocess_arguments(args), cwd=entry["directory"], capture_output=True)
    if run.returncode != 0:
        return dict(entry=entry, key=None, problem=run.stderr.decode(errors="replace"), files=set())
    text = run.stdout.decode(errors="surrogateescape")
    return dict(entry=entry, key=unit_key(entry, text, common, replacements), problem="",
                files=checkout_files(text, entry["directory"], resolved))


def unit_key(entry, text, common, replacements):
    args = arguments_of(entry)
    h = hashlib.sha256(common)
    flags = [a for a in args[1:] if a != entry["file"]]
    h.update(normalise("\0".join(flags), replacements).encode())
    h.update(b"\0file\0" + normalise(entry["file"], replacements).encode())
    configs = folder_configs(Path(entry["directory"], entry["file"]), ROOT)
    if configs:
        h.update(b"\0configs\0" + configs)
    h.update(b"\0text\0" + normalise(text, replacements).encode(errors="surrogateescape"))
    return h.hexdigest()


def failed_name(file, replacements):
    """The mark of a unit whose last check failed (so the next run checks it first)."""
    return hashlib.sha256(normalise(file, replacements).encode()).hexdigest()


def git(*args):
    run = subprocess.run(["git", *args], cwd=ROOT, capture_output=True, text=True)
    return run.stdout.strip() if run.returncode == 0 else None


def record_passed(cache):
    """Adds HEAD to the commits CI passed on here, keeping the newest."""
    record = cache / PASSED_RECORD
    head = git("rev-parse", "HEAD")
    kept = [c for c in (record.read_text().split() if record.exists() else []) if c != head]
    record.write_text("\n".join((kept + [head])[-PASSED_KEPT:]) + "\n")


def passed_base(cache):
    """Of the commits CI passed on here and the one the last landing passed on, the common ancestor
    with HEAD that lies nearest to HEAD (a recorded commit HEAD contains is its own); None when
    none is known to this clone."""
    commits = []
    for record in (cache / PASSED_RECORD, LANDED_RECORD):
        commits += record.read_text().split() if record.exists() else []
    best = None
    for commit in commits:
        base = git("merge-base", "HEAD", commit)
        if base is None:  # a commit this clone does not have, or no common history
            continue
        distance = int(git("rev-list", "--count", f"{base}..HEAD"))
        if best is None or distance < best[1]:
            best = (base, distance)
    return best[0] if best else None


def changed_since(base):
    """The checkout's files that differ between the base commit and the working tree."""
    listing = subprocess.check_output(["git", "diff", "--name-only", "--no-renames", "-z", base, "--"], cwd=ROOT)
    return {name for name in listing.decode().split("\0") if name}


def is_changed(unit, changed):
    """Whether the unit's own file, a header it includes or a .clang-tidy of its folders changed."""
    if unit["files"] & changed:
        return True
    own = str(Path(unit["entry"]["directory"], unit["entry"]["file"]).resolve().relative_to(ROOT))
    return own in changed or any(
        name.endswith(".clang-tidy") and own.startswith(name[:-len(".clang-tidy")]) for name in changed)


def check(unit, database, replacements, cache, deadline):
    entry, key, problem = unit["entry"], unit["key"], unit["problem"]
    if key is not None:
        mark = cache / key[:2] / key
        if mark.exists():
            os.utime(mark)
            return entry["file"], "cached", ""
    if deadline is not None and time.monotonic() > deadline:
        return entry["file"], "unchecked", ""
    run = subprocess.run([TIDY, "--quiet", "-p", str(database), entry["file"]], capture_output=True)
    output = (run.stdout + run.stderr).decode(errors="replace")
    failures = cache / "failed"
    if run.returncode != 0:
        failures.mkdir(parents=True, exist_ok=True)
        (failures / failed_name(entry["file"], replacements)).touch()
        return entry["file"], "failed", output
    (failures / failed_name(entry["file"], replacements)).unlink(missing_ok=True)
    if key is None:
        # Tidy passed but the text could not be preprocessed here: say so, store nothing.
        return entry["file"], "checked", "preprocessing failed, result not cached:\n" + problem
    mark.parent.mkdir(parents=True, exist_ok=True)
    mark.touch()
    return entry["file"], "checked", ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--budget", type=float, help="seconds after which no unchanged unit starts checking")
    parser.add_argument("--record-passed", action="store_true", help="record HEAD as a commit CI passed on")
    opts = parser.parse_args()

    cache = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "talvex-tidy"
    cache.mkdir(parents=True, exist_ok=True)
    if opts.record_passed:
        record_passed(cache)
        return 0
    if opts.build is None:
        parser.error("the build folder is missing")
    deadline = time.monotonic() + opts.budget if opts.budget else None

    root = ROOT
    build = Path(opts.build).resolve()
    database = build / "compile_commands.json"
    if not database.exists():
        print(f"no {database}: configure and build first", file=sys.stderr)
        return 2
    tracked = set(subprocess.check_output(["git", "ls-files", "*.cpp"], cwd=root, text=True).split())
    entries = [u for e in json.loads(database.read_text()) for u in unit_entries(e)
               if Path(u["file"]).resolve().is_relative_to(root)
               and str(Path(u["file"]).resolve().relative_to(root)) in tracked]
    # clang-tidy reads the units' flags from a database of the units as written.
    unit_database = tempfile.TemporaryDirectory(prefix="tidy-units-")
    Path(unit_database.name, "compile_commands.json").write_text(json.dumps(entries))

    version = subprocess.check_output([TIDY, "--version"], text=True)
    clang = subprocess.check_output([CLANG, "--version"], text=True)
    config = (root / ".clang-tidy").read_bytes()
    common = hashlib.sha256(b"\0".join([version.encode(), clang.encode(), config])).digest()
    # Longest first: the build folder usually sits inside the checkout.
    replacements = sorted([(str(build), "@BUILD@"), (str(root), "@ROOT@")], key=lambda p: -len(p[0]))

    cutoff = time.time() - CACHE_DAYS * 86400
    for mark in cache.glob("*/*"):
        if mark.stat().st_mtime < cutoff:
            mark.unlink()

    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
        resolved = {}
        units = list(pool.map(lambda e: examine(e, common, replacements, resolved), entries))
        base = passed_base(cache)
        if base is None:
            changed = units
            print(f"clang-tidy: no commit CI passed on is recorded here: all {len(units)} units are checked, "
                  "whatever the budget", flush=True)
        else:
            files = changed_since(base)
            changed = [u for u in units if is_changed(u, files)]
            print(f"clang-tidy: {len(changed)} units changed since {base[:12]}, the last commit CI passed on here, "
                  "are checked first, whatever the budget", flush=True)
        checked_first = {id(u) for u in changed}
        units.sort(key=lambda u: (id(u) not in checked_first,
                                  not (cache / "failed" / failed_name(u["entry"]["file"], replacements)).exists(),
                                  u["entry"]["file"]))

        counts = {"cached": 0, "checked": 0, "failed": 0, "unchecked": 0}
        unchecked = []
        jobs = [pool.submit(check, u, unit_database.name, replacements, cache, None if id(u) in checked_first else deadline)
                for u in units]
        for job in concurrent.futures.as_completed(jobs):
            file, result, output = job.result()
            counts[result] += 1
            if result == "unchecked":
                unchecked.append(os.path.relpath(file, root))
            if output.strip():
                print(f"--- {os.path.relpath(file, root)} ({result})\n{output.rstrip()}", flush=True)
    print(f"clang-tidy: {len(entries)} units, {counts['checked']} checked, {counts['cached']} passed before, "
          f"{counts['failed']} with findings")
    if unchecked:
        print(f"clang-tidy: {len(unchecked)} units not checked within the {opts.budget:.0f} s budget "
              f"(the next run checks them): {' '.join(sorted(unchecked))}")
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
