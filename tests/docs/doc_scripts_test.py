#!/usr/bin/env python3
"""Runs scripts/dev/gen-program-index.py and scripts/dev/check-layout.py on small trees of their
own: what the index lists, that its check fails with the refresh command once a screen class
moves, which lines the layout check asks to add or remove, and which includes it refuses as
against the layers' dependency rule."""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

# Loading a script as a module must not leave a bytecode cache in the source folder.
sys.dont_write_bytecode = True

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
INDEX = os.path.join(ROOT, 'scripts', 'dev', 'gen-program-index.py')
LAYOUT = os.path.join(ROOT, 'scripts', 'dev', 'check-layout.py')


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w', encoding='utf-8') as f:
        f.write(textwrap.dedent(text))


def run(script, root, *args):
    done = subprocess.run([sys.executable, script, '--root', root, *args],
                          capture_output=True, text=True, encoding='utf-8')
    return done.returncode, done.stdout + done.stderr


def loadScript(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


REGISTRY = '''\
    const Entry Programs[] = {
        // QA
        { u"QAI010", u"TfrmQAI010" },
        { u"QAI020", u"TfrmQAI020" },
        // QE
        { u"QEI010", u"TfrmQEI010" },
        { u"QII320", u"TfrmQII330" },
    };
'''

MENUS = '''\
    INSERT INTO ZA040MS (PROJECT_ID, MENU_ID, MENU_NAME, DISPLAY_SEQ) VALUES
        ('INSA', 'M02', '인사관리', 20),
        ('INSA', 'M06', '퇴직/연말정산', 60);

    INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES
        ('INSA', 'M02', 'QAI010', '인사기본(&A)', 10),
        ('INSA', 'M02', 'QAI020', '사원''s 목록', 20),
        ('INSA', 'M06', 'QEI010', '퇴직정산', 10),
        ('INSA', 'M06', 'QEI999', '메뉴뿐', 20);
'''

# A later seed file's captions replace the menu seed's (an id without a menu entry gains none).
CAPTIONS = '''\
    UPDATE ZA050MS SET PROGRAM_NAME = CASE PROGRAM_ID
        WHEN 'QEI010' THEN '퇴직금 정산'
        WHEN 'QII320' THEN '이용권'
        ELSE PROGRAM_NAME END
     WHERE PROGRAM_ID IN ('QEI010', 'QII320');
'''


class ProgramIndexTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        write(self.root, 'framework/shell/ProgramRegistry.cpp', REGISTRY)
        write(self.root, 'database/seed/02-menus.sql', MENUS)
        write(self.root, 'database/seed/A9-menu-captions.sql', CAPTIONS)
        write(self.root, 'personnel/QAI010.h', '''\
            class TfrmQAI010;
            // The employee master, e.g. one page per topic. Second sentence.
            // More of the comment.
            class TfrmQAI010 : public TfrmBase
            {
            };
            ''')
        write(self.root, 'personnel/QAI020.h', '''\
            #include "x.h"

            class TfrmQAI020 final : public TfrmBase
            {
            };
            ''')
        write(self.root, 'facilities/Tickets.h', '''\
            // Tickets | of a family.
            class TfrmQII330 : public TfrmBase
            {
            };
            // A picker.
            class TfrmQIH151 : public TfrmBase
            {
            };
            ''')
        write(self.root, 'facilities/Screens.cpp', '''\
            void registerFacilityScreens()
            {
                ProgramRegistry::registerScreen<TfrmQII330>(QStringLiteral("TfrmQII330"));
                ProgramRegistry::registerScreen<TfrmQIH151>(QStringLiteral("TfrmQIH151"));
            }
            ''')
        # A test's fake of a class is no definition of it.
        write(self.root, 'tests/personnel/Fake.h', 'class TfrmQEI010 : public QWidget\n{\n};\n')
        os.makedirs(os.path.join(self.root, 'docs'))

    def tearDown(self):
        self.tmp.cleanup()

    def index(self):
        with open(os.path.join(self.root, 'docs', 'programs.md'), encoding='utf-8') as f:
            return f.read()

    def testListsEveryIdWithItsMenuCaptionFileAndPurpose(self):
        self.assertEqual(run(INDEX, self.root)[0], 0)
        text = self.index()
        rows = [
            '| QAI010 | M02 인사관리 | 인사기본(&A) | TfrmQAI010 | `personnel/QAI010.h` | '
            'The employee master, e.g. one page per topic. |',
            "| QAI020 | M02 인사관리 | 사원's 목록 | TfrmQAI020 | `personnel/QAI020.h` |  |",
            '| QEI010 | M06 퇴직/연말정산 | 퇴직금 정산 | TfrmQEI010 | *not built* |  |',
            '| QII320 | no menu |  | TfrmQII330 | `facilities/Tickets.h` | Tickets \\| of a family. |',
            '| QEI999 | M06 퇴직/연말정산 | 메뉴뿐 |',
            '| TfrmQIH151 | `facilities/Tickets.h` | A picker. |',
            '4 program ids: 3 built, 1 not built yet.',
        ]
        for row in rows:
            self.assertIn(row, text)
        self.assertNotIn('| TfrmQII330 | `facilities', text.split('## Registered classes')[1])

    def testOutputIsTheSameOnEveryRun(self):
        run(INDEX, self.root)
        first = self.index()
        run(INDEX, self.root)
        self.assertEqual(self.index(), first)

    def testCheckFailsWhenAClassMovedAndNamesTheRefreshCommand(self):
        run(INDEX, self.root)
        self.assertEqual(run(INDEX, self.root, '--check'), (0, ''))
        os.makedirs(os.path.join(self.root, 'personnel', 'topic'))
        os.rename(os.path.join(self.root, 'personnel', 'QAI020.h'),
                  os.path.join(self.root, 'personnel', 'topic', 'QAI020.h'))
        code, out = run(INDEX, self.root, '--check')
        self.assertEqual(code, 1)
        self.assertIn('docs/programs.md is stale', out)
        self.assertIn('/usr/bin/python3 scripts/dev/gen-program-index.py', out)
        self.assertIn('+| QAI020 | M02 인사관리 | 사원\'s 목록 | TfrmQAI020 | `personnel/topic/QAI020.h` |', out)

    def testCheckFailsWithoutTheFile(self):
        code, out = run(INDEX, self.root, '--check')
        self.assertEqual(code, 1)
        self.assertIn('docs/programs.md is stale', out)


class FirstSentenceTest(unittest.TestCase):
    def testCases(self):
        module = loadScript(INDEX, 'gen_program_index')
        cases = [
            (['// One. Two.'], 'One.'),
            (['// Splits over', '// lines. Then more.'], 'Splits over lines.'),
            (['// Rates, e.g. 0.045 and i.e. more. Rest.'], 'Rates, e.g. 0.045 and i.e. more.'),
            (['// No full stop at all'], 'No full stop at all'),
            ([], ''),
        ]
        for lines, want in cases:
            with self.subTest(lines=lines):
                self.assertEqual(module.firstSentence(lines), want)


ARCHITECTURE = '''\
    # Architecture

    ## Layout

    ```
    app/                        the program
    database/                   the database library
    database/procs/             stored code:
    database/procs/personnel/   personnel orders
    docs/                       notes
    tests/                      mirrors the tree
    tests/support/              the test main
    ```

    Text after the block.

    ### The dependency table

    ```
    database/                   -
    database/procs/             database/
    app/                        database/procs/*
    ```
'''


class LayoutCheckTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        write(self.root, 'docs/architecture.md', ARCHITECTURE)
        for path in ['app/main.cpp', 'database/CMakeLists.txt', 'database/procs/CMakeLists.txt',
                     'database/procs/personnel/Orders.cpp', 'tests/CMakeLists.txt',
                     'tests/support/TestDatabase.h',
                     # Mirrors of the tree, build folders and hidden folders need no line.
                     'tests/database/procs/personnel/Orders_test.cpp', 'tests/app/deep/x_test.cpp',
                     'build/app/moc.cpp', 'out/CMakeCache.txt', 'out/gen/x.cpp', '.cache/x.cpp',
                     # A folder without sources below a named one needs no line.
                     'docs/screens/QAI010.png']:
            write(self.root, path, '')

    def tearDown(self):
        self.tmp.cleanup()

    def testTheTreeAsDocumentedPasses(self):
        self.assertEqual(run(LAYOUT, self.root), (0, ''))

    def testNamesTheLinesToAddForNewFolders(self):
        write(self.root, 'database/procs/payroll/PayRun.cpp', '')
        write(self.root, 'payroll/CMakeLists.txt', '')
        write(self.root, 'payroll/ledgers/QDS150.cpp', '')
        write(self.root, 'tests/fuzz/xlsx.cpp', '')
        code, out = run(LAYOUT, self.root)
        self.assertEqual(code, 1)
        expected = [
            'the layout block does not name database/procs/payroll/; add the line\n'
            '    database/procs/payroll/     <what the folder holds>\n'
            '  after the line of database/procs/.',
            'the layout block does not name payroll/; add the line\n'
            '    payroll/                    <what the folder holds>\n'
            '  after the line of docs/.',
            'the layout block does not name payroll/ledgers/; add the line\n'
            '    payroll/ledgers/            <what the folder holds>\n'
            '  after the line of payroll/ (whose line is added above).',
            'the layout block does not name tests/fuzz/; add the line\n'
            '    tests/fuzz/                 <what the folder holds>\n'
            '  after the line of tests/.',
        ]
        for message in expected:
            self.assertIn(message, out)
        self.assertEqual(out.count('does not name'), len(expected))

    def testNamesStaleAndRepeatedLines(self):
        os.remove(os.path.join(self.root, 'database/procs/personnel/Orders.cpp'))
        os.rmdir(os.path.join(self.root, 'database/procs/personnel'))
        with open(os.path.join(self.root, 'docs/architecture.md'), encoding='utf-8') as f:
            text = f.read()
        text = text.replace('docs/    ', 'app/                        twice\ndocs/    ')
        write(self.root, 'docs/architecture.md', text)
        code, out = run(LAYOUT, self.root)
        self.assertEqual(code, 1)
        self.assertIn('names database/procs/personnel/, which is not a folder of the tree; remove its line', out)
        self.assertIn('names app/ more than once; keep one line', out)
        self.assertNotIn('does not name', out)

    def testRefusesADocumentWithoutALayoutBlock(self):
        write(self.root, 'docs/architecture.md', '# Architecture\n\n## Layout\n\nNo block.\n')
        code, out = run(LAYOUT, self.root)
        self.assertEqual(code, 1)
        self.assertIn('no fenced layout block', out)


    def testFailsOnAWrongWayInclude(self):
        write(self.root, 'database/procs/personnel/Orders.cpp', '#include "app/Screens.h"\n')
        code, out = run(LAYOUT, self.root)
        self.assertEqual(code, 1)
        self.assertIn('database/procs/personnel/Orders.cpp:1: includes "app/Screens.h" of app/, which '
                      'database/procs/ may not include', out)


def rewrite(full, text):
    with open(full, 'w', encoding='utf-8') as f:
        f.write(text)


def copyRules(root):
    """The tree's own dependency table and list of units without widgets, into a test tree."""
    for path in ['docs/architecture.md', 'framework/lib/CMakeLists.txt']:
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        shutil.copyfile(os.path.join(ROOT, path), os.path.join(root, path))


class IncludeRuleTest(unittest.TestCase):
    """The includes of one planted file each, checked against the tree's own dependency table."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.layout = loadScript(LAYOUT, 'check_layout')
        copyRules(self.root)
        # Headers that relative includes reach.
        for path in ['app/Screens.h', 'labour/pay/QGI240.h', 'framework/lib/Table.inc', 'platform/db/Query.h',
                     'database/procs/labour/pay/LabourInputs.h']:
            write(self.root, path, '')

    def tearDown(self):
        self.tmp.cleanup()

    def problems(self, path, include):
        write(self.root, path, f'#pragma once\n\n  #  include {include}\n#include <QString>\n')
        try:
            return [m for m in self.layout.includeProblems(self.root) if 'no longer does' not in m]
        finally:
            os.remove(os.path.join(self.root, path))

    def testCases(self):
        refused, allowed = 'refused', 'allowed'
        cases = [
            # The layers, in the quoted form.
            ('platform/db/Query.cpp', '"framework/lib/MsgBox.h"', refused),
            ('database/Migrator.cpp', '"database/procs/payroll/PayRun.h"', refused),
            ('database/procs/payroll/PayRun.cpp', '"framework/lib/CodeSql.h"', allowed),
            ('database/procs/payroll/PayRun.cpp', '"framework/lib/MsgBox.h"', refused),
            ('database/procs/payroll/PayRun.cpp', '"database/procs/attendance/ProcSupport.h"', allowed),
            ('workforce/DayEntryForm.h', '"attendance/daily/QBI040.h"', refused),
            ('attendance/daily/QBI040.h', '"workforce/DayEntryForm.h"', allowed),
            ('payroll/Screens.cpp', '"app/Screens.h"', refused),
            ('app/Screens.cpp', '"payroll/Screens.h"', allowed),
            ('labour/pay/QGI241.h', '"payroll/insurance/QDI230.h"', refused),
            # Angle brackets name the same files; a library's own headers are not the product's.
            ('platform/db/Query.cpp', '<framework/lib/MsgBox.h>', refused),
            ('workforce/MonthGrid.cpp', '<attendance/status/QBS090.h>', refused),
            ('attendance/status/QBS090.cpp', '<workforce/MonthGrid.h>', allowed),
            ('platform/db/Query.cpp', '<openssl/evp.h>', allowed),
            # Relative paths, resolved against the including file's folder first.
            ('database/procs/payroll/PayRun.cpp', '"../../../app/Screens.h"', refused),
            ('labour/monthly/QGS120.cpp', '"../pay/QGI240.h"', refused),
            ('platform/db/Connection.cpp', '"Query.h"', allowed),
            ('platform/widgets/Grid.cpp', '"../db/Query.h"', allowed),
            # .inc files, as includer and as included.
            ('platform/db/LunarCalendarTable.inc', '"framework/lib/MsgBox.h"', refused),
            ('platform/db/Lunar.cpp', '"framework/lib/Table.inc"', refused),
            ('framework/lib/Table.cpp', '"framework/lib/Table.inc"', allowed),
            # Labour's libraries: the month and the plans build on the daily attendance, no other pair.
            ('labour/monthly/QGS120.cpp', '"labour/attendance/LabourLists.h"', allowed),
            ('labour/plans/QGI290.cpp', '"labour/attendance/LabourLists.h"', allowed),
            ('labour/attendance/QGI100.cpp', '"labour/monthly/QGS120.h"', refused),
            ('labour/pay/QGI120.cpp', '"labour/records/QGI010.h"', refused),
            ('labour/equipment/QGI080.cpp', '"labour/overtime/QGI150.h"', refused),
            # Staff stored code includes no labour stored code; labour's builds on the staff rules.
            ('database/procs/attendance/ProcSupport.cpp', '"database/procs/labour/records/ListConditions.h"', refused),
            ('database/procs/facilities/SalonCharges.cpp', '"database/procs/labour/pay/LabourInputs.h"', refused),
            ('database/procs/payroll/CostStatements.cpp', '"database/procs/common/LabourSql.h"', allowed),
            ('database/procs/labour/pay/LabourPayRun.cpp', '"database/procs/payroll/PayRun.h"', allowed),
            ('database/procs/labour/records/ListConditions.cpp', '"database/procs/labour/pay/LabourMonth.h"', refused),
            # The order inside the platform.
            ('platform/db/Query.cpp', '"platform/widgets/Grid.h"', refused),
            ('platform/data/DataSet.cpp', '"platform/widgets/Grid.h"', refused),
            ('platform/text/Cp949.cpp', '"platform/office/Xlsx.h"', refused),
            ('platform/report/Viewer.cpp', '"platform/print/Report.h"', allowed),
            ('platform/print/Report.cpp', '"platform/report/Viewer.h"', refused),
            # The order inside the framework.
            ('framework/forms/ZQI020.cpp', '"framework/lookup/DeptBtn.h"', refused),
            ('framework/forms/ZQI020.cpp', '"framework/binding/Binding.h"', refused),
            ('framework/forms/RecordForm.cpp', '"framework/binding/Binding.h"', allowed),
            ('framework/lookup/PopupBtn.cpp', '"framework/forms/ZZI000.h"', allowed),
            ('framework/lib/SqlArg.cpp', '"framework/lib/MsgBox.h"', refused),
            ('framework/lib/MsgBox.cpp', '"framework/lib/SqlArg.h"', allowed),
            ('framework/shell/ProgramRegistry.cpp', '"framework/lib/MsgBox.h"', refused),
            ('framework/forms/Screens.cpp', '"framework/shell/ProgramRegistry.h"', allowed),
            ('framework/forms/Screens.cpp', '"framework/shell/MainWindow.h"', refused),
            # The exceptions hold for their own file only.
            ('labour/attendance/QGS110.cpp', '"attendance/status/QBP141.h"', allowed),
            ('labour/attendance/QGS110.cpp', '"attendance/status/QBS090.h"', refused),
            ('labour/monthly/QGS120.cpp', '"attendance/status/QBP141.h"', refused),
            # Tests and benches are not checked.
            ('tests/payroll/Run_test.cpp', '"app/Screens.h"', allowed),
            ('bench/run_bench.cpp', '"labour/pay/QGI240.h"', allowed),
        ]
        for path, include, verdict in cases:
            with self.subTest(path=path, include=include):
                found = self.problems(path, include)
                if verdict == refused:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(f'{path}:3: includes "'), found[0])
                    self.assertIn('may not include', found[0])
                else:
                    self.assertEqual(found, [])

    def testNamesAnExceptionThatIsGone(self):
        write(self.root, 'labour/attendance/QGS110.cpp',
              '#include "attendance/status/QBP141.h"\n#include "attendance/status/QBP143.h"\n')
        write(self.root, 'personnel/certificates/QAI120.cpp',
              '#include "settlement/QEP142.h"\n#include "settlement/QEP144.h"\n')
        self.assertEqual(self.layout.includeProblems(self.root),
                         ['docs/architecture.md: the dependency table lets labour/attendance/QGS110.cpp include '
                          'attendance/status/QBP142.h, which it no longer does; remove the name (or the line).'])

    def testRefusesAWrongTable(self):
        with open(os.path.join(self.root, 'docs/architecture.md'), encoding='utf-8') as f:
            text = f.read()
        text = text.replace('\nworkforce/                          framework/*\n',
                            '\nworkforce/                          framework/* framwork/lib/\n'
                            'workforce/                          -\n'
                            'workforce/Odd.cpp                   app/Screens.h\n')
        write(self.root, 'docs/architecture.md', text)
        out = self.layout.includeProblems(self.root)
        self.assertIn('the dependency table names workforce/ twice; keep one line.', '\n'.join(out))
        self.assertIn('the exception of workforce/Odd.cpp gives no reason after " -- ".', '\n'.join(out))
        self.assertIn('the dependency table lets workforce/ include framwork/lib/, which names no unit of the '
                      'table; correct the name.', '\n'.join(out))


PRODUCT = ('platform', 'database', 'framework', 'workforce', 'personnel', 'attendance', 'overtime', 'payroll',
           'settlement', 'labour', 'facilities', 'messaging', 'app')


class PlantedTreeTest(unittest.TestCase):
    """A copy of the tree's sources, which passes, with one wrong-way include of each kind planted:
    the check names each one and nothing else."""

    @classmethod
    def setUpClass(cls):
        cls.layout = loadScript(LAYOUT, 'check_layout')
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = cls.tmp.name
        copyRules(cls.root)
        keep = lambda folder, names: [n for n in names if not os.path.isdir(os.path.join(folder, n))
                                      and not n.endswith(('.h', '.cpp', '.c', '.inc'))]
        for top in PRODUCT:
            shutil.copytree(os.path.join(ROOT, top), os.path.join(cls.root, top), ignore=keep, dirs_exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def plant(self, path, line):
        full = os.path.join(self.root, path)
        with open(full, encoding='utf-8') as f:
            text = f.read()
        with open(full, 'w', encoding='utf-8') as f:
            f.write(line + '\n' + text)
        self.addCleanup(rewrite, full, text)

    def testTheCopyPasses(self):
        self.assertEqual(self.layout.includeProblems(self.root), [])
        self.assertEqual(self.layout.familyProblems(self.root), [])

    def testEveryPlantedIncludeIsNamed(self):
        planted = [
            ('platform/db/Query.cpp', '#include "framework/lib/MsgBox.h"'),
            ('platform/widgets/Grid.cpp', '#include <payroll/Screens.h>'),
            ('database/procs/payroll/PayRun.cpp', '#include "../../../framework/lib/MsgBox.h"'),
            ('platform/db/LunarCalendarTable.inc', '#include "platform/widgets/Grid.h"'),
            ('labour/pay/QGI120.cpp', '#include "labour/records/QGI010.h"'),
            ('database/procs/attendance/ProcSupport.cpp', '#include "database/procs/labour/pay/LabourInputs.h"'),
            ('framework/forms/ZQI020.cpp', '#include "framework/lookup/DeptBtn.h"'),
            ('platform/data/DataSet.cpp', '#include "platform/widgets/Grid.h"'),
        ]
        for path, line in planted:
            self.assertTrue(os.path.exists(os.path.join(self.root, path)), path)
            self.plant(path, line)
        out = self.layout.includeProblems(self.root)
        self.assertEqual(sorted(m.split(':', 1)[0] for m in out), sorted(p for p, _ in planted), '\n'.join(out))


class FamilyRuleTest(unittest.TestCase):
    """Which classes the screen-family check refuses: direct heirs of TfrmZQI020 outside framework/forms/."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.layout = loadScript(LAYOUT, 'check_layout')
        copyRules(self.root)

    def tearDown(self):
        self.tmp.cleanup()

    def testCases(self):
        cases = [
            ('payroll/base/QDI010.h', 'class TfrmQDI010 : public TfrmZQI020\n{\n};\n', ['TfrmQDI010']),
            ('payroll/base/QDI010.h', 'class TfrmQDI010 final\n    : public TfrmZQI020\n{\n};\n', ['TfrmQDI010']),
            ('payroll/base/QDI010.h', 'class TfrmQDI010 : public QObject, public TfrmZQI020 {};\n', ['TfrmQDI010']),
            ('workforce/Base.h', 'struct TfrmBase : TfrmZQI020 {};\n', ['TfrmBase']),
            ('payroll/base/QDI010.h', 'class TfrmQDI010 : public TfrmRecordForm\n{\n};\n', []),
            ('payroll/base/QDI010.h', 'class TfrmQDI010 : public TfrmZQI020Like {};\nclass TfrmZQI020;\n', []),
            ('framework/forms/ListForm.h', 'class TfrmListForm : public TfrmEnabledExit {};\n'
                                           'class TfrmEnabledExit : public TfrmZQI020 {};\n', []),
            ('tests/framework/forms/SampleScreen.h', 'class TfrmZQT001 : public TfrmZQI020 {};\n', []),
            # The documents' code blocks are copied: they are checked; their prose is not.
            ('docs/screens.md', '# Screens\n\nA screen never derives from `TfrmZQI020`: class X : public TfrmZQI020 {\n'
                                '\n```cpp\nclass TfrmQXI010 : public TfrmZQI020\n{\n};\n```\n', ['TfrmQXI010']),
        ]
        for path, text, refused in cases:
            with self.subTest(path=path, text=text):
                write(self.root, path, text)
                try:
                    out = self.layout.familyProblems(self.root)
                finally:
                    os.remove(os.path.join(self.root, path))
                self.assertEqual([m.split(': ', 1)[1].split(' ', 1)[0] for m in out], refused, out)
                for m in out:
                    self.assertIn('derives from TfrmZQI020 directly', m)

    def testNamesTheLineOfTheDocument(self):
        write(self.root, 'docs/screens.md', 'Intro.\n\n```cpp\n// x.h\nclass TfrmQXI010 : public TfrmZQI020\n{};\n```\n')
        out = self.layout.familyProblems(self.root)
        self.assertEqual(len(out), 1)
        self.assertTrue(out[0].startswith('docs/screens.md:5: TfrmQXI010 derives from TfrmZQI020 directly'), out)


if __name__ == '__main__':
    unittest.main()
