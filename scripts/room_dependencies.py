#!/usr/bin/env python3
"""Which rooms of a layer use which: one line per room and the rooms its
files include, then every pair of rooms that use each other. Exits 1 when
there is such a pair (the rooms of a layer depend one way).

    scripts/room_dependencies.py [src/app]
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def room_of(layer: Path, path: Path):
    parts = path.relative_to(layer).parts
    return parts[0] if len(parts) > 1 else None


def main() -> int:
    layer = Path(sys.argv[1] if len(sys.argv) > 1 else "src/app").resolve()
    prefix = layer.name + "/"  # includes are written from src/: "app/<room>/file.h"
    uses = defaultdict(lambda: defaultdict(list))
    for path in sorted(layer.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        room = room_of(layer, path)
        if room is None:
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if not included.startswith(prefix):
                continue
            other = included[len(prefix):].split("/")[0]
            if other != room:
                uses[room][other].append(f"{path.relative_to(layer)} -> {included}")
    rooms = sorted({p.name for p in layer.iterdir() if p.is_dir()})
    for room in rooms:
        print(f"{room}: {', '.join(sorted(uses[room])) or '(none)'}")
    pairs = [(a, b) for a in rooms for b in rooms if a < b and b in uses[a] and a in uses[b]]
    for a, b in pairs:
        print(f"\ntwo-way: {a} <-> {b}")
        for line in uses[a][b][:5] + uses[b][a][:5]:
            print(f"  {line}")
    return 1 if pairs else 0


if __name__ == "__main__":
    sys.exit(main())
