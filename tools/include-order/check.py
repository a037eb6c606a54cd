#!/usr/bin/env python3
"""Checks every project include in src/ against the layering the build declares.

The areas stack as core, data, outside, paint, ui, print, the feature areas (with contracts, the windows' headers-only
interfaces to each other), app: an area includes only areas
below it. A feature area includes another feature area only where its library links that area's library
(directly or through a public link), as read from the target_link_libraries lines of its CMakeLists.txt. A
library of an area's own folder (not windows/) never includes its area's windows/, and one built by the
window-free build (TAVRO_LOGIC_ONLY) includes no header of a library that only the full build has.

Prints each include that breaks the layering as file:line, the include and why; exits 1 when there is any.
"""
import re
import sys
from pathlib import Path

# The areas below the feature areas, lowest first; app sits above them all.
BASE_AREAS = ["core", "data", "outside", "paint", "ui", "print"]
TOP_AREA = "app"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LINK = re.compile(r"target_link_libraries\s*\(\s*([\w-]+)([^)]*)\)", re.S)
AREA = re.compile(r"(?:tavro_area\s*\(\s*([\w-]+))|(?:add_library\s*\(\s*([\w-]+)\s+INTERFACE)")
SUBDIR = re.compile(r"add_subdirectory\s*\(\s*src/([\w/]+)\s*\)")


def level(area):
    if area in BASE_AREAS:
        return BASE_AREAS.index(area)
    if area == TOP_AREA:
        return len(BASE_AREAS) + 1
    return len(BASE_AREAS)


def read_build(root):
    """Library of each src/ folder, its links (public and private) and the folders the window-free build omits."""
    windowed = set()
    depth, logic_off_at = 0, None
    for line in (root / "CMakeLists.txt").read_text(encoding="utf-8").splitlines():
        code = line.split("#", 1)[0]
        if re.match(r"\s*if\s*\(", code):
            depth += 1
            if logic_off_at is None and re.search(r"NOT\s+TAVRO_LOGIC_ONLY", code):
                logic_off_at = depth
        elif re.match(r"\s*endif\s*\(", code):
            if logic_off_at == depth:
                logic_off_at = None
            depth -= 1
        m = SUBDIR.search(code)
        if m and logic_off_at is not None:
            windowed.add(m.group(1))

    library, public, private = {}, {}, {}
    for cmake in sorted((root / "src").rglob("CMakeLists.txt")):
        folder = cmake.parent.relative_to(root / "src").as_posix()
        text = "\n".join(l.split("#", 1)[0] for l in cmake.read_text(encoding="utf-8").splitlines())
        for m in AREA.finditer(text):
            library[folder] = m.group(1) or m.group(2)
        for m in LINK.finditer(text):
            target, kind = m.group(1), "PUBLIC"
            for word in m.group(2).split():
                if word in ("PUBLIC", "PRIVATE", "INTERFACE"):
                    kind = "PRIVATE" if word == "PRIVATE" else "PUBLIC"
                elif word.startswith("tv"):
                    (private if kind == "PRIVATE" else public).setdefault(target, set()).add(word)
    return library, public, private, windowed


def reachable(target, public, private):
    """Libraries whose headers target's own sources may use: its links and, through them, their public links."""
    seen, todo = set(), list(public.get(target, ())) + list(private.get(target, ()))
    while todo:
        t = todo.pop()
        if t not in seen:
            seen.add(t)
            todo.extend(public.get(t, ()))
    return seen


def folder_of(path_parts):
    """The library folder of a path below src/: "area" or "area/windows"."""
    if len(path_parts) >= 3 and path_parts[1] == "windows":
        return path_parts[0] + "/windows"
    return path_parts[0]


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    src = root / "src"
    library, public, private, windowed = read_build(root)
    window_free = {library[f] for f in library if f not in windowed}
    widget_libraries = {library[f] for f in library if f in windowed}
    owner = {lib: folder for folder, lib in library.items()}
    found = 0
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
        parts = path.relative_to(src).parts
        if len(parts) < 2:
            continue  # the precompiled headers at the include root
        here = folder_of(parts)
        area = parts[0]
        lib = library.get(here)
        if lib is None:
            continue
        allowed = reachable(lib, public, private)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            included = m.group(1).split("/")
            if len(included) < 2 or not (src / included[0]).is_dir():
                continue  # a header beside the file or outside the project
            there = folder_of(included)
            other = included[0]
            why = None
            other_lib = library.get(there)
            if other == area:
                if there.endswith("/windows") and not here.endswith("/windows"):
                    why = f"{here}/ is window-free and must not include its own windows/"
            elif level(other) > level(area):
                why = f"{other} is above {area} in the area order"
            elif level(other) == level(area) and other != area:
                if other_lib not in allowed:
                    why = f"{lib} does not link {other_lib} (add it to {here}/CMakeLists.txt or move the code down)"
            if why is None and lib in window_free and other_lib in widget_libraries:
                why = f"{lib} is built by the window-free build, {other_lib} ({owner[other_lib]}/) only by the full one"
            if why:
                found += 1
                print(f"src/{path.relative_to(src).as_posix()}:{number}: #include \"{m.group(1)}\": {why}")
    if found:
        print(f"include-order: {found} include(s) break the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
