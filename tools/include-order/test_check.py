#!/usr/bin/env python3
"""The layer check on a copy of the tree: it passes on the tree as it is, and each planted fault fails it with its
own line. ./test runs it beside the check itself."""
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = Path(__file__).resolve().parent / "check.py"


def copy_tree(into):
    """What the check reads: the sources, the build's CMakeLists.txt and the layout page."""
    shutil.copytree(ROOT / "src", into / "src")
    shutil.copy(ROOT / "CMakeLists.txt", into / "CMakeLists.txt")
    (into / "docs").mkdir()
    shutil.copy(ROOT / "docs" / "LAYOUT.md", into / "docs" / "LAYOUT.md")


def run_check(root):
    done = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
    return done.returncode, done.stdout


def edit(path, pattern, replacement):
    text = path.read_text(encoding="utf-8")
    changed, count = re.subn(pattern, replacement, text, count=1, flags=re.M)
    assert count == 1, f"{path}: no {pattern}"
    path.write_text(changed, encoding="utf-8")


# The planted faults: a file that includes a header of another library, a link added in CMake, one added in the
# table of docs/LAYOUT.md, a window's transaction, two units in a loop.
def include(folder, header):
    def plant(root):
        (root / "src" / folder / "Planted.cpp").write_text(f'#include "{header}"\n', encoding="utf-8")

    return plant


def files(folder, texts):
    def plant(root):
        for name, text in texts.items():
            (root / "src" / folder / name).write_text(text, encoding="utf-8")

    return plant


def cmake_link(folder, lib, linked):
    def plant(root):
        edit(root / "src" / folder / "CMakeLists.txt", rf"^(target_link_libraries\(tv{lib} PUBLIC)", rf"\1 tv{linked}")

    return plant


def table_link(lib, linked):
    def plant(root):
        edit(root / "docs" / "LAYOUT.md", rf"^(\| {lib} \| [^|]+ \| [^|\n]*?)( \|)$", rf"\1, {linked}\2")

    return plant


CASES = [
    # name, plants, lines the output must hold
    ("a cycle with its include and both links",
     [include("property", "buildings/TouServices.h"), cmake_link("property", "property", "buildings"),
      table_link("property", "buildings")],
     ["the links make a cycle: buildings → property → buildings",
      "the includes make a cycle between folders: buildings/ → property/ → buildings/"]),
    ("a cycle linked in CMake alone",
     [include("property", "buildings/TouServices.h"), cmake_link("property", "property", "buildings")],
     ["src/property/CMakeLists.txt: links property → buildings, which the table in docs/LAYOUT.md does not list",
      "the links make a cycle: buildings → property → buildings"]),
    ("an include without a link",
     [include("property", "buildings/TouServices.h")],
     ['src/property/Planted.cpp:1: #include "buildings/TouServices.h": property does not reach buildings through '
      "its links"]),
    ("a link no include uses",
     [cmake_link("images", "images", "search"), table_link("images", "search")],
     ["docs/LAYOUT.md: images links search, but no include of images/ uses search/"]),
    ("a link in the table alone",
     [include("images", "search/mSrchWhere.h"), table_link("images", "search")],
     ["docs/LAYOUT.md: the table lists images → search, which the build does not link"]),
    ("a link up the order",
     [include("ui", "print/windows/cPrintPreview.h"), cmake_link("ui", "ui", "printwin"), table_link("ui", "printwin")],
     ["docs/LAYOUT.md: ui links printwin, which the order does not put below it"]),
    ("a link between windows without its reason",
     [include("property/windows", "search/windows/fEstSrchEx.h"),
      cmake_link("property/windows", "propertywin", "searchwin"), table_link("propertywin", "searchwin")],
     ["docs/LAYOUT.md: propertywin → searchwin links two windows libraries and has no reason under the table"]),
    # contracts passes no area on: a windows library reaches only the areas it links itself.
    ("an area's logic reached through contracts",
     [include("search/windows", "buildings/TouSave.h")],
     ['src/search/windows/Planted.cpp:1: #include "buildings/TouSave.h": searchwin does not reach buildings through '
      "its links"]),
    ("another area's logic reached through contracts",
     [include("images/windows", "lists/ListServices.h")],
     ['src/images/windows/Planted.cpp:1: #include "lists/ListServices.h": imageswin does not reach lists through '
      "its links"]),
    ("an area used by a contracts header the includer does not link",
     [include("mail/windows", "contracts/AgentNeighbours.h")],
     ['src/mail/windows/Planted.cpp:1: #include "contracts/AgentNeighbours.h (through brokers/IAgentMatchingMail.h)":'
      " mailwin does not reach brokers through its links"]),
    ("a window that opens a transaction",
     [files("search/windows", {"Planted.cpp": '#include "data/cTransaction.h"\n'})],
     ["src/search/windows/Planted.cpp:1: a window opens a transaction (cTransaction)"]),
    ("a master's window that reads its record on a connection of its own",
     [files("buildings/windows", {"Planted.cpp": "void f(cDatabase &db) { TouLoad::ReadTou(db, 1, row); }\n"}),
      files("brokers/windows", {"Planted.cpp": "bool g() { return rec.IsDuplicate(db, 1); }\n"})],
     ["src/buildings/windows/Planted.cpp:1: a master's window reads its record (TouLoad::ReadTou(); its store opens",
      "src/brokers/windows/Planted.cpp:1: a master's window reads its record (.IsDuplicate()"]),
    ("a building window that works the member table itself",
     [files("buildings/windows", {"Planted.cpp": "void f(cDatabase &db) { TouWork::RefillMembers(db, name, 1); }\n"})],
     ["src/buildings/windows/Planted.cpp:1: a building window works the member table itself "
      "(TouWork::RefillMembers); the window's member list (cTouMembers) does that"]),
    ("a master's window that opens the main database outside its lists",
     [files("property/windows", {"Planted.cpp": "void f() { cDatabase db; mShellTv::OpenMainDatabase(db); }\n"}),
      files("brokers/windows", {"Planted.cpp": "cDatabase g() { return cDatabase(MainDb::Acquire()); }\n"})],
     ["src/property/windows/Planted.cpp:1: a master's window opens the main database 1 time(s) where 0 are allowed",
      "src/brokers/windows/Planted.cpp:1: a master's window opens the main database 1 time(s) where 0 are allowed"]),
    ("a second opening in a file that fills a list",
     [lambda root: edit(root / "src" / "brokers" / "windows" / "cAgentListPane.cpp", r"\Z",
                        "\nvoid planted() { cDatabase db; mShellTv::OpenMainDatabase(db); }\n")],
     ["src/brokers/windows/cAgentListPane.cpp:", "opens the main database 2 time(s) where 1 are allowed"]),
    # flyerswin links mailwin, which links searchwin publicly: the flyers' windows may not use the search window
    # through it.
    ("a window reaching another windows library through a public link",
     [include("flyers/windows", "search/windows/fEstSrchEx.h")],
     ['src/flyers/windows/Planted.cpp:1: #include "search/windows/fEstSrchEx.h": flyerswin reaches the windows '
      "library searchwin through a public link only"]),
    ("a property command that calls the window's frame",
     [files("property", {"Planted.cpp": "void f(cEstContext &ctx)\n{\n    ctx.svc.frame->popMenu_Refresh_Click();\n}\n"})],
     ["src/property/Planted.cpp:3: the property's commands call the window's frame 1 time(s) where 0 are allowed"]),
    ("a further frame call in the load",
     [lambda root: edit(root / "src" / "property" / "cEstLoad.cpp", r"\Z",
                        "\nvoid planted(cEstContext &ctx) { ctx.svc.frame->ShowWindow(); }\n")],
     ["src/property/cEstLoad.cpp:", "call the window's frame 7 time(s) where 6 are allowed"]),
    ("a frame call through a local pointer",
     [files("property", {"Planted.cpp": "void f(cEstContext &ctx)\n{\n    auto *frame = ctx.svc.frame;\n"
                                         "    frame->ShowWindow();\n}\n"})],
     ["src/property/Planted.cpp:3: the window's frame is named or taken out of the services' member"]),
    ("a frame call through the dereferenced member in the load",
     [lambda root: edit(root / "src" / "property" / "cEstLoad.cpp", r"\Z",
                        "\nvoid planted(cEstContext &ctx) { (*ctx.svc.frame).ShowWindow(); }\n")],
     ["src/property/cEstLoad.cpp:", "call the window's frame 7 time(s) where 6 are allowed"]),
    ("a frame call in a new subfolder of the property area",
     [lambda root: (root / "src" / "property" / "steps").mkdir(),
      files("property/steps", {"Planted.cpp": "void f(cEstContext &ctx)\n{\n    ctx.svc.frame->ShowWindow();\n}\n"})],
     ["src/property/steps/Planted.cpp:3: the property's commands call the window's frame 1 time(s) where 0 are "
      "allowed"]),
    ("the frame's type named in another area",
     [files("search/windows", {"Planted.cpp": "void f(IEstFrame *w) { w->ShowWindow(); }\n"})],
     ["src/search/windows/Planted.cpp:1: the window's frame is named or taken out of the services' member"]),
    ("two units of a master's windows in a loop",
     [files("brokers/windows", {"PlantedA.h": '#include "brokers/windows/PlantedB.h"\n',
                                "PlantedB.cpp": '#include "brokers/windows/PlantedA.h"\n'})],
     ["src/brokers/windows/: the units include each other in a loop: PlantedA → PlantedB → PlantedA"]),
    ("a window-free folder on its own windows",
     [include("property", "property/windows/fEstMastEx.h")],
     ["property/ is window-free and must not include its own windows/"]),
]


class LayerCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="include-order-")
        cls.clean = Path(cls.tmp.name) / "clean"
        copy_tree(cls.clean)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_the_tree_as_it_is_passes(self):
        self.assertEqual(run_check(self.clean), (0, ""))

    def test_each_planted_fault_fails_with_its_line(self):
        for number, (name, plants, expected) in enumerate(CASES):
            with self.subTest(name):
                root = Path(self.tmp.name) / f"case{number}"
                shutil.copytree(self.clean, root)
                for plant in plants:
                    plant(root)
                code, output = run_check(root)
                self.assertEqual(code, 1, output)
                for line in expected:
                    self.assertIn(line, output)
                shutil.rmtree(root)


if __name__ == "__main__":
    unittest.main()
