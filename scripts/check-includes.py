#!/usr/bin/env python3
"""Fails when an include in src/ points up the dependency order, or sideways between libraries of one level.

core <- store, vision, speech, media, system <- ui <- adsdk, mail, pickers <- runtime <- ads <- app <- scans, menu,
launch <- glyphora
"""
import pathlib
import re
import sys

LEVELS = {
    "platform/core": 0,
    "platform/store": 1, "platform/vision": 1, "platform/speech": 1, "platform/media": 1, "platform/system": 1,
    "platform/ui": 2,
    "platform/adsdk": 3, "platform/mail": 3, "platform/pickers": 3,
    "platform/runtime": 4,
    "ads": 5,
    "app": 6,
    "scans": 7, "menu": 7, "launch": 7,
    "glyphora": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def library_of(path: str):
    for library in sorted(LEVELS, key=len, reverse=True):
        if path == library or path.startswith(library + "/"):
            return library
    return None


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        own = library_of(file.relative_to(src).as_posix())
        if own is None:
            faults.append(f"{file.relative_to(src)}: not in any library")
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = library_of(match.group(1))
            if target is None or target == own:
                continue
            if LEVELS[target] >= LEVELS[own]:
                faults.append(f"{file.relative_to(src)}:{number}: {own} may not include {match.group(1)}")
    for fault in faults:
        print(fault)
    print(f"include direction: {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
