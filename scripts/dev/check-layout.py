#!/usr/bin/env python3
"""Checks that the layout block of docs/architecture.md names the folders of the tree, that the
includes follow its dependency table and that the screens stand on the family's bases.

The layout block is the first fenced block after the heading "## Layout". Each of its lines that
starts in the first column names one folder by its path from the source folder, ending in "/",
followed by what the folder holds; indented lines continue the description.

The folders that must be named: every top-level folder, and every folder below that holds a
CMakeLists.txt or sources (.cpp, .h, .c, .sql, .py). Not counted: hidden folders, build folders
(build*, or any folder holding a CMakeCache.txt), and below tests/ the folders that mirror a
top-level folder (tests/personnel/ holds the tests of personnel/) and everything under them;
the other folders of tests/ (tests/support/, ...) must be named. A named folder that does not
exist is stale.

It also checks the includes of the product's sources against the dependency table of
docs/architecture.md ("### The dependency table": which unit, a library, may include which;
exceptions for single files with their reason), every include form read: quoted and in angle
brackets, relative paths resolved, .inc files as includers and included. Tests, benches and
scripts are not checked. And it checks the screens' family: no class outside framework/forms/
(nor in the C++ blocks of docs/) derives from the business form TfrmZQI020 directly.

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
    lines, _ = fencedBlockAfter(text, HEADING, 'layout block')
    named = []
    for line in lines:
        if line and not line[0].isspace():
            path = line.split()[0]
            if not path.endswith('/'):
                raise SystemExit(f'{DOC}: the layout line "{line}" does not start with a folder ending in "/"')
            named.append(path.rstrip('/'))
    return named


def fencedBlockAfter(text, heading, what):
    """The lines of the first fenced block after `heading`, with the number of its first line."""
    lines = text.split('\n')
    try:
        start = lines.index(heading)
    except ValueError:
        raise SystemExit(f'{DOC}: no heading "{heading}"')
    fence = next((i for i in range(start + 1, len(lines)) if lines[i].startswith('```')), None)
    if fence is None:
        raise SystemExit(f'{DOC}: no fenced {what} after "{heading}"')
    end = next((i for i in range(fence + 1, len(lines)) if lines[i].startswith('```')), None)
    if end is None:
        raise SystemExit(f'{DOC}: the {what} after "{heading}" is not closed')
    return lines[fence + 1:end], fence + 2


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


# The dependency table: the first fenced block after the heading "### The dependency table" in
# docs/architecture.md. Each line that starts in the first column names a unit and what it may
# include, up to an optional " -- " and the reason:
#   a folder ending in "/"        the unit of the files below it (a deeper unit excepted)
#   a path without extension      the unit of that header and its source (framework/shell/ProgramRegistry)
#   framework/lib/<sql>           the common library's units without widgets (INSA_FRAMEWORK_SQL_UNITS)
#   a file with its extension     that one file, which may include the headers named besides what
#                                 its unit may (an exception, with its reason)
# A name it may include ending in "/*" stands for every unit below that folder; "-" for none. A unit may include its own headers, those of the units named on its line and,
# through them, everything those may include.
DEPENDENCY_HEADING = '### The dependency table'
SQL_UNIT = 'framework/lib/<sql>'
FRAMEWORK_SQL = 'framework/lib/CMakeLists.txt'
SCANNED_SUFFIXES = ('.h', '.cpp', '.c', '.inc')

# An include in either form; a computed include (a macro) names no file and is not checked.
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"]+)"|<([^>]+)>)', re.M)


def frameworkSqlUnits(root):
    """The names of the common library's units without widgets (SqlArg, CodeSql, ...)."""
    try:
        with open(os.path.join(root, FRAMEWORK_SQL), encoding='utf-8') as f:
            text = f.read()
    except FileNotFoundError:
        return set()
    found = re.search(r'set\(INSA_FRAMEWORK_SQL_UNITS([^)]*)\)', text)
    return set(found.group(1).split()) if found else set()


class Rules:
    """The dependency table of a tree, read from its docs/architecture.md."""

    def __init__(self, root):
        self.root = root
        self.sqlUnits = frameworkSqlUnits(root)
        with open(os.path.join(root, DOC), encoding='utf-8') as f:
            lines, first = fencedBlockAfter(f.read(), DEPENDENCY_HEADING, 'dependency table')
        self.edges = {}  # unit -> the names on its line
        self.exceptions = {}  # file -> (headers, reason)
        self.problems = []
        for number, line in enumerate(lines, first):
            if not line.strip() or line[0].isspace() or line.startswith('#'):
                continue
            rule, _, reason = line.partition(' -- ')
            names = rule.split()
            unit, targets = names[0], [n for n in names[1:] if n != '-']
            if os.path.splitext(unit)[1]:
                if not reason.strip():
                    self.problems.append(f'{DOC}:{number}: the exception of {unit} gives no reason after " -- ".')
                self.exceptions[unit] = (targets, reason.strip())
            elif unit in self.edges:
                self.problems.append(f'{DOC}:{number}: the dependency table names {unit} twice; keep one line.')
            else:
                self.edges[unit] = targets
        self.units = sorted(self.edges)
        for unit, targets in sorted(self.edges.items()):
            for target in targets:
                if not self.expand(target):
                    self.problems.append(f'{DOC}: the dependency table lets {unit} include {target}, which '
                                         f'names no unit of the table; correct the name.')
        self.reach = {unit: self.closure(unit) for unit in self.units}

    def expand(self, name):
        """The units a name on a line stands for."""
        if name.endswith('/*'):
            return [u for u in self.units if u.startswith(name[:-1])]
        return [name] if name in self.edges else []

    def closure(self, unit):
        seen, todo = {unit}, [unit]
        while todo:
            for name in self.edges.get(todo.pop(), []):
                for other in self.expand(name):
                    if other not in seen:
                        seen.add(other)
                        todo.append(other)
        return seen

    def unitOf(self, path):
        """The unit a product path belongs to, None outside the units of the table."""
        stem = os.path.splitext(path)[0]
        if stem in self.edges and not stem.endswith('/'):
            return stem
        folder, name = os.path.split(stem)
        if folder == 'framework/lib' and name in self.sqlUnits and SQL_UNIT in self.edges:
            return SQL_UNIT
        best = None
        for unit in self.units:
            if unit.endswith('/') and path.startswith(unit) and (best is None or len(unit) > len(best)):
                best = unit
        return best


def resolveInclude(root, path, quoted, name):
    """The path from the source folder of an included file: a quoted name relative to the including
    file's folder when such a file exists there (as the compiler looks first), else from the
    source folder, the only include path of the product."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, '/')
        if not beside.startswith('..') and os.path.isfile(os.path.join(root, beside)):
            return beside
    resolved = os.path.normpath(name).replace(os.sep, '/')
    return None if resolved.startswith('..') else resolved


def includeProblems(root):
    """The includes against the dependency table, and the exceptions that no longer apply."""
    rules = Rules(root)
    messages = list(rules.problems)
    tops = sorted({u.split('/', 1)[0] for u in rules.units})
    used = set()
    for top in tops:
        for current, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
            for name in sorted(files):
                if not name.endswith(SCANNED_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(current, name), root).replace(os.sep, '/')
                messages += fileProblems(rules, path, used)
    for path, (headers, _) in sorted(rules.exceptions.items()):
        for header in headers:
            if (path, header) not in used:
                messages.append(f'{DOC}: the dependency table lets {path} include {header}, which it no '
                                f'longer does; remove the name (or the line).')
    return messages


def fileProblems(rules, path, used):
    own = rules.unitOf(path)
    if own is None:
        return []
    with open(os.path.join(rules.root, path), encoding='utf-8', errors='replace') as f:
        text = f.read()
    messages = []
    for match in INCLUDE.finditer(text):
        quoted = match.group(1) is not None
        header = resolveInclude(rules.root, path, quoted, match.group(1) if quoted else match.group(2))
        other = rules.unitOf(header) if header else None
        if other is None or other in rules.reach[own]:
            continue
        if header in rules.exceptions.get(path, ([], ''))[0]:
            used.add((path, header))
            continue
        line = text.count('\n', 0, match.start()) + 1
        messages.append(f'{path}:{line}: includes "{header}" of {other}, which {own} may not include (the '
                        f'dependency table under "Dependencies" in {DOC}); move what both use to a unit '
                        f'both may include.')
    return messages


# The screens' family: the business form TfrmZQI020 is the ground of framework/forms/'s bases
# (TfrmEnabledExit, TfrmListForm, TfrmRecordForm, TfrmReportLauncher); a screen stands on one of
# them (or on a shared base built on them), never on TfrmZQI020 itself. Checked in the product's
# sources outside framework/forms/ and in the C++ blocks of docs/, whose examples are copied.
FAMILY_GROUND = 'TfrmZQI020'
FAMILY_HOME = 'framework/forms/'
CLASS_HEAD = re.compile(r'\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:([^{;]*)\{')


def directBases(text):
    """(class, line) of each class in the text that names the family's ground among its bases."""
    found = []
    for match in CLASS_HEAD.finditer(text):
        bases = [re.sub(r'\b(public|protected|private|virtual)\b', '', b).strip().lstrip(':')
                 for b in match.group(2).split(',')]
        if FAMILY_GROUND in bases:
            found.append((match.group(1), text.count('\n', 0, match.start()) + 1))
    return found


def familyProblems(root):
    """The classes outside framework/forms/ that derive from TfrmZQI020 directly."""
    rules = Rules(root)
    tops = sorted({u.split('/', 1)[0] for u in rules.units})
    messages = []
    sources = []
    for top in tops:
        for current, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
            for name in sorted(files):
                path = os.path.relpath(os.path.join(current, name), root).replace(os.sep, '/')
                if name.endswith(SCANNED_SUFFIXES) and not path.startswith(FAMILY_HOME):
                    sources.append(path)
    docs = os.path.join(root, 'docs')
    if os.path.isdir(docs):
        sources += [f'docs/{name}' for name in sorted(os.listdir(docs)) if name.endswith('.md')]
    for path in sources:
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        if path.endswith('.md'):
            # Only the fenced code counts; the prose names the base freely. Lines are kept so
            # that the numbers are the document's.
            kept, inCode = [], False
            for line in text.split('\n'):
                if line.startswith('```'):
                    inCode = not inCode
                    kept.append('')
                else:
                    kept.append(line if inCode else '')
            text = '\n'.join(kept)
        for cls, line in directBases(text):
            messages.append(f'{path}:{line}: {cls} derives from {FAMILY_GROUND} directly; a screen stands on '
                            f'a base of {FAMILY_HOME} (TfrmRecordForm, TfrmListForm, TfrmEnabledExit, '
                            f'TfrmReportLauncher) or a shared base built on them (docs/screens.md).')
    return messages


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Checks the layout block of docs/architecture.md, the includes against its dependency table and the screen family.')
    parser.add_argument('--check', action='store_true', help='accepted for symmetry; checking is all it does')
    parser.add_argument('--root', default=os.path.normpath(os.path.join(here, '..', '..')),
                        help='the source folder (default: the one holding this script)')
    args = parser.parse_args()
    messages = problems(args.root) + includeProblems(args.root) + familyProblems(args.root)
    for m in messages:
        print(m)
    if messages:
        print(f'\nThe layout block is the fenced block under "{HEADING}" in {DOC}, the include rule '
              f'is the table under "{DEPENDENCY_HEADING}"; run /usr/bin/python3 scripts/dev/check-layout.py again after the change.')
    return 1 if messages else 0


if __name__ == '__main__':
    sys.exit(main())
