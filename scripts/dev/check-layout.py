#!/usr/bin/env python3
"""Checks that the layout block of docs/architecture.md names the folders of the tree.

The layout block is the first fenced block after the heading "## Layout". Each of its lines that
starts in the first column names one folder by its path from the source folder, ending in "/",
followed by what the folder holds; indented lines continue the description.

The folders that must be named: every top-level folder, and every folder below that holds a
CMakeLists.txt or sources (.cpp, .h, .c, .sql, .py). Not counted: hidden folders, build folders
(build*, or any folder holding a CMakeCache.txt), and below tests/ the folders that mirror a
top-level folder (tests/personnel/ holds the tests of personnel/) and everything under them;
the other folders of tests/ (tests/support/, ...) must be named. A named folder that does not
exist is stale.

It also checks the dependency rule of the includes: the product's folders form layers, lowest
first, platform/, database/, database/procs/common/ (what the stored code of every subsystem
shares), database/procs/, framework/, workforce/ (the screen bases staff and
labourer screens share), the business subsystems and app/; a source may include the headers of
its own layer and of the layers below. Stored code (database/procs/) may include the common
library's units without widgets (INSA_FRAMEWORK_SQL_UNITS in framework/lib/CMakeLists.txt). A
business subsystem includes another's header only where ALLOWED lists the pair, with its reason
(a print form or a picker it opens). Tests, benches and scripts are not checked.

    /usr/bin/python3 scripts/dev/check-layout.py

prints each missing folder with the line to add, each stale line to remove and each include
against the rule, and fails."""
import argparse
import os
import re
import sys

DOC = 'docs/architecture.md'
HEADING = '## Layout'
SOURCE_SUFFIXES = ('.cpp', '.h', '.c', '.sql', '.py')
COLUMN = 28  # where the description starts in the layout block


def layoutBlock(text):
    """The folders the layout block names, in its order, as paths without the trailing "/"."""
    lines = text.split('\n')
    try:
        start = lines.index(HEADING)
    except ValueError:
        raise SystemExit(f'{DOC}: no heading "{HEADING}"')
    fence = next((i for i in range(start + 1, len(lines)) if lines[i].startswith('```')), None)
    if fence is None:
        raise SystemExit(f'{DOC}: no fenced layout block after "{HEADING}"')
    named = []
    for line in lines[fence + 1:]:
        if line.startswith('```'):
            return named
        if line and not line[0].isspace():
            path = line.split()[0]
            if not path.endswith('/'):
                raise SystemExit(f'{DOC}: the layout line "{line}" does not start with a folder ending in "/"')
            named.append(path.rstrip('/'))
    raise SystemExit(f'{DOC}: the layout block after "{HEADING}" is not closed')


def isBuildFolder(path, name):
    return name.startswith('build') or os.path.exists(os.path.join(path, 'CMakeCache.txt'))


def treeFolders(root):
    """The folders that must be named, as sorted relative paths."""
    tops = [d for d in os.listdir(root)
            if os.path.isdir(os.path.join(root, d)) and not d.startswith('.')
            and not isBuildFolder(os.path.join(root, d), d)]
    found = set(tops)
    for top in tops:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            rel = os.path.relpath(folder, root).replace(os.sep, '/')
            dirs[:] = [d for d in dirs if not d.startswith('.')
                       and not isBuildFolder(os.path.join(folder, d), d)
                       and not (rel == 'tests' and d in tops)]
            if any(f == 'CMakeLists.txt' or f.endswith(SOURCE_SUFFIXES) for f in files):
                found.add(rel)
    return sorted(found, key=lambda p: p.split('/'))


def anchorFor(path, named):
    """The named line after which the line for path fits: the last one of the same parent (or
    below it) that sorts before path, else the parent itself; None when neither is named."""
    parent = path.rsplit('/', 1)[0] if '/' in path else ''
    key = path.split('/')
    anchor = None
    for other in named:
        inParent = parent == '' or other == parent or other.startswith(parent + '/')
        if inParent and other.split('/') < key:
            anchor = other
    return anchor


def problems(root):
    with open(os.path.join(root, DOC), encoding='utf-8') as f:
        named = layoutBlock(f.read())
    tree = treeFolders(root)
    messages = []
    # The missing folders are placed one after the other, so that a folder whose parent is
    # missing too goes after the line suggested for the parent.
    placed = list(named)
    for path in tree:
        if path in named:
            continue
        line = f'{path}/'.ljust(COLUMN - 1) + ' <what the folder holds>'
        anchor = anchorFor(path, placed)
        if anchor is None:
            where = 'as the first line of the block'
            placed.insert(0, path)
        else:
            added = '' if anchor in named else ' (whose line is added above)'
            where = f'after the line of {anchor}/{added}'
            placed.insert(placed.index(anchor) + 1, path)
        messages.append(f'{DOC}: the layout block does not name {path}/; add the line\n'
                        f'    {line}\n  {where}.')
    for path in named:
        if not os.path.isdir(os.path.join(root, path)):
            messages.append(f'{DOC}: the layout block names {path}/, which is not a folder of the '
                            f'tree; remove its line (or correct its path).')
    for path in sorted({p for p in named if named.count(p) > 1}):
        messages.append(f'{DOC}: the layout block names {path}/ more than once; keep one line.')
    return messages


# The layers of the product, lowest first: a source includes headers of its own layer and below.
SUBSYSTEMS = ('personnel', 'attendance', 'overtime', 'payroll', 'settlement', 'labour', 'facilities',
              'messaging')
LAYERS = [('platform',), ('database',), ('database/procs/common',), ('database/procs',), ('framework',),
          ('workforce',), SUBSYSTEMS, ('app',)]
LAYER_NAMES = ['platform', 'database', 'common stored code', 'stored code', 'framework',
               'shared screen bases (workforce)', 'business subsystems', 'app']
FRAMEWORK_SQL = 'framework/lib/CMakeLists.txt'

# The only includes of another business subsystem's header: (including file, included header) and
# why. Each is a print form or a picker the including screen opens, never a base or a helper.
ALLOWED = {
    ('labour/attendance/QGS110.cpp', 'attendance/status/QBP141.h'):
        "the labourers' daily status prints the daily attendance report by kind",
    ('labour/attendance/QGS110.cpp', 'attendance/status/QBP142.h'):
        "the labourers' daily status prints the daily attendance report by department",
    ('labour/attendance/QGS110.cpp', 'attendance/status/QBP143.h'):
        "the labourers' daily status prints the daily attendance report by employee",
    ('personnel/certificates/QAI120.cpp', 'settlement/QEP142.h'):
        'the certificate issue prints the earned-income withholding receipt',
    ('personnel/certificates/QAI120.cpp', 'settlement/QEP144.h'):
        'the certificate issue prints the certificate of income tax withheld',
}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def layerOf(path):
    """The index in LAYERS of the layer a product path belongs to, None outside the product."""
    best, bestLength = None, -1
    for index, folders in enumerate(LAYERS):
        for folder in folders:
            if path.startswith(folder + '/') and len(folder) > bestLength:
                best, bestLength = index, len(folder)
    return best


def subsystemOf(path):
    return path.split('/', 1)[0]


def frameworkSqlHeaders(root):
    """The headers of the common library's units without widgets, which stored code may include."""
    try:
        with open(os.path.join(root, FRAMEWORK_SQL), encoding='utf-8') as f:
            text = f.read()
    except FileNotFoundError:
        return set()
    found = re.search(r'set\(INSA_FRAMEWORK_SQL_UNITS([^)]*)\)', text)
    return {f'framework/lib/{unit}.h' for unit in found.group(1).split()} if found else set()


def includeProblems(root):
    """The includes against the layers' rule, and the entries of ALLOWED that no longer apply."""
    sqlHeaders = frameworkSqlHeaders(root)
    messages = []
    seen = set()
    for folders in LAYERS:
        for folder in folders:
            top = os.path.join(root, folder)
            for current, dirs, files in os.walk(top):
                dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
                for name in sorted(files):
                    if not name.endswith(('.h', '.cpp', '.c')):
                        continue
                    path = os.path.relpath(os.path.join(current, name), root).replace(os.sep, '/')
                    if path in seen:
                        continue
                    seen.add(path)
                    messages += fileProblems(root, path, sqlHeaders)
    for (path, header), reason in sorted(ALLOWED.items()):
        full = os.path.join(root, path)
        if os.path.exists(full):
            with open(full, encoding='utf-8', errors='replace') as f:
                if header not in INCLUDE.findall(f.read()):
                    messages.append(f'scripts/dev/check-layout.py: ALLOWED lets {path} include {header}, '
                                    f'which it no longer does; remove the entry.')
    return messages


def fileProblems(root, path, sqlHeaders):
    own = layerOf(path)
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
        text = f.read()
    messages = []
    for match in INCLUDE.finditer(text):
        header = match.group(1)
        other = layerOf(header)
        if other is None:
            continue
        line = text.count('\n', 0, match.start()) + 1
        if other > own:
            if LAYERS[own] == ('database/procs',) and header in sqlHeaders:
                continue
            messages.append(f'{path}:{line}: includes "{header}" of the {LAYER_NAMES[other]}, which the '
                            f'{LAYER_NAMES[own]} may not include (see "Dependencies" in {DOC}); move what '
                            f'both use down to a layer both may include.')
        elif LAYERS[own] == SUBSYSTEMS and other == own and subsystemOf(header) != subsystemOf(path) \
                and (path, header) not in ALLOWED:
            messages.append(f'{path}:{line}: includes "{header}" of the subsystem {subsystemOf(header)}/; a '
                            f'subsystem includes another\'s header only to open its print form or picker '
                            f'(ALLOWED in scripts/dev/check-layout.py, with the reason); shared bases and '
                            f'helpers belong in workforce/ or database/procs/.')
    return messages


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Checks the layout block of docs/architecture.md and the includes against its layers.')
    parser.add_argument('--check', action='store_true', help='accepted for symmetry; checking is all it does')
    parser.add_argument('--root', default=os.path.normpath(os.path.join(here, '..', '..')),
                        help='the source folder (default: the one holding this script)')
    args = parser.parse_args()
    messages = problems(args.root) + includeProblems(args.root)
    for m in messages:
        print(m)
    if messages:
        print(f'\nThe layout block is the fenced block under "{HEADING}" in {DOC}, the include rule '
              f'under "Dependencies"; run /usr/bin/python3 scripts/dev/check-layout.py again after the change.')
    return 1 if messages else 0


if __name__ == '__main__':
    sys.exit(main())
