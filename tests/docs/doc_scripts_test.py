#!/usr/bin/env python3
"""Runs scripts/dev/gen-program-index.py and scripts/dev/check-layout.py on small trees of their
own: what the index lists, that its check fails with the refresh command once a screen class
moves, which lines the layout check asks to add or remove, and which includes it refuses as
against the layers' dependency rule."""
import importlib.util
import os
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
        self.assertIn('database/procs/personnel/Orders.cpp:1: includes "app/Screens.h" of the app, which '
                      'the stored code may not include', out)


class IncludeRuleTest(unittest.TestCase):
    """The includes of one planted file each, checked against the layers of a small tree."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.layout = loadScript(LAYOUT, 'check_layout')
        write(self.root, 'framework/lib/CMakeLists.txt',
              'set(INSA_FRAMEWORK_SQL_UNITS SqlArg CodeSql\n  EmpSql)\ninsa_library(insa_framework_sql)\n')

    def tearDown(self):
        self.tmp.cleanup()

    def problems(self, path, header):
        write(self.root, path, f'#pragma once\n\n  #  include "{header}"\n#include <QString>\n')
        try:
            return self.layout.includeProblems(self.root)
        finally:
            os.remove(os.path.join(self.root, path))

    def testCases(self):
        refused, allowed = 'refused', 'allowed'
        cases = [
            ('platform/db/Query.cpp', 'framework/lib/MsgBox.h', refused),
            ('platform/db/Query.cpp', 'platform/data/DataSet.h', allowed),
            ('database/Migrator.cpp', 'database/procs/payroll/PayRun.h', refused),
            ('database/procs/payroll/PayRun.cpp', 'framework/lib/CodeSql.h', allowed),
            ('database/procs/payroll/PayRun.cpp', 'framework/lib/EmpSql.h', allowed),
            ('database/procs/payroll/PayRun.cpp', 'framework/lib/MsgBox.h', refused),
            ('database/procs/payroll/PayRun.cpp', 'database/procs/attendance/ProcSupport.h', allowed),
            ('framework/forms/ZQI020.cpp', 'workforce/MonthGrid.h', refused),
            ('workforce/DayEntryForm.h', 'attendance/daily/QBI040.h', refused),
            ('workforce/DayEntryForm.h', 'framework/forms/ZQI020.h', allowed),
            ('attendance/daily/QBI040.h', 'workforce/DayEntryForm.h', allowed),
            ('labour/pay/QGI240.h', 'payroll/insurance/QDI230.h', refused),
            ('labour/plans/QGI290.cpp', 'labour/attendance/LabourLists.h', allowed),
            ('labour/attendance/QGS110.cpp', 'attendance/status/QBP141.h', allowed),
            ('labour/attendance/QGS110.cpp', 'attendance/status/QBS090.h', refused),
            ('labour/monthly/QGS120.cpp', 'attendance/status/QBP141.h', refused),
            ('payroll/Screens.cpp', 'app/Screens.h', refused),
            ('app/Screens.cpp', 'payroll/Screens.h', allowed),
            ('tests/payroll/Run_test.cpp', 'app/Screens.h', allowed),
            ('bench/run_bench.cpp', 'labour/pay/QGI240.h', allowed),
        ]
        for path, header, verdict in cases:
            with self.subTest(path=path, header=header):
                found = [m for m in self.problems(path, header) if 'no longer does' not in m]
                if verdict == refused:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(f'{path}:3: includes "{header}"'), found[0])
                else:
                    self.assertEqual(found, [])

    def testNamesAnAllowedIncludeThatIsGone(self):
        write(self.root, 'labour/attendance/QGS110.cpp',
              '#include "attendance/status/QBP141.h"\n#include "attendance/status/QBP143.h"\n')
        out = self.layout.includeProblems(self.root)
        self.assertEqual(out, ['scripts/dev/check-layout.py: ALLOWED lets labour/attendance/QGS110.cpp include '
                               'attendance/status/QBP142.h, which it no longer does; remove the entry.'])


if __name__ == '__main__':
    unittest.main()
