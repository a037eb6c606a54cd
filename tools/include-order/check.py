#!/usr/bin/env python3
"""Checks the layering of src/ against the reviewed table of links in docs/LAYOUT.md.

The table under "## The links" names every project library, its folder and the project libraries it links; the code
block under "## The order" gives the order of the areas, lowest first. The build's target_link_libraries lines must
agree with the table, so a link added in CMake alone fails here. The check fails when
- CMake and the table disagree: a library, its folder, a link or its kind (public or private);
- the links, or the includes between library folders, make a cycle;
- a link goes up the order;
- a link between two feature windows libraries has no reason in the list under the table (or a reason names no link);
- a link is used by no include of the linking library's folder;
- an include reaches a library its library does not reach through the links (its own, then their public links);
  a header-only library (contracts) links nothing and passes nothing on: the table marks the areas its headers use
  "(headers)", and a file that includes one of its headers must reach what that header includes itself;
- an area's own folder (window-free) includes its windows/, or a library of the window-free build (TAVRO_LOGIC_ONLY)
  includes a header of a library that only the full build has.
- a windows/ file opens a transaction (`cTransaction`): a record's writes belong to its area's store;
- a master's window file reads its record on a connection of its own: the calls that do (RECORD_READS) are its
  store's alone, and a window opens the database only for its lists and suggestions (it holds no SQL text of its own:
  tools/sql-boundary fails a literal in a windows/ folder that begins with a statement's or a clause's keyword, and
  says there what it does not see);
- a building window calls the member table's own steps (`TouWork::`): the window's member list does;
- a master's window file opens the main database (`OpenMainDatabase`, `MainDb::Acquire`) more often than the
  allow-list below gives it: only the files that fill lists and suggestions open it, each as often as listed;
- a file outside the property master's windows calls the property master's frame (`IEstFrame`, the services'
  `frame`) more often than the allow-list below gives it: only the mode set-up and the load call it, each as often
  as listed; a command's other window steps are the window's, which it runs on the command's answer. Every file of
  src/ is read, the window's own folder and the interface's header aside: a call through the member (`->`, or
  `(*….frame).`) counts, a test of it (`if (ctx.svc.frame)`) does not, and a file that names `IEstFrame` or takes
  the frame out of its member (into a local pointer, a capture, an argument) fails, as its calls could not be
  counted. Not seen: a frame reached through another interface the window also implements, or through a
  function or macro that hands the member back; the member is seen only in files under src/property/ or that
  include a property header;
- a feature windows library includes another feature windows library's header that it does not link itself (reached
  through a public link of a library between them);
- the units (a header and its source) of a master's windows/ include each other in a loop.
The files and units still listed below print as what is left to do, on the error output, and pass; a new one fails.

Prints each fault on a line (file:line for an include) and exits 1 when there is any.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LINK = re.compile(r"target_link_libraries\s*\(\s*([\w-]+)([^)]*)\)", re.S)
AREA = re.compile(r"(?:tavro_area\s*\(\s*([\w-]+))|(?:add_library\s*\(\s*([\w-]+)\s+INTERFACE)")
SUBDIR = re.compile(r"add_subdirectory\s*\(\s*src/([\w/]+)\s*\)")
PREFIX = "tv"  # the build's name of a library is tv + the table's name
# The order's groups: every feature area's own folder, every feature area's windows/.
FEATURE_AREAS, FEATURE_WINDOWS = "the feature areas", "the feature windows"
LAYOUT = "docs/LAYOUT.md"
TRANSACTION = re.compile(r"\bcTransaction\b")
# The windows files that still open a transaction: each goes from this list when its writes move to the store.
TRANSACTIONS_LEFT = set()
# The calls that read or check a master's stored record (on a connection the caller opened, or the building's
# figures): only its store makes them.
RECORD_READS = re.compile(r"\bAgentLoad::\w+\s*\(|\bTouLoad::(?:ReadTou|TouExists|ReadMember)\s*\(|\.IsDuplicate\s*\("
                          r"|\bGetTouOfBukken\s*\(|\bGetTouSummary\s*\(")
# The openings of the main database in the masters' windows: the files that fill lists and suggestions, each with
# how many it holds. A record's reads and writes are its store's, which opens the connection itself.
DB_OPENING = re.compile(r"\bOpenMainDatabase\s*\(|\bMainDb::Acquire\s*\(")
DB_OPENINGS_ALLOWED = {
    "src/property/windows/cEstCommands.cpp": 1,  # the map programs' list
    "src/property/windows/cEstDetailEditors.cpp": 1,  # a detail box's choices
    "src/property/windows/cJudgeItemsPanel.cpp": 2,  # the duplicate check's item lists
    "src/property/windows/fEstOverlap.cpp": 2,  # the duplicate check's report and class counts
    "src/brokers/windows/cAgentListPane.cpp": 1,  # the broker list
    "src/brokers/windows/fAgentMastEx.cpp": 1,  # the broker's property list
    "src/brokers/windows/fAgentPrint.cpp": 1,  # the printed list's rows
    "src/brokers/windows/fAgentFaxSet.cpp": 1,  # the FAX sheet patterns' list
    "src/buildings/windows/cTouMemberPane.cpp": 1,  # the member list's fill
    "src/buildings/windows/cTouFieldEditors.cpp": 1,  # the boxes' suggestions
}
# The openings still to move to a store, printed as left to do.
DB_OPENINGS_LEFT = {}
# The building's member rows are its member list's (cTouMembers): the building windows call none of the table's
# own steps.
MEMBER_TABLE_CALLS = re.compile(r"\bTouWork::\w+")
MEMBER_TABLE_FOLDER = "src/buildings/windows/"
# The calls of the property master's frame in the window-free property area, each file with how many it holds: the
# mode set-up and the load. A record command's other window steps (its list, its side windows, the window itself)
# are the window's, which it runs on the command's answer.
# A reach of the services' member (not a call of a function named frame), and what follows it.
FRAME_MEMBER = re.compile(r"[.>]\s*frame\b(?!\s*\()")
FRAME_CALL_AFTER = re.compile(r"\s*->\s*\w+\s*\(")
# A call through the member dereferenced: (*ctx.svc.frame).Name(
FRAME_DEREF_CALL = re.compile(r"\(\s*\*\s*[\w\s.>-]*[.>]\s*frame\s*\)\s*\.\s*\w+\s*\(")
FRAME_TEST_AFTER = re.compile(r"\s*(?:\)|&&|\|\||\?|==|!=)")
FRAME_TYPE = re.compile(r"\bIEstFrame\b")
# The window that is the frame, and the header that declares it.
FRAME_OWNERS = ("src/property/windows/", "src/property/EstServices.h")
FRAME_CALLS_ALLOWED = {
    "src/property/cEstModes.cpp": 13,  # the mode set-up: focus, panes, masks, side windows, the window
    "src/property/cEstLoad.cpp": 6,  # the load: the kind, the list refreshed or its row, the focus
}
# The calls still to move to the window, printed as left to do.
FRAME_CALLS_LEFT = {}
# The masters' window folders, where a pane includes no sibling and the window; the units still in a loop.
LOOP_FREE_FOLDERS = ("property/windows", "buildings/windows", "brokers/windows")
LOOPS_LEFT = {}


def short(target):
    return target[len(PREFIX):] if target.startswith(PREFIX) else target


def read_build(root):
    """Library of each src/ folder, its project links {(library, linked): kind}, the folders the window-free build
    omits and the header-only libraries."""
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

    library, texts, headers_only = {}, {}, set()
    for cmake in sorted((root / "src").rglob("CMakeLists.txt")):
        folder = cmake.parent.relative_to(root / "src").as_posix()
        text = "\n".join(l.split("#", 1)[0] for l in cmake.read_text(encoding="utf-8").splitlines())
        texts[folder] = text
        for m in AREA.finditer(text):
            library[folder] = short(m.group(1) or m.group(2))
            if m.group(2):
                headers_only.add(library[folder])
    names = {PREFIX + lib for lib in library.values()}
    links, where = {}, {}
    for folder, text in texts.items():
        for m in LINK.finditer(text):
            target, kind = m.group(1), "public"
            if target not in names:
                continue  # a program, not a library
            for word in m.group(2).split():
                if word in ("PUBLIC", "PRIVATE", "INTERFACE"):
                    kind = "private" if word == "PRIVATE" else "public"
                elif word in names:
                    links[(short(target), short(word))] = kind
                    where[short(target)] = f"src/{folder}/CMakeLists.txt"
    return library, links, where, windowed, headers_only


def section(lines, title):
    """The lines of a "## title" section of the layout page."""
    out, inside = [], False
    for line in lines:
        if line.startswith("## "):
            inside = line[3:].strip() == title
        elif inside:
            out.append(line)
    return out


def read_layout(root, faults):
    """The reviewed table {library: folder}, its links {(library, linked): kind}, the order's names lowest first and
    the reasons given for links between feature windows {(library, linked)}."""
    path = root / LAYOUT
    lines = path.read_text(encoding="utf-8").splitlines() if path.is_file() else []
    folders, links, reasons = {}, {}, set()
    for line in section(lines, "The links"):
        cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.startswith("|") else []
        if len(cells) == 3 and cells[0] not in ("library", "") and not cells[0].startswith("-"):
            lib, folder = cells[0].strip("`"), cells[1].strip("`").rstrip("/")
            if lib in folders:
                faults.append(f"{LAYOUT}: the table has two rows for {lib}")
            folders[lib] = folder
            for entry in filter(None, (e.strip() for e in cells[2].split(","))):
                if entry in ("—", "-"):
                    continue
                m = re.fullmatch(r"`?([\w-]+)`?(?:\s*\((private|headers)\))?", entry)
                if m:
                    links[(lib, m.group(1))] = m.group(2) or "public"
                else:
                    faults.append(f"{LAYOUT}: the links of {lib}: cannot read \"{entry}\"")
        m = re.match(r"\s*-\s*`([\w-]+)\s*→\s*([\w-]+)`\s*:\s*\S", line)
        if m:
            reasons.add((m.group(1), m.group(2)))
    order = []
    for line in section(lines, "The order"):
        if line.startswith("    ") and "→" in line:
            order = [name.strip() for name in line.split("→")]
            break
    if not folders:
        faults.append(f"{LAYOUT}: no table of links under \"## The links\"")
    if not order:
        faults.append(f"{LAYOUT}: no order line (an indented line of names joined by →) under \"## The order\"")
    return folders, links, order, reasons


def ranks(folders, order, faults):
    """Each library's place in the order; the two feature groups hold every library not named there."""
    place = {name: i for i, name in enumerate(order)}
    named = {folder: lib for lib, folder in folders.items()}
    for name in order:
        if name not in (FEATURE_AREAS, FEATURE_WINDOWS) and name not in named:
            faults.append(f"{LAYOUT}: the order names \"{name}\", which is no folder of the table")
    rank = {}
    for lib, folder in folders.items():
        if folder in place:
            rank[lib] = place[folder]
        else:
            group = FEATURE_WINDOWS if folder.endswith("/windows") else FEATURE_AREAS
            if group not in place:
                faults.append(f"{LAYOUT}: the order has no place for {lib} ({folder}/)")
            rank[lib] = place.get(group, -1)
    groups = {place[g] for g in (FEATURE_AREAS, FEATURE_WINDOWS) if g in place}
    windows = {lib for lib, r in rank.items() if FEATURE_WINDOWS in place and r == place[FEATURE_WINDOWS]}
    return rank, groups, windows


def cycles(edges):
    """One cycle of each strongly connected part of the graph with more than one node (or a node on itself)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on, parts = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = set()
            while True:
                w = stack.pop()
                on.discard(w)
                part.add(w)
                if w == v:
                    break
            if len(part) > 1 or v in graph[v]:
                parts.append(part)

    for v in sorted(graph):
        if v not in index:
            visit(v)
    found = []
    for part in parts:
        # The shortest way from the part's first node back to it.
        start = min(part)
        back, todo, end = {}, [start], None
        while todo and end is None:
            v = todo.pop(0)
            for w in sorted(graph[v] & part):
                if w == start:
                    end = v
                    break
                if w not in back:
                    back[w] = v
                    todo.append(w)
        path = [end]
        while path[-1] != start:
            path.append(back[path[-1]])
        found.append(list(reversed(path)) + [start])
    return sorted(found)


def reachable(lib, links):
    """Libraries whose headers lib's own sources may use: its links and, through them, their public links."""
    seen, todo = set(), [b for (a, b) in links if a == lib]
    while todo:
        t = todo.pop()
        if t not in seen:
            seen.add(t)
            todo.extend(b for (a, b), kind in links.items() if a == t and kind == "public")
    return seen


def folder_of(path_parts):
    """The library folder of a path below src/: "area" or "area/windows"."""
    if len(path_parts) >= 3 and path_parts[1] == "windows":
        return path_parts[0] + "/windows"
    return path_parts[0]


def check(root):
    faults = []
    src = root / "src"
    library, built, where, windowed, headers_only = read_build(root)
    folders, links, order, reasons = read_layout(root, faults)
    # A header-only library's "(headers)" entries are no links of the build: only its own headers use them.
    for (a, b), kind in sorted(links.items()):
        if kind == "headers" and a not in headers_only:
            faults.append(f"{LAYOUT}: {a} → {b} is marked (headers), but {a} is no header-only library")
    header_uses = {k for k, kind in links.items() if kind == "headers"}

    # The table against the build.
    for folder, lib in sorted(library.items()):
        if lib not in folders:
            faults.append(f"{LAYOUT}: the table has no row for {lib} (src/{folder}/)")
        elif folders[lib] != folder:
            faults.append(f"{LAYOUT}: the table puts {lib} in {folders[lib]}/, the build in {folder}/")
    for lib in sorted(set(folders) - set(library.values())):
        faults.append(f"{LAYOUT}: the table lists {lib}, which the build does not make")
    for (a, b), kind in sorted(built.items()):
        if (a, b) not in links:
            faults.append(f"{where[a]}: links {a} → {b}, which the table in {LAYOUT} does not list")
        elif links[(a, b)] != kind:
            faults.append(f"{where[a]}: links {a} → {b} {kind}, the table in {LAYOUT} {links[(a, b)]}")
    for (a, b) in sorted(set(links) - set(built) - header_uses):
        faults.append(f"{LAYOUT}: the table lists {a} → {b}, which the build does not link")

    # The links on their own: no cycle, nothing going up, a reason for each link between windows.
    for cycle in cycles(set(links) | set(built)):
        faults.append(f"the links make a cycle: {' → '.join(cycle)}")
    rank, groups, windows = ranks(folders, order, faults)
    for (a, b) in sorted(links):
        if a in rank and b in rank and (rank[b] > rank[a] or (rank[b] == rank[a] and rank[a] not in groups)):
            faults.append(f"{LAYOUT}: {a} links {b}, which the order does not put below it")
    for (a, b) in sorted(links):
        if a in windows and b in windows and (a, b) not in reasons:
            faults.append(f"{LAYOUT}: {a} → {b} links two windows libraries and has no reason under the table")
    for (a, b) in sorted(reasons - set(links)):
        faults.append(f"{LAYOUT}: a reason is given for {a} → {b}, which the table does not list")

    # Every include against the links.
    window_free = {library[f] for f in library if f not in windowed}
    widget_libraries = {library[f] for f in library if f in windowed}
    allowed = {lib: reachable(lib, links) for lib in library.values()}
    includes = {}  # "area/file.h" → [(line number, included, its parts)] of the project's headers in other folders
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
        parts = path.relative_to(src).parts
        if len(parts) < 2 or library.get(folder_of(parts)) is None:
            continue  # the precompiled headers at the include root, or no library's folder
        found = []
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if m:
                included = m.group(1).split("/")
                if len(included) >= 2 and (src / included[0]).is_dir():
                    found.append((number, m.group(1), included))
        includes["/".join(parts)] = found

    def through(header, seen):
        """What a header of a header-only library includes of other libraries, through its own headers too."""
        out = []
        for _, name, included in includes.get(header, []):
            if library.get(folder_of(included)) == library.get(folder_of(header.split("/"))):
                if name not in seen:
                    seen.add(name)
                    out += [(f"{name}: {n}", i) for n, i in through(name, seen)]
            else:
                out.append((name, included))
        return out

    used, included_edges = set(), set()
    for file, found in includes.items():
        parts = file.split("/")
        here = folder_of(parts)
        lib = library[here]
        for number, name, included in found:
            there = folder_of(included)
            other = library.get(there)
            if other is None or other == lib:
                continue
            reached = [(name, included)]
            if other in headers_only:
                reached += [(f"{name} (through {via})", i) for via, i in through(name, {name})]
            for shown, target in reached:
                there = folder_of(target)
                other = library.get(there)
                if other is None or other == lib:
                    continue
                used.add((lib, other))
                if shown == name:
                    included_edges.add((here, there))
                why = None
                if lib in windows and other in windows and (lib, other) not in links:
                    why = (f"{lib} reaches the windows library {other} through a public link only; a window reaches "
                           f"another area's window through contracts, or links it with its reason in {LAYOUT}")
                elif target[0] == parts[0] and there.endswith("/windows"):
                    why = f"{here}/ is window-free and must not include its own windows/"
                elif other not in allowed[lib]:
                    why = (f"{lib} does not reach {other} through its links (add the link to {LAYOUT} and "
                           f"src/{here}/CMakeLists.txt, or move the code down)")
                elif lib in window_free and other in widget_libraries:
                    why = f"{lib} is built by the window-free build, {other} ({there}/) only by the full one"
                if why:
                    faults.append(f"src/{file}:{number}: #include \"{shown}\": {why}")
    for cycle in cycles(included_edges):
        faults.append(f"the includes make a cycle between folders: {' → '.join(f + '/' for f in cycle)}")
    for (a, b) in sorted(set(links) - used):
        faults.append(f"{LAYOUT}: {a} links {b}, but no include of {folders.get(a, a)}/ uses {folders.get(b, b)}/ "
                      "(drop the link here and in CMake)")
    return faults


def strongly_connected(edges, start):
    """The nodes on a loop with start: those it reaches that reach it back."""

    def reach(node, forward):
        seen, todo = set(), [node]
        while todo:
            v = todo.pop()
            for a, b in edges:
                w = b if forward else a
                if (a if forward else b) == v and w not in seen:
                    seen.add(w)
                    todo.append(w)
        return seen

    return reach(start, True) & reach(start, False)


def windows_rules(root):
    """The transactions opened in windows/ files, the masters' windows' own record reads and the include loops of the masters' windows: (faults, left)."""
    faults, left = [], []
    src = root / "src"
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or "windows" not in path.relative_to(src).parts[:-1]:
            continue
        name = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if TRANSACTION.search(line.split("//", 1)[0]):
                if name in TRANSACTIONS_LEFT:
                    left.append(f"{name}:{number}: still opens a transaction in the window")
                else:
                    faults.append(f"{name}:{number}: a window opens a transaction (cTransaction); its area's store "
                                  "owns the writes")
                break
        if name.startswith(tuple(f"src/{folder}/" for folder in LOOP_FREE_FOLDERS)):
            openings = []
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                code = line.split("//", 1)[0]
                call = RECORD_READS.search(code)
                if call:
                    faults.append(f"{name}:{number}: a master's window reads its record ({call.group(0).strip()}); "
                                  "its store opens the database for that")
                member = MEMBER_TABLE_CALLS.search(code) if name.startswith(MEMBER_TABLE_FOLDER) else None
                if member:
                    faults.append(f"{name}:{number}: a building window works the member table itself "
                                  f"({member.group(0)}); the window's member list (cTouMembers) does that")
                if DB_OPENING.search(code):
                    openings.append(number)
            allowed, still = DB_OPENINGS_ALLOWED.get(name, 0), DB_OPENINGS_LEFT.get(name, 0)
            if len(openings) > allowed + still:
                faults.append(f"{name}:{openings[-1]}: a master's window opens the main database "
                              f"{len(openings)} time(s) where {allowed + still} are allowed; only its lists and "
                              "suggestions open it, a record's reads and writes go through its store")
            elif len(openings) > allowed:
                left.append(f"{name}: opens the main database {len(openings) - allowed} time(s) more than its lists "
                            "and suggestions need")
    for folder in LOOP_FREE_FOLDERS:
        edges = set()
        for path in sorted((src / folder).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for line in path.read_text(encoding="utf-8").splitlines():
                m = INCLUDE.match(line)
                if m and m.group(1).rsplit("/", 1)[0] == folder:
                    unit = Path(m.group(1)).stem
                    if unit != path.stem:
                        edges.add((path.stem, unit))
        for cycle in cycles(edges):
            shown = f"src/{folder}/: the units include each other in a loop: {' → '.join(cycle)}"
            if strongly_connected(edges, cycle[0]) <= LOOPS_LEFT.get(folder, set()):
                left.append(shown)
            else:
                faults.append(shown)
    return faults, left


def frame_uses(text):
    """The frame's calls in a file's text, by line, and the lines where it is named or taken out of its member."""
    calls, escapes = [], []
    for number, line in enumerate(text.splitlines(), 1):
        code = line.split("//", 1)[0]
        if FRAME_TYPE.search(code):
            escapes.append(number)
        derefs = len(FRAME_DEREF_CALL.findall(code))
        calls += [number] * derefs
        code = FRAME_DEREF_CALL.sub(" ", code)
        for m in FRAME_MEMBER.finditer(code):
            # "->frame" matches at its ">": the "-" before it belongs to the reach.
            rest = code[m.end():]
            if FRAME_CALL_AFTER.match(rest):
                calls.append(number)
            elif not FRAME_TEST_AFTER.match(rest):
                escapes.append(number)
    return calls, escapes


def frame_rules(root):
    """The calls of the property master's frame outside its window against their allow-list: (faults, left)."""
    faults, left = [], []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = path.relative_to(root).as_posix()
        if name.startswith(FRAME_OWNERS):
            continue
        text = path.read_text(encoding="utf-8")
        if not name.startswith("src/property/") and '#include "property/' not in text and \
                not FRAME_TYPE.search(text):
            continue
        calls, escapes = frame_uses(text)
        for number in escapes:
            faults.append(f"{name}:{number}: the window's frame is named or taken out of the services' member, so "
                          "its calls cannot be counted; call it through the member")
        allowed, still = FRAME_CALLS_ALLOWED.get(name, 0), FRAME_CALLS_LEFT.get(name, 0)
        if len(calls) > allowed + still:
            faults.append(f"{name}:{calls[-1]}: the property's commands call the window's frame {len(calls)} time(s) "
                          f"where {allowed + still} are allowed; only the mode set-up and the load call it, a "
                          "command's other window steps are the window's, on the command's answer")
        elif len(calls) > allowed:
            left.append(f"{name}: calls the window's frame {len(calls) - allowed} time(s) more than the mode set-up "
                        "and the load need")
    return faults, left


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    faults = check(root)
    more, left = windows_rules(root)
    faults += more
    more, still = frame_rules(root)
    faults += more
    left += still
    for note in left:
        print(f"include-order: left to do: {note}", file=sys.stderr)
    for fault in faults:
        print(fault)
    if faults:
        print(f"include-order: {len(faults)} fault(s) in the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
