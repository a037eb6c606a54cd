#!/usr/bin/env python3
"""Lists file-local names (anonymous namespace, file-level static) that two units of one unity-built library or test
program both define, leaving out the units marked SKIP_UNITY_BUILD_INCLUSION. In one batch such a pair fails to
compile or, for two overloads of one function name, quietly calls the other unit's. Run after adding units:

    tools/unity-clashes/unity-clashes.py        # exit status 1 when a clash is found

The reading is rough (it follows braces, not C++): a name it reports may be harmless; it misses names declared over
several lines."""
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

DECL = [
    re.compile(r'(?:static\s+|inline\s+|constexpr\s+|const\s+)*(?:struct|class|enum(?:\s+class)?|union)\s+(\w+)'),
    re.compile(r'using\s+(\w+)\s*='),
    re.compile(r'(?:template\s*<.*>\s*)?(?:static\s+|inline\s+|constexpr\s+|const\s+|constinit\s+)*'
               r'[\w:<>,\s\*&]+?[\s\*&](\w+)\s*(?:=|\(|\[|\{|;)'),
]
NOT_NAMES = {'operator', 'return', 'if', 'for', 'while', 'switch', 'namespace'}


def file_locals(path):
    text = open(path, encoding='utf-8', errors='replace').read()
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    names, depth, anon = set(), 0, []
    for line in text.split('\n'):
        s = line.strip()
        opens_anon = re.match(r'namespace\s*\{', s)
        in_anon = bool(anon) and depth == anon[-1] + 1
        if not opens_anon and (in_anon or (depth == 0 and s.startswith('static '))):
            for d in DECL:
                m = d.match(s)
                if m:
                    if m.group(1) not in NOT_NAMES:
                        names.add(m.group(1))
                    break
        start = depth
        for ch in s:
            if ch == '{':
                depth += 1
            elif ch == '}':
                depth -= 1
                if anon and depth == anon[-1]:
                    anon.pop()
        if opens_anon:
            anon.append(start)
    return names


def skipped(cmake_file):
    """Units named in a set_source_files_properties(... SKIP_UNITY_BUILD_INCLUSION ON) of that CMakeLists.txt."""
    if not os.path.exists(cmake_file):
        return set()
    text = re.sub(r'#[^\n]*', '', open(cmake_file, encoding='utf-8').read())
    out = set()
    for m in re.finditer(r'set_source_files_properties\(([^)]*?)PROPERTIES\s+SKIP_UNITY_BUILD_INCLUSION\s+ON', text):
        for name in m.group(1).split():
            out.add(os.path.normpath(os.path.join(os.path.dirname(cmake_file), name)))
    return out


def groups():
    """(name, units, CMakeLists.txt holding their marks) for every library and test program."""
    src = os.path.join(ROOT, 'src')
    for area in sorted(os.listdir(src)):
        d = os.path.join(src, area)
        if not os.path.isdir(d):
            continue
        units = []
        for base, dirs, files in os.walk(d):
            if os.path.relpath(base, d).split(os.sep)[0] == 'windows':
                continue
            units += [os.path.join(base, f) for f in files if f.endswith('.cpp')]
        yield area, units, os.path.join(d, 'CMakeLists.txt')
        w = os.path.join(d, 'windows')
        if os.path.isdir(w):
            units = [os.path.join(b, f) for b, _, fs in os.walk(w) for f in fs if f.endswith('.cpp')]
            yield area + '/windows', units, os.path.join(w, 'CMakeLists.txt')
    tests = os.path.join(ROOT, 'tests')
    for area in sorted(os.listdir(tests)):
        d = os.path.join(tests, area)
        if area == 'support' or not os.path.isdir(d):
            continue
        units = [os.path.join(d, f) for f in os.listdir(d) if f.endswith('.cpp')]
        yield 'tests/' + area, units, os.path.join(tests, 'CMakeLists.txt')


def main():
    found = False
    for name, units, cmake_file in groups():
        skip = skipped(cmake_file)
        owners = collections.defaultdict(list)
        for u in sorted(units):
            if os.path.normpath(u) in skip:
                continue
            for n in file_locals(u):
                owners[n].append(os.path.relpath(u, ROOT))
        for n, who in sorted(owners.items()):
            if len(who) > 1:
                found = True
                print(f'{name}: {n}: {" ".join(who)}')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
