#!/usr/bin/env python3
"""Writes docs/programs.md, the index of the program ids: for every id of the program registry
(framework/shell/ProgramRegistry.cpp), in the registry's order and grouped by the id's first two
letters, its menu and caption from the menu seed (database/seed/02-menus.sql, with the captions
that database/seed/A9-menu-captions.sql gives instead), its screen class,
the file that defines the class and the first sentence of the comment directly above the class.
An id whose class is defined nowhere is listed as not built. The classes registered as screens
that no id opens (print previews, hidden forms) follow at the end.

    /usr/bin/python3 scripts/dev/gen-program-index.py          writes docs/programs.md
    /usr/bin/python3 scripts/dev/gen-program-index.py --check  fails when docs/programs.md differs

Only the standard library; the output depends on the files of the tree alone (no dates, no
order of the file system), so that the check can compare it byte for byte."""
import argparse
import difflib
import os
import re
import sys

REGISTRY = 'framework/shell/ProgramRegistry.cpp'
MENUS = 'database/seed/02-menus.sql'
CAPTIONS = 'database/seed/A9-menu-captions.sql'
OUTPUT = 'docs/programs.md'
COMMAND = '/usr/bin/python3 scripts/dev/gen-program-index.py'

# Folders searched for class definitions: the whole tree but the tests (which define fakes), the
# benchmarks, the scripts, the documents and anything hidden or built.
SKIPPED_TOP = {'tests', 'bench', 'scripts', 'docs', 'cmake'}
SOURCE_SUFFIXES = ('.h', '.cpp')

# The home of a prefix none of whose screens is built yet.
PLANNED = {
    'QE': 'settlement/ (holds only the settlement prints so far)',
    'QK': 'no folder yet (part-time staff)',
    'QM': 'no folder yet (messaging)',
}

ENTRY = re.compile(r'\{\s*u"(\w+)"\s*,\s*u"(\w+)"\s*\}')
SQL_TEXT = r"'((?:[^']|'')*)'"
MENU_ROW = re.compile(r"\(\s*'INSA'\s*,\s*'(\w+)'\s*,\s*" + SQL_TEXT + r"\s*,\s*(\d+)\s*\)")
CAPTION_ROW = re.compile(r"WHEN\s+'(\w+)'\s+THEN\s+" + SQL_TEXT)
PROGRAM_ROW = re.compile(r"\(\s*'INSA'\s*,\s*'(\w+)'\s*,\s*'(\w+)'\s*,\s*" + SQL_TEXT + r"\s*,\s*(\d+)\s*\)")
CLASS_DEF = re.compile(r'^\s*class\s+(\w+)\b\s*(?:final\b\s*)?(?::|\{|$)')
REGISTERED = re.compile(r'registerScreen<(\w+)>')
SENTENCE_END = re.compile(r'(?<!\be\.g)(?<!\bi\.e)\.(?=\s|$)')


def read(root, path):
    with open(os.path.join(root, path), encoding='utf-8') as f:
        return f.read()


def registryEntries(root):
    """The (id, class) pairs of the registry's table, in its order."""
    text = read(root, REGISTRY)
    start = text.find('Programs[]')
    if start < 0:
        sys.exit(f'{REGISTRY}: the table Programs[] was not found')
    end = text.find('};', start)
    return ENTRY.findall(text[start:end])


def menuSeed(root):
    """The menus (id -> name) and the programs (id -> (menu id, caption)) of the menu seed."""
    text = read(root, MENUS)
    menus, programs = {}, {}
    for statement in text.split(';'):
        if 'INSERT INTO ZA040MS' in statement:
            for menu, name, _ in MENU_ROW.findall(statement):
                menus[menu] = name.replace("''", "'")
        elif 'INSERT INTO ZA050MS' in statement:
            for menu, program, caption, _ in PROGRAM_ROW.findall(statement):
                programs[program] = (menu, caption.replace("''", "'"))
    for program, caption in CAPTION_ROW.findall(read(root, CAPTIONS)):
        if program in programs:
            programs[program] = (programs[program][0], caption.replace("''", "'"))
    return menus, programs


def sourceFiles(root):
    """The C++ sources of the tree outside the skipped folders, as sorted relative paths."""
    found = []
    for top in sorted(os.listdir(root)):
        full = os.path.join(root, top)
        if top.startswith('.') or top.startswith('build') or top in SKIPPED_TOP:
            continue
        if os.path.isfile(full):
            if top.endswith(SOURCE_SUFFIXES):
                found.append(top)
            continue
        for folder, dirs, files in os.walk(full):
            dirs[:] = [d for d in dirs if not d.startswith('.')
                       and not os.path.exists(os.path.join(folder, d, 'CMakeCache.txt'))]
            rel = os.path.relpath(folder, root).replace(os.sep, '/')
            found += [f'{rel}/{f}' for f in files if f.endswith(SOURCE_SUFFIXES)]
    return sorted(found)


def firstSentence(lines):
    text = ' '.join(line.strip()[2:].strip() for line in lines).strip()
    m = SENTENCE_END.search(text)
    return text[:m.end()] if m else text


def classDefinitions(root, files):
    """class name -> [(file, purpose)] for every class defined in the files."""
    defs = {}
    for path in files:
        lines = read(root, path).split('\n')
        for n, line in enumerate(lines):
            m = CLASS_DEF.match(line)
            if not m:
                continue
            k = n
            while k > 0 and lines[k - 1].strip().startswith('//'):
                k -= 1
            defs.setdefault(m.group(1), []).append((path, firstSentence(lines[k:n])))
    return defs


def registeredClasses(root, files):
    """The classes registered as screens, in file and line order."""
    seen = []
    for path in files:
        if path.endswith('.cpp'):
            for name in REGISTERED.findall(read(root, path)):
                if name not in seen:
                    seen.append(name)
    return seen


def cell(text):
    return text.replace('|', '\\|')


def folderOf(path):
    return path.rsplit('/', 1)[0] + '/' if '/' in path else './'


def render(root):
    entries = registryEntries(root)
    menus, programs = menuSeed(root)
    files = sourceFiles(root)
    defs = classDefinitions(root, files)
    registered = registeredClasses(root, files)

    groups = {}
    for pid, cls in entries:
        groups.setdefault(pid[:2], []).append((pid, cls))
    built = sum(1 for _, cls in entries if cls in defs)

    def menuLabel(menu):
        return f'{menu} {menus[menu]}' if menu in menus else menu

    def groupFolders(rows):
        folders = sorted({folderOf(defs[cls][0][0]) for _, cls in rows if cls in defs})
        return ', '.join(folders) if folders else PLANNED.get(rows[0][0][:2], 'no folder yet')

    def groupMenus(rows):
        seen = []
        for pid, _ in rows:
            menu = programs.get(pid, ('',))[0]
            if menu and menu not in seen:
                seen.append(menu)
        return ', '.join(menuLabel(m) for m in seen) or 'no menu'

    out = []
    out.append('# Program index')
    out.append('')
    out.append(f'<!-- Generated by scripts/dev/gen-program-index.py; do not edit. Refresh: {COMMAND} -->')
    out.append('')
    out.append(f'Every program id of the program registry (`{REGISTRY}`), in the registry\'s order and '
               f'grouped by the first two letters of the id, with its menu and caption from the menu '
               f'seed (`{MENUS}`), its screen class, the file that defines the class and the first '
               f'sentence of the comment above the class. Generated by '
               f'`scripts/dev/gen-program-index.py`; the test `insa_docs_programs` fails when this '
               f'file is stale, and `{COMMAND}` refreshes it.')
    out.append('')
    out.append(f'{len(entries)} program ids: {built} built, {len(entries) - built} not built yet. '
               f'No id begins with QZ or ZZ: the look-up dialogs (`framework/lookup/`) and the base '
               f'and hidden forms (`framework/forms/`) open from screens, not from the menu.')
    out.append('')
    out.append('| Prefix | Menu | Folder | Ids | Built |')
    out.append('|---|---|---|---|---|')
    for prefix, rows in groups.items():
        n = sum(1 for _, cls in rows if cls in defs)
        out.append(f'| [{prefix}](#{prefix.lower()}) | {cell(groupMenus(rows))} | '
                   f'{cell(groupFolders(rows))} | {len(rows)} | {n} |')

    for prefix, rows in groups.items():
        out.append('')
        out.append(f'## {prefix}')
        out.append('')
        out.append(f'Menu: {groupMenus(rows)}. Folder: {groupFolders(rows)}.')
        out.append('')
        out.append('| Id | Menu | Caption | Class | File | Purpose |')
        out.append('|---|---|---|---|---|---|')
        for pid, cls in rows:
            menu, caption = programs.get(pid, ('', ''))
            if cls in defs:
                where = ', '.join(f'`{path}`' for path, _ in defs[cls])
                purpose = defs[cls][0][1]
            else:
                where, purpose = '*not built*', ''
            out.append(f'| {pid} | {cell(menuLabel(menu)) if menu else "no menu"} | {cell(caption)} | '
                       f'{cls} | {where} | {cell(purpose)} |')

    unlisted = sorted(pid for pid in programs if pid not in {p for p, _ in entries})
    if unlisted:
        out.append('')
        out.append('## In the menus but not in the registry')
        out.append('')
        out.append('| Id | Menu | Caption |')
        out.append('|---|---|---|')
        for pid in unlisted:
            menu, caption = programs[pid]
            out.append(f'| {pid} | {cell(menuLabel(menu))} | {cell(caption)} |')

    screenClasses = {cls for _, cls in entries}
    hidden = sorted(cls for cls in registered if cls not in screenClasses)
    out.append('')
    out.append('## Registered classes without a program id')
    out.append('')
    out.append('Print previews and hidden forms that screens open by class name through the registry.')
    out.append('')
    out.append('| Class | File | Purpose |')
    out.append('|---|---|---|')
    for cls in hidden:
        if cls in defs:
            where = ', '.join(f'`{path}`' for path, _ in defs[cls])
            purpose = defs[cls][0][1]
        else:
            where, purpose = '*not found*', ''
        out.append(f'| {cls} | {where} | {cell(purpose)} |')
    return '\n'.join(out) + '\n'


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Writes or checks docs/programs.md.')
    parser.add_argument('--check', action='store_true',
                        help='change nothing; fail when docs/programs.md is not what would be written')
    parser.add_argument('--root', default=os.path.normpath(os.path.join(here, '..', '..')),
                        help='the source folder (default: the one holding this script)')
    args = parser.parse_args()

    text = render(args.root)
    target = os.path.join(args.root, OUTPUT)
    if not args.check:
        with open(target, 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
        return 0
    try:
        current = read(args.root, OUTPUT)
    except FileNotFoundError:
        current = ''
    if current == text:
        return 0
    diff = list(difflib.unified_diff(current.splitlines(), text.splitlines(),
                                     f'{OUTPUT} (committed)', f'{OUTPUT} (regenerated)', lineterm='', n=0))
    print(f'{OUTPUT} is stale: the registry, the menu seed or a screen class (its file or the comment '
          f'above it) changed. Refresh it from the source folder with\n\n    {COMMAND}\n\n'
          f'and commit the result. What changes:')
    limit = 60
    print('\n'.join(diff[:limit]))
    if len(diff) > limit:
        print(f'... {len(diff) - limit} more lines')
    return 1


if __name__ == '__main__':
    sys.exit(main())
