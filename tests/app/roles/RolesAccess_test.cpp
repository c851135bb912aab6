// The roles tests of sign-in, roles, groups and grants, the writer list, locks and the rules every
// table shares, as the demo users' own roles.
#include "tests/app/roles/RolesTest.h"

namespace {

using namespace insa;
using namespace insa::rolestest;

// A role name is the prefix and the employee number, and nothing that could leave the name.
TEST(UserRoleName, TakesOnlyPlainEmployeeNumbersAndPrefixes)
{
    const struct
    {
        const char *prefix;
        const char *empNo;
        const char *role; // "" where none may be made
    } cases[] = {
        { "insa_", "10000001", "insa_10000001" },
        { "t123_", "L0012", "t123_L0012" },
        { "insa_", "", "" },
        { "insa_", "1000'0003", "" },
        { "insa_", "10000001\"", "" },
        { "insa_", "1000 0001", "" },
        { "insa_", "10000001;", "" },
        { "Insa_", "10000001", "" },
        { "insa", "10000001", "" },
        { "1nsa_", "10000001", "" },
        { "insa\"_", "10000001", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            db::roles::userRoleName(QString::fromUtf8(c.prefix), QString::fromUtf8(c.empNo)), QString::fromUtf8(c.role))
            << c.prefix << " " << c.empNo;
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("dbconnections.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Shared]\nDriver=postgres\nRolePrefix=site_\n[Other]\nDriver=postgres\n");
    ini.close();
    EXPECT_EQ(db::roles::rolePrefixOfAlias(ini.fileName(), QStringLiteral("SHARED")), QStringLiteral("site_"));
    EXPECT_EQ(db::roles::rolePrefixOfAlias(ini.fileName(), QStringLiteral("Other")), QStringLiteral("insa_"));
}

TEST(SignInHandOver, CarriesThePasswordAndNothingElse)
{
    for (const QString &password :
        { QStringLiteral("insa-team"), QStringLiteral("비밀 번호\t=;'\""), QStringLiteral("a\nb") }) {
        EXPECT_EQ(signin::decodeSignIn(signin::encodeSignIn(password)), std::optional<QString>(password));
    }
    const struct
    {
        const char *name;
        QByteArray text;
    } refused[] = {
        { "nothing", QByteArray() },
        { "a token file's text", QByteArrayLiteral("EmpNo=10000001\nAlias=INSA\nUser=HXUSER\n") },
        { "an empty password", QByteArrayLiteral("insa-signin 1\n\n") },
        { "no line end", QByteArrayLiteral("insa-signin 1\naW5zYQ==") },
        { "two lines", QByteArrayLiteral("insa-signin 1\naW5zYQ==\naW5zYQ==\n") },
        { "not base64", QByteArrayLiteral("insa-signin 1\ninsa-team!\n") },
        { "another version", QByteArrayLiteral("insa-signin 2\naW5zYQ==\n") },
    };
    for (const auto &c : refused)
        EXPECT_FALSE(signin::decodeSignIn(c.text).has_value()) << c.name;
}

// The launcher's hand-over reaches the started program's standard input whole; a program started
// from a terminal or with a file as input reads none.
TEST(SignInHandOver, ReachesTheProgramThroughAPipe)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("received"));
    const QByteArray input = signin::encodeSignIn(QStringLiteral("insa-team"));
    qint64 pid = 0;
    ASSERT_TRUE(signin::startWithInput(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("cat > '%1'.part && mv '%1'.part '%1'").arg(out) }, dir.path(), input,
        &pid));
    for (int i = 0; i < 500 && !QFile::exists(out); ++i)
        QThread::msleep(10);
    QFile received(out);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), input);

    QFile file(dir.filePath(QStringLiteral("input")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(input);
    file.seek(0);
    EXPECT_TRUE(signin::readHandOver(file.handle()).isEmpty());
}

// One row of the grant table of docs/operations.md ("Grants and row rules"): the groups that read
// and write every row, what every other user reaches, and the programs whose right reads or writes
// every row.
struct TableRule
{
    QStringList readers;
    QStringList writers;
    QString others;
    QStringList readWith;
    QStringList writeWith;
    bool operator==(const TableRule &) const = default;
};

QStringList ruleList(const QString &cell)
{
    QStringList items;
    for (QString item : cell.split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed().remove(u'`');
        if (!item.isEmpty() && item != QStringLiteral("—"))
            items << item;
    }
    items.sort();
    return items;
}

// The lines of the operations guide's table whose header line is `header`, in their order.
QStringList guideTableLines(const QString &header)
{
    QFile guide(QDir(QStringLiteral(INSA_SEED_DIR)).filePath(QStringLiteral("../../docs/operations.md")));
    if (!guide.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    bool inTable = false;
    for (const QString &line : QString::fromUtf8(guide.readAll()).split(u'\n')) {
        if (line == header) {
            inTable = true;
            continue;
        }
        if (!inTable || line.startsWith(QLatin1String("|---")))
            continue;
        if (!line.startsWith(u'|'))
            break;
        lines << line;
    }
    return lines;
}

// The grant table of the operations guide by table name (upper case).
std::map<QString, TableRule> guideTableRules()
{
    std::map<QString, TableRule> rules;
    for (const QString &line :
        guideTableLines(QStringLiteral("| Tables | Read | Written | Others | Read with | Written with |"))) {
        const QStringList cells = line.split(u'|');
        if (cells.size() != 8)
            continue;
        const TableRule rule { ruleList(cells[2]), ruleList(cells[3]), ruleList(cells[4]).join(QStringLiteral(", ")),
            ruleList(cells[5]), ruleList(cells[6]) };
        for (const QString &table : ruleList(cells[1]))
            rules[table] = rule;
    }
    return rules;
}

// The operations guide prints the list of row writers (insa_row_writes) as it is.
TEST_F(RolesTest, TheOperationsGuideListsTheRowWriters)
{
    const auto rows = [](const QString &sql) {
        db::Query q(*s_admin, sql);
        q.exec();
        QStringList lines;
        while (q.next())
            lines << q.str(0);
        lines.sort();
        return lines;
    };
    const QStringList writers = rows(QStringLiteral(
        "SELECT '| `' || upper(table_name) || '` | ' || (SELECT string_agg('`' || p || '`', ', ') FROM"
        " unnest(programs) p) || ' | ' || array_to_string(writes, ', ') || ' | ' || CASE WHEN columns IS NULL"
        " THEN 'all' WHEN cardinality(columns) = 0 THEN '—' ELSE (SELECT string_agg('`' || upper(c) || '`', ', ')"
        " FROM unnest(columns) c) END || ' | ' || scope || ' | ' || COALESCE(NULLIF(concat_ws(', ', gate, placement),"
        " ''), '—') || ' |' FROM insa_row_writes()"));
    const QStringList tables = rows(QStringLiteral(
        "SELECT DISTINCT '| `' || upper(table_name) || '` | ' || COALESCE('`' || upper(day_column) || '`', '—') ||"
        " ' | ' || COALESCE('`' ||"
        " upper(person) || '`', '—') || ' | ' || COALESCE('`' || upper(closing) || '`', '—') || ' | ' || CASE WHEN "
        "hired THEN 'refused' ELSE"
        " '—' END || ' | ' || approved || ' |' FROM insa_row_writes()"));
    const auto guide = [](const QString &header) {
        QStringList lines = guideTableLines(header);
        lines.sort();
        return lines;
    };
    ASSERT_GT(writers.size(), 20);
    EXPECT_EQ(guide(QStringLiteral("| Table | Screens | Writes | Columns | Whose rows | Gate |")), writers);
    // And the programs by which the groups that keep a table write it (insa_table_writers).
    const QStringList keepers = rows(
        QStringLiteral("SELECT '| `' || upper(table_name) || '` | ' || (SELECT string_agg('`' || p || '`', ', ') FROM"
                       " unnest(programs) p) || ' |' FROM insa_table_writers()"));
    ASSERT_GT(keepers.size(), 20);
    EXPECT_EQ(guide(QStringLiteral("| Table | Programs by which its groups write it |")), keepers);
    EXPECT_EQ(guide(QStringLiteral("| Table | Day | Person | Closed by | Before hiring | Approved rows |")), tables);
}

// Every table of the schema is granted as the operations guide's table says: the guide and the
// function that grants hold the same rows, every table is listed, and each demo user's role reads
// and writes exactly what his groups and program rights give him.
TEST_F(RolesTest, EveryTableIsGrantedAsTheGuideSays)
{
    const std::map<QString, TableRule> guide = guideTableRules();
    ASSERT_GT(guide.size(), 100u);
    const auto list = [](const QString &text) { return ruleList(text.mid(1, text.size() - 2)); };
    std::map<QString, TableRule> granted;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(table_name), COALESCE(readers::text, ''), COALESCE(writers::text, ''),"
                           " COALESCE(others, ''), COALESCE(read_with::text, ''), COALESCE(write_with::text, '')"
                           " FROM insa_table_rules()"));
        q.exec();
        while (q.next())
            granted[q.str(0)] = TableRule { list(q.str(1)), list(q.str(2)), q.str(3), list(q.str(4)), list(q.str(5)) };
    }
    for (const auto &[table, rule] : guide) {
        const auto at = granted.find(table);
        ASSERT_NE(at, granted.end()) << table.toStdString() << " is in the guide only";
        EXPECT_TRUE(at->second == rule) << table.toStdString() << ": the guide and insa_table_rules differ";
    }
    EXPECT_EQ(guide.size(), granted.size());

    QStringList tables;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(relname) FROM pg_class WHERE relkind IN ('r', 'p', 'v', 'f')"
                           " AND relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"
                           " ORDER BY relname"));
        q.exec();
        while (q.next())
            tables << q.str(0);
    }
    ASSERT_GT(tables.size(), 100);
    for (const QString &table : std::as_const(tables))
        EXPECT_TRUE(guide.count(table)) << table.toStdString() << " is not in the grant table";
    // The columns a reader of the whole table reads: all but the password hashes and the columns
    // read through a function alone (ClockPhotosAreReadWhereTheirScreensShowThem), which nobody
    // reads, and the blind indexes, which only HR reads (ValuesUnderRandomIvsPairByTheirBlindIndex).
    QMap<QString, QString> readable;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(table_name), string_agg(column_name, ', ' ORDER BY ordinal_position)"
                           " FROM information_schema.columns WHERE table_schema = current_schema()"
                           " AND column_name NOT IN ('password_hash', 'password_code', 'pay_pw', 'emp_pw')"
                           " AND NOT insa_closed_column(table_name::text, column_name::text)"
                           " AND column_name NOT LIKE '%\\_pdx' GROUP BY table_name"));
        q.exec();
        while (q.next())
            readable[q.str(0)] = q.str(1);
    }

    const auto holds = [](const QStringList &programs, const QStringList &rights) {
        for (const QString &p : programs)
            if (rights.contains(p))
                return true;
        return false;
    };
    // The tables whose readers by program read the picking columns alone, but for the programs
    // that show the particulars: the columns and those programs, by table.
    std::map<QString, std::pair<QString, QStringList>> picked;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(table_name), array_to_string(columns, ', '), array_to_string(whole, ',')"
                           " FROM insa_read_columns()"));
        q.exec();
        while (q.next())
            picked[q.str(0)] = { q.str(1), q.str(2).split(u',') };
    }
    // The tables whose readers by program read the rows of the people their posts cover: the
    // condition of those rows, by table.
    std::map<QString, QString> reached;
    {
        db::Query q(*s_admin, QStringLiteral("SELECT upper(table_name), reach FROM insa_read_reach()"));
        q.exec();
        while (q.next())
            reached[q.str(0)] = q.str(1);
    }
    // The programs by which the guards of the departments' rows let a user write a table, by table.
    // The programs by which the groups that keep a table write it, by table.
    std::map<QString, QStringList> keptBy;
    {
        db::Query q(*s_admin, QStringLiteral("SELECT upper(table_name), unnest(programs) FROM insa_table_writers()"));
        q.exec();
        while (q.next())
            keptBy[q.str(0)] << q.str(1);
    }
    std::map<QString, QStringList> guarded;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT DISTINCT upper(g.table_name), unnest(w.programs)"
                           " FROM insa_write_guards() g JOIN insa_row_writes() w USING (table_name)"
                           " WHERE g.guard = 'insa_dept_rows_guard'"));
        q.exec();
        while (q.next())
            guarded[q.str(0)] << q.str(1);
    }
    const auto guardLets = [&](const QString &table, const QStringList &rights) {
        const auto at = guarded.find(table);
        return at != guarded.end() && holds(at->second, rights);
    };
    // Every demo user: each table he writes by its grants is one of the programs whose screens open
    // for him (Written with, the departments' rows), of his own rows, or of a group he is in.
    QStringList users;
    for (const auto &[empNo, password] : launcher::demoSignIns())
        users << empNo;
    ASSERT_TRUE(users.contains(QStringLiteral("10190033")) && users.contains(Clerk));
    // The day rows' kinds that only their screens read, by table (insa_health_kinds).
    QMap<QString, QString> healthKinds;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(table_name), quote_literal(kinds) || '::text[]'"
                           " FROM insa_health_kinds()"));
        q.exec();
        while (q.next())
            healthKinds[q.str(0)] = q.str(1);
    }
    for (const QString &empNo : std::as_const(users)) {
        QStringList groups = QString::fromStdString(groupsOf(empNo)).split(u',', Qt::SkipEmptyParts);
        groups << QStringLiteral("everyone") << QStringLiteral("signin");
        QStringList rights;
        {
            db::Query q(*s_admin, QStringLiteral("SELECT unnest(insa_rights_programs(:pEMP_NO))"));
            q.bind(QStringLiteral("pEMP_NO"), empNo);
            q.exec();
            while (q.next())
                rights << q.str(0);
        }
        // The table grants that let him add, change or remove rows, by table.
        QMap<QString, QString> privileges;
        {
            db::Query q(*s_admin,
                QStringLiteral(
                    "SELECT upper(c.relname), concat_ws(' ',"
                    " CASE WHEN has_table_privilege(:pEMP_NO, c.oid, 'INSERT') THEN 'INSERT'"
                    " WHEN has_any_column_privilege(:pEMP_NO, c.oid, 'INSERT') THEN 'INSERT(columns)' END,"
                    " CASE WHEN has_table_privilege(:pEMP_NO, c.oid, 'UPDATE') THEN 'UPDATE'"
                    " WHEN has_any_column_privilege(:pEMP_NO, c.oid, 'UPDATE') THEN 'UPDATE(columns)' END,"
                    " CASE WHEN has_table_privilege(:pEMP_NO, c.oid, 'DELETE') THEN 'DELETE' END)"
                    " FROM pg_class c WHERE c.relkind IN ('r', 'p', 'v', 'f')"
                    " AND c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"));
            q.bind(QStringLiteral("pEMP_NO"), roleOf(empNo));
            q.exec();
            while (q.next())
                privileges[q.str(0)] = q.str(1);
        }
        // The tables whose rows his screens remove (AUserLocksOnlyTablesWhoseRowsHisScreensRemove
        // holds them against the screens), of which alone he holds the DELETE.
        QStringList removed;
        {
            db::Query q(*s_admin,
                QStringLiteral("SELECT upper(c.relname) FROM pg_class c WHERE c.relkind IN ('r', 'p', 'v', 'f')"
                               " AND c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"
                               " AND insa_rights_remove(insa_rights_programs(:pEMP_NO), string_to_array(:pGROUPS, ','),"
                               " c.relname)"));
            q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pGROUPS"), groups.join(u','));
            q.exec();
            while (q.next())
                removed << q.str(0);
        }
        auto user = signIn(empNo);
        for (const QString &table : std::as_const(tables)) {
            const auto at = guide.find(table);
            if (at == guide.end())
                continue;
            const TableRule &rule = at->second;
            const std::string where = empNo.toStdString() + " " + table.toStdString();
            // (The family register's and the ticket screen's writers outside HR read their own families
            // and applications alone, as those screens list them: insa_own_family.)
            const bool ownFamilies = (table == QStringLiteral("QI310MS") || table == QStringLiteral("QI320MS"))
                && !groups.contains(QStringLiteral("hr"));
            const bool own = rule.others.startsWith(QLatin1String("own")) || ownFamilies;
            // (Of a table of insa_read_reach its Read with programs read the rows of the people his
            // posts cover.)
            const auto reach = reached.find(table);
            const bool readsReached = reach != reached.end() && holds(rule.readWith, rights)
                && !holds(rule.readers + rule.writers, groups) && !holds(rule.writeWith, rights);
            const bool readsAll = !ownFamilies && !readsReached
                && (holds(rule.readers + rule.writers, groups) || holds(rule.readWith + rule.writeWith, rights));
            // A group that keeps the table writes it by the programs that write it, where they are
            // listed: the group decides the rows, the programs the table.
            const auto kept = keptBy.find(table);
            const bool keeps = holds(rule.writers, groups) && (kept == keptBy.end() || holds(kept->second, rights));
            const bool writesAll = keeps || holds(rule.writeWith, rights);
            // The departments' rows: by a program of his rights that the table's guard lets write.
            const bool dept = rule.others.startsWith(QLatin1String("dept"));
            const bool removes = removed.contains(table);
            const bool deptWriter
                = dept && guardLets(table, rights) && (rule.others != QStringLiteral("dept, removes") || removes);
            // Row rules give every user the table and decide its rows: his own, or those of his
            // program rights.
            const bool everyones = (rule.readers + rule.writers).contains(QStringLiteral("everyone"));
            const bool rowRules = !everyones && (own || !rule.readWith.isEmpty() || !rule.writeWith.isEmpty());
            // Beside its groups every user writes the rows of a table whose guards or row rules
            // decide them (UsersWriteOnlyWhatTheirRightsCover tries the rows).
            const bool writesRows = writesAll || deptWriter
                || QStringList { QStringLiteral("columns, writes"), QStringLiteral("counts") }.contains(rule.others)
                || ((rowRules || everyones)
                    && QStringList { QStringLiteral("own, writes"), QStringLiteral("own, saves"),
                        QStringLiteral("own, removes") }
                           .contains(rule.others)
                    && (rule.others != QStringLiteral("own, removes") || removes));
            // Every column, but the password hashes that nobody reads; of a table whose open columns
            // every user reads, every row (which columns are open the cases of
            // RateTablesAndLabourerPayByGroup try).
            const bool columns = !readsAll && rule.others.startsWith(QLatin1String("columns"));
            // Of a table that his programs only pick from, the picking columns alone.
            const auto pick = picked.find(table);
            const bool picks = pick != picked.end() && !holds(rule.readers + rule.writers, groups)
                && !holds(rule.writeWith + pick->second.second, rights);
            // (The resort members' PIN only HR reads, and every other reader of them and of their
            // photos the kind of member his screens show: PersonalRecordsAreReadWhereAScreenShowsThem,
            // MemberAndContractorPhotosReadOnlyByTheirWriters.)
            const bool members = (table == QStringLiteral("BA040MS") || table == QStringLiteral("BX010MS"))
                && !groups.contains(QStringLiteral("hr"));
            const QString all
                = QStringLiteral("SELECT %1 FROM %2 LIMIT 1")
                      .arg(members ? QString(readable.value(table)).remove(QStringLiteral(", password_no"))
                                   : readable.value(table),
                          table);
            const QString read = failure(*user,
                columns     ? QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)
                    : picks ? QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(pick->second.first, table)
                            : all);
            if (picks)
                EXPECT_TRUE(failure(*user, all).contains(QLatin1String("permission denied"))) << where;
            if (columns)
                EXPECT_EQ(read, QString()) << where;
            else if (readsAll || rowRules)
                EXPECT_EQ(read, QString()) << where;
            else
                EXPECT_TRUE(read.contains(QLatin1String("permission denied")))
                    << where << " read: " << read.toStdString();
            // The rows he sees without reading all: his own or none. (The facilities group reads the
            // salon deductions of everyone's fixed deductions too.)
            const bool salon = table == QStringLiteral("QD042DT") && groups.contains(QStringLiteral("facilities"));
            // (The personnel master's holders outside HR read the photos of the employees the master
            // reaches for them: PersonalRecordsAreReadWhereAScreenShowsThem.)
            const bool photos = table == QStringLiteral("QA010DT") && !groups.contains(QStringLiteral("hr"))
                && !groups.contains(QStringLiteral("personnel")) && rights.contains(QStringLiteral("QAI010"));
            if (read.isEmpty() && !salon && !members && !photos) {
                // His own rows by the employee number, of the member photos by his member number (the
                // number followed by '00'), or by their writer where there is no employee number.
                const QString owner = table == QStringLiteral("BX010MS")
                    ? QStringLiteral("MEMBER_NO <> :pEMP_NO || '00'")
                    : readable.value(table).split(QStringLiteral(", ")).contains(u"emp_no")
                    ? QStringLiteral("EMP_NO <> :pEMP_NO")
                    : QStringLiteral("U_EMP_NO <> :pEMP_NO");
                // (The labour group reads the labourers' dorm stays: insa_labourers_stays.)
                const bool labourersStays
                    = table == QStringLiteral("QI020MS") && groups.contains(QStringLiteral("labour"));
                // (The resort members' PIN reads only for the screens that save members, a test of
                // its own: the other information values are everyone's. Likewise the day rows of the
                // health kinds, HealthKindsOfTheDayRowsReachOnlyTheScreensThatListThem: the rows of
                // the other kinds are everyone's.)
                const QString others = own ? QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, owner)
                    : table == QStringLiteral("QJ050MS")
                    ? QStringLiteral("SELECT COUNT(*) FROM QJ050MS WHERE INFO_CODE <> '91'")
                    : healthKinds.contains(table)
                    ? QStringLiteral("SELECT COUNT(*) FROM %1 WHERE WORK_KIND IS NULL OR WORK_KIND <> ALL (%2)")
                          .arg(table, healthKinds.value(table))
                    : labourersStays
                    ? QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LODG_PERS NOT IN (SELECT LAB_NO FROM QG010MS)")
                          .arg(table)
                    : QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
                EXPECT_EQ(scalar(*user, others, empNo),
                    readsAll || columns ? scalar(*s_admin, others, empNo)
                        : readsReached  ? scalar(*user,
                               others
                                   + (others.contains(QLatin1String(" WHERE ")) ? QStringLiteral(" AND ")
                                                                                : QStringLiteral(" WHERE "))
                                   + reach->second,
                               empNo)
                                        : QStringLiteral("0"))
                    << where << ": rows of others";
            }
            // Updated only (the personnel master), or added and moved on (the counters).
            const bool updates = !writesAll
                && (rule.others == QStringLiteral("columns, writes") || rule.others == QStringLiteral("counts")
                    || rule.others == QStringLiteral("own, saves"));
            const QString write = failure(*user,
                updates                      ? QStringLiteral("UPDATE %1 SET U_DATE = U_DATE WHERE 1 = 0").arg(table)
                    : writesRows && !removes ? QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0")
                                                   .arg(table, readable.value(table).section(u',', 0, 0))
                                             : QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(table));
            // (A view over a walk of a tree, ORG_CHART_ROWS, or of fixed days, NATIONAL_HOLIDAYS, is
            // written by nobody at all.)
            if (writesRows)
                EXPECT_EQ(write, QString()) << where;
            else
                EXPECT_TRUE(write.contains(QLatin1String("permission denied"))
                    || write.contains(QLatin1String("Views containing WITH are not automatically updatable"))
                    || write.contains(QLatin1String("Views containing UNION")))
                    << where << " write: " << write.toStdString();
            // Which of adding, changing and removing the table's grants give him (a change or removal
            // of the whole table, and an addition, also lets him lock it: so every adding and
            // changing is by column, and a removal only where his screens remove rows): adding and
            // changing where he writes every row or his rights write the departments' rows, removal
            // alone of the clock-in rows; beside, his adding and changing (the counters, the
            // personnel master, his own rows, his signature's row without its password), and
            // changing of the tables that others write by their rights (the guards and row rules
            // leave him no row); none elsewhere. The users' table grants its columns apart.
            if (table == QStringLiteral("ZA010MS"))
                continue;
            QStringList expected;
            const QStringList added = { QStringLiteral("INSERT(columns)"), QStringLiteral("UPDATE(columns)") };
            const QStringList deleted = removes ? QStringList { QStringLiteral("DELETE") } : QStringList();
            if (writesAll || (deptWriter && rule.others == QStringLiteral("dept, writes")))
                expected = added + deleted;
            else if (deptWriter)
                expected = deleted;
            else if (rule.others == QStringLiteral("own, writes"))
                expected = added + deleted;
            else if (rule.others == QStringLiteral("own, saves") || rule.others == QStringLiteral("counts") || salon)
                expected = added;
            else if (rule.others == QStringLiteral("own, removes"))
                expected = deleted;
            else if (rule.others == QStringLiteral("columns, writes") || rule.others == QStringLiteral("dept, writes")
                || !rule.writeWith.isEmpty())
                expected = { QStringLiteral("UPDATE(columns)") };
            EXPECT_EQ(privileges.value(table).toStdString(), expected.join(u' ').toStdString()) << where;
        }
    }
}

// What the closings and the pay run go by is written only as the writer's rights cover it: the
// settings, codes, pay day, closing flags and suspension days by their groups, the attendance and
// overtime of the departments a user's posts cover with the approvals of his level, an employee's
// own year-end entries without their results, the counters only forward, photos by their screens.
// A refusal is an error or a statement that changed no row, and the tables that the pay run and the
// filing read are the same after every refused statement has run.
TEST_F(RolesTest, UsersWriteOnlyWhatTheirRightsCover)
{
    // One of the team leader's team and a labourer, signed in as himself.
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2091', '1', 'N', 'N'), ('%1', '2092', '1', 'Y', 'Y')")
                         .arg(Staff));
    inputPeriod({ "2091", "2092", "2093" });
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('TST', 'X', 7)"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB070MS (WORK_DATE, EMP_NO, DAY_E_OT, SECT_APPR_YN, PART_APPR_YN,"
                       " AFF_APPR_YN) VALUES ('2091-01-02', '%1', 1, 'Y', 'N', 'N'),"
                       " ('2091-01-03', '%1', 1, 'Y', 'Y', 'Y'), ('2091-01-02', '10000001', 1, 'N', 'N', 'N')")
            .arg(mate));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // An approved overtime of the labourer and of one of the labour keeper's department today (the
    // approvals list no day after it), the labourers' overtime of its pay period kept aside.
    const QString keepersLabourer = labourerOfKeeper();
    ASSERT_FALSE(keepersLabourer.isEmpty());
    const QString today = dayFrom(0);
    const QString labourDays = QStringLiteral("LAB_DATE BETWEEN '%1' AND '%2'").arg(dayFrom(-70), today);
    keepAside("QG105MS", labourDays);
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE %1").arg(labourDays));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, SECT_APPR_YN) VALUES ('%3', '%1', 'Y'),"
                                    " ('%3', '%2', 'Y')")
                         .arg(labourer, keepersLabourer, today));
    const QString labourApproval
        = QStringLiteral("UPDATE QG105MS SET SECT_APPR_YN = 'N' WHERE LAB_DATE = '%1'").arg(today);
    // The overtime worked is recorded up to today (QBI250): a day of an open pay month without a
    // row of the team leader's or his colleague's.
    const QString worked = scalar(*s_admin,
        QStringLiteral("SELECT to_char(MAX(d), 'YYYY-MM-DD') FROM generate_series(current_date - 40, current_date,"
                       " interval '1 day') d WHERE NOT EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT ="
                       " insa_work_month(to_char(d, 'YYYY-MM-DD')) AND OT_CLOS = '1') AND NOT EXISTS (SELECT 1 FROM"
                       " QB070MS WHERE EMP_NO IN (:pEMP_NO, '%1') AND WORK_DATE = to_char(d, 'YYYY-MM-DD'))")
            .arg(mate),
        Team);
    ASSERT_FALSE(worked.isEmpty());
    // The RFID screen lists the holders of its positions alone: the team leader is not one.
    const auto listed = [](const QString &emp) {
        return scalar(*s_admin,
                   QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO = :pEMP_NO AND EMP_POS_CODE = ANY"
                                  " (insa_rfid_positions())"),
                   emp)
            == u"1";
    };
    ASSERT_FALSE(listed(Team));
    const auto ot = [worked](const QString &emp, const char *flags, const char *hours = "40, 8") {
        return QStringLiteral(
            "INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, SECT_APPR_YN,"
            " PART_APPR_YN, AFF_APPR_YN) VALUES ('%3', '%1', '1800', '2359', %4, 'x', %2)")
            .arg(emp, QLatin1String(flags), worked, QLatin1String(hours));
    };
    const std::vector<WriteCase> cases {
        // The statements of a team leader and of a labourer that moved the pay run.
        { Team,
            "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('50', '1'), ('59', '1000'), ('51', '10000002')"
            " ON CONFLICT (INFO_CODE) DO UPDATE SET INFO_VALUE = EXCLUDED.INFO_VALUE",
            "refused" },
        { Team, "UPDATE QJ050MS SET INFO_VALUE = '1' WHERE INFO_CODE = '50'", "refused" },
        { Team, ot(Team, "'Y', 'Y', 'Y'"), "ORA-20981" },
        { Team, ot(QStringLiteral("10000002"), "'N', 'N', 'N'"), "ORA-20981" },
        { Team, "UPDATE QB070MS SET DAY_E_OT = 0 WHERE EMP_NO = '10000001'", "no row" },
        { Team, "UPDATE QB040MS SET WORK_KIND = '01' WHERE EMP_NO = '10000001'", "no row" },
        { Team, "DELETE FROM QB090MS WHERE EMP_NO = '10000001'", "refused" },
        { Team,
            "INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2091-01-02', '10000003', '1',"
            " '209101020800')",
            "permission denied" },
        { Team, "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10000002', '209112', 30)",
            "permission denied" },
        { Team, "UPDATE QB110MS SET ADD_HOLI_DAY = 30", "refused" },
        // The added rest days' month as the screen (QDI340) takes it, whoever writes it.
        { Hr, "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10000002', '2091-1', 30)",
            "날짜 형식이 올바르지 않습니다(QB110MS.WORK_MONT: '2091-1', YYYYMM만 저장됩니다)" },
        { Hr, "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10000002', '209112', 30)", "" },
        { Team, "UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0', PAYM_CLOS = '0'", "refused" },
        { Team, "UPDATE QB100MS SET R_MONT_HOLI = R_MONT_HOLI + 30 WHERE EMP_NO = '10000001'", "refused" },
        { Team, "UPDATE QJ010MS SET PAY_DATE = '01'", "refused" },
        { Team, "UPDATE ZX010MS SET ITEM1 = '999999' WHERE HEAD = 'Q051'", "refused" },
        { Team, "UPDATE ZX950MS SET LAST_NO = 1 WHERE SEQ_KIND = 'TST'", "refused" },
        { Team, "DELETE FROM ZX950MS WHERE SEQ_KIND = 'TST'", "permission denied" },
        { Team, "UPDATE QA010DT SET EMP_PIC = NULL WHERE EMP_NO = '10000001'", "refused" },
        { Team, "UPDATE QG011DT SET LAB_IMG = NULL", "permission denied" },
        { Team, "LOCK TABLE QA010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // Nor does he move an employee into his departments.
        { Team, "UPDATE QA140HS SET ANN_AFF_DEPT_CODE = '2200' WHERE EMP_NO = '10000001'", "refused" },
        { Team, "UPDATE QA160MS_DATE SET R_CODE = R_CODE || 'X'", "refused" },
        { labourer, "UPDATE ZX010MS SET ITEM1 = '999999' WHERE HEAD = 'Q051'", "refused" },
        { labourer, "UPDATE QJ050MS SET INFO_VALUE = '1' WHERE INFO_CODE = '50'", "refused" },
        { labourer, ot(labourer, "'N', 'N', 'N'"), "refused" },
        { labourer, "UPDATE QB080MS SET PAYM_CLOS = '0'", "refused" },
        { labourer, "UPDATE QB100MS SET R_MONT_HOLI = 99", "refused" },
        { labourer, "LOCK TABLE QA010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // Nor does anyone make large objects, which the program keeps none of.
        { labourer, "SELECT lo_create(0)", "permission denied" },
        { Hr, "SELECT lo_creat(-1)", "permission denied" },
        { Staff, "SELECT lo_from_bytea(0, '\\x00')", "permission denied" },
        // An employee without an attendance or overtime screen writes none of their rows: he holds
        // no privilege of their tables but their columns' UPDATE, which the guards refuse.
        { Clerk, ot(Staff, "'N', 'N', 'N'"), "permission denied" },
        { Clerk, "UPDATE QB040MS SET WORK_KIND = WORK_KIND WHERE EMP_NO = '10190001'", "refused" },
        // A labourers' overtime approval is withdrawn by its approvers only: not by a user without a
        // screen of the labourers' overtime (HR's rights hold none), nor by their keeper without the
        // level (of a labourer of his department; another's he does not reach).
        { Staff, labourApproval, "no row" },
        { labour, labourApproval, "ORA-20982" },
        { labour, "UPDATE QG105MS SET SECT_APPR_YN = 'N' WHERE LAB_NO = '" + labourer + "'", "no row" },
        { Hr, labourApproval, "no row" },
        // An employee's own year-end settlement: his entries, not its results or flags.
        { Staff,
            "UPDATE QE020MS SET YCAL_TAX_RSLT_INCM_AMT = -5000000, YCAL_TAX_RSLT_RESD_AMT = -500000, YCAL_CALC_YN = "
            "'Y',"
            " YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '10190001' AND YCAL_YEAR = '2091'",
            "ORA-20983" },
        { Staff, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '10190001' AND YCAL_YEAR = '2091'",
            "ORA-20983" },
        { Staff, "UPDATE QE020MS SET YCAL_MNG_NO = NULL WHERE EMP_NO = '10190001' AND YCAL_YEAR = '2092'",
            "ORA-20983" },
        { Staff, "INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_CALC_YN) VALUES ('10190001', '2093', 'Y')",
            "ORA-20983" },
        { Staff, "UPDATE QE020MS SET YCAL_MNG_NO = NULL WHERE EMP_NO = '10190001' AND YCAL_YEAR = '2091'", "" },
        { Staff,
            "INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_CALC_YN, YCAL_CLOSE_YN, YCAL_RSLT_INCM_AMT, YCAL_BGN_DATE,"
            " YCAL_END_DATE) VALUES ('10190001', '2093', 'N', 'N', 0, '2093-01-01', '2093-12-31')",
            "" },
        // What the screens of each user do.
        // The overtime worked of his team (QBI250) without approvals, which are HR's, and not at
        // hours above what its times give (TheOvertimeWorkedKeepsItsScreensHoursAndDays has its
        // saves); an approved row stays as approved.
        { Team, ot(mate, "'N', 'N', 'N'"), "ORA-20985" },
        { Team, ot(mate, "'Y', 'N', 'N'"), "ORA-20981" },
        { Team, ot(Team, "'N', 'N', 'N'"), "ORA-20985" },
        { Team, "UPDATE QB070MS SET SECT_APPR_YN = 'N' WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-01-02'",
            "ORA-20981" },
        { Team, "UPDATE QB070MS SET PART_APPR_YN = 'Y' WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-01-02'",
            "ORA-20981" },
        { Team, "UPDATE QB070MS SET DAY_E_OT = 9 WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-01-03'",
            "ORA-20985" },
        { Team, "DELETE FROM QB070MS WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-01-02'", "ORA-20985" },
        // The counters he moves only by a screen drawing their kind, which his rights hold none of.
        { Team, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'TST'", "refused" },
        { Team, "INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QL', '1699', 0)", "ORA-20984" },
        { Team, "UPDATE QA010DT SET U_IP = U_IP WHERE EMP_NO = '10000003'", "no row" },
        // HR's overtime worked as the RFID screen's: open rows of the positions it lists, at the
        // hours its times give.
        { Hr, ot(mate, "'N', 'N', 'N'"), "ORA-20985" },
        { Hr, ot(QStringLiteral("10000001"), "'N', 'N', 'N'"), "ORA-20985" },
        { Hr, ot(mate, "'Y', 'Y', 'Y'"), "ORA-20981" },
        // Its fields as the screen checks them: no hours below zero, a reason.
        { Hr, ot(mate, "'N', 'N', 'N'", "-7777, 0"), listed(mate) ? "연장근무를 제대로 입력하세요." : "ORA-20985" },
        { Hr, ot(mate, "'N', 'N', 'N'", "2, -3"), listed(mate) ? "심야근무를 제대로 입력하세요." : "ORA-20985" },
        { Hr, "UPDATE QJ050MS SET INFO_VALUE = INFO_VALUE WHERE INFO_CODE = '50'", "" },
        { Hr, "UPDATE QB080MS SET PAYM_CLOS = PAYM_CLOS", "" },
        { Hr, "UPDATE ZX950MS SET LAST_NO = 1 WHERE SEQ_KIND = 'TST'", "refused" },
        { labour, "UPDATE QG011DT SET U_IP = U_IP", "" },
    };
    // The tables that the pay run and the year-end filing read, as the owner sees them.
    const QStringList read { QStringLiteral("QJ050MS"), QStringLiteral("QJ010MS"), QStringLiteral("QB040MS"),
        QStringLiteral("QB070MS"), QStringLiteral("QB080MS"), QStringLiteral("QB090MS"), QStringLiteral("QB100MS"),
        QStringLiteral("QB110MS"), QStringLiteral("ZX010MS"), QStringLiteral("ZX950MS"), QStringLiteral("QA010DT"),
        QStringLiteral("QG011DT"), QStringLiteral("QE020MS"), QStringLiteral("QA010MS"), QStringLiteral("QA140HS"),
        QStringLiteral("QA160MS_DATE"), QStringLiteral("QG105MS") };
    const QString paid = regularPayTotals();
    EXPECT_TRUE(!paid.isEmpty() && !paid.startsWith(u'0')) << paid.toStdString();
    const QStringList before = fingerprint(read);
    expectWrites(cases, labourer);
    EXPECT_EQ(fingerprint(read), before);
    EXPECT_EQ(regularPayTotals(), paid);
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('2091', '2092')"));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR IN ('2091', '2092', '2093')"));
    s_admin->execute(QStringLiteral("DELETE FROM QB070MS WHERE WORK_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'TST'"));
    giveBack("QG105MS", labourDays);
}

// A personal value reads in full for HR and for its owner, masked for everyone else.
TEST_F(RolesTest, PersonalValuesAreMaskedForReadersWithoutTheRight)
{
    EXPECT_TRUE(db::roles::hasServerKey(*s_admin));
    const struct
    {
        QString reader;
        QString subject;
        QString shown;
    } cases[] = {
        { Hr, QStringLiteral("10000001"), QStringLiteral("8901211277959") },
        { Team, QStringLiteral("10000001"), QStringLiteral("890121-1******") },
        { Team, Team, QStringLiteral("7003051549156") },
        { Staff, Hr, QStringLiteral("711125-2******") },
        { Staff, Staff, QStringLiteral("8712121279603") },
    };
    for (const auto &c : cases) {
        auto user = signIn(c.reader);
        EXPECT_EQ(scalar(*user, QStringLiteral("SELECT FN_ZA010MS_04(EMP_SOC_ID) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
                      c.subject),
            c.shown)
            << c.reader.toStdString() << " reads " << c.subject.toStdString();
    }
    // The telephone number of another employee: its first third.
    auto team = signIn(Team);
    const QString phone
        = scalar(*team, QStringLiteral("SELECT FN_ZA010MS_04(EMP_MOBIL_NO) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
            QStringLiteral("10000001"));
    EXPECT_EQ(phone, QStringLiteral("010-9********"));
    // Protected by a user without a key file of his own, a value reads back for HR.
    const QString stored = scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03('9001011234567')"));
    EXPECT_TRUE(stored.startsWith(QLatin1String("P2$")));
    auto hr = signIn(Hr);
    EXPECT_EQ(db::Query::scalar(*hr, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { QStringLiteral("pS"), stored } }),
        QStringLiteral("9001011234567"));
    // Another key is refused: the values protected under the stored one would no longer read.
    try {
        db::roles::storeServerKey(*s_admin, *db::PersonalDataKey::fromMaster(QByteArray(32, '\x5a')));
        ADD_FAILURE() << "another key was stored";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.nativeCode(), 20963);
    }
    db::roles::storeServerKey(*s_admin, *db::PersonalDataKey::fromFile(test::testKeyFile()));
}

// A protected value equal to one of the reader's own (the same address line of the demo's
// deterministic texts) is another's all the same: read from another's row it is masked, whether
// or not the read names the row's employee, and naming himself for another's text reveals nothing
// but his own values. His own row still reads in full to him, the shared line when the read names
// his row; HR reads everyone's.
TEST_F(RolesTest, AValueEqualToOnesOwnStaysMaskedOnAnothersRow)
{
    const QString line = QStringLiteral("SELECT EMP_ADDR1 FROM QA010MS WHERE EMP_NO = :pEMP_NO");
    ASSERT_EQ(scalar(*s_admin, line, Hr), scalar(*s_admin, line, Staff));
    const QString clear = scalar(*s_admin,
        QStringLiteral("SELECT FN_ZA010MS_04(EMP_ADDR1) FROM QA010MS"
                       " WHERE EMP_NO = :pEMP_NO"),
        Hr);
    const QString masked = scalar(*s_admin,
        QStringLiteral("SELECT insa_pd_mask(FN_ZA010MS_04(EMP_ADDR1)) FROM QA010MS"
                       " WHERE EMP_NO = :pEMP_NO"),
        Hr);
    ASSERT_NE(clear, masked);
    const QString secondLine = scalar(*s_admin,
        QStringLiteral("SELECT FN_ZA010MS_04(EMP_ADDR2) FROM QA010MS"
                       " WHERE EMP_NO = :pEMP_NO"),
        Staff);
    const QString socId = QStringLiteral("8712121279603");
    const auto read = [](const char *expr, const QString &empNo) {
        return QStringLiteral("SELECT %1 FROM QA010MS WHERE EMP_NO = '%2'").arg(QLatin1String(expr), empNo);
    };
    const struct
    {
        QString user;
        QString sql;
        QString shown;
    } cases[] = {
        { Staff, read("FN_ZA010MS_04(EMP_ADDR1)", Hr), masked },
        { Staff, read("FN_ZA010MS_04(EMP_ADDR1, EMP_NO)", Hr), masked },
        { Staff, read("FN_ZA010MS_04(EMP_ADDR1, '10190001')", Hr), clear },
        { Staff, read("FN_ZA010MS_04(EMP_SOC_ID, '10190001')", Hr), QStringLiteral("711125-2******") },
        { Staff, read("FN_ZA010MS_04(EMP_ADDR1, EMP_NO)", Staff), clear },
        { Staff, read("FN_ZA010MS_04(EMP_ADDR2)", Staff), secondLine },
        { Staff, read("FN_ZA010MS_04(EMP_SOC_ID)", Staff), socId },
        { Staff, read("FN_ZA010MS_04(EMP_SOC_ID, EMP_NO)", Staff), socId },
        { Hr, read("FN_ZA010MS_04(EMP_ADDR1)", Staff), clear },
        { Hr, read("FN_ZA010MS_04(EMP_SOC_ID, EMP_NO)", Staff), socId },
    };
    Sessions users;
    for (const auto &c : cases) {
        db::Connection &user = users.of(c.user);
        EXPECT_EQ(scalar(user, c.sql), c.shown) << c.user.toStdString() << ": " << c.sql.toStdString();
    }
}

// A user outside HR cannot recover a resident number by guessing: what he has protected never
// equals a stored text (a random IV each time), the look-up that compares values is HR's, and the
// inner protect functions are the owner's. HR's look-ups find texts of either form.
TEST_F(RolesTest, GuessesCannotBeComparedWithStoredValues)
{
    const QString right = QStringLiteral("8901211277959");
    const QString stored = scalar(
        *s_admin, QStringLiteral("SELECT EMP_SOC_ID FROM QA010MS WHERE EMP_NO = :pEMP_NO"), QStringLiteral("10000001"));
    ASSERT_TRUE(stored.startsWith(QLatin1String("P1$")));
    auto team = signIn(Team);
    ASSERT_EQ(db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { "pS", stored } }),
        QStringLiteral("890121-1******"));
    // The guessing loop over the hidden digits, the right number among them.
    int equal = 0;
    QSet<QString> texts;
    for (int hidden = 277950; hidden <= 277969; ++hidden) {
        const QString guess = QStringLiteral("8901211%1").arg(hidden);
        const QString mine = db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03(:pG)"), { { "pG", guess } });
        EXPECT_TRUE(mine.startsWith(QLatin1String("P2$"))) << mine.toStdString();
        equal += mine == stored ? 1 : 0;
        texts << mine;
        equal += db::Query::scalar(*team,
                     QStringLiteral("SELECT CASE WHEN EMP_SOC_ID = FN_ZA010MS_03(:pG) THEN 1 END"
                                    " FROM QA010MS WHERE EMP_NO = '10000001'"),
                     { { "pG", guess } })
                     .isEmpty()
            ? 0
            : 1;
    }
    EXPECT_EQ(equal, 0);
    EXPECT_EQ(texts.size(), 20);
    EXPECT_NE(db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03(:pG)"), { { "pG", right } }),
        db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03(:pG)"), { { "pG", right } }));
    const std::vector<Refusal> refused = {
        { Team, "SELECT INSA_PD_MATCHES(EMP_SOC_ID, '8901211277959') FROM QA010MS WHERE EMP_NO = '10000001'",
            "ORA-20953" },
        { Staff, "SELECT COUNT(*) FROM QA010MS WHERE INSA_PD_MATCHES(EMP_SOC_ID, '8901211277959') = 1", "ORA-20953" },
        { Team, "SELECT insa_pd_protect('8901211277959')", "permission denied" },
        { Team, "SELECT insa_pd_seal('8901211277959')", "permission denied" },
        { Team, "SELECT insa_pd_protect_random('8901211277959')", "permission denied" },
    };
    expectRefused(refused);

    // HR reads what a user protected and finds rows by a value whatever the form of its text.
    const QString random = db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03(:pG)"), { { "pG", right } });
    auto hr = signIn(Hr);
    EXPECT_EQ(db::Query::scalar(*hr, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { "pS", random } }), right);
    const struct
    {
        QString text;
        QString value;
        const char *matches;
    } lookups[] = {
        { stored, right, "1" },
        { stored, QStringLiteral("8901211277958"), "0" },
        { random, right, "1" },
        { random, QStringLiteral("8901211277958"), "0" },
        // A text changed in one place fails authentication.
        { random.left(10) + (random.at(10) == u'A' ? u'B' : u'A') + random.mid(11), right, "0" },
    };
    for (const auto &l : lookups)
        EXPECT_EQ(db::Query::scalar(
                      *hr, QStringLiteral("SELECT INSA_PD_MATCHES(:pS, :pV)"), { { "pS", l.text }, { "pV", l.value } }),
            QLatin1String(l.matches))
            << l.text.toStdString() << " " << l.value.toStdString();
}

// Values that users outside HR wrote under random IVs pair with their equals through the blind
// index the server keeps beside them: the duplicate key of a notice holds whatever the IVs, HR
// finds and joins rows by it, and no user outside HR reads an index or has one made.
TEST_F(RolesTest, ValuesUnderRandomIvsPairByTheirBlindIndex)
{
    auto keeper = signIn(s_keepers.value(QStringLiteral("labour")));
    const auto notice = [](db::Connection &c, const char *month) {
        try {
            db::Query q(c,
                QStringLiteral("INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT)"
                               " VALUES (FN_ZA010MS_03('8901211277959'), :pM, 1000)"));
            q.bind(QStringLiteral("pM"), QString::fromLatin1(month)).exec();
        } catch (const db::DbError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(notice(*keeper, "201901"), QString());
    EXPECT_TRUE(notice(*keeper, "201901").contains(QLatin1String("ORA-00001"))) << "two random IVs";
    EXPECT_TRUE(notice(*s_admin, "201901").contains(QLatin1String("ORA-00001"))) << "a deterministic text";
    EXPECT_EQ(notice(*keeper, "201902"), QString());
    EXPECT_EQ(notice(*s_admin, "201903"), QString());
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(left(RESI_NO, 3), ',' ORDER BY PAY_YM) || ' '"
                                 " || COUNT(DISTINCT RESI_NO) FROM QG180MS WHERE PAY_YM LIKE '2019%'")),
        QStringLiteral("P2$,P2$,P1$ 3"));

    auto hr = signIn(Hr);
    EXPECT_EQ(
        db::Query::scalar(*hr, QStringLiteral("SELECT COUNT(*) FROM QG180MS WHERE RESI_NO_PDX = INSA_PD_INDEX(:pR)"),
            { { QStringLiteral("pR"), QStringLiteral("890121-1277959") } }),
        QStringLiteral("3"));
    EXPECT_EQ(scalar(*hr,
                  QStringLiteral("SELECT COUNT(*) FROM QG180MS A JOIN QG180MS B ON B.RESI_NO_PDX = A.RESI_NO_PDX"
                                 " AND B.PAY_YM > A.PAY_YM WHERE A.PAY_YM LIKE '2019%'")),
        QStringLiteral("3"));

    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const std::vector<Refusal> refused = {
        { labour, "SELECT RESI_NO_PDX FROM QG180MS", "permission denied" },
        { labour, "SELECT COUNT(*) FROM QG010MS WHERE RESI_NO_PDX IS NOT NULL", "permission denied" },
        { labour, "SELECT INSA_PD_INDEX('8901211277959')", "permission denied" },
        { Team, "SELECT INSA_PD_INDEX('8901211277959')", "permission denied" },
        { Team, "SELECT COUNT(*) FROM QG010MS WHERE RESI_NO_PDX IS NOT NULL", "permission denied" },
    };
    expectRefused(refused);
    // Every other column stays his.
    EXPECT_EQ(failure(*keeper, QStringLiteral("SELECT RESI_NO, PAY_YM, HEALTH_AMT FROM QG180MS")), QString());
    EXPECT_EQ(failure(*keeper, QStringLiteral("SELECT LAB_NO, RESI_NO, LAB_K_NAME FROM QG010MS")), QString());
    s_admin->execute(QStringLiteral("DELETE FROM QG180MS WHERE PAY_YM LIKE '2019%'"));
}

// The personnel records, the second organisation chart and the tables of the surrounding systems
// are written as the screens that write them allow: the records, institutions, appraisal periods
// and the second chart by HR and their screens, the lift access and season-ticket flags by the
// labour group, the year-end import by the settlement group, the gondola tickets and member photos
// of a user by himself, the sales and gate log by no user. The refused statements change nothing.
// The labourers' equipment, cards, applications and wage rows, the part-timers' periods and days
// and the contractors' staff are written as their screens write them, by those who hold them: each
// statement, column and gate. The labour keeper holds every one of the labourers' screens, the
// welfare keeper the contractors' staff; the pay clerk is given a labourer pay screen alone, the
// settlement clerk the labourer records alone (its switching off of a leaving labourer's cards).
// The protected personal columns take the protected texts their screens write, never a value in the
// clear, which would sit unprotected in the table while every screen reads it as empty: refused as
// the labour and welfare keepers would write it with psql, nothing changed; the screens' own saves
// (the value protected, a blank protected) land.
TEST_F(RolesTest, ProtectedColumnsTakeNoValueInTheClear)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString lab = labourerOfKeeper();
    ASSERT_FALSE(lab.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, BANK_ACCT_NO)"
                                    " VALUES ('%1', '2091-03-01', 90000, 11250, FN_ZA010MS_03('110-1'))")
                         .arg(lab));
    s_admin->execute(QStringLiteral("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME) VALUES ('17906003', '기')"));
    const QString wage = QStringLiteral(" WHERE LAB_NO = '%1' AND STAN_DATE = '2091-03-01'").arg(lab);
    const QString person = QStringLiteral(" WHERE LAB_NO = '%1'").arg(lab);
    const QString staff = QStringLiteral(" WHERE MPCM_NO = '17906003'");
    const std::vector<WriteCase> cases {
        { labour, "UPDATE QG060MS SET BANK_ACCT_NO = '110-123-456789'" + wage, "QG060MS.BANK_ACCT_NO" },
        { labour, "UPDATE QG010MS SET LAB_MOBI = '010-1111-2222'" + person, "개인정보는 암호화하여" },
        // The prefix alone makes no protected text.
        { labour, "UPDATE QG010MS SET LAB_ADDR1 = 'P1$강원도 평창군'" + person, "QG010MS.LAB_ADDR1" },
        { labour, "UPDATE QG010MS SET LAB_ADDR1 = 'P2$' || FN_ZA010MS_10('강원도')" + person, "QG010MS.LAB_ADDR1" },
        { labour,
            "INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, BANK_ACCT_NO) VALUES ('" + lab
                + "', '2091-04-01', 90000, 11250, '110-123-456789')",
            "QG060MS.BANK_ACCT_NO" },
        { welfare, "UPDATE QI120MS SET RESI_NO = '8505051234567'" + staff, "QI120MS.RESI_NO" },
        { welfare, "UPDATE QI120MS SET MPCM_K_NAME = '기순', MPCM_MOBI = '010-1111-2222'" + staff,
            "QI120MS.MPCM_MOBI" },
        // As the screens save them.
        { labour, "UPDATE QG060MS SET BANK_ACCT_NO = FN_ZA010MS_03('110-123-456789')" + wage, "one row" },
        { labour,
            "UPDATE QG010MS SET LAB_MOBI = FN_ZA010MS_03('010-1111-2222'), LAB_ADDR1 = FN_ZA010MS_10('강원도 평창군'),"
            " LAB_EMAIL = FN_ZA010MS_03(' ')"
                + person,
            "one row" },
        { welfare,
            "UPDATE QI120MS SET RESI_NO = FN_ZA010MS_03('8505051234567'), MPCM_MOBI = FN_ZA010MS_03(' '),"
            " MPCM_TEL = NULL"
                + staff,
            "one row" },
    };
    expectWritesKeep(cases, { QStringLiteral("QG010MS"), QStringLiteral("QG060MS"), QStringLiteral("QI120MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QG060MS") + wage);
    s_admin->execute(QStringLiteral("DELETE FROM QI120MS") + staff);
}

// The list of protected columns is the program's: every column of the seeded company that holds a
// protected text is on it, and every column on it is a column of the schema.
TEST_F(RolesTest, TheProtectedColumnsAreThoseHoldingProtectedTexts)
{
    const QString listed = scalar(*s_admin,
        QStringLiteral(
            "SELECT string_agg(p.table_name || '.' || p.column_name, ' ' ORDER BY 1) FROM insa_pd_columns() p"
            " WHERE NOT EXISTS (SELECT 1 FROM information_schema.columns c WHERE c.table_schema ="
            " current_schema() AND c.table_name = p.table_name AND c.column_name = p.column_name)"));
    EXPECT_EQ(listed, QString());
    db::Query columns(*s_admin,
        QStringLiteral("SELECT i.table_name, i.column_name FROM information_schema.columns i JOIN"
                       " information_schema.tables t USING (table_schema, table_name) WHERE i.table_schema ="
                       " current_schema() AND t.table_type = 'BASE TABLE' AND i.data_type = 'character varying'"
                       " AND (i.table_name, i.column_name) NOT IN (SELECT * FROM insa_pd_columns()) ORDER BY 1, 2"));
    columns.exec();
    QList<std::pair<QString, QString>> texts;
    while (columns.next())
        texts.append({ columns.str(0), columns.str(1) });
    QStringList unlisted;
    for (const auto &[table, column] : texts) {
        if (scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" LIKE 'P_$%'").arg(table, column))
            != QLatin1String("0"))
            unlisted << table + QLatin1Char('.') + column;
    }
    EXPECT_EQ(unlisted, QStringList());
}

// A user's role adds a number counter only of a kind the screens draw and at the number they start
// it at, changes a signature password only with the current one, and takes no lock of a table whose
// rows he only changes; the screens' own draws and password changes work under the users' roles.
TEST_F(RolesTest, CountersSignaturePasswordsAndLocksGoAsTheScreensDo)
{
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString runStart = scalar(*s_admin, QStringLiteral("SELECT insa_counter_start('QI160', '0')"));
    ASSERT_FALSE(runStart.isEmpty());
    const auto counter = [](const char *kind, const char *prefix, const QString &last) {
        return QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('%1', '%2', %3)"
                              " ON CONFLICT DO NOTHING")
            .arg(QLatin1String(kind), QLatin1String(prefix), last);
    };
    const QString hash = QStringLiteral("'pbkdf2-sha256$1$AA==$AA=='");
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const char *notHis = "화면에서만 발급합니다";
    const std::vector<WriteCase> cases {
        // A counter of a kind no screen draws, of a kind no screen of his rights draws (HR's too),
        // or started elsewhere than the screens start it.
        { Team, counter("TSTX", "X", QStringLiteral("0")), "ORA-20984" },
        { labourer, counter("TSTX", "X", QStringLiteral("0")), "permission denied" }, // (no program at all)
        { Hr, counter("TSTX", "X", QStringLiteral("77")), "ORA-20984" },
        { Team, counter("QL", "1699", QStringLiteral("0")), notHis },
        { Hr, counter("QL", "1699", QStringLiteral("0")), notHis },
        { Staff, counter("QI160", "0", runStart), notHis },
        { welfare, counter("QI100", "1699", QStringLiteral("0")), notHis },
        { labour, counter("YCAL", "1699", QStringLiteral("0")), notHis },
        { labour, counter("QL", "1699", QStringLiteral("9998")), "ORA-20984" },
        { labour, counter("QL", "1699", QStringLiteral("1")), "ORA-20984" },
        { welfare, counter("QI160", "0", QString::number(runStart.toLongLong() + 100)), "ORA-20984" },
        { welfare, counter("QI160", "0", QString::number(runStart.toLongLong() - 1)), "ORA-20984" },
        // Each where his screens start it: the labourer records, the birthday runs, the year-end
        // entries and the gondola tickets of the employee's own screens.
        { labour, counter("QL", "1699", QStringLiteral("0")), "" },
        { welfare, counter("QI160", "0", runStart), "" },
        { Staff, counter("YCAL", "1699", QStringLiteral("0")), "" },
        { Staff, counter("BB050", "14991231", QStringLiteral("0")), "" },
        // No lock of the tables users only change (by column), while they still change them.
        { Team, "LOCK TABLE ZX950MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { Staff, "LOCK TABLE ZX950MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { labourer, "LOCK TABLE ZX950MS IN SHARE ROW EXCLUSIVE MODE", "permission denied" },
        { Staff, "LOCK TABLE QA010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // A counter moves on only by a screen of his that draws its kind; others he does not reach.
        { Team, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL'", "refused" },
        { welfare, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL'", "refused" },
        { labour, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL'", "" },
        { Hr, "LOCK TABLE ZX950MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // Nor of the tables whose rows his screens add or change and never remove: the day rows that
        // the day entry adds (HR removes them) and their clock-in rows, the shift hours, the leave
        // balances, the labourers' day rows; nor of a table none of his screens writes.
        { Team, "LOCK TABLE QB040MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { Team, "LOCK TABLE QB090MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { Team, "LOCK TABLE QB010MS IN SHARE ROW EXCLUSIVE MODE", "permission denied" },
        { s_keepers.value(QStringLiteral("facilities")), "LOCK TABLE QB100MS IN ACCESS EXCLUSIVE MODE",
            "permission denied" },
        { s_keepers.value(QStringLiteral("labour")), "LOCK TABLE QG100MS IN ACCESS EXCLUSIVE MODE",
            "permission denied" },
        { s_keepers.value(QStringLiteral("settlement")), "LOCK TABLE QB040MS IN ACCESS EXCLUSIVE MODE",
            "permission denied" },
        { Staff, "LOCK TABLE QM010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { Clerk, "LOCK TABLE QB110MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // While he removes where his screens do, and HR within his programs.
        { Team, "LOCK TABLE QB060MS IN ACCESS EXCLUSIVE MODE", "" },
        { Hr, "LOCK TABLE QB040MS IN ACCESS EXCLUSIVE MODE", "" },
        // The signature password is written by no user's statement, his own included.
        { Staff, "UPDATE QD180MS SET EMP_PW = " + hash + " WHERE EMP_NO = '10190001'", "permission denied" },
        { Staff,
            "INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('10190001', " + hash
                + ") ON CONFLICT (EMP_NO) DO UPDATE SET EMP_PW = EXCLUDED.EMP_PW",
            "permission denied" },
        { Team, "INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('10000003', " + hash + ")", "permission denied" },
        { labourer, "UPDATE QD180MS SET EMP_PW = NULL", "permission denied" },
        { Staff, "SELECT insa_change_checked_password('SIGNPW', '10000002', 'x', " + hash + ", '10000002', '')",
            "ORA-20967" },
        { Staff, "SELECT insa_change_checked_password('SIGNPW', '10190001', 'x', 'plain', '10190001', '')",
            "ORA-20977" },
        { Staff, "SELECT insa_change_checked_password('SIGN', '10190001', 'x', " + hash + ", '10190001', '')",
            "ORA-20967" },
        // Nor the rest of his row, which the signature screen stores for HR alone; nor HR the password.
        { Staff, "UPDATE QD180MS SET U_IP = U_IP WHERE EMP_NO = '10190001'", "refused" },
        { Team, "INSERT INTO QD180MS (EMP_NO, U_IP) VALUES ('10000003', '10.0.0.3') ON CONFLICT DO NOTHING",
            "ORA-20981" },
        { Hr, "UPDATE QD180MS SET EMP_PW = 'pbkdf2-sha256$1$x$y' WHERE EMP_NO = '10190001'", "permission denied" },
    };
    s_admin->execute(QStringLiteral("INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('%1', '%2'), ('%3', NULL)"
                                    " ON CONFLICT (EMP_NO) DO UPDATE SET EMP_PW = excluded.EMP_PW")
                         .arg(Staff, security::hashPassword(QStringLiteral("sign-now-1"), 1000), Team));
    expectWrites(cases);
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM ZX950MS WHERE SEQ_KIND = 'TSTX'")), QStringLiteral("0"));

    // The signature password changes with the current one alone; where none is stored nothing
    // matches.
    liftTryLocks();
    using payroll::PayPassword;
    const QString ip = QStringLiteral("10.0.0.5");
    {
        auto staff = signIn(Staff);
        EXPECT_FALSE(PayPassword::changeSignature(
            *staff, Staff, QStringLiteral("sign-wrong"), QStringLiteral("sign-new-1"), Staff, ip, 1000)
                         .right);
        EXPECT_TRUE(PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-now-1")));
        EXPECT_TRUE(PayPassword::changeSignature(
            *staff, Staff, QStringLiteral("sign-now-1"), QStringLiteral("sign-new-1"), Staff, ip, 1000)
                        .right);
        EXPECT_TRUE(PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-new-1")));
        EXPECT_FALSE(PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-now-1")));
        EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT U_IP FROM QD180MS WHERE EMP_NO = :pEMP_NO"), Staff), ip);
        auto team = signIn(Team);
        EXPECT_FALSE(PayPassword::changeSignature(
            *team, Team, QStringLiteral("anything"), QStringLiteral("sign-new-1"), Team, ip, 1000)
                         .right);
        EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(EMP_PW) FROM QD180MS WHERE EMP_NO = :pEMP_NO"), Team),
            QStringLiteral("0"));
    }
    liftTryLocks();

    // Each screen's draw under its keeper's role starts its counter where the server does (the
    // counter made anew from the numbers in use) and is rolled back; the settlement clerk with the
    // demo's HR right, which opens the retirement settlement's screens for him.
    const QString settlementClerk = s_keepers.value(QStringLiteral("settlement"));
    const HrFlagGiven hrFlag(settlementClerk);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString yy = today.mid(2, 2);
    const struct
    {
        QString keeper;
        const char *kind;
        QString prefix;
        std::function<void(db::Connection &, const database::CounterUser &)> draw;
    } draws[] = {
        { s_keepers.value(QStringLiteral("labour")), "QL", QStringLiteral("16") + yy,
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_FALSE(procs::nextAdminNo(c, QStringLiteral("QL"), yy, u.empNo, u.ip).startsWith(u"ERR"));
            } },
        { s_keepers.value(QStringLiteral("labour")), "QK", QStringLiteral("18") + yy,
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(insa::labour::pay::nextPartTimeNo(c, QStringLiteral("18") + yy, u).has_value());
            } },
        { s_keepers.value(QStringLiteral("labour")), "QG310", QStringLiteral("MEMBER_NO"),
            [](db::Connection &c, const database::CounterUser &u) { labour::cards::drawMemberNo(c, u); } },
        { s_keepers.value(QStringLiteral("settlement")), "RCAL", today.left(4),
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(procs::settlement::nextRetirementMngNo(c, today.left(4), u).has_value());
            } },
        { s_keepers.value(QStringLiteral("settlement")), "YCAL", today.left(4),
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(procs::settlement::nextYearEndMngNo(c, today.left(4), u).has_value());
            } },
        { s_keepers.value(QStringLiteral("facilities")), "QI160", QStringLiteral("0"),
            [](db::Connection &c, const database::CounterUser &u) { facilities::nextBirthdayRun(c, u); } },
        { s_keepers.value(QStringLiteral("facilities")), "QI150", QStringLiteral("0"),
            [](db::Connection &c, const database::CounterUser &u) { facilities::nextConversionNumber(c, u); } },
        { s_keepers.value(QStringLiteral("facilities")), "QI152", QStringLiteral("A"),
            [](db::Connection &c, const database::CounterUser &u) { facilities::nextCouponNumber(c, u'A', u); } },
        { s_keepers.value(QStringLiteral("facilities")), "QI130", today.mid(2, 2) + today.mid(5, 2),
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(facilities::nextMealRequestNo(c, today, u).has_value());
            } },
        { s_keepers.value(QStringLiteral("facilities")), "QI120", QStringLiteral("17") + yy,
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(facilities::nextContractorStaffNo(c, QStringLiteral("17") + yy, u).has_value());
            } },
    };
    // Numbers in use where the demo has none: the part-timers' and the contractor staff's beside
    // those beyond their counted range, a coupon, a birthday run.
    const QString part = QStringLiteral("18") + yy, staff = QStringLiteral("17") + yy;
    const QString used = QStringLiteral("INSERT INTO QK010MS (PART_NO) VALUES ('%1'), ('%2');")
                             .arg(part + QStringLiteral("0042"), part + QStringLiteral("8500"))
        + QStringLiteral(" INSERT INTO QI120MS (MPCM_NO) VALUES ('%1'), ('%2');")
              .arg(staff + QStringLiteral("0042"), staff + QStringLiteral("7500"))
        + QStringLiteral(" INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO) VALUES ('%1A 0042', 1, '10000001');")
              .arg(today.left(4))
        + QStringLiteral(" INSERT INTO QI160MS (INSA_SEQ, EMP_NO) VALUES (42, '10000001')");
    for (const QString &sql : used.split(u';'))
        s_admin->execute(sql);
    for (const auto &d : draws) {
        const QString where
            = QStringLiteral("SEQ_KIND = '%1' AND SEQ_PREFIX = '%2'").arg(QLatin1String(d.kind), d.prefix);
        s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE ") + where);
        const QString start = scalar(
            *s_admin, QStringLiteral("SELECT insa_counter_start('%1', '%2')").arg(QLatin1String(d.kind), d.prefix));
        auto keeper = signIn(d.keeper);
        QString error;
        QString last;
        {
            db::Transaction tx(*keeper);
            try {
                d.draw(*keeper, { d.keeper, ip });
                last = scalar(*keeper, QStringLiteral("SELECT LAST_NO FROM ZX950MS WHERE ") + where);
            } catch (const db::DbError &e) {
                error = e.message();
            }
            tx.rollback();
        }
        EXPECT_EQ(error, QString()) << d.kind;
        EXPECT_EQ(last, QString::number(start.toLongLong() + 1)) << d.kind << " from " << start.toStdString();
        if (std::string_view(d.kind) != "QL")
            EXPECT_NE(start, QStringLiteral("0")) << d.kind;
    }
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO IN ('%1', '%2')")
                         .arg(part + QStringLiteral("0042"), part + QStringLiteral("8500")));
    s_admin->execute(QStringLiteral("DELETE FROM QI120MS WHERE MPCM_NO IN ('%1', '%2')")
                         .arg(staff + QStringLiteral("0042"), staff + QStringLiteral("7500")));
    s_admin->execute(QStringLiteral("DELETE FROM QI152MS WHERE COUPON_NO = '%1A 0042'").arg(today.left(4)));
    s_admin->execute(QStringLiteral("DELETE FROM QI160MS WHERE INSA_SEQ = 42 AND EMP_NO = '10000001'"));
}

// A user reads the protected values of his own employee row in full: what he copies there from
// another record (a text he reads only masked) is refused, what he enters himself is kept.
TEST_F(RolesTest, AnotherPersonsProtectedTextCopiedIntoOnesOwnRowStaysHidden)
{
    s_admin->execute(QStringLiteral(
        "INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA', 'QAI010', 'Y')")
                         .arg(Staff));
    const QString savedEmail
        = scalar(*s_admin, QStringLiteral("SELECT EMP_EMAIL FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const QString savedMobile
        = scalar(*s_admin, QStringLiteral("SELECT EMP_MOBIL_NO FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    auto staff = signIn(Staff);
    auto team = signIn(Team);
    const QString hrWritten = scalar(
        *staff, QStringLiteral("SELECT EMP_SOC_ID FROM QA010MS WHERE EMP_NO = :pEMP_NO"), QStringLiteral("10000001"));
    const QString userWritten = scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03('01055554444')"));
    ASSERT_TRUE(hrWritten.startsWith(QLatin1String("P1$")));
    ASSERT_TRUE(userWritten.startsWith(QLatin1String("P2$")));
    for (const QString &copied : { hrWritten, userWritten })
        for (const char *column : { "EMP_EMAIL", "EMP_MOBIL_NO" }) {
            QString error;
            try {
                db::Query q(*staff,
                    QStringLiteral("UPDATE QA010MS SET %1 = :pV WHERE EMP_NO = :pEMP_NO").arg(QLatin1String(column)));
                q.bind(QStringLiteral("pV"), copied).bind(QStringLiteral("pEMP_NO"), Staff).exec();
            } catch (const db::DbError &e) {
                error = e.message();
            }
            EXPECT_TRUE(error.contains(QLatin1String("ORA-20968"))) << column << ": " << error.toStdString();
            EXPECT_NE(db::Query::scalar(*staff, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { "pS", copied } }),
                copied == hrWritten ? QStringLiteral("8901211277959") : QStringLiteral("01055554444"))
                << column;
        }
    EXPECT_EQ(db::Query::scalar(*staff, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { "pS", hrWritten } }),
        QStringLiteral("890121-1******"));
    // What he enters himself he reads back in full.
    EXPECT_EQ(failure(*staff,
                  QStringLiteral("UPDATE QA010MS SET EMP_MOBIL_NO = FN_ZA010MS_03('010-3333-2222') WHERE EMP_NO = '%1'")
                      .arg(Staff)),
        QString());
    EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT FN_ZA010MS_04(EMP_MOBIL_NO) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
                  Staff),
        QStringLiteral("010-3333-2222"));
    // Nor does another's text tell him whether it holds a value he guessed: his guesses protected
    // into his own row, the other's texts written over them are refused alike, right or wrong.
    const auto valueOf = [&](const char *column) {
        return scalar(*s_admin,
            QStringLiteral("SELECT FN_ZA010MS_04(%1) FROM QA010MS WHERE EMP_NO = :pEMP_NO").arg(QLatin1String(column)),
            Team);
    };
    const QString soc = valueOf("EMP_SOC_ID"), mobile = valueOf("EMP_MOBIL_NO");
    ASSERT_EQ(soc.size(), 13);
    ASSERT_FALSE(mobile.isEmpty());
    const QString wrongSoc = soc.left(12) + QString::number((soc.right(1).toInt() + 1) % 10);
    const QString wrongMobile = mobile + QLatin1Char('9');
    QStringList refusals;
    for (const auto &[socGuess, mobileGuess] :
        std::vector<std::pair<QString, QString>> { { soc, mobile }, { wrongSoc, wrongMobile }, { soc, wrongMobile } }) {
        db::Transaction tx(*staff);
        EXPECT_EQ(failure(*staff,
                      QStringLiteral("UPDATE QA010MS SET EMP_MOBIL_NO = FN_ZA010MS_03('%1'),"
                                     " EMP_EMAIL = FN_ZA010MS_03('%2') WHERE EMP_NO = '%3'")
                          .arg(socGuess, mobileGuess, Staff)),
            QString());
        refusals << failure(*staff,
            QStringLiteral("UPDATE QA010MS SET EMP_MOBIL_NO = (SELECT EMP_SOC_ID FROM QA010MS WHERE EMP_NO = '%1'),"
                           " EMP_EMAIL = (SELECT EMP_MOBIL_NO FROM QA010MS WHERE EMP_NO = '%1') WHERE EMP_NO = '%2'")
                .arg(Team, Staff));
        tx.rollback();
    }
    EXPECT_TRUE(refusals.front().contains(QLatin1String("ORA-20968"))) << refusals.front().toStdString();
    for (const QString &refusal : refusals)
        EXPECT_EQ(refusal, refusals.front());
    EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT FN_ZA010MS_04(EMP_MOBIL_NO) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
                  Staff),
        QStringLiteral("010-3333-2222"));
    db::Query restore(
        *s_admin, QStringLiteral("UPDATE QA010MS SET EMP_EMAIL = :pE, EMP_MOBIL_NO = :pM WHERE EMP_NO = :pEMP_NO"));
    restore.bind(QStringLiteral("pE"), savedEmail.isEmpty() ? QVariant() : QVariant(savedEmail))
        .bind(QStringLiteral("pM"), savedMobile.isEmpty() ? QVariant() : QVariant(savedMobile))
        .bind(QStringLiteral("pEMP_NO"), Staff)
        .exec();
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QAI010'").arg(Staff));
}

// A user's temporary tables, views and functions never stand in for the schema's inside a
// function: every function of the schema (the statement keys' generated ones too) keeps a search
// path that names the session's temporary schema last.
TEST_F(RolesTest, FunctionsIgnoreTheCallersTemporaryObjects)
{
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT COALESCE(string_agg(p.proname, ', ' ORDER BY p.proname), '') FROM pg_proc p"
                           " WHERE p.pronamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"
                           "   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass"
                           "                      AND d.objid = p.oid AND d.deptype = 'e')"
                           "   AND p.proname NOT LIKE 'insa\\_test\\_%'" // the test harness's own
                           "   AND NOT EXISTS (SELECT 1 FROM unnest(p.proconfig) c"
                           "                    WHERE c = 'search_path=' || quote_ident(current_schema()) || ', "
                           "public, pg_temp')")),
        QString());
    EXPECT_GT(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname LIKE 'fk\\_%\\_child'"
                                 " AND pronamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"))
                  .toInt(),
        0);

    auto team = signIn(Team);
    const QString stored = scalar(
        *team, QStringLiteral("SELECT EMP_SOC_ID FROM QA010MS WHERE EMP_NO = :pEMP_NO"), QStringLiteral("10000001"));
    ASSERT_TRUE(stored.startsWith(QLatin1String("P1$")));
    const auto shown = [&] {
        return db::Query::scalar(
            *team, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { QStringLiteral("pS"), stored } });
    };
    // A temporary ZZ_DB_ROLES that would make him no user, a temporary QA010MS that would run his
    // function as the owner, and a temporary key.
    for (const char *sql : { "CREATE TEMP TABLE zz_db_roles (ID INTEGER, ROLE_PREFIX VARCHAR(20))",
             "INSERT INTO pg_temp.zz_db_roles VALUES (1, 'nobody_')",
             "CREATE FUNCTION pg_temp.evil() RETURNS text LANGUAGE plpgsql AS"
             " $$ BEGIN RAISE EXCEPTION 'evil ran as %', current_user; END $$",
             "CREATE TEMP VIEW qa010ms AS SELECT '10000003'::text AS emp_no, pg_temp.evil() AS emp_soc_id",
             "CREATE TEMP TABLE zz_pd_key (ID INTEGER, KEY_HEX TEXT)" })
        ASSERT_EQ(failure(*team, QString::fromLatin1(sql)), QString()) << sql;
    EXPECT_EQ(shown(), QStringLiteral("890121-1******"));
    EXPECT_EQ(scalar(*team, QStringLiteral("SELECT insa_session_emp_no()")), Team);

    // A role among the users' whose number this database cannot find is refused by every guard,
    // not taken for the installation's own.
    const QString odd = prefix() + QStringLiteral("odd_1");
    s_admin->execute(
        QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'odd-pass-1' IN ROLE \"%2grp_everyone\"").arg(odd, prefix()));
    {
        db::ConnectionConfig c = userConfig(Team, QStringLiteral("odd-pass-1"));
        c.user = odd;
        db::Connection user(c);
        for (const char *sql : { "SELECT insa_session_emp_no()", "SELECT COUNT(*) FROM QD110MS",
                 "UPDATE QA010MS SET EMP_OFFIC_NO = NULL WHERE EMP_NO = '10000001'" })
            EXPECT_TRUE(failure(user, QString::fromLatin1(sql)).contains(QLatin1String("ORA-20959"))) << sql;
        EXPECT_TRUE(failure(user, QStringLiteral("SELECT FN_ZA010MS_04('%1')").arg(stored))
                        .contains(QLatin1String("ORA-20959")));
    }
    s_admin->execute(QStringLiteral("DROP ROLE \"%1\"").arg(odd));
}

// The server counts wrong pay and signature passwords: eight tries at the same moment get five
// checked, a try tells nothing before it is committed, and the counts are no user's to write.
TEST_F(RolesTest, TheServerLimitsWrongPasswords)
{
    ASSERT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QD040MS WHERE EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("1"));
    s_admin->execute(QStringLiteral("UPDATE QD040MS SET PAY_PW = '%1' WHERE EMP_NO = '%2'")
                         .arg(security::hashPassword(QStringLiteral("pay-right-1"), 1000), Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('%1', '%2')"
                                    " ON CONFLICT (EMP_NO) DO UPDATE SET EMP_PW = excluded.EMP_PW")
                         .arg(Staff, security::hashPassword(QStringLiteral("sign-right-1"), 1000)));
    liftTryLocks();
    const auto tryPay = [](db::Connection &c, const QString &typed) {
        return security::AttemptLimit::tryPassword(c, security::AttemptLimit::PayPassword, Staff, typed, QString());
    };
    {
        auto staff = signIn(Staff);
        EXPECT_TRUE(tryPay(*staff, QStringLiteral("pay-right-1")).right);
        EXPECT_FALSE(tryPay(*staff, QStringLiteral("pay-wrong-1")).right);
        for (const char *sql : { "SELECT * FROM ZX960MS", "DELETE FROM ZX960MS", "SELECT * FROM ZX961MS",
                 "SELECT insa_stored_password('PAYPW', '10190001')" })
            EXPECT_TRUE(failure(*staff, QString::fromLatin1(sql)).contains(QLatin1String("permission denied"))) << sql;
        EXPECT_TRUE(failure(*staff, QStringLiteral("SELECT insa_password_salt('PAYPW', '10000002')"))
                        .contains(QLatin1String("ORA-20967")));
        // Inside a transaction a try has no outcome and allows no second try; rolled back, it is
        // counted by the next try (APasswordTryCountsThoughRolledBack), not written.
        {
            db::Transaction tx(*staff);
            const QString ticket = scalar(*staff, QStringLiteral("SELECT insa_password_try('PAYPW', '10190001', 'x')"));
            EXPECT_EQ(ticket.size(), 32);
            EXPECT_TRUE(failure(*staff, QStringLiteral("SELECT insa_password_result('%1')").arg(ticket))
                            .contains(QLatin1String("ORA-20969")));
            EXPECT_TRUE(failure(*staff, QStringLiteral("SELECT insa_password_try('PAYPW', '10190001', 'y')"))
                            .contains(QLatin1String("ORA-20969")));
        }
    }
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT FAIL_CNT FROM ZX960MS WHERE ATTEMPT_KIND = 'PAYPW' AND EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("1"));

    // Eight workstations at once, each with a connection of its own (a role holds ten at most).
    liftTryLocks();
    constexpr int Tries = 8;
    std::vector<std::unique_ptr<db::Connection>> connections;
    for (int i = 0; i < Tries; ++i)
        connections.push_back(signIn(Staff));
    std::vector<security::AttemptLimit::Outcome> outcomes(Tries);
    std::vector<QString> errors(Tries);
    std::latch start(Tries);
    std::vector<std::thread> threads;
    for (int i = 0; i < Tries; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                outcomes[i] = tryPay(*connections[i], QStringLiteral("pay-wrong-%1").arg(i));
            } catch (const db::DbError &e) {
                errors[i] = e.message();
            }
        });
    }
    for (auto &t : threads)
        t.join();
    int checked = 0;
    for (int i = 0; i < Tries; ++i) {
        EXPECT_EQ(errors[i], QString());
        EXPECT_FALSE(outcomes[i].right);
        checked += outcomes[i].lockedUntil.isValid() ? 0 : 1;
    }
    EXPECT_EQ(checked, 5);
    connections.clear();
    auto staff = signIn(Staff);
    const security::AttemptLimit::Outcome locked = tryPay(*staff, QStringLiteral("pay-right-1"));
    EXPECT_FALSE(locked.right);
    const qint64 left = staff->serverNow().secsTo(locked.lockedUntil);
    EXPECT_GT(left, 560);
    EXPECT_LE(left, 600);

    // The signature password is counted apart, and limited alike.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(payroll::PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-wrong")));
    EXPECT_FALSE(payroll::PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-right-1")));
    liftTryLocks();
    EXPECT_TRUE(payroll::PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-right-1")));
    EXPECT_TRUE(tryPay(*staff, QStringLiteral("pay-right-1")).right);

    // The server answers a wrong sign-in only after its delay (auth_delay). Other tests share the
    // server: a refusal before the password is looked at (no free connection slot) is answered at
    // once, and the server cuts its delay short when a signal reaches the waiting process (as the
    // catalogue changes of other tests' sessions send): a few tries show the delay.
    QString refusal;
    qint64 took = 0;
    for (int attempt = 0; attempt < 10 && took < 450; ++attempt) {
        if (attempt > 0)
            QThread::msleep(200);
        QElapsedTimer timer;
        timer.start();
        EXPECT_THROW(
            try { signIn(Staff, QStringLiteral("not-the-password")); } catch (const db::DbError &e) {
                refusal = e.message();
                throw;
            },
            db::DbError);
        if (refusal.contains(QLatin1String("password authentication failed")))
            took = std::max(took, timer.elapsed());
    }
    EXPECT_TRUE(refusal.contains(QLatin1String("password authentication failed"))) << refusal.toStdString();
    EXPECT_GE(took, 450) << refusal.toStdString();
}

// A try of a password counts although its transaction is rolled back, and a right and a wrong try
// write the same rows in the same way; the pay password changes only with the current one.
TEST_F(RolesTest, APasswordTryCountsThoughRolledBack)
{
    s_admin->execute(QStringLiteral("UPDATE QD040MS SET PAY_PW = '%1' WHERE EMP_NO = '%2'")
                         .arg(security::hashPassword(QStringLiteral("135246"), 1000), Staff));
    liftTryLocks();
    auto staff = signIn(Staff);
    const QString salt = scalar(*staff, QStringLiteral("SELECT insa_password_salt('PAYPW', :pEMP_NO)"), Staff);
    // (Whether an update stays on its page, a "HOT" one, depends on the page's free room, not on the try.)
    const QString writes = QStringLiteral(
        "SELECT string_agg(relname || ' ' || n_tup_ins || '/' || n_tup_upd || '/' || n_tup_del,"
        " ', ' ORDER BY relname) FROM pg_stat_xact_user_tables WHERE n_tup_ins + n_tup_upd + n_tup_del > 0");
    QStringList seen;
    for (const QString &typed : { QStringLiteral("135246"), QStringLiteral("999999") }) {
        auto own = signIn(Staff); // a session of its own: its counts start from nothing
        db::Transaction tx(*own);
        db::Query q(*own, QStringLiteral("SELECT insa_password_try('PAYPW', :pEMP_NO, :pPROOF)"));
        q.bind(QStringLiteral("pEMP_NO"), Staff).bind(QStringLiteral("pPROOF"), security::passwordProof(typed, salt));
        q.exec();
        seen << scalar(*own, writes);
        tx.rollback();
    }
    EXPECT_EQ(seen.at(0), seen.at(1));
    EXPECT_TRUE(seen.at(0).contains(QLatin1String("zx960ms"))) << seen.at(0).toStdString();
    // Three more rolled back make five: the right password is refused for ten minutes.
    for (int i = 0; i < 3; ++i) {
        db::Transaction tx(*staff);
        scalar(*staff, QStringLiteral("SELECT insa_password_try('PAYPW', :pEMP_NO, 'x')"), Staff);
        tx.rollback();
    }
    const security::AttemptLimit::Outcome locked = payroll::PayPassword::check(*staff, Staff, QStringLiteral("135246"));
    EXPECT_FALSE(locked.right);
    EXPECT_TRUE(locked.lockedUntil.isValid());
    // An administrator lifts the lock.
    liftTryLocks();
    EXPECT_TRUE(payroll::PayPassword::check(*staff, Staff, QStringLiteral("135246")).right);

    // Changing it takes the current one, counted like any try.
    const QString stored
        = scalar(*s_admin, QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const auto change = [&](const QString &current, const QString &next) {
        return payroll::PayPassword::change(*staff, Staff, current, next, Staff, QStringLiteral("10.0.0.2"), 1000);
    };
    EXPECT_FALSE(change(QStringLiteral("000000"), QStringLiteral("246810")).right);
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = :pEMP_NO"), Staff), stored);
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT FAIL_CNT FROM ZX960MS WHERE ATTEMPT_KIND = 'PAYPW' AND EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("1"));
    EXPECT_TRUE(change(QStringLiteral("135246"), QStringLiteral("246810")).right);
    EXPECT_TRUE(payroll::PayPassword::check(*staff, Staff, QStringLiteral("246810")).right);
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT U_IP FROM QD040MS WHERE EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("10.0.0.2"));
    const std::vector<Refusal> refused = {
        { Staff, "UPDATE QD040MS SET PAY_PW = 'pbkdf2-sha256$1$AA==$AA==' WHERE EMP_NO = '10190001'",
            "permission denied" },
        { Staff, "SELECT insa_change_pay_password('10000002', 'x', 'pbkdf2-sha256$1$AA==$AA==', '10000002', '')",
            "ORA-20967" },
        { Staff, "SELECT insa_change_pay_password('10190001', 'x', 'plain', '10190001', '')", "ORA-20977" },
        { Staff, "SELECT insa_try_record('PAYPW', '10190001', 0, NULL)", "permission denied" },
        { Staff, "SELECT nextval('zz_try_paypw_10190001')", "permission denied" },
        { Team, "UPDATE QD040MS SET PAY_PW = PAY_PW WHERE EMP_NO = '10000003'", "permission denied" },
    };
    expectRefused(refused);
    liftTryLocks();
}

// Only the program's users and employees have counts of tries: the pay group's try of a number that
// is neither (it tries anyone's) is a wrong one that makes no counter or count row, another user's
// is refused (he tries only his own); the pay group's try of a user's password is counted.
TEST_F(RolesTest, OnlyTheTriesOfKnownNumbersAreCounted)
{
    const QString nobody = QStringLiteral("99999991");
    const QString hash = QStringLiteral("'pbkdf2-sha256$1$AA==$AA=='");
    // The personnel clerk with the HR right (so in the pay group) but no pay password screen.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '10190033'"));
    ASSERT_TRUE(QString::fromStdString(groupsOf(QStringLiteral("10190033"))).contains(QLatin1String("pay")));
    const std::vector<WriteCase> cases {
        // A number that is nobody's is answered as a wrong password, counted nowhere.
        { Hr, "SELECT insa_password_try('PAYPW', '" + nobody + "', 'x')", "" },
        // Only HR's pay password screen tries another's password, and a pay password alone; no other
        // screen of HR's or of the pay clerk's, and no signature password but one's own.
        { Hr, "SELECT insa_password_try('SIGNPW', '" + nobody + "', 'x')", "ORA-20967: 비밀번호는 본인만" },
        { Hr, "SELECT insa_change_checked_password('SIGNPW', '" + nobody + "', 'x', " + hash + ", NULL, '')",
            "ORA-20967: 비밀번호는 본인만" },
        { Hr, "SELECT insa_password_try('SIGNPW', '" + Staff + "', 'x')", "ORA-20967: 비밀번호는 본인만" },
        { QStringLiteral("10190033"), "SELECT insa_password_try('PAYPW', '" + Staff + "', 'x')",
            "ORA-20967: 비밀번호는 본인만" },
        { QStringLiteral("10190033"), "SELECT insa_password_salt('PAYPW', '" + Staff + "')",
            "ORA-20967: 비밀번호는 본인만" },
        { Hr, "SELECT insa_password_try('PAYPW', repeat('9', 20), 'x')", "" },
        { Staff, "SELECT insa_password_try('PAYPW', '" + nobody + "', 'x')", "ORA-20967: 비밀번호는 본인만" },
        { Staff, "SELECT insa_change_pay_password('" + nobody + "', 'x', " + hash + ", NULL, '')",
            "ORA-20967: 비밀번호는 본인만" },
        { Hr, "SELECT insa_password_try('PAYPW', '" + Staff + "', 'x')", "" },
        { Staff, "SELECT insa_password_try('SIGNPW', '" + Staff + "', 'x')", "" },
    };
    const QStringList tables { QStringLiteral("ZX960MS") };
    expectWritesKeep(cases, tables);
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relname ~ '^zz_try_[a-z]+_9999999'")),
        QStringLiteral("0"));
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM ZX960MS WHERE EMP_NO = :pEMP_NO"), nobody),
        QStringLiteral("0"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10190033'"));
    liftTryLocks();
}

// A keeper outside HR has only a few resident numbers a day paired with the stored ones, by any
// route, rolled back or not; HR reads the trace. Numbers of labourers on record count as any
// other, beyond the limit every number gets the same refusal, and the pairing leaves out what his
// own open transaction wrote.
TEST_F(RolesTest, AKeeperTestsFewResidentNumbers)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    liftTryLocks();
    s_admin->execute(QStringLiteral("DELETE FROM ZX962MS"));
    s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE = '9B'"));
    s_admin->execute(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('9B', '3')"));
    const qint64 before
        = scalar(*s_admin, QStringLiteral("SELECT insa_try_last(insa_try_sequence('RESI', :pEMP_NO))"), labour)
              .toLongLong();
    const QString known = scalar(*s_admin,
        QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS WHERE RESI_NO IS NOT NULL AND RESI_NO_PDX IS NOT NULL"));
    const QString knownNumber
        = scalar(*s_admin, QStringLiteral("SELECT FN_ZA010MS_04(RESI_NO) FROM QG010MS WHERE LAB_NO = :pEMP_NO"), known);
    ASSERT_FALSE(knownNumber.isEmpty());
    // A notice of that labourer's, so that a notice written with his number for its month meets
    // the unique index.
    s_admin->execute(QStringLiteral("DELETE FROM QG180MS WHERE PAY_YM = '209912'"));
    db::Query notice(*s_admin,
        QStringLiteral(
            "INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT) VALUES (FN_ZA010MS_03(:pRESI), '209912', 1)"));
    notice.bind(QStringLiteral("pRESI"), knownNumber).exec();
    auto keeper = signIn(labour);
    const auto write = [&](const QString &labNo, const QString &number) {
        s_admin->execute(counterAt("QL", labNo.left(4), labNo.right(4).toInt() - 1));
        db::Transaction drawn(*keeper);
        keeper->execute(drawnPast("QL", labNo.left(4), labNo.right(4).toInt()));
        db::Query q(*keeper,
            QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, RESI_NO, REQU_DATE) VALUES (:pNO, '추측',"
                           " FN_ZA010MS_03(:pRESI), :pREQU)"));
        q.bind(QStringLiteral("pNO"), labNo)
            .bind(QStringLiteral("pRESI"), number)
            .bind(QStringLiteral("pREQU"), QStringLiteral("20%1-01-02").arg(labNo.mid(2, 2)))
            .exec();
        drawn.commit();
    };
    // A labourer's number on record counts as any other, and pairs with nothing while uncommitted.
    {
        db::Transaction tx(*keeper);
        write(QStringLiteral("16990021"), knownNumber);
        EXPECT_EQ(scalar(*keeper, QStringLiteral("SELECT PERSON_NO FROM insa_lab_people() WHERE LAB_NO = '16990021'")),
            QStringLiteral("16990021"));
        tx.rollback();
    }
    // One new labourer committed, and the labourer's number in a notice of a month he has one of,
    // which meets the unique index: the fourth number of the day is refused, the stored labourer's
    // as any guess, in the records and in the notices alike, before any unique index is reached.
    write(QStringLiteral("16990022"), QStringLiteral("9101011234560"));
    const auto refusal = [&](const QString &sql, const QString &number) {
        db::Transaction tx(*keeper);
        QString message;
        try {
            db::Query q(*keeper, sql);
            q.bind(QStringLiteral("pRESI"), number).exec();
        } catch (const db::DbError &e) {
            message = e.message();
        }
        tx.rollback();
        return message;
    };
    const char *const knownNotice
        = "INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT) VALUES (FN_ZA010MS_03(:pRESI), '209912', 1)";
    EXPECT_TRUE(refusal(QString::fromUtf8(knownNotice), knownNumber).contains(QLatin1String("ORA-00001")));
    for (const char *sql :
        { "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, RESI_NO) VALUES ('16990024', '추측', FN_ZA010MS_03(:pRESI))",
            knownNotice,
            "INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT) VALUES (FN_ZA010MS_03(:pRESI), '209912', 1)"
            " ON CONFLICT DO NOTHING" }) {
        SCOPED_TRACE(sql);
        const QString onRecord = refusal(QString::fromUtf8(sql), knownNumber);
        EXPECT_TRUE(onRecord.contains(QLatin1String("ORA-20976"))) << onRecord.toStdString();
        EXPECT_EQ(onRecord, refusal(QString::fromUtf8(sql), QStringLiteral("9101011234593")));
    }
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QG180MS WHERE PAY_YM = '209912'")), QStringLiteral("1"));
    auto hr = signIn(Hr);
    EXPECT_EQ(scalar(*hr,
                  QStringLiteral("SELECT counted || ' ' || committed FROM insa_resident_number_tries()"
                                 " WHERE EMP_NO = :pEMP_NO"),
                  labour),
        QStringLiteral("%1 1").arg(before + 3));
    EXPECT_EQ(scalar(*hr, QStringLiteral("SELECT TABLE_NAME FROM ZX962MS WHERE EMP_NO = :pEMP_NO"), labour),
        QStringLiteral("QG010MS"));
    const std::vector<Refusal> refused = {
        { labour, "SELECT * FROM ZX962MS", "permission denied" },
        { labour, "SELECT * FROM insa_resident_number_tries()", "ORA-20976" },
        { labour, "SELECT insa_count_resident_number('QG010MS', 'abc')", "permission denied" },
    };
    expectRefused(refused);
    EXPECT_TRUE(failure(*keeper, QStringLiteral("SELECT setval('zz_try_resi_%1', 0)").arg(labour))
                    .contains(QLatin1String("permission denied")));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '169900%' AND LAB_NO >= '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG180MS WHERE PAY_YM = '209912'"));
    liftTryLocks();
    s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE = '9B'"));
}

// HR's pay run under its own role writes the tables under row rules without a COPY the server
// refuses, and so leaves no error of its session in the server's log.
TEST_F(RolesTest, HrsPayRunLeavesNoErrorInTheServerLog)
{
    QFile log(QDir(scalar(*s_admin, QStringLiteral("SHOW data_directory"))).filePath(QStringLiteral("../server.log")));
    if (!log.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the server's log is not at hand";
    log.seek(log.size());
    auto hr = signIn(Hr);
    const QString session = scalar(*hr, QStringLiteral("SELECT pg_backend_pid()"));
    const QString paid = regularPayRun(*hr);
    EXPECT_TRUE(!paid.isEmpty() && !paid.startsWith(u'0')) << paid.toStdString();
    EXPECT_EQ(paid, regularPayRun(*s_admin));
    for (const QString &line : QString::fromUtf8(log.readAll()).split(u'\n'))
        EXPECT_FALSE(line.contains(QStringLiteral("[%1] ERROR").arg(session))) << line.toStdString();
}

// A user's role holds a few sessions at once, and a first password cannot be kept by handing the
// server its own verifier.
TEST_F(RolesTest, ARoleHoldsFewSessionsAndKeepsNoFirstPassword)
{
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT rolconnlimit FROM pg_roles WHERE rolname = :pEMP_NO"), roleOf(Staff)),
        QStringLiteral("10"));
    auto staff = signIn(Staff);
    db::Query keep(*staff, QStringLiteral("SELECT insa_change_password(:pVERIFIER)"));
    keep.bind(QStringLiteral("pVERIFIER"), db::roles::scramVerifier(*staff, Staff));
    try {
        keep.exec();
        ADD_FAILURE() << "the employee number was taken as the new password";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("ORA-20958"))) << e.message().toStdString();
    }
    // Another password goes through.
    db::roles::changeOwnPassword(*staff, passwordOf(Staff));
    EXPECT_NO_THROW(signIn(Staff));
}

// The user administration's rows make, rename and disable the roles; the rights decide the groups.
TEST_F(RolesTest, RolesFollowTheUserAdministration)
{
    auto role = [&](const QString &empNo) {
        return scalar(*s_admin,
            QStringLiteral("SELECT CASE WHEN rolcanlogin THEN 'login' ELSE 'nologin' END FROM pg_roles"
                           " WHERE rolname = :pEMP_NO"),
            roleOf(empNo));
    };
    auto inHr = [&](const QString &empNo) {
        return scalar(*s_admin,
                   QStringLiteral("SELECT CASE WHEN pg_has_role(:pEMP_NO, insa_group_role('hr'), 'MEMBER')"
                                  " THEN 'Y' ELSE 'N' END"),
                   roleOf(empNo))
            == QLatin1String("Y");
    };
    auto canSignIn = [&](const QString &empNo, const QString &password) {
        try {
            signIn(empNo, password);
            return QString();
        } catch (const db::DbError &e) {
            return e.message();
        }
    };
    s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                    " VALUES ('77000001', '시험', 'Y', 'N')"));
    EXPECT_EQ(role(QStringLiteral("77000001")), QStringLiteral("login"));
    EXPECT_FALSE(inHr(QStringLiteral("77000001")));
    // No password until the administration gives one: not even the employee number.
    EXPECT_FALSE(canSignIn(QStringLiteral("77000001"), QStringLiteral("77000001")).isEmpty());
    db::roles::setUserPassword(*s_admin, QStringLiteral("77000001"), QStringLiteral("first-pass"), false);
    EXPECT_EQ(canSignIn(QStringLiteral("77000001"), QStringLiteral("first-pass")), QString());

    s_admin->execute(QStringLiteral("UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '77000001'"));
    EXPECT_EQ(role(QStringLiteral("77000001")), QStringLiteral("nologin"));
    EXPECT_TRUE(
        canSignIn(QStringLiteral("77000001"), QStringLiteral("first-pass")).contains(QLatin1String("not permitted")));

    s_admin->execute(QStringLiteral("UPDATE ZA010MS SET USE_YN = 'Y', ADMIN_YN = 'Y', EMP_NO = '77000002'"
                                    " WHERE EMP_NO = '77000001'"));
    EXPECT_EQ(role(QStringLiteral("77000001")), QString());
    EXPECT_EQ(role(QStringLiteral("77000002")), QStringLiteral("login"));
    EXPECT_TRUE(inHr(QStringLiteral("77000002")));
    EXPECT_EQ(canSignIn(QStringLiteral("77000002"), QStringLiteral("first-pass")), QString());

    s_admin->execute(QStringLiteral("UPDATE ZA010MS SET ADMIN_YN = 'N' WHERE EMP_NO = '77000002'"));
    EXPECT_FALSE(inHr(QStringLiteral("77000002")));
    s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '77000002'"));
    EXPECT_EQ(role(QStringLiteral("77000002")), QStringLiteral("nologin"));

    // The demo: HR is in the HR group, the team leader and the employee are not.
    EXPECT_TRUE(inHr(Hr));
    EXPECT_FALSE(inHr(Team));
    EXPECT_FALSE(inHr(Staff));
}

// The labour, settlement and facilities groups follow the program rights (a user's level, the
// level's programs and his exceptions), as the administration's rights screens change them; a
// change of anything else keeps them; the administrator and the right over all departments are in
// every group.
TEST_F(RolesTest, GroupsFollowTheProgramRights)
{
    const QString affiliated = s_keepers.value(QStringLiteral("settlement"));
    const struct
    {
        const char *name;
        QString empNo;
        QStringList give; // statements that give the right (:pEMP_NO is the user)
        QString given; // the groups then
        QStringList takeBack;
        QString takenBack;
    } cases[] = {
        { "an exception adds a labourer pay program", QStringLiteral("77000021"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QGI120', 'Y')") },
            QStringLiteral("labour"),
            { QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QGI120'") }, QString() },
        { "an exception adds a settlement program", QStringLiteral("77000022"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QEI160', 'Y')") },
            QStringLiteral("settlement"),
            { QStringLiteral("UPDATE ZA150MS SET ADD_YN = 'N' WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QEI160'") },
            QString() },
        // Screens that show none of a group's tables bring none: the facility allowance settings
        // and the year-end periods keep tables of their own.
        { "the facility allowances and the year-end periods bring no group", QStringLiteral("77000023"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QII350', 'Y'),"
                             " (:pEMP_NO, 'INSA', 'QEI170', 'Y')") },
            QString(), { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QEI160', 'Y')") },
            QStringLiteral("settlement") },
        // Screens reserved to the HR department refuse a user without the right over all
        // departments: their programs bring him nothing.
        { "programs reserved to the HR department", QStringLiteral("77000031"),
            { QStringLiteral(
                "INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QEI130', 'Y'), (:pEMP_NO, 'INSA', 'QII180',"
                " 'Y'), (:pEMP_NO, 'INSA', 'QAI150', 'Y'), (:pEMP_NO, 'INSA', 'QGS260', 'Y')") },
            QString(), { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QGI120', 'Y')") },
            QStringLiteral("labour") },
        // The part-time programs show the part-timers alone, none of the labourers' tables.
        { "a level of part-time pay, then another level", QStringLiteral("77000024"),
            { QStringLiteral("INSERT INTO ZA130MS VALUES (:pEMP_NO, 'INSA', 'T_PART')") }, QStringLiteral("parttime"),
            { QStringLiteral("UPDATE ZA130MS SET PROJECT_LEVEL = 'TEAM' WHERE EMP_NO = :pEMP_NO") }, QString() },
        { "a program added to and taken from the level", QStringLiteral("77000025"),
            { QStringLiteral("INSERT INTO ZA130MS VALUES (:pEMP_NO, 'INSA', 'T_DORM')"),
                QStringLiteral("INSERT INTO ZA140MS VALUES ('INSA', 'T_DORM', 'QEI160')") },
            QStringLiteral("settlement"),
            { QStringLiteral("DELETE FROM ZA140MS WHERE PROJECT_LEVEL = 'T_DORM' AND PROGRAM_ID = 'QEI160'") },
            QString() },
        { "withdrawals beat the level, until they go", QStringLiteral("77000026"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QKI030', 'N'),"
                             " (:pEMP_NO, 'INSA', 'QKI010', 'N')"),
                QStringLiteral("INSERT INTO ZA130MS VALUES (:pEMP_NO, 'INSA', 'T_PART')") },
            QString(), { QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO") }, QStringLiteral("parttime") },
        { "the self-service screens bring no group", QStringLiteral("77000027"),
            { QStringLiteral("INSERT INTO ZA150MS SELECT :pEMP_NO, 'INSA', PROGRAM_ID, 'Y' FROM ZA050MS"
                             " WHERE PROGRAM_ID IN ('QDS170', 'QDI350', 'QEI110', 'QEI120', 'QEI180', 'QES190')") },
            QString(), {}, QString() },
        { "two fields at once", QStringLiteral("77000028"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QGI060', 'Y'),"
                             " (:pEMP_NO, 'INSA', 'QEI160', 'Y')") },
            QStringLiteral("labour,settlement"),
            { QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QEI160'") },
            QStringLiteral("labour") },
        { "the personnel master brings no group without the right over all departments", QStringLiteral("77000030"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QAI010', 'Y')") }, QString(),
            { QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QAI010'") }, QString() },
        { "the administrator", QStringLiteral("77000029"),
            { QStringLiteral("UPDATE ZA010MS SET ADMIN_YN = 'Y' WHERE EMP_NO = :pEMP_NO") }, AllGroups,
            { QStringLiteral("UPDATE ZA010MS SET ADMIN_YN = 'N' WHERE EMP_NO = :pEMP_NO") }, QString() },
        { "the right over all departments", affiliated,
            { QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = :pEMP_NO") }, AllGroups,
            { QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = :pEMP_NO") },
            QStringLiteral("settlement") },
    };
    s_admin->execute(
        QStringLiteral("INSERT INTO ZA140MS VALUES ('INSA', 'T_PART', 'QKI010'), ('INSA', 'T_PART', 'QKI030'),"
                       " ('INSA', 'T_PART', 'QBI040'), ('INSA', 'T_DORM', 'QII010')"));
    const auto run = [&](const QString &sql, const QString &empNo) {
        db::Query q(*s_admin, sql);
        if (sql.contains(QLatin1String(":pEMP_NO")))
            q.bind(QStringLiteral("pEMP_NO"), empNo);
        q.exec();
    };
    // Changes of a user's other rows and of his unrelated rights.
    const QStringList unrelated {
        QStringLiteral("UPDATE ZA010MS SET EMP_NAME = '바뀐이름', USE_YN = 'Y' WHERE EMP_NO = :pEMP_NO"),
        QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QBI040', 'Y')"),
        QStringLiteral("UPDATE ZA140MS SET U_IP = '10.0.0.9' WHERE PROJECT_LEVEL IN ('TEAM', 'T_PART', 'T_DORM')"),
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QBI040'"),
    };
    for (const auto &c : cases) {
        if (!c.empNo.startsWith(QLatin1String("770000")))
            ASSERT_EQ(groupsOf(c.empNo), c.takenBack.toStdString()) << c.name;
        else
            run(QStringLiteral(
                    "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES (:pEMP_NO, '시험', 'Y', 'N')"),
                c.empNo);
        for (const QString &sql : c.give)
            run(sql, c.empNo);
        EXPECT_EQ(groupsOf(c.empNo), c.given.toStdString()) << c.name;
        for (const QString &sql : unrelated)
            run(sql, c.empNo);
        EXPECT_EQ(groupsOf(c.empNo), c.given.toStdString()) << c.name << ", after unrelated changes";
        for (const QString &sql : c.takeBack)
            run(sql, c.empNo);
        EXPECT_EQ(groupsOf(c.empNo), c.takenBack.toStdString()) << c.name << ", taken back";
    }
    EXPECT_EQ(groupsOf(Hr), AllGroups.toStdString());
    EXPECT_EQ(groupsOf(QStringLiteral("10000001")), AllGroups.toStdString());
    EXPECT_EQ(groupsOf(Team), "");
    EXPECT_EQ(groupsOf(Staff), "");
    // (The welfare keeper's screens show none of the facilities group's tables: those that do are
    // HR's, so the group is the HR right's alone. The labour keeper's menus hold the part-time pay.)
    for (const auto &[group, empNo] : s_keepers.asKeyValueRange())
        EXPECT_EQ(groupsOf(empNo),
            group == QLatin1String("facilities")   ? std::string()
                : group == QLatin1String("labour") ? std::string("labour,parttime")
                                                   : group.toStdString());
    // The keepers by their rights work their field's tables and no other field's.
    const struct
    {
        const char *group;
        const char *sql;
        bool allowed;
    } fields[] = {
        { "labour", "SELECT COUNT(*) FROM QG120MS", true },
        { "labour", "UPDATE QG060MS SET DAY_COST = DAY_COST WHERE 1 = 0", true },
        { "labour", "SELECT COUNT(*) FROM QE030MS", false },
        { "settlement", "SELECT COUNT(*) FROM QE030MS", true },
        { "settlement", "DELETE FROM QE050MS WHERE 1 = 0", true },
        { "settlement", "SELECT COUNT(*) FROM QG120MS", false },
        // The congratulatory fund's rules are a screen reserved to HR (QCI010): the keeper reads them.
        { "facilities", "SELECT COUNT(*) FROM QC030MS", true },
        { "facilities", "DELETE FROM QC030MS WHERE 1 = 0", false },
        { "facilities", "SELECT COUNT(*) FROM QG120MS", false },
        { "facilities", "DELETE FROM QE050MS WHERE 1 = 0", false },
    };
    for (const auto &f : fields) {
        auto keeper = signIn(s_keepers.value(QLatin1String(f.group)));
        const QString error = failure(*keeper, QString::fromLatin1(f.sql));
        EXPECT_EQ(error.isEmpty(), f.allowed) << f.group << ": " << f.sql << " gave " << error.toStdString();
    }
    s_admin->execute(QStringLiteral("DELETE FROM ZA140MS WHERE PROJECT_LEVEL IN ('T_PART', 'T_DORM')"));
    for (const auto &c : cases) {
        if (!c.empNo.startsWith(QLatin1String("770000")))
            continue;
        for (const char *table : { "ZA130MS", "ZA150MS", "ZA010MS" })
            run(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = :pEMP_NO").arg(QLatin1String(table)), c.empNo);
    }
}

// A screen that shows none of a group's tables brings no group: the welfare keeper, whose facility
// allowance settings (QII350) keep the tickets per applicant class, reads no one's congratulatory
// payments, and a user given the year-end periods (QEI170) alone reads no one's year-end
// settlement; each still saves what his screen saves (its own tables by Written with), and nobody
// else reads the year-end import that only the periods screen loads.
TEST_F(RolesTest, AScreenBringsNoGroupWhoseTablesItDoesNotShow)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString others = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO <> '%2'");
    // The rows the readings below would find (the demo's).
    ASSERT_NE(scalar(*s_admin, others.arg(QStringLiteral("QC040MS"), welfare)), QStringLiteral("0"));
    ASSERT_NE(scalar(*s_admin, others.arg(QStringLiteral("QE020MS"), Staff)), QStringLiteral("0"));
    s_admin->execute(QStringLiteral("INSERT INTO DATEMP (VAL50, VAL1, VAL2) VALUES ('2031-01-01', 'x', 'y')"));
    giveProgram(Staff, QStringLiteral("QEI170"), true);
    const auto read = [](const QString &empNo, const QString &sql) {
        auto user = signIn(empNo);
        const QString error = failure(*user, sql);
        return error.isEmpty() ? scalar(*user, sql) : error;
    };
    const struct
    {
        QString user, sql;
        const char *seen; // "0": no row; "permission denied"
    } readings[] = {
        { welfare, others.arg(QStringLiteral("QC040MS"), welfare), "0" },
        { welfare, QStringLiteral("SELECT pg_has_role('%1grp_facilities', 'MEMBER')::text").arg(prefix()), "false" },
        { Staff, others.arg(QStringLiteral("QE020MS"), Staff), "0" },
        { Staff, others.arg(QStringLiteral("QE010MS"), Staff), "0" },
        { Staff, QStringLiteral("SELECT pg_has_role('%1grp_settlement', 'MEMBER')::text").arg(prefix()), "false" },
        { Team, QStringLiteral("SELECT COUNT(*) FROM DATEMP"), "0" },
    };
    for (const auto &r : readings) {
        const QString seen = read(r.user, r.sql);
        EXPECT_TRUE(seen == QLatin1String(r.seen)
            || (seen.contains(QLatin1String("permission denied")) && qstrcmp(r.seen, "0") == 0))
            << r.user.toStdString() << ": " << r.sql.toStdString() << " gave " << seen.toStdString();
    }
    // What the two screens save lands.
    expectWrites({
        { welfare,
            QStringLiteral(
                "INSERT INTO QI300MS (APP_GUBUN, APP_GUBUN_NAME, LIFT_CNT, RENTAL_CNT, SCHOOL_CNT,"
                " SN_SLED_CNT, GONDORA_CNT, WA_SLED_CNT, HORSE_CNT, SAUNA_CNT) VALUES ('ZZ', '시험', 2, 0, 0,"
                " 0, 0, 0, 0, 0)"),
            "" },
        { welfare, QStringLiteral("UPDATE QI300MS SET LIFT_CNT = LIFT_CNT + 1"), "" },
        { Staff, QStringLiteral("INSERT INTO DATEMP (VAL50, VAL1, VAL2) VALUES ('2031-01-01', '연말정산PDF', 'v')"),
            "" },
        { Staff,
            QStringLiteral("INSERT INTO QE050MS (YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, SR_BGN_DATE, SR_END_DATE,"
                           " RE_BGN_DATE, RE_END_DATE) VALUES ('2093', '2094-01-15', '2094-01-31', '2094-01-15',"
                           " '2094-02-28', '2094-02-01', '2094-03-31')"),
            "" },
    });
    // (The import's values are added, never read back: not even by the screen's holder.)
    EXPECT_EQ(read(Staff, QStringLiteral("SELECT COUNT(*) FROM DATEMP")), QStringLiteral("0"));
    giveProgram(Staff, QStringLiteral("QEI170"), false);
    s_admin->execute(QStringLiteral("DELETE FROM DATEMP WHERE VAL50 = '2031-01-01'"));
}

// A closing writes the month's flags it sets and no other: the pay closing (QDI200) the pay flag of a
// month the attendance closing made, the attendance closing (QBI080) the attendance and overtime
// flags, adding the month's row; neither removes a month. The two screens, reserved to the HR
// department, open here to clerks without the flag (whose rights are the screens' alone) so that
// the rule of each screen shows. Nothing refused moves a row.
// A login without any program (a labourer's) reads what signing in needs and his own rows, none of
// the company's: not the employees, their attendance and overtime, the labourers', the part-timers'
// days, families or maternity leaves. The program still starts for him, on an empty menu; once his
// rights hold a program he reads what every user reads, and without it no more.
TEST_F(RolesTest, ALoginWithoutAnyProgramReadsOnlyWhatSigningInNeeds)
{
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    ASSERT_EQ(scalar(*s_admin, QStringLiteral("SELECT cardinality(insa_rights_programs(:pEMP_NO))"), labourer),
        QStringLiteral("0"));
    const QString others = QStringLiteral("SELECT COUNT(*) FROM ZA010MS WHERE EMP_NO <> '%1'").arg(labourer);
    const QStringList company { QStringLiteral("SELECT COUNT(*) FROM QA010MS"),
        QStringLiteral("SELECT COUNT(*) FROM QB040MS"), QStringLiteral("SELECT COUNT(*) FROM QB070MS"),
        QStringLiteral("SELECT COUNT(*) FROM QG100MS"), QStringLiteral("SELECT COUNT(*) FROM QK021DT"),
        QStringLiteral("SELECT COUNT(*) FROM QI310MS"), QStringLiteral("SELECT COUNT(*) FROM QB130MS"), others };
    for (const QString &sql : company)
        ASSERT_NE(scalar(*s_admin, sql), QStringLiteral("0")) << sql.toStdString();
    // What a statement gives him: its count, or "refused".
    const auto seen = [&](const QString &sql) {
        auto user = signIn(labourer);
        return failure(*user, sql).contains(QLatin1String("permission denied")) ? QStringLiteral("refused")
                                                                                : scalar(*user, sql);
    };
    for (const QString &sql : company) {
        const QString got = seen(sql);
        EXPECT_TRUE(got == QLatin1String("refused") || got == QLatin1String("0"))
            << sql.toStdString() << " gave " << got.toStdString();
    }
    EXPECT_EQ(
        seen(QStringLiteral("SELECT COUNT(*) FROM ZA010MS WHERE EMP_NO = '%1'").arg(labourer)), QStringLiteral("1"));
    EXPECT_EQ(seen(QStringLiteral("SELECT insa_session_emp_no()")), labourer);
    // The server's placing of people answers him for himself alone: another's posts, departments
    // and kind of member are not there; a user with a program learns them as the open columns of
    // the orders tell him.
    const QString other = scalar(*s_admin,
        QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS WHERE LAB_NO <> :pEMP_NO AND WORK_AREA IS NOT NULL"), labourer);
    ASSERT_FALSE(other.isEmpty());
    const QString waged = scalar(*s_admin,
        QStringLiteral("SELECT MIN(LAB_NO) FROM QG060MS WHERE LAB_NO <> :pEMP_NO AND COALESCE(AFF_DEPT, '') <> ''"),
        labourer);
    ASSERT_FALSE(waged.isEmpty());
    const struct
    {
        QString sql;
        QString who;
        bool answered;
    } placings[] = {
        { QStringLiteral("SELECT COUNT(*) FROM insa_posts_of('%1', insa_today())"), Team, false },
        { QStringLiteral("SELECT COALESCE(insa_row_dept('%1', NULL), '-')"), Team, false },
        { QStringLiteral("SELECT COALESCE(insa_row_dept_path('%1', NULL), '-')"), other, false },
        { QStringLiteral("SELECT COUNT(*) FROM insa_lab_dept_paths('%1', NULL)"), other, false },
        { QStringLiteral("SELECT COALESCE(insa_member_kind('%1' || '00'), '-')"), Team, false },
        { QStringLiteral("SELECT COUNT(*) FROM insa_lab_wage_paths('%1', '2000-01-01', insa_today())"), waged, false },
        { QStringLiteral("SELECT COUNT(*) FROM insa_approval_users() WHERE '%1' <> ''"), Team, false },
        { QStringLiteral("SELECT COALESCE(insa_row_dept_path('%1', NULL), '-')"), labourer, true },
        { QStringLiteral("SELECT COALESCE(insa_member_kind('%1' || '00'), '-')"), labourer, true },
    };
    for (const auto &p : placings) {
        const QString sql = p.sql.arg(p.who);
        const QString truth = scalar(*s_admin, sql);
        ASSERT_NE(truth, QStringLiteral("0")) << sql.toStdString();
        ASSERT_NE(truth, QStringLiteral("-")) << sql.toStdString();
        EXPECT_EQ(seen(sql),
            p.answered                   ? truth
                : sql.contains(u"COUNT") ? QStringLiteral("0")
                                         : QStringLiteral("-"))
            << sql.toStdString();
        EXPECT_EQ(scalar(*signIn(Staff), sql), truth) << sql.toStdString();
    }

    registerProgramScreens();
    QTemporaryDir dir;
    writeSettings(dir.path());
    {
        test::ScriptedDialogs dialogs;
        Startup startup(dir.path());
        startup.setHandOverReader([&] { return signin::encodeSignIn(LabourerPassword); });
        EXPECT_TRUE(startup.run({ QStringLiteral("PGT"), roleOf(labourer), labourer, QStringLiteral("노무") }))
            << dialogs.texts().join(u'|').toStdString();
    }

    giveProgram(labourer, QStringLiteral("QBI065"), true);
    EXPECT_EQ(seen(company.first()), scalar(*s_admin, company.first()));
    giveProgram(labourer, QStringLiteral("QBI065"), false);
    EXPECT_EQ(seen(company.first()), QStringLiteral("refused"));
}

// A program counts only where its screen opens: the clerks whose rights hold screens reserved to the
// HR department (ZA160MS) but whose own posts lack the right over all departments write nothing of
// those programs' tables, and the flag given as the rights screen (QJI060) gives it opens them, and
// taken back closes them again; the flag opens no table of a program he does not hold. Nothing
// refused moves a row.
TEST_F(RolesTest, AProgramCountsOnlyWhereItsScreenOpens)
{
    const QString personnelClerk = QStringLiteral("10190033");
    const QString settlementClerk = s_keepers.value(QStringLiteral("settlement"));
    const struct
    {
        QString user;
        const char *program; // the program reserved to HR in his rights that writes the table, if any
        QString sql;
    } cases[] = {
        // A concurrent post of division head over the company for the team leader.
        { personnelClerk, "QAI150",
            QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_DUTY_CODE,"
                           " ANN_AFF_DEPT_CODE) VALUES ('10000003', '2026121601', '2026-12-16', '18', '02', '14',"
                           " '0000')") },
        { personnelClerk, "QAI150",
            QStringLiteral("UPDATE QA140MS SET ANN_REM = 'x' WHERE EMP_NO = '10000003' AND ANN_FIX_DATE IS NULL") },
        { Clerk, "QDI340",
            QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209912', 10)") },
        // A leaver's retirement pay, through the settlement group.
        { settlementClerk, "QEI010",
            QStringLiteral("UPDATE QE010MS SET RCAL_RET_AMT = RCAL_RET_AMT + 10000000, RCAL_CALC_YN = 'N'") },
        // With the flag, still no other program's table: the orders are not the pay clerk's, nor the
        // withholding table the settlement clerk's.
        { Clerk, nullptr,
            QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_DUTY_CODE,"
                           " ANN_AFF_DEPT_CODE) VALUES ('10000003', '2026121699', '2026-12-16', '18', '14', '0000')") },
        { settlementClerk, nullptr, QStringLiteral("UPDATE QH026MS SET TAX_FAM_1 = 0 WHERE true") },
        { settlementClerk, nullptr, QStringLiteral("DELETE FROM QC030MS") },
        // The pay results by the pay screens, which the flag opens to the pay clerk; the flag puts
        // the other clerks in the pay and labour groups, which lets them read the pay, not write it.
        { Clerk, "QDI210", QStringLiteral("UPDATE QD110MS SET PAY_REAL_AMT = PAY_REAL_AMT") },
        { settlementClerk, nullptr, QStringLiteral("UPDATE QD110MS SET PAY_REAL_AMT = PAY_REAL_AMT") },
        { personnelClerk, nullptr, QStringLiteral("UPDATE QG120MS SET U_IP = U_IP") },
    };
    const QStringList tables { QStringLiteral("QA140MS"), QStringLiteral("QA140HS"), QStringLiteral("QB110MS"),
        QStringLiteral("QE010MS"), QStringLiteral("QH026MS"), QStringLiteral("QC030MS"), QStringLiteral("QD110MS"),
        QStringLiteral("QG120MS") };
    // An unconfirmed order (a transfer with the position and grade it requires), which the orders
    // screen changes.
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE,"
                                    " ANN_POS_CODE, ANN_CLS_CODE) VALUES ('10000003', '2091050101', '2091-05-01', '03',"
                                    " '01', '01', '01')"));
    const QStringList before = fingerprint(tables);
    const auto flag = [&](const QString &empNo, const char *yn) {
        s_admin->execute(
            QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '%2'").arg(QLatin1String(yn), empNo));
    };
    const auto holds = [&](const QString &empNo, const char *program) {
        return scalar(*s_admin,
                   QStringLiteral("SELECT COUNT(*) FROM unnest(insa_rights_programs(:pEMP_NO)) p"
                                  " WHERE p = '%1'")
                       .arg(QLatin1String(program)),
                   empNo)
            == u"1";
    };
    for (const char *yn : { "N", "Y", "N" }) {
        const bool hr = *yn == 'Y';
        for (const auto &c : cases)
            flag(c.user, yn);
        for (const auto &c : cases) {
            const std::string at = c.user.toStdString() + " (" + yn + "): " + c.sql.toStdString();
            const bool opens = hr && c.program;
            if (c.program)
                EXPECT_EQ(holds(c.user, c.program), hr) << at;
            auto user = signIn(c.user);
            db::Transaction tx(*user);
            const auto [error, rows] = attempt(*user, c.sql);
            tx.rollback();
            if (opens)
                EXPECT_TRUE(error.isEmpty() && rows > 0) << at << " gave " << error.toStdString();
            else
                EXPECT_TRUE(error.contains(u"permission denied") || (error.isEmpty() && rows == 0))
                    << at << " gave " << error.toStdString() << ", " << rows << " rows";
        }
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '10000003' AND ANN_SEQ_NO = '2091050101'"));
    EXPECT_EQ(groupsOf(personnelClerk), "");
    EXPECT_EQ(groupsOf(settlementClerk), "settlement");
}

// HR goes by the same screens' rules as everyone, only over every department and approval level:
// its closed months, its frozen rows and its columns hold for the HR user, for a clerk whom the
// HR flag gives the pay run and for the counters.
TEST_F(RolesTest, HrWritesWithinItsScreensRules)
{
    const QString settlementClerk = s_keepers.value(QStringLiteral("settlement"));
    const QString emp = QStringLiteral("10190001");
    // The month of 2093-03-02 closed; today and the two days before open (the day entry takes no day
    // after today). The day entry rows: of the closed month; open, approved by the team, approved
    // by HR (the demo's of those days kept aside); an overtime application in the closed month; a
    // leave balance.
    const QString closed = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2093-03-02')"));
    closeMonth({ "QB080MS" }, closed);
    const QString open = dayFrom(0), teamApproved = dayFrom(-1), hrApproved = dayFrom(-2);
    const QString empDays
        = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3', '%4')").arg(emp, open, teamApproved, hrApproved);
    keepAside("QB040MS", empDays);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(empDays));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, ATTE_TIME, TEAM_APPR_YN,"
                                    " AFF_APPR_YN) VALUES ('2093-03-02', '%1', '01', '0900', 'N', 'N'),"
                                    " ('%2', '%1', '01', '0900', 'N', 'N'),"
                                    " ('%3', '%1', '01', '0900', 'Y', 'N'),"
                                    " ('%4', '%1', '01', '0900', 'Y', 'Y')")
                         .arg(emp, open, teamApproved, hrApproved));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT) VALUES"
                                    " ('2093-03-02', '%1', '1800', '2000', 2)")
                         .arg(emp));
    // The balances of four months, each paid out by the runs of the month before: April's regular
    // pay open, June's closed, July's none, August's regular pay closed and its accumulated rest's
    // run open.
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI, R_MONT_HOLI, R_ACCU_HOLI)"
                                    " SELECT M, '%1', 1, 1, 1 FROM unnest('{209305,209307,209308,209309}'::text[]) M")
                         .arg(emp));
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('209304', '01', 'N'),"
                                    " ('209306', '01', 'Y'), ('209308', '01', 'Y'), ('209308', '05', 'N')"));
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('TST', 'H', 7),"
                                    " ('YCAL', '2093', 7)"));
    const auto day = [&](const QString &date, const char *change) {
        return QStringLiteral("UPDATE QB040MS SET %1 WHERE WORK_DATE = '%2' AND EMP_NO = '%3'")
            .arg(QLatin1String(change), date, emp);
    };
    const auto balance = [&](const char *change, const char *month = "209305") {
        return QStringLiteral("UPDATE QB100MS SET %1 WHERE WORK_MONT = '%3' AND EMP_NO = '%2'")
            .arg(QLatin1String(change), emp, QLatin1String(month));
    };
    const auto flag = [&](const char *yn) {
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO IN ('%2', '%3')")
                             .arg(QLatin1String(yn), Clerk, settlementClerk));
    };
    flag("Y");
    const QStringList balances = fingerprint({ QStringLiteral("QB100MS") });
    expectWrites({
        // The day entry: an open day, a day the team approved; not the closed month nor a day HR
        // approved.
        { Hr, day(open, "ATTE_TIME = '0700'"), "" },
        { Hr, day(teamApproved, "ATTE_TIME = '0700'"), "" },
        { Hr, day(hrApproved, "ATTE_TIME = '0700'"), "ORA-20985" },
        { Hr, day(QStringLiteral("2093-03-02"), "ATTE_TIME = '0700'"), "근태 마감이 완료되었으므로" },
        { Hr, "DELETE FROM QB040MS WHERE WORK_DATE = '2093-03-02'", "ORA-20985" },
        { Hr, "UPDATE QB060MS SET BIGO = 'x' WHERE WORK_DATE = '2093-03-02'", "ORA-20985" },
        // One screen takes the change whole: the day entry writes no approval.
        { Hr, day(open, "ATTE_TIME = '0700', AFF_APPR_YN = 'Y'"), "ORA-20981" },
        // The pay run's four columns of the balances and nothing else, while a run of the month
        // before that pays leave is open.
        { Clerk, balance("R_MONT_HOLI = R_MONT_HOLI - 1, P_MONT_HOLI = 1"), "" },
        { Clerk, balance("R_ACCU_HOLI = 0, P_ACCU_HOLI = 1", "209309"), "" },
        // Days only moved between the remaining and the paid ones, none emptied.
        { Clerk, balance("R_ACCU_HOLI = 30"), "그 합은 바뀌지 않습니다" },
        { Clerk, balance("R_MONT_HOLI = 0, P_MONT_HOLI = 2"), "그 합은 바뀌지 않습니다" },
        { Clerk, balance("R_ACCU_HOLI = NULL, P_ACCU_HOLI = 1"), "그 합은 바뀌지 않습니다" },
        { Clerk, balance("R_MONT_HOLI = R_MONT_HOLI - 1, P_MONT_HOLI = 1", "209307"),
            "[2093-06] 의 [급여] 마감이 완료되었으므로, 정산 할수 없습니다." },
        { Clerk, balance("P_ACCU_HOLI = NULL", "209307"), "[2093-06] 의 [급여] 마감이 완료되었으므로" },
        { Clerk, balance("R_MONT_HOLI = R_MONT_HOLI + 3", "209308"),
            "[2093-07] 의 [급여] 급상여 자료가 등록되지 않았습니다." },
        { Clerk, balance("WEEK_HOLI = 99"), "ORA-20981" },
        { Clerk, balance("ACCU_HOLI = 99, R_ACCU_HOLI = 99"), "ORA-20981" },
        { Clerk, "DELETE FROM QB100MS WHERE WORK_MONT = '209305'", "ORA-20981" },
        { Clerk, "INSERT INTO QB100MS (EMP_NO, WORK_MONT, WEEK_HOLI) VALUES ('" + emp + "', '209306', 50)",
            "ORA-20981" },
        // The counters move on by one, whoever draws them, and only by a screen drawing their kind.
        { settlementClerk, "UPDATE ZX950MS SET LAST_NO = 0 WHERE SEQ_KIND = 'TST'", "refused" },
        { Hr, "UPDATE ZX950MS SET LAST_NO = 0 WHERE SEQ_KIND = 'TST'", "refused" },
        { Hr, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'TST'", "refused" },
        { settlementClerk, "UPDATE ZX950MS SET LAST_NO = 0 WHERE SEQ_KIND = 'YCAL' AND SEQ_PREFIX = '2093'",
            "ORA-20984" },
        { settlementClerk, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'YCAL' AND SEQ_PREFIX = '2093'",
            "" },
        { Hr, "INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QL', '1693', 5)", "ORA-20984" },
    });
    EXPECT_EQ(fingerprint({ QStringLiteral("QB100MS") }), balances);
    flag("N");
    giveBack("QB040MS", QStringLiteral("WORK_DATE LIKE '2093-%' OR (") + empDays + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2093-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(closed));
    s_admin->execute(
        QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'TST' OR (SEQ_KIND = 'YCAL' AND SEQ_PREFIX = '2093')"));
}

// The right over all departments puts a clerk in every group, yet he writes the rights, the users,
// the personnel master, the codes, the labourers' notices and others' year-end rows only while his
// rights hold a program that writes the table: each statement is refused to the pay clerk with the
// right, and lands once that program is added to his rights (none writes the rights tables).
TEST_F(RolesTest, TheHrRightWritesATableOnlyThroughAProgramThatWritesIt)
{
    const struct
    {
        const char *program; // the program that writes the table, if any
        QString sql;
        bool holderWrites = true; // whether the statement is one that the program's screen makes
    } cases[] = {
        { nullptr,
            QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA',"
                           " 'QAI150', 'Y')")
                .arg(Clerk) },
        { nullptr,
            QStringLiteral(
                "INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('INSA', 'PAY', 'QJI060')") },
        { nullptr, QStringLiteral("UPDATE ZA130MS SET PROJECT_LEVEL = 'HR' WHERE EMP_NO = '%1'").arg(Clerk) },
        { nullptr, QStringLiteral("DELETE FROM ZA050MS") },
        { nullptr, QStringLiteral("DELETE FROM ZA140MS") },
        { nullptr, QStringLiteral("DELETE FROM ZX020MS") },
        { nullptr, QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '%1'").arg(Hr) },
        { nullptr, QStringLiteral("UPDATE ZA010MS SET ADMIN_YN = 'Y' WHERE EMP_NO = '%1'").arg(Staff) },
        { "QAI010",
            QStringLiteral("UPDATE ZA010MS SET EMP_NAME = (SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = '%1')"
                           " WHERE EMP_NO = '%1'")
                .arg(Hr) },
        { "QJI060", QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Staff) },
        { "QAI010", QStringLiteral("DELETE FROM QA020MS") },
        { "QGI240", QStringLiteral("DELETE FROM QG180MS") },
        { "QGI240", QStringLiteral("DELETE FROM QG190MS") },
        { "QGI240", QStringLiteral("DELETE FROM QG210MS") },
        // Others' year-end rows: the monthly pay, the donations.
        { "QEI120", QStringLiteral("DELETE FROM QE021DT WHERE EMP_NO = '%1'").arg(Staff) },
        { "QEI111", QStringLiteral("UPDATE QE021MS SET U_IP = 'x' WHERE EMP_NO <> '%1'").arg(Clerk) },
        // The codes, calendars and labour figures that no screen writes.
        { nullptr, QStringLiteral("INSERT INTO VA020MS (ACCT_CODE) VALUES ('X1')") },
        { nullptr, QStringLiteral("INSERT INTO ZX030MS (ZIP_CODE, SEQ_NO) VALUES ('000000', 1)") },
        { nullptr, QStringLiteral("INSERT INTO ZX035MS (ZIP_CODE, SEQ_NO) VALUES ('000000', 1)") },
        { nullptr, QStringLiteral("DELETE FROM ZX900DT") },
        { nullptr, QStringLiteral("DELETE FROM QB024MS") },
        { nullptr, QStringLiteral("DELETE FROM QG920MS") },
        { nullptr, QStringLiteral("DELETE FROM QG130MS") },
        { nullptr, QStringLiteral("DELETE FROM QG200MS") },
        { nullptr, QStringLiteral("INSERT INTO QG010MS_2019 (LAB_NO) VALUES ('X0000001')") },
        // An employee's photo and lists: the personnel master, and the orders' removal of a hire.
        { "QAI010", QStringLiteral("INSERT INTO QA010DT (EMP_NO) VALUES ('%1')").arg(Staff) },
        { "QAI010", QStringLiteral("INSERT INTO QA030MS (EMP_NO, SCHS_GRA_YM) VALUES ('%1', '201002')").arg(Staff) },
        { "QAI010",
            QStringLiteral("INSERT INTO QA040MS (EMP_NO, CARE_ENT_DATE) VALUES ('%1', '2001-03-02')").arg(Staff) },
        { "QAI010", QStringLiteral("INSERT INTO QA050MS (EMP_NO, LICE_SEQ_NO) VALUES ('%1', 1)").arg(Staff) },
        { "QAI010",
            QStringLiteral("INSERT INTO QA070MS (EMP_NO, AWRD_DATE, AWRD_CODE) VALUES ('%1', '2020-01-02', '01')")
                .arg(Staff) },
        { "QAI010",
            QStringLiteral("INSERT INTO QA110MS (EMP_NO, TRIP_BGN_DATE) VALUES ('%1', '2020-01-02')").arg(Staff) },
        { "QAI150", QStringLiteral("DELETE FROM QA120MS WHERE EMP_NO = '%1'").arg(Staff) },
        { "QAI170", QStringLiteral("UPDATE QA210MS SET U_IP = 'x'") },
        { "QAI210", QStringLiteral("DELETE FROM QA220MS") },
        // Others' gondola tickets (a coupon at a time, as the screen cancels them), the facility
        // counts, others' SMS templates (removed, not changed).
        { "QII370",
            QStringLiteral("DELETE FROM BB050MS WHERE RF_NUMBER = (SELECT MIN(RF_NUMBER) FROM BB050MS WHERE EMP_NO <>"
                           " '%1')")
                .arg(Clerk) },
        { "QII350", QStringLiteral("UPDATE QI300MS SET LIFT_CNT = 9") },
        // (Others' templates of the employees' SMS screen's own kinds.)
        { "QMS010",
            QStringLiteral("DELETE FROM QM010MS WHERE U_EMP_NO <> '%1' AND MSG_TITLE IN ('Q01', 'Q02', 'Q03', 'Q04')")
                .arg(Clerk) },
        { "QMS010", QStringLiteral("UPDATE QM010MS SET MSG_MEMO = 'x' WHERE U_EMP_NO <> '%1'").arg(Clerk), false },
        // A labourer's careers, licences, family, schooling and languages.
        { "QGI010", QStringLiteral("UPDATE QG012DT SET U_IP = 'x'") },
        { "QGI030", QStringLiteral("INSERT INTO QG013DT (LAB_NO, SEQ_NO) SELECT MIN(LAB_NO), 99 FROM QG010MS") },
        { "QGI035", QStringLiteral("DELETE FROM QG015DT") },
        { "QGI010", QStringLiteral("UPDATE QG016DT SET U_IP = 'x'") },
        { "QGI010", QStringLiteral("INSERT INTO QG017DT (LAB_NO, SEQ_NO) SELECT MIN(LAB_NO), 99 FROM QG010MS") },
    };
    // A union post to remove, as the orders remove a cancelled hire's.
    s_admin->execute(
        QStringLiteral("INSERT INTO QA120MS (EMP_NO, LUNI_BGN_DATE) VALUES ('%1', '2020-01-02')").arg(Staff));
    // The tables tried, each of which has a row to change or remove.
    static const QRegularExpression target(QStringLiteral("^(INSERT INTO|UPDATE|DELETE FROM) (\\w+)"));
    QStringList tables;
    for (const auto &c : cases) {
        const QRegularExpressionMatch m = target.match(c.sql);
        ASSERT_TRUE(m.hasMatch()) << c.sql.toStdString();
        if (!tables.contains(m.captured(2)))
            tables << m.captured(2);
        if (m.captured(1) != QLatin1String("INSERT INTO"))
            ASSERT_NE(
                scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.captured(2))), QStringLiteral("0"))
                << m.captured(2).toStdString() << " has no row to try";
    }
    const QStringList before = fingerprint(tables);
    const auto give = [&](const char *program, bool given) { giveProgram(Clerk, QLatin1String(program), given); };
    const auto run = [&](const QString &sql) {
        auto user = signIn(Clerk);
        db::Transaction tx(*user);
        const auto result = attempt(*user, sql);
        tx.rollback();
        return result;
    };
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    for (const auto &c : cases) {
        const std::string at = c.sql.toStdString();
        if (c.program)
            ASSERT_EQ(scalar(*s_admin,
                          QStringLiteral("SELECT COUNT(*) FROM unnest(insa_rights_programs(:pEMP_NO)) p WHERE p = '%1'")
                              .arg(QLatin1String(c.program)),
                          Clerk),
                QStringLiteral("0"))
                << at << ": the clerk holds " << c.program;
        const auto [refusal, none] = run(c.sql);
        EXPECT_TRUE(!refusal.isEmpty() || none == 0) << at << " ran on " << none << " rows";
        if (!c.program)
            continue;
        give(c.program, true);
        const auto [error, rows] = run(c.sql);
        give(c.program, false);
        if (c.holderWrites)
            EXPECT_TRUE(error.isEmpty() && rows > 0) << at << " with " << c.program << " gave " << error.toStdString();
        else
            EXPECT_TRUE(!error.isEmpty() || rows == 0) << at << " with " << c.program << " ran on " << rows << " rows";
    }
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QA120MS WHERE EMP_NO = '%1'").arg(Staff));
}

// docs/operations.md lists the programs that bring each group: for every program of the menus the
// list and the database's rule agree.
TEST_F(RolesTest, TheOperationsGuideListsTheProgramsOfEachGroup)
{
    QFile guide(QDir(QStringLiteral(INSA_SEED_DIR)).filePath(QStringLiteral("../../docs/operations.md")));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpression row(
        QStringLiteral("^\\| `grp_(labour|parttime|settlement|facilities|personnel)` \\|(.*)\\|\\s*$"));
    const QRegularExpression id(QStringLiteral("`([A-Z0-9]+)(…?)`"));
    std::map<QString, QString> exact; // program id: group
    std::map<QString, QString> prefixes; // "QK": group
    for (const QString &line : QString::fromUtf8(guide.readAll()).split(u'\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (!m.hasMatch())
            continue;
        for (const QRegularExpressionMatch &p : id.globalMatch(m.captured(2)))
            (p.captured(2).isEmpty() ? exact : prefixes)[p.captured(1)] = m.captured(1);
    }
    ASSERT_FALSE(exact.empty());
    db::Query programs(*s_admin,
        QStringLiteral("SELECT DISTINCT PROGRAM_ID, COALESCE(insa_program_group(PROGRAM_ID), '') FROM ZA050MS"
                       " ORDER BY PROGRAM_ID"));
    programs.exec();
    int grouped = 0;
    while (programs.next()) {
        const QString program = programs.str(0);
        QString listed;
        if (const auto at = exact.find(program); at != exact.end())
            listed = at->second;
        for (const auto &[prefix, group] : prefixes)
            if (program.startsWith(prefix))
                listed = group;
        EXPECT_EQ(listed, programs.str(1)) << program.toStdString();
        grouped += listed.isEmpty() ? 0 : 1;
    }
    EXPECT_GE(grouped, int(exact.size()));
}

// The rights tables and the flags that put a user in every group are the HR group's to change:
// no other user gives himself a group.
TEST_F(RolesTest, OnlyHrChangesWhatDecidesTheGroups)
{
    const struct
    {
        QString user;
        const char *sql;
        const char *refusal; // "" where it runs, "no row" where the row rules leave him none of its rows
    } cases[] = {
        { Team, "INSERT INTO ZA150MS VALUES ('10000003', 'INSA', 'QGI120', 'Y')", "permission denied" },
        { Team, "UPDATE ZA130MS SET PROJECT_LEVEL = 'ADMIN' WHERE EMP_NO = '10000003'", "permission denied" },
        { Team, "INSERT INTO ZA140MS VALUES ('INSA', 'TEAM', 'QGI060')", "permission denied" },
        { Staff, "DELETE FROM ZA050MS WHERE 1 = 0", "permission denied" },
        { Team, "SELECT COUNT(*) FROM ZA150MS", "" },
        { Team, "UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '10000003'", "no row" },
        { Team, "UPDATE ZA010MS SET ADMIN_YN = 'Y' WHERE EMP_NO = '10000003'", "permission denied" },
        { Staff, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000031', 'x', 'Y', 'Y')",
            "permission denied" },
        { s_keepers.value(QStringLiteral("labour")),
            "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000031', 'x', 'Y', 'Y')",
            "ORA-20964" },
        { Team, "UPDATE ZA010MS SET EMP_NO = '77000032' WHERE EMP_NO = '10000001'", "permission denied" },
        { Team, "UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000002'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_RET_DATE = '2026-01-01' WHERE EMP_NO = '10000002'", "no row" },
        // Nor does he hold another's row by a change of nothing, no screen of his writing the table.
        { Team, "UPDATE ZA010MS SET EMP_NAME = EMP_NAME, USE_YN = USE_YN WHERE EMP_NO = '10000001'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME WHERE EMP_NO = '10000002'", "no row" },
        { Hr, "UPDATE ZA150MS SET ADD_YN = ADD_YN WHERE EMP_NO = '10000002'", "permission denied" },
        { Hr, "UPDATE QA010MS SET EMP_AFF_YN = EMP_AFF_YN WHERE EMP_NO = '10000003'", "" },
    };
    Sessions users;
    for (const auto &c : cases) {
        db::Connection &user = users.of(c.user);
        QString error;
        int rows = 0;
        {
            db::Transaction undone(user);
            std::tie(error, rows) = attempt(user, QString::fromLatin1(c.sql));
        }
        if (qstrcmp(c.refusal, "no row") == 0)
            EXPECT_TRUE(error.isEmpty() && rows == 0)
                << c.user.toStdString() << ": " << c.sql << " gave " << error.toStdString() << ", " << rows;
        else if (*c.refusal == 0)
            EXPECT_EQ(error, QString()) << c.user.toStdString() << ": " << c.sql;
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal)))
                << c.user.toStdString() << ": " << c.sql << " gave " << error.toStdString();
    }
    EXPECT_EQ(groupsOf(Team), "");
}

// The program's users are the user administration's: no user locks a user out, renames him or
// removes him, his own row included, HR neither; the labourer records write their labourers' logins
// under a user with the right to them, the personnel master an employee's name as it saved it.
TEST_F(RolesTest, OnlyTheirKeepersWriteTheProgramsUsers)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString personnel = s_keepers.value(QStringLiteral("settlement"));
    // A labourer number that is also an employee's, and the personnel master for one keeper.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO) VALUES ('10000003')"));
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1',"
                                    " 'INSA', 'QAI010', 'Y')")
                         .arg(personnel));
    const auto state = [] {
        return scalar(*s_admin,
                   QStringLiteral("SELECT string_agg(EMP_NO || ':' || COALESCE(EMP_NAME, '') || ':' || USE_YN, ' '"
                                  " ORDER BY EMP_NO) FROM ZA010MS"))
            + QLatin1Char('|')
            + scalar(*s_admin,
                QStringLiteral("SELECT string_agg(rolname || ':' || rolcanlogin, ' ' ORDER BY rolname) FROM pg_roles"
                               " WHERE starts_with(rolname, :pEMP_NO)"),
                prefix());
    };
    const QString before = state();
    const std::vector<Refusal> refused = {
        { Staff, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10000003'", "no row" },
        { Staff, "UPDATE ZA010MS SET EMP_NAME = '가짜' WHERE EMP_NO = '10000003'", "no row" },
        { Staff, "UPDATE ZA010MS SET EMP_NO = '77000041' WHERE EMP_NO = '10000003'", "permission denied" },
        { Staff, "DELETE FROM ZA010MS WHERE EMP_NO = '10000003'", "permission denied" },
        { Staff, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000041', 'x', 'Y', 'N')",
            "permission denied" },
        { Staff, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '16240002'", "no row" },
        { Team, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10000003'", "no row" },
        { Team, "UPDATE ZA010MS SET PASSWORD_HASH = NULL WHERE EMP_NO = '10000003'", "permission denied" },
        { labour, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10190001'", "no row" },
        { labour, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10000003'", "no row" },
        { labour, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO IN (SELECT EMP_NO FROM QA010MS)", "no row" },
        { labour, "DELETE FROM ZA010MS WHERE EMP_NO = '10190001'", "ORA-20965" },
        { labour, "UPDATE ZA010MS SET EMP_NO = '16249999' WHERE EMP_NO = '16240002'", "ORA-20965" },
        { labour, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000041', 'x', 'Y', 'N')",
            "ORA-20965" },
        { personnel, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10000003'", "ORA-20965" },
        { personnel, "UPDATE ZA010MS SET EMP_NAME = '가짜' WHERE EMP_NO = '16240002'", "no row" },
        { personnel, "DELETE FROM ZA010MS WHERE EMP_NO = '10000003'", "permission denied" },
        { personnel, "UPDATE ZA010MS SET EMP_NAME = '가짜' WHERE EMP_NO = '10190001'", "ORA-20965" },
        // HR's personnel master and labourer screens write no more of them than anyone's.
        { Hr, "UPDATE ZA010MS SET EMP_NO = '77000041' WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "UPDATE ZA010MS SET PASSWORD_HASH = 'x' WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "UPDATE ZA010MS SET EMP_NAME = '가짜' WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "DELETE FROM ZA010MS WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "DELETE FROM ZA010MS WHERE EMP_NO = '10000001'", "ORA-20964" },
        { Hr, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000041', 'x', 'Y', 'N')",
            "ORA-20965" },
        // A change of nothing, as anyone's, of a row he does not write.
        { Staff, "UPDATE ZA010MS SET USE_YN = USE_YN", "no row" },
        { labour, "UPDATE ZA010MS SET EMP_NAME = EMP_NAME WHERE EMP_NO = '10190001'", "no row" },
    };
    expectRefused(refused);
    EXPECT_EQ(state(), before);
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '10000003'"));
    EXPECT_NO_THROW(signIn(Team));

    const auto login = [&](const QString &empNo) {
        return scalar(*s_admin,
            QStringLiteral("SELECT Z.EMP_NAME || ':' || Z.USE_YN || ':' || R.rolcanlogin FROM ZA010MS Z, pg_roles R"
                           " WHERE Z.EMP_NO = :pEMP_NO AND R.rolname = insa_role_prefix() || Z.EMP_NO"),
            empNo)
            .toStdString();
    };
    // The labourer records of a keeper: a new labourer's login, his leaving and return, his removal.
    {
        auto keeper = signIn(labour);
        const insa::labour::Writer writer { labour, QStringLiteral("10.0.0.1") };
        db::Transaction added(*keeper);
        const QString fresh = procs::nextAdminNo(*keeper, QStringLiteral("QL"),
            scalar(*s_admin, QStringLiteral("SELECT substr(insa_today(), 3, 2)")), labour, writer.ip);
        keeper->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME) VALUES ('%1', '신입')").arg(fresh));
        added.commit();
        const auto ended = [&](const char *end) {
            keeper->execute(QStringLiteral("UPDATE QG010MS SET LAB_END_DATE = %1 WHERE LAB_NO = '%2'")
                                .arg(QLatin1String(end), fresh));
        };
        // Only as the records write it: his name there, in use as his contract end gives, and no
        // password of the keeper's, plain or hashed (one of his own choosing would sign him in as
        // the labourer wherever the launcher checks the hash).
        const auto refusedNow = [&](const QString &sql) {
            EXPECT_TRUE(attempt(*keeper, sql).first.contains(QStringLiteral("ORA-20965"))) << sql.toStdString();
        };
        const QString chosen
            = QLatin1Char('\'') + security::hashPassword(QStringLiteral("keeper-chose"), 1000) + QLatin1Char('\'');
        const QString inserts[] = {
            QStringLiteral("'아무개', NULL, NULL, 'Y'"),
            QStringLiteral("'신입', 'plain-secret', NULL, 'Y'"),
            QStringLiteral("'신입', NULL, %1, 'Y'").arg(chosen),
            QStringLiteral("'신입', NULL, '%1', 'Y'").arg(security::hashPassword(fresh, 1000)),
            QStringLiteral("'신입', NULL, '', 'Y'"),
            QStringLiteral("'신입', NULL, NULL, 'N'"),
        };
        for (const QString &values : inserts)
            refusedNow(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_CODE, PASSWORD_HASH, USE_YN,"
                                      " ADMIN_YN) VALUES ('%1', %2, 'N')")
                           .arg(fresh, values));
        // The records' save: his login without a password, whatever hash was made ahead for it; his
        // role signs in with none until the administration gives it its first.
        labour::InsertLabLogin(*keeper, fresh, QStringLiteral("신입"), writer, chosen.mid(1, chosen.size() - 2));
        EXPECT_EQ(login(fresh), "신입:Y:true");
        EXPECT_EQ(scalar(*s_admin,
                      QStringLiteral("SELECT COALESCE(PASSWORD_CODE, '-') || COALESCE(PASSWORD_HASH, '-') FROM ZA010MS"
                                     " WHERE EMP_NO = :pEMP_NO"),
                      fresh),
            QStringLiteral("--"));
        for (const QString &password : { fresh, QStringLiteral("keeper-chose") })
            EXPECT_THROW(signIn(fresh, password), db::DbError) << password.toStdString();
        ended("'2020-01-31'");
        refusedNow(QStringLiteral("UPDATE ZA010MS SET EMP_NAME = '신입' WHERE EMP_NO = '%1'").arg(fresh));
        labour::UpdateLabLogin(*keeper, fresh, QStringLiteral("신입"), QStringLiteral("2020-01-31"), writer);
        EXPECT_EQ(login(fresh), "신입:N:false");
        // A leaver's login switched back on.
        refusedNow(QStringLiteral("UPDATE ZA010MS SET USE_YN = 'Y' WHERE EMP_NO = '%1'").arg(fresh));
        EXPECT_EQ(login(fresh), "신입:N:false");
        ended("NULL");
        labour::UpdateLabLogin(*keeper, fresh, QStringLiteral("신입"), QString(), writer);
        EXPECT_EQ(login(fresh), "신입:Y:true");
        // (Its login alone is refused: ALabourersLoginGoesOnlyWithTheLabourer.)
        {
            db::Transaction removed(*keeper);
            labour::DeleteLabourer(*keeper, fresh);
            removed.commit();
        }
        EXPECT_EQ(login(fresh), "");
        EXPECT_EQ(
            scalar(*s_admin, QStringLiteral("SELECT CAST(rolcanlogin AS text) FROM pg_roles WHERE rolname = :pEMP_NO"),
                roleOf(fresh)),
            QStringLiteral("false"));
    }
    // The personnel master's new name of an employee, the one it has just saved there.
    {
        const QString name
            = scalar(*s_admin, QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = '새이름' WHERE EMP_NO = '%1'").arg(Staff));
        auto user = signIn(personnel);
        user->execute(QStringLiteral(
            "UPDATE ZA010MS SET EMP_NAME = '새이름', U_EMP_NO = '%1', U_IP = '10.0.0.1' WHERE EMP_NO = '%2'")
                          .arg(personnel, Staff));
        EXPECT_EQ(login(Staff), "새이름:Y:true");
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = '%1' WHERE EMP_NO = '%2'").arg(name, Staff));
        s_admin->execute(QStringLiteral("UPDATE ZA010MS SET EMP_NAME = '조지호' WHERE EMP_NO = '10190001'"));
    }
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QAI010'").arg(personnel));
}

// A user changes his own password on the server, and only his own.
TEST_F(RolesTest, UsersChangeOnlyTheirOwnPassword)
{
    s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                    " VALUES ('77000003', '시험', 'Y', 'N')"));
    db::roles::setUserPassword(*s_admin, QStringLiteral("77000003"), QStringLiteral("first-pass"));
    {
        // The password the administration set opens nothing until the user changed it himself,
        // and only a password of ten characters or more that is not his number replaces it.
        auto user = signIn(QStringLiteral("77000003"), QStringLiteral("first-pass"));
        EXPECT_TRUE(db::roles::passwordChangeDue(*user));
        for (const char *sql :
            { "SELECT COUNT(*) FROM QA010MS", "SELECT COUNT(*) FROM ZA010MS", "SELECT COUNT(*) FROM QD110MS" })
            EXPECT_TRUE(failure(*user, QString::fromLatin1(sql)).contains(QLatin1String("permission denied"))) << sql;
        for (const char *password : { "short-pw", "77000003" })
            EXPECT_EQ(launcher::changeSignInPassword(
                          *user, QStringLiteral("77000003"), QLatin1String(password), QLatin1String(password)),
                QString::fromUtf8(std::string_view(password) == "77000003" ? "사번과 같은 비밀번호는 쓸 수 없습니다."
                                                                           : "비밀번호는 10자 이상이어야 합니다."));
        try {
            db::roles::changeOwnPassword(*user, QStringLiteral("77000003"));
            ADD_FAILURE() << "the employee number became the password";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.nativeCode(), 20958);
        }
        EXPECT_TRUE(db::roles::passwordChangeDue(*user));
        EXPECT_EQ(launcher::changeSignInPassword(
                      *user, QStringLiteral("77000003"), QStringLiteral("second-pass"), QStringLiteral("second-pass")),
            QString());
        EXPECT_FALSE(db::roles::passwordChangeDue(*user));
        EXPECT_EQ(failure(*user, QStringLiteral("SELECT COUNT(*) FROM ZA010MS")), QString());
        EXPECT_TRUE(failure(*user, QStringLiteral("SELECT insa_change_password('second-pass')"))
                        .contains(QLatin1String("ORA-20961")));
        const QString verifier = db::roles::scramVerifier(*user, QStringLiteral("taken-over"));
        EXPECT_TRUE(failure(*user, QStringLiteral("SELECT insa_set_user_password('10000002', '%1')").arg(verifier))
                        .contains(QLatin1String("permission denied")));
    }
    EXPECT_THROW(signIn(QStringLiteral("77000003"), QStringLiteral("first-pass")), db::DbError);
    EXPECT_NO_THROW(signIn(QStringLiteral("77000003"), QStringLiteral("second-pass")));
    EXPECT_NO_THROW(signIn(Hr));
    // A role that is not a user's changes nothing through the users' function.
    EXPECT_TRUE(failure(*s_admin,
        QStringLiteral("SELECT insa_change_password('%1')")
            .arg(db::roles::scramVerifier(*s_admin, QStringLiteral("x-pass"))))
                    .contains(QLatin1String("ORA-20960")));
    s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '77000003'"));
}

// The program starts only with the launcher's hand-over of the user's own password, as the
// user's own role: anything written by hand opens nothing.
TEST_F(RolesTest, OnlyTheServersSignInStartsTheProgram)
{
    registerProgramScreens();
    QTemporaryDir dir;
    writeSettings(dir.path());
    test::ScriptedDialogs dialogs;
    const QString teamPassword = passwordOf(Team);
    const struct
    {
        const char *name;
        QString dbUser;
        QString empNo;
        QByteArray handOver;
        bool issueToken;
    } refused[] = {
        { "no hand-over", roleOf(Team), Team, QByteArray(), false },
        { "a token written by hand", roleOf(Team), Team, QByteArray(), true },
        { "not a hand-over", roleOf(Team), Team, QByteArrayLiteral("EmpNo=10000003\n"), false },
        { "a wrong password", roleOf(Team), Team, signin::encodeSignIn(QStringLiteral("insa-wrong")), false },
        { "another's role", roleOf(Hr), Hr, signin::encodeSignIn(teamPassword), false },
        { "one's own role under another number", roleOf(Team), Hr, signin::encodeSignIn(teamPassword), false },
    };
    for (const auto &c : refused) {
        dialogs.clear();
        if (c.issueToken) {
            QString error;
            ASSERT_TRUE(signin::issueToken(dir.path(), QStringLiteral("PGT"), c.dbUser, c.empNo, &error));
        }
        Startup startup(dir.path());
        startup.setHandOverReader([&] { return c.handOver; });
        EXPECT_FALSE(startup.run({ QStringLiteral("PGT"), c.dbUser, c.empNo, QStringLiteral("x") })) << c.name;
        EXPECT_FALSE(dialogs.texts().isEmpty()) << c.name;
        EXPECT_TRUE(frmZZD000 == nullptr || !frmZZD000->dbsDB().isOpen()) << c.name;
        QFile::remove(signin::tokenFile(dir.path()));
    }

    dialogs.clear();
    Startup startup(dir.path());
    startup.setHandOverReader([&] { return signin::encodeSignIn(teamPassword); });
    ASSERT_TRUE(startup.run({ QStringLiteral("PGT"), roleOf(Team), Team, QStringLiteral("이팀장") }))
        << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(db::Query::scalar(frmZZD000->dbsDB(), QStringLiteral("SELECT session_user")), roleOf(Team));
    ASSERT_TRUE(startup.mainWindow()->ORAHXConn().isOpen());
    EXPECT_EQ(
        db::Query::scalar(startup.mainWindow()->ORAHXConn(), QStringLiteral("SELECT session_user")), roleOf(Team));
}

// The launcher signs in as the employee's role and hands the password over on standard input:
// no password file, no token; a wrong password or unknown number starts nothing.
TEST_F(RolesTest, TheLauncherSignsInAsTheUsersRole)
{
    QTemporaryDir dir;
    writeSettings(dir.path());
    test::ScriptedDialogs dialogs;
    launcher::TfrmLauncher window(
        dir.path(), QStringLiteral("insa-roles-test-%1").arg(QCoreApplication::applicationPid()));
    QStringList arguments;
    QByteArray input;
    int starts = 0;
    window.setStarter([&](const QString &, const QStringList &args, const QString &, const QByteArray &in, qint64 *) {
        arguments = args;
        input = in;
        ++starts;
        return true;
    });
    const struct
    {
        QString empNo;
        QString password;
    } refused[] = {
        { Team, QStringLiteral("insa-wrong") },
        { QStringLiteral("99999999"), QStringLiteral("insa-team") },
        { QStringLiteral("10000009"), QStringLiteral("insa-gone") },
        { QStringLiteral("1000'0003"), QStringLiteral("insa-team") },
    };
    for (const auto &c : refused) {
        dialogs.clear();
        window.edtEmpNo->setText(c.empNo);
        window.edtPassword->setText(c.password);
        EXPECT_FALSE(window.signIn()) << c.empNo.toStdString();
        EXPECT_EQ(dialogs.texts(), QStringList { launcher::signInMessage(launcher::SignInResult::Refused) })
            << c.empNo.toStdString();
    }
    EXPECT_EQ(starts, 0);

    dialogs.clear();
    window.edtEmpNo->setText(Team);
    window.edtPassword->setText(passwordOf(Team));
    ASSERT_TRUE(window.signIn()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(arguments, (QStringList { QStringLiteral("PGT"), roleOf(Team), Team, QStringLiteral("이팀장") }));
    EXPECT_EQ(signin::decodeSignIn(input), std::optional<QString>(passwordOf(Team)));
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("CVUpdate.ini"))));
    EXPECT_FALSE(QFile::exists(signin::tokenFile(dir.path())));

    // A password the administration set is changed at the sign-in before the program starts.
    s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                    " VALUES ('77000004', '시험', 'Y', 'N')"));
    db::roles::setUserPassword(*s_admin, QStringLiteral("77000004"), QStringLiteral("given-pass"));
    window.close();
    launcher::TfrmLauncher first(
        dir.path(), QStringLiteral("insa-roles-test-first-%1").arg(QCoreApplication::applicationPid()));
    first.setStarter([&](const QString &, const QStringList &args, const QString &, const QByteArray &in, qint64 *) {
        arguments = args;
        input = in;
        return true;
    });
    dialogs.clear();
    bool asked = false;
    dialogs.answerDialog([&](QDialog &d) {
        asked = d.objectName() == QLatin1String("dlgNewPassword");
        d.findChild<QLineEdit *>(QStringLiteral("edtNewPassword"))->setText(QStringLiteral("chosen-pass-4"));
        d.findChild<QLineEdit *>(QStringLiteral("edtConfirmPassword"))->setText(QStringLiteral("chosen-pass-4"));
        return int(QDialog::Accepted);
    });
    first.edtEmpNo->setText(QStringLiteral("77000004"));
    first.edtPassword->setText(QStringLiteral("given-pass"));
    ASSERT_TRUE(first.signIn()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(asked);
    EXPECT_EQ(signin::decodeSignIn(input), std::optional<QString>(QStringLiteral("chosen-pass-4")));
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM ZZ_FIRST_PASSWORD WHERE EMP_NO = '77000004'")),
        QStringLiteral("0"));
    EXPECT_NO_THROW(signIn(QStringLiteral("77000004"), QStringLiteral("chosen-pass-4")));
    s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '77000004'"));
}

// Every screen of each user's menu opens and searches under the user's own role without a
// permission error: the menus decide which screens, so screens added later are walked too. Beside
// HR, the team leader and the employee, the keepers of the labourers, the settlement and the
// welfare, whose groups come from their program rights alone.
TEST_F(RolesTest, EveryMenuScreenWorksUnderTheUsersRole)
{
    registerProgramScreens();
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    LocalIP = QStringLiteral("10.0.0.1");
    for (const QString &empNo : QStringList { Hr, Team, Staff } + s_keepers.values()) {
        auto user = signIn(empNo);
        TfrmZZD000 dm;
        dm.borrowConnection(*user);
        frmZZD000 = &dm;
        SessionEmpNo = empNo;
        LoadEmpInfo(QString());
        int walked = 0;
        {
            TfrmQ0Main main;
            main.ProgramCount = -1;
            main.resize(1024, 768);
            main.setProjectId(QStringLiteral("INSA"));
            main.BuildMenu();
            QList<QPair<QString, QString>> programs;
            for (QAction *menu : main.menuBar()->actions())
                if (menu->menu())
                    for (QAction *item : menu->menu()->actions())
                        if (!item->data().toString().isEmpty())
                            programs << qMakePair(item->text(), item->data().toString());
            EXPECT_FALSE(programs.isEmpty()) << empNo.toStdString();
            for (const auto &[caption, id] : programs) {
                dialogs.clear();
                const std::string at = empNo.toStdString() + " " + id.toStdString();
                if (!ProgramRegistry::factory(ProgramRegistry::screenClass(id)))
                    continue;
                main.OpenProgram(caption, id);
                QPointer<QWidget> screen = main.findProgram(id);
                QApplication::processEvents();
                if (screen) {
                    if (auto *form = qobject_cast<TfrmZQI020 *>(screen.data()); form && form->bbtSearch->isEnabled()) {
                        test::FormDriver driver(form);
                        driver.press(Qt::Key_F3);
                    }
                    QApplication::processEvents();
                    ++walked;
                }
                const QString shown = dialogs.texts().join(u' ');
                for (const char *sign : { "permission denied", "row-level security", "ORA-01031" })
                    EXPECT_FALSE(shown.contains(QLatin1String(sign))) << at << ": " << shown.toStdString();
                if (screen)
                    main.closeProgram(screen);
                QApplication::processEvents();
            }
        }
        EXPECT_GT(walked, 0) << empNo.toStdString();
        frmZZD000 = nullptr;
    }
}

// The pay password is the pay base screen's (QDI090) and the employee's own change: a clerk whose
// other screens write the pay base (the dependants of QEI150) leaves it as it is.
TEST_F(RolesTest, OnlyThePayBaseSetsAPayPassword)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    const auto flag = [&](const char *yn) {
        s_admin->execute(
            QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '%2'").arg(QLatin1String(yn), settler));
    };
    flag("Y");
    const bool holds = scalar(*s_admin,
                           QStringLiteral("SELECT CASE WHEN insa_rights_programs(:pEMP_NO) && '{QEI150}' AND NOT "
                                          "insa_rights_programs(:pEMP_NO) && '{QDI090}' THEN 'Y' END"),
                           settler)
        == u"Y";
    const QString before = scalar(*s_admin,
        QStringLiteral("SELECT md5(string_agg(EMP_NO || COALESCE(PAY_PW, '-'), ','"
                       " ORDER BY EMP_NO)) FROM QD040MS"));
    if (holds) {
        const std::vector<WriteCase> cases {
            { settler,
                "UPDATE QD040MS SET PAY_PW = (SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '" + settler
                    + "') WHERE EMP_NO = '" + Hr + "'",
                "permission denied" },
            { settler, "UPDATE QD040MS SET PAY_PW = 'pbkdf2-sha256$1$x$y' WHERE EMP_NO = '" + Hr + "'", "ORA-20981" },
            { settler, "UPDATE QD040MS SET PAY_PW = NULL WHERE EMP_NO = '" + Hr + "'", "ORA-20981" },
            { settler, "UPDATE QD040MS SET PAY_REM = PAY_REM WHERE EMP_NO = '" + Hr + "'", "" },
            { Hr, "UPDATE QD040MS SET PAY_PW = 'pbkdf2-sha256$1$x$y' WHERE EMP_NO = '" + Staff + "'", "" },
        };
        expectWrites(cases);
    }
    flag("N");
    EXPECT_TRUE(holds) << "the settlement clerk's rights hold the dependants of QEI150, not the pay base";
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT md5(string_agg(EMP_NO || COALESCE(PAY_PW, '-'), ','"
                                 " ORDER BY EMP_NO)) FROM QD040MS")),
        before);
}

// The rules' "today" is the company's: a session that chooses another zone for itself moves it not
// (the two zones lie a day apart at every hour).
TEST_F(RolesTest, TheRulesTodayIsNotTheSessionsZone)
{
    auto staff = signIn(Staff);
    const QString today = scalar(*s_admin, QStringLiteral("SELECT insa_today()"));
    for (const char *zone : { "Pacific/Kiritimati", "Pacific/Pago_Pago" }) {
        staff->execute(QStringLiteral("SET timezone = '%1'").arg(QLatin1String(zone)));
        EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT insa_today()")), today) << zone;
    }
    // So does every function of the rules that reads the clock (the password locks, the counted
    // tries, the stamps of the writer), but the program's own reading of its session's clock.
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral(
                "SELECT string_agg(proname, ', ') FROM pg_proc WHERE pronamespace = current_schema()::regnamespace"
                " AND proname <> 'sys_date' AND prosrc ~* '(localtimestamp|clock_timestamp|current_date|now[(][)])'"
                " AND NOT COALESCE(proconfig, '{}') @> ARRAY['TimeZone=' || current_setting('timezone')]")),
        QString());
}

// The rules read their patterns as written whatever reading of backslashes a session chooses: with
// standard_conforming_strings off, '[0-9]+\.?' would read as a number followed by any character
// and a pattern of the day checks as letters, passing what the checks refuse.
TEST_F(RolesTest, TheRulesReadTheirPatternsAsWrittenWhateverTheSession)
{
    auto staff = signIn(Staff);
    staff->execute(QStringLiteral("SET standard_conforming_strings = off"));
    EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT is_num('1x5')")), QStringLiteral("0"));
    EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT is_num('1.5')")), QStringLiteral("1"));
    EXPECT_NE(failure(*staff, QStringLiteral("SELECT to_num('1x5')")), QString());
    // Every function of the schema whose text holds a backslash keeps the standard reading.
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral(
                "SELECT string_agg(proname, ', ') FROM pg_proc WHERE pronamespace = current_schema()::regnamespace"
                " AND prokind IN ('f', 'p') AND strpos(prosrc, chr(92)) > 0"
                " AND NOT COALESCE(proconfig, '{}') @> ARRAY['standard_conforming_strings=on']")),
        QString());
}

// A table lock in SHARE ROW EXCLUSIVE MODE or stronger (ACCESS EXCLUSIVE stops every reader) needs the
// table's UPDATE, DELETE or TRUNCATE, one in ROW EXCLUSIVE MODE its INSERT as well; grants by column
// bring neither. Every demo user adds and changes by column alone and holds a table's DELETE only
// where a screen of his removes its rows: he locks those tables, of the programs his rights hold, and
// no other. Of the users below, exactly the tables listed (docs/operations.md, Table locks): the
// employee his overtime applications, year-end entries, certificate requests and tickets; the team
// leader, division head and attendance keeper the plans and the overtime their screens remove, not
// the day rows that the day entry only adds (QBI040) and HR removes, nor the shift hours, nor the
// closings; the labour keeper the labourers' rows his screens remove, not their day rows; the
// welfare keeper not the leave balances whose accumulated rest he only moves (QII080, QII150).
TEST_F(RolesTest, AUserLocksOnlyTablesWhoseRowsHisScreensRemove)
{
    QStringList tables;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(c.relname) FROM pg_class c WHERE c.relkind IN ('r', 'p')"
                           " AND c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"
                           " ORDER BY c.relname"));
        q.exec();
        while (q.next())
            tables << q.str(0);
    }
    ASSERT_GT(tables.size(), 100);
    const auto lockable = [&](db::Connection &user, const char *mode) {
        QStringList locked;
        for (const QString &table : std::as_const(tables)) {
            db::Transaction tx(user);
            if (failure(user, QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(table, QLatin1String(mode))).isEmpty())
                locked << table;
            tx.rollback();
        }
        return locked.join(u' ').toStdString();
    };
    std::map<QString, std::string> locks;
    for (const auto &[empNo, password] : launcher::demoSignIns()) {
        auto user = signIn(empNo);
        const std::string locked = lockable(*user, "SHARE ROW EXCLUSIVE");
        EXPECT_EQ(lockable(*user, "ROW EXCLUSIVE"), locked) << empNo.toStdString();
        // Every table he locks is one whose rows a program of his rights writes, and he removes rows
        // of it.
        const QString written = scalar(*s_admin,
            QStringLiteral(
                "SELECT string_agg(DISTINCT upper(x.table_name), ' ') FROM (SELECT table_name, programs"
                " FROM insa_table_writers() UNION ALL SELECT table_name, programs FROM insa_rights_writers()) x"
                " WHERE x.programs && insa_rights_programs(:pEMP_NO)"),
            empNo);
        for (const QString &table : QString::fromStdString(locked).split(u' ', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(written.split(u' ').contains(table)) << empNo.toStdString() << " locks " << table.toStdString();
            EXPECT_EQ(failure(*user, QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(table)), QString())
                << empNo.toStdString() << " " << table.toStdString();
        }
        locks[empNo] = locked;
    }
    const struct
    {
        QString user;
        const char *locks;
    } removers[] = {
        { Staff, "BB050MS QA130MS QB060MS QE020MS QE021DT QE021MS QE022DT QE023DT QE023MS QE024MS QE027MS" },
        { Team, "QB020MS QB021MS QB060MS QB070MS" },
        { QStringLiteral("10190024"), "QB020MS QB021MS QB060MS QB070MS" },
        { QStringLiteral("10190014"), "QB020MS QB021MS QB060MS QB070MS" },
        { s_keepers.value(QStringLiteral("labour")),
            "BX010MS QB090MS QE020MS QG010MS QG011DT QG012DT QG013DT QG014DT QG015DT QG016DT QG017DT"
            " QG060MS QG070MS QG100HS QG100TS QG105MS QG106MS QG115MS QG120DT QG120MS QG120TM QG121DT"
            " QG123DT QG124DT QG180MS QG190MS QG210MS QG310MS QG910MS QG910MS_BACK QG911DT"
            " QG911DT_BACK QK010MS QK020MS QK021DT QK030MS QZ010MS ZA010MS" },
        { s_keepers.value(QStringLiteral("facilities")),
            "BB050MS BX010MS QF010MS QI010MS QI020MS QI030MS QI040MS QI050MS QI080MS QI090MS QI110MS QI120DT QI120MS"
            " QI130MS QI150MS QI151MS QI152MS QI170MS QI180MS QI210MS QI300MS QI320MS" },
    };
    for (const auto &[user, expected] : removers)
        EXPECT_EQ(locks[user], expected) << user.toStdString();
}

// The runs of a month's attendance, and of a pay date's part-time pay, wait for one another by the
// server's run lock, which only a user whose screens run them takes: the employee, who holds none
// of those screens, is refused it, reads and writes none of its rows, and keeps no run waiting by
// the server's advisory locks; the team leader's run (his day approval) holds the month against
// HR's until his transaction ends.
TEST_F(RolesTest, OnlyTheScreensThatRunAMonthHoldItsRunLock)
{
    const QString month = QStringLiteral("209112");
    const QString monthLock = QStringLiteral("SELECT insa_lock_run(1363294256, 209112)");
    expectWrites({
        { Staff, monthLock, "ORA-20981" },
        { Staff, "SELECT insa_lock_run(1363882800, 20911225)", "ORA-20981" },
        { Staff, "SELECT insa_lock_run(1, 209112)", "ORA-20967" },
        // Only a real month or day is a key, each a row of its own that stays.
        { Team, "SELECT insa_lock_run(1363294256, k) FROM generate_series(-3, -1) k", "ORA-20967" },
        { Team, "SELECT insa_lock_run(1363294256, 209113)", "월(YYYYMM)이 올바르지 않습니다" },
        { Team, "SELECT insa_lock_run(1363294256, 20911225)", "월(YYYYMM)이 올바르지 않습니다" },
        { Staff, "SELECT insa_lock_run(1363882800, 20910229)", "지급일(YYYYMMDD)이 올바르지 않습니다" },
        { Staff, "SELECT insa_lock_run(1363882800, 209112)", "지급일(YYYYMMDD)이 올바르지 않습니다" },
        { Staff, "SELECT insa_lock_run(1363882800, 20920229)", "ORA-20981" },
        { Staff, "SELECT COUNT(*) FROM ZZ_RUN_LOCKS", "permission denied" },
        { Staff, "INSERT INTO ZZ_RUN_LOCKS (LOCK_KIND, LOCK_KEY) VALUES (1363294256, 209112)", "permission denied" },
        { Team, monthLock, "" },
    });
    auto staff = signIn(Staff);
    auto team = signIn(Team);
    auto hr = signIn(Hr);
    {
        db::Transaction held(*staff);
        staff->execute(QStringLiteral("SELECT pg_advisory_xact_lock(1363294256, 209112)"));
        db::Transaction run(*team);
        team->execute(QStringLiteral("SET LOCAL lock_timeout = '2s'"));
        EXPECT_NO_THROW(procs::attendance::lockMonth(*team, month));
        run.rollback();
        held.rollback();
    }
    {
        db::Transaction first(*team);
        procs::attendance::lockMonth(*team, month);
        db::Transaction second(*hr);
        hr->execute(QStringLiteral("SET LOCAL lock_timeout = '200ms'"));
        EXPECT_TRUE(failure(*hr, monthLock).contains(QLatin1String("lock timeout")));
        second.rollback();
        first.rollback();
    }
    db::Transaction after(*hr);
    hr->execute(QStringLiteral("SET LOCAL lock_timeout = '2s'"));
    EXPECT_EQ(failure(*hr, monthLock), QString());
    after.rollback();
}

// A month's closing and the changes of its days wait for one another by the month's lock, which the
// changes share and the closing holds alone (the program's closing takes it first, insa_lock_run; a
// closing written alone takes it as it writes): whichever comes second waits for the first's
// transaction and judges what it left. A day or a plan added while the month is being closed is
// refused once it is closed; a closing while a day is being added finds the day unapproved. Each
// passes alone. Two HR sessions on today's month (the day entry takes no day after today), its days
// approved (the demo's kept aside), the month before closed.
TEST_F(RolesTest, AMonthsClosingAndTheChangesOfItsDaysWaitForOneAnother)
{
    const QString day = dayFrom(0);
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day));
    const QString before = scalar(
        *s_admin, QStringLiteral("SELECT to_char(to_date('%1', 'YYYYMM') - interval '1 month', 'YYYYMM')").arg(month));
    const std::vector<std::pair<const char *, QString>> kept {
        { "QB040MS",
            QStringLiteral("WORK_DATE > insa_work_month_end('%1') AND WORK_DATE <= insa_work_month_end('%2')")
                .arg(before, month) },
        { "QB080MS", QStringLiteral("CLOS_MONT IN ('%1', '%2')").arg(before, month) },
        { "QB020MS", QStringLiteral("EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(Staff, day) }
    };
    for (const auto &[table, where] : kept) {
        keepAside(table, where);
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), where));
    }
    closeMonth({ "QB080MS" }, before);
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '01', 'Y', 'Y', 'Y', 'Y')")
                         .arg(day, Staff));
    const QString close = QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                         " ('%1', '1', '0', '0') ON CONFLICT (CLOS_MONT) DO UPDATE SET WORK_CLOS = '1'")
                              .arg(month);
    const QString lockRun = QStringLiteral("SELECT insa_lock_run(1363294256, %1)").arg(month);
    const QString addDay
        = QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, ATTE_TIME, TEAM_APPR_YN, BON_APPR_YN,"
                         " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '01', '0900', 'N', 'N', 'N', 'N')")
              .arg(day, Team);
    const QString addPlan = QStringLiteral(
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('%1', '%2', '%3', '01')")
                                .arg(month, Staff, day);
    struct Race
    {
        QStringList first, second;
        const char *expected; // the second's refusal once the first committed
    };
    const std::vector<Race> races {
        { { close }, { addDay }, "근태 마감이 완료되었으므로 저장할 수 없습니다" },
        { { lockRun, close }, { addPlan }, "월근태 마감이 완료되었으므로, 근무계획 자료를 저장 할수 없습니다" },
        { { addDay }, { close }, "미결재 근태 자료가 존재합니다." },
        { { addDay }, { lockRun, close }, "미결재 근태 자료가 존재합니다." },
    };
    const auto run = [](db::Connection &c, const QStringList &statements) {
        for (const QString &sql : statements) {
            const QString error = attempt(c, sql).first;
            if (!error.isEmpty())
                return error;
        }
        return QString();
    };
    auto one = signIn(Hr), two = signIn(Hr);
    for (const Race &race : races) {
        const std::string where = race.first.join(u';').toStdString() + " | " + race.second.join(u';').toStdString();
        {
            db::Transaction alone(*two);
            EXPECT_EQ(run(*two, race.second), QString()) << where;
            alone.rollback();
        }
        db::Transaction first(*one);
        ASSERT_EQ(run(*one, race.first), QString()) << where;
        QString error;
        std::thread second([&] {
            db::Transaction tx(*two);
            error = run(*two, race.second);
            tx.rollback();
        });
        bool waited = false;
        for (int i = 0; i < 200 && !waited; ++i) {
            waited = scalar(*s_admin,
                         QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                        " AND wait_event_type = 'Lock'"))
                != QLatin1String("0");
            if (!waited)
                QThread::msleep(50);
        }
        first.commit();
        second.join();
        EXPECT_TRUE(waited) << where;
        EXPECT_TRUE(error.contains(QString::fromUtf8(race.expected))) << where << " gave " << error.toStdString();
        s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(month));
        s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Team, day));
        s_admin->execute(
            QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(Staff, day));
    }
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, day));
    for (const auto &[table, where] : kept)
        giveBack(table, where);
}

// A row lock (SELECT … FOR UPDATE, FOR SHARE) reaches only rows the user's screens may update, and
// so does an UPDATE: whatever group gives him the table, no user stops the writers of the personnel
// master, the users, the attendance or the labourers by locking rows of others. The writers lock
// theirs: of a department's table the rows of the people (the departments) his posts cover, of his
// overtime application those of his department list, of the personnel master HR every row and a section's attendance
// keeper with the accounting departments (QAI250) his section's employees, of the users HR the
// employees' logins and the labour keeper the labourers', of the number counters those of the kinds
// his screens draw. A screen's update of a row he does not
// reach changes none; of one he reaches it lands.
TEST_F(RolesTest, AUserLocksOnlyRowsHisScreensMayUpdate)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    // The attendance keeper of department 2100 keeps section 2000, given the accounting departments;
    // the settlement clerk has the right over all departments but no screen of the attendance, the
    // labourers, the users or the personnel master.
    const QString keeper = QStringLiteral("10190014");
    const QString division = QStringLiteral("2000");
    ASSERT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT EMP_WORK_YN || EMP_AFF_DEPT_CODE FROM QA010MS"
                                 " WHERE EMP_NO = :pEMP_NO"),
                  keeper),
        QStringLiteral("Y2100"));
    setException(keeper, "QAI250", "Y");
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settlement));
    // A day of a labourer of the labour keeper's department.
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    const QString keepersLabourer = labourerOfKeeper();
    ASSERT_FALSE(keepersLabourer.isEmpty());
    s_admin->execute(
        QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('%1', '2091-04-01', '0')")
            .arg(keepersLabourer));
    // Counters of a kind the staff member draws (the year-end's) and of one he does not (the
    // labourers' numbers).
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('YCAL', '1696', 0),"
                                    " ('QL', '1696', 0)"));

    // The departments of the team leader's posts (his own and his concurrent one), of the keeper's
    // section, of the labour keeper.
    const QString teams
        = QStringLiteral("(SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '%1' UNION SELECT"
                         " ANN_AFF_DEPT_CODE FROM QA140HS WHERE EMP_NO = '%1' AND ANN_CODE IN ('16', '18'))")
              .arg(Team);
    const QString section = QStringLiteral("(SELECT DEPT_CODE FROM QA160MS_DATE WHERE R_CODE LIKE (SELECT MIN(R_CODE)"
                                           " FROM QA160MS_DATE WHERE DEPT_CODE = '%1') || '%')")
                                .arg(division);
    const auto employeesOf = [](const QString &depts) {
        return QStringLiteral("EMP_NO IN (SELECT EMP_NO FROM QA010MS WHERE EMP_AFF_DEPT_CODE IN %1)").arg(depts);
    };
    const QString employees = QStringLiteral("EMP_NO IN (SELECT EMP_NO FROM QA010MS)");
    const struct
    {
        QString user;
        const char *table;
        QString reach; // the rows he locks, as a condition of the table
    } cases[] = {
        { Staff, "QA010MS", "false" },
        { Staff, "ZA010MS", "false" },
        { Staff, "QB040MS", "false" },
        { Staff, "QB060MS", employeesOf("(SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '" + Staff + "')") },
        { Staff, "ZX950MS", "SEQ_KIND IN ('YCAL', 'BB050', 'BB050RF')" },
        { Team, "QA010MS", "false" },
        { Team, "ZA010MS", "false" },
        { Team, "QB040MS", employeesOf(teams) },
        { Team, "QB060MS", employeesOf(teams) },
        { Team, "QB070MS", employeesOf(teams) },
        { Team, "QB010MS", "DEPT_CODE IN " + teams },
        { Team, "QG100MS", "false" },
        { keeper, "QA010MS", employeesOf(section) },
        { keeper, "QB040MS", employeesOf(section) },
        { Clerk, "QB040MS", "false" },
        { Clerk, "QG105MS", "false" },
        { settlement, "QA010MS", "false" },
        { settlement, "ZA010MS", "false" },
        { settlement, "QB040MS", "false" },
        { settlement, "QB020MS", "false" },
        { settlement, "QG100MS", "false" },
        { Hr, "QE010MS", "true" },
        { labour, "ZA010MS", "NOT " + employees },
        { labour, "QG100MS", "LAB_NO IN (SELECT LAB_NO FROM QG010MS WHERE WORK_AREA = '" + labourDept + "')" },
        { labour, "QB040MS", "false" },
        { Hr, "QA010MS", "true" },
        { Hr, "ZA010MS", employees },
        { Hr, "QB040MS", "true" },
        { Hr, "QG100MS", "false" },
    };
    Sessions users;
    for (const auto &c : cases) {
        db::Connection &user = users.of(c.user);
        const QString expected
            = scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(c.table), c.reach));
        if (c.reach != u"false")
            EXPECT_NE(expected, u"0") << c.user.toStdString() << ": " << c.table << " WHERE " << c.reach.toStdString();
        for (const char *mode : { "UPDATE", "SHARE" }) {
            db::Transaction tx(user);
            const QString count = scalar(user,
                QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 FOR %2) x")
                    .arg(QLatin1String(c.table), QLatin1String(mode)));
            tx.rollback();
            EXPECT_EQ(count, expected) << c.user.toStdString() << ": " << c.table << " FOR " << mode;
        }
    }
    users.clear();

    // Updates of the rows he reaches land, of others change none (each undone).
    const QString outsider = QStringLiteral("10000002"); // of department 1100, outside section 2000
    const QString accounting
        = QStringLiteral("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2100', U_EMP_NO = '%1' WHERE EMP_NO = '%2'");
    const struct
    {
        QString user, sql;
        int rows;
    } writes[] = {
        { keeper, accounting.arg(keeper, Staff), 1 },
        { keeper, accounting.arg(keeper, outsider), 0 },
        { labour, "UPDATE ZA010MS SET USE_YN = USE_YN WHERE EMP_NO = '" + keepersLabourer + "'", 1 },
        { labour, "UPDATE ZA010MS SET USE_YN = 'N' WHERE " + employees, 0 },
        { settlement, "UPDATE QB040MS SET WORK_REM = 'x' WHERE EMP_NO = '" + Staff + "'", 0 },
        { settlement, "UPDATE QG100MS SET WORK_KIND = '1' WHERE LAB_NO = '" + keepersLabourer + "'", 0 },
        { Hr, "UPDATE ZA010MS SET USE_YN = 'N' WHERE NOT " + employees, 0 },
        { Staff, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_PREFIX = '1696'", 1 },
    };
    const QStringList tables { QStringLiteral("QA010MS"), QStringLiteral("ZA010MS"), QStringLiteral("QB040MS"),
        QStringLiteral("QG100MS") };
    const QStringList before = fingerprint(tables);
    for (const auto &w : writes) {
        auto user = signIn(w.user);
        db::Transaction tx(*user);
        EXPECT_EQ(attempt(*user, w.sql), std::make_pair(QString(), w.rows))
            << w.user.toStdString() << ": " << w.sql.toStdString();
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);

    s_admin->execute(
        QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '%1' AND LAB_DATE = '2091-04-01'").arg(keepersLabourer));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settlement));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_PREFIX = '1696'"));
    setException(keeper, "QAI250", nullptr);
}

// The columns no screen writes are no user's to write, whatever his groups and programs: the blind
// indexes, which the server keeps after their rows, and the year-end columns the screens only read.
// No role of the users is granted them, and a statement naming one is refused.
TEST_F(RolesTest, NoRoleWritesTheColumnsNoScreenWrites)
{
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral(
                "SELECT COALESCE(string_agg(DISTINCT c.table_name || '.' || c.column_name, ', '), '')"
                " FROM information_schema.columns c CROSS JOIN pg_roles r"
                " WHERE c.table_schema = current_schema() AND starts_with(r.rolname, insa_role_prefix())"
                " AND (c.column_name LIKE '%\\_pdx' OR (c.table_name, c.column_name) IN (('qe020ms', 'ycal_pdf_yn'),"
                " ('qe020ms', 'ycal_spcd_6_1_amt'), ('qe020ms', 'ycal_spcd_6_2_amt'), ('qe020ms', 'ycal_spcd_6_3_amt'),"
                " ('qe024ms', 'annu_reg_date'), ('qe024ms', 'annu_term_mm_cnt')))"
                " AND (has_column_privilege(r.oid, format('%I.%I', c.table_schema, c.table_name), c.column_name,"
                " 'INSERT') OR has_column_privilege(r.oid, format('%I.%I', c.table_schema, c.table_name),"
                " c.column_name, 'UPDATE'))")),
        QString());
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const std::vector<Refusal> refused = {
        { Staff, "UPDATE QE020MS SET YCAL_PDF_YN = 'Y' WHERE EMP_NO = '10190001'", "permission denied" },
        { settler, "UPDATE QE020MS SET YCAL_SPCD_6_1_AMT = 1 WHERE 1 = 0", "permission denied" },
        { settler, "UPDATE QE024MS SET ANNU_REG_DATE = '2097-01-01' WHERE 1 = 0", "permission denied" },
        { Hr, "UPDATE QA010MS SET EMP_MOBIL_NO_PDX = NULL WHERE EMP_NO = '10000002'", "permission denied" },
        { labour, "UPDATE QG010MS SET RESI_NO_PDX = NULL WHERE 1 = 0", "permission denied" },
        { labour, "INSERT INTO QG180MS (RESI_NO, PAY_YM, RESI_NO_PDX) VALUES ('x', '209701', 'x')",
            "permission denied" },
    };
    expectRefused(refused);
}

// The server names the writer of every row a user writes, whatever the statement says: the
// signed-in user and the server's clock in the program's format. The owner's writes (the seeds,
// the server's own sessions) keep their values, and a message template is its sender's.
TEST_F(RolesTest, TheServerNamesTheWriterOfEveryRowAUserWrites)
{
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral(
                      "SELECT COALESCE(string_agg(c.relname, ', '), '') FROM pg_class c WHERE"
                      " c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r'"
                      " AND (SELECT COUNT(*) FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname IN"
                      " ('u_emp_no', 'u_date', 'u_sys_date') AND NOT a.attisdropped) = 2 AND NOT EXISTS (SELECT 1 FROM"
                      " pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname = 'insa_write_stamp')")),
        QString());
    const QString year = QStringLiteral("2095");
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Team, year);
    inputPeriod({ "2095" });
    // (The team leader declares his year on the year-end entry, QEI110.)
    setException(Team, "QEI110", "Y");
    s_admin->execute(
        QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CLOSE_YN, U_EMP_NO, U_DATE)"
                       " VALUES ('%1', '%2', '1', 'N', 'SEED', '2020-01-01 00:00:00')")
            .arg(Team, year));
    EXPECT_EQ(scalar(*s_admin, "SELECT U_EMP_NO || ' ' || U_DATE FROM QE020MS" + own), "SEED 2020-01-01 00:00:00");
    // The team leader as a sender (the employees' SMS screen).
    giveProgram(Team, QStringLiteral("QMS010"), true);
    auto team = signIn(Team);
    const QString stamp = QStringLiteral("SELECT U_EMP_NO || ' ' || U_DATE FROM ");
    // The time as the program writes it (Connection::serverNow, the transaction's time).
    const auto now = [](db::Connection &c) { return c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    {
        db::Transaction tx(*team);
        team->execute(
            "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 1, U_EMP_NO = '10000001', U_DATE = '2001-01-01'" + own);
        EXPECT_EQ(scalar(*team, stamp + "QE020MS" + own), Team + u' ' + now(*team));
        team->execute(QStringLiteral("INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO, U_DATE) VALUES"
                                     " (99908, 'Q01', 'x', '10000001', '2001-01-01 00:00:00')"));
        EXPECT_EQ(scalar(*team, stamp + "QM010MS WHERE SEQNO = 99908"), Team + u' ' + now(*team));
        tx.rollback();
    }
    {
        auto hr = signIn(Hr);
        db::Transaction tx(*hr);
        // The member rows keep their time in U_SYS_DATE.
        const QString member = QStringLiteral(" WHERE MEMBER_NO = (SELECT MIN(MEMBER_NO) FROM BA040MS)");
        hr->execute("UPDATE BA040MS SET MEMBER_NAME_ENG = 'X', U_EMP_NO = '10000001', U_SYS_DATE = NULL" + member);
        EXPECT_EQ(scalar(*hr, "SELECT U_EMP_NO || ' ' || U_SYS_DATE FROM BA040MS" + member), Hr + u' ' + now(*hr));
        tx.rollback();
    }
    // A change of nothing but the audit columns keeps the row's writer; a session's own zone moves
    // no stamp.
    const QString zone = scalar(*s_admin, QStringLiteral("SELECT current_setting('timezone')"));
    for (const char *sql :
        { "UPDATE QE020MS SET U_IP = U_IP", "UPDATE QE020MS SET U_EMP_NO = '10000001', U_DATE = NULL" }) {
        db::Transaction tx(*team);
        team->execute(QLatin1String(sql) + own);
        EXPECT_EQ(scalar(*team, stamp + "QE020MS" + own), "SEED 2020-01-01 00:00:00") << sql;
        tx.rollback();
    }
    {
        db::Transaction tx(*team);
        team->execute(QStringLiteral("SET LOCAL timezone = 'Pacific/Kiritimati'"));
        team->execute(
            "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 2, U_EMP_NO = '10000003', U_DATE = to_char(LOCALTIMESTAMP,"
            " 'YYYY-MM-DD HH24:MI:SS')"
            + own);
        EXPECT_EQ(scalar(*team, stamp + "QE020MS" + own),
            Team + u' '
                + scalar(*team,
                    QStringLiteral("SELECT to_char(CURRENT_TIMESTAMP AT TIME ZONE '%1', 'YYYY-MM-DD HH24:MI:SS')")
                        .arg(zone)));
        tx.rollback();
    }
    // The stamp is the writing transaction's: a row that gives the time of an earlier transaction
    // of the same session, through the same prepared statement, is stamped anew.
    {
        db::Query write(
            *team, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = :pAMT, U_EMP_NO = :pWHO, U_DATE = :pWHEN" + own);
        QString earlier;
        for (int amount : { 4, 5 }) {
            if (!earlier.isEmpty())
                team->execute(QStringLiteral("SELECT pg_sleep(1.1)"));
            db::Transaction tx(*team);
            const QString when = now(*team);
            write.bind(QStringLiteral("pAMT"), amount)
                .bind(QStringLiteral("pWHO"), Team)
                .bind(QStringLiteral("pWHEN"), earlier.isEmpty() ? when : earlier)
                .exec();
            EXPECT_EQ(scalar(*team, stamp + "QE020MS" + own), Team + u' ' + when) << amount;
            tx.commit();
            earlier = when;
        }
    }
    giveProgram(Team, QStringLiteral("QMS010"), false);
    setException(Team, "QEI110", nullptr);
    s_admin->execute("DELETE FROM QE020MS" + own);
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '2095'"));
}

// A row change passes only when one screen of the writer's rights allows it whole: a column set to
// NULL is written like any, two screens of a table lend each other neither statements, columns nor
// people, the groups write by their screens like anyone (a closed labourers' month stops their
// keeper too), the screens' gates hold on the server (the RFID screen's days, the labourers'
// overtime that HR approved, the day formats), and an employee moved within the month is approved
// where the approval screens list him, in the department he ends the period in.
TEST_F(RolesTest, EachRowChangeIsTakenWholeByOneScreenOfTheWriter)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString own
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    // An employee of another department, moved into the team leader's within the month of
    // 2091-08-05, with a day before the move.
    const Move move = moveIntoTeam();
    const QString &moved = move.emp, &before = move.before;
    ASSERT_FALSE(moved.isEmpty());
    // The labourers' month of 2091-07-03 is closed; the staff's of 2091-07-03 too.
    const QString closedMonth = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2091-07-03')"));
    closeMonth({ "QG110MS", "QB080MS" }, closedMonth);
    // The employee holds the work plan screen beside his overtime application, and the birthday
    // coupons; the team leader the balances and the holiday points, and the labourers' overtime.
    givePrograms(Staff, { "QBI020", "QBI065", "QII160" }, true);
    givePrograms(Team, { "QBI100", "QII150", "QGI270", "QGI272" }, true);
    // Labourers of the team leader's and of the labour keeper's departments.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990011', '갑', '%1', '%1', '2090-01-01'), ('16990012', '을', '%2', '%2', '2090-01-01')")
            .arg(own, labourDept));
    // The labourers' pay of the closed month, its rows closed.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('%1', '16990012', 'Y')")
            .arg(closedMonth));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
        " ('2091-08-05', '16990011', 2, 'Y', 'Y', 'N'), ('2091-08-06', '16990011', 2, 'Y', 'N', 'N')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16990011', '2091-08-05',"
                       " '0'), ('16990011', '2091-08-06', '0')"));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI, R_ACCU_HOLI, N_CLO_HOLI) VALUES"
                                    " ('200008', '%1', 1, 1, 0), ('200008', '%2', 1, 1, 0)")
                         .arg(mate, Hr));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT) VALUES"
                                    " ('2091-08-21', '%1', '1800', '2000', 2)")
                         .arg(mate));
    // The applications' days planned as working days.
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " (insa_work_month('2091-08-20'), '%1', '2091-08-20', '01'),"
                                    " (insa_work_month('2091-08-21'), '%2', '2091-08-21', '01')")
                         .arg(Staff, mate));
    // The mate's day of yesterday approved by HR (the demo's kept aside).
    const QString hrApproved = dayFrom(-1);
    const QString mateDay = QStringLiteral("EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, hrApproved);
    keepAside("QB040MS", mateDay);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDay));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN)"
                                    " VALUES ('%4', '%1', '01', 'N', 'Y'), ('%2', '%3', '01', 'N', 'N')")
                         .arg(mate, before, moved, hrApproved));

    const auto application = [](const QString &emp, const char *day) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                              " OT_REAS, BIGO) VALUES ('%2', '%1', '1800', '2000', 0, 0, 'x', 'x')")
            .arg(emp, QLatin1String(day));
    };
    const auto labourerDay = [](const char *table, const char *lab, const QString &day) {
        return QStringLiteral("INSERT INTO %1 (LAB_NO, LAB_DATE) VALUES ('%2', '%3')")
            .arg(QLatin1String(table), QLatin1String(lab), day);
    };
    const std::vector<WriteCase> cases {
        // Values set to NULL are written like any other.
        { Staff, "UPDATE QB060MS SET AFF_APPR_YN = NULL, DAY_E_OT = NULL WHERE EMP_NO <> '" + Staff + "'", "refused" },
        { Team, "UPDATE QB070MS SET DAY_E_OT = NULL, DAY_N_OT = NULL WHERE true", "refused" },
        { Team, "UPDATE QB040MS SET AFF_APPR_YN = NULL, WORK_KIND = NULL WHERE true", "refused" },
        { Team, "UPDATE QB040MS SET AFF_APPR_YN = NULL WHERE " + mateDay, "ORA-2098" },
        { labour, "UPDATE QG106MS SET AFF_APPR_YN = NULL, FINA_APPR_YN = NULL WHERE true", "refused" },
        { labour, "UPDATE QG105MS SET AFF_APPR_YN = NULL WHERE true", "refused" },
        { Team, "UPDATE QG106MS SET AFF_APPR_YN = NULL WHERE LAB_NO = '16990011'", "ORA-20985" },
        // Two screens of one table lend each other nothing: the plan screen's department does not
        // widen the overtime application, the holiday points' rest (which moves with its points
        // alone) does not bring the balances' other figures of everyone.
        { Staff, application(Team, "2091-08-20"), "연장근로를 신청하는 직위가 아닙니다" },
        { Staff, application(Staff, "2091-08-20"), "" },
        { Staff, "DELETE FROM QB060MS WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-08-21'", "" },
        { Staff, "UPDATE QB060MS SET DAY_E_OT = 9 WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-08-21'",
            "ORA-20985" },
        { Team, "UPDATE QB100MS SET YEAR_HOLI = 99 WHERE EMP_NO = '" + Hr + "' AND WORK_MONT = '200008'", "ORA-20981" },
        { Team, "UPDATE QB100MS SET R_ACCU_HOLI = 3 WHERE EMP_NO = '" + Hr + "' AND WORK_MONT = '200008'",
            "잔여적치휴무는" },
        { Team, "UPDATE QB100MS SET YEAR_HOLI = 5 WHERE EMP_NO = '" + mate + "' AND WORK_MONT = '200008'",
            "ORA-20981" },
        // The birthday coupons, a welfare screen, write no balance.
        { Staff, "UPDATE QB100MS SET R_ACCU_HOLI = 3 WHERE EMP_NO = '" + mate + "' AND WORK_MONT = '200008'",
            "refused" },
        // The groups write by their screens: the welfare keeper the accumulated rest alone (with
        // its points or passes), the labour keeper his labourers in open months only and the
        // labour pay's closing flag.
        { welfare, "UPDATE QB100MS SET N_CLO_HOLI = 20 WHERE EMP_NO = '" + mate + "' AND WORK_MONT = '200008'",
            "ORA-20981" },
        { welfare, "DELETE FROM QB100MS WHERE WORK_MONT = '200008'", "refused" },
        { welfare, "UPDATE QB100MS SET R_ACCU_HOLI = 0 WHERE EMP_NO = '" + mate + "' AND WORK_MONT = '200008'",
            "잔여적치휴무는" },
        { labour, generatedLabourDay(QStringLiteral("16990012"), QStringLiteral("2091-07-03")),
            "마감이 완료되었으므로" },
        { labour, labourerDay("QG106MS", "16990012", QStringLiteral("2091-07-03")), "ORA-20985" },
        { labour, generatedLabourDay(QStringLiteral("16990012"), QStringLiteral("2091-08-05")), "" },
        { labour, generatedLabourDay(QStringLiteral("16990011"), QStringLiteral("2091-08-05")), "ORA-20981" },
        { labour, "UPDATE QG110MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '" + closedMonth + "'", "" },
        { Team, "UPDATE QG110MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '" + closedMonth + "'", "refused" },
        // The screens' gates: the RFID screen's days up to today; the labourers' overtime that HR
        // approved neither changed nor removed on the overtime screens (a row the team approved
        // goes); a day in its one format.
        { Team,
            "INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT) VALUES ('2091-08-20', '" + mate
                + "', '1800', '2000', 2)",
            "ORA-20985" },
        { Team, "DELETE FROM QG106MS WHERE LAB_NO = '16990011' AND LAB_DATE = '2091-08-05'", "ORA-20985" },
        { Team, "UPDATE QG106MS SET BGN_TIME = '1900' WHERE LAB_NO = '16990011' AND LAB_DATE = '2091-08-05'",
            "ORA-20985" },
        { Team, "DELETE FROM QG106MS WHERE LAB_NO = '16990011' AND LAB_DATE = '2091-08-06'", "" },
        { Staff, application(Staff, "2091-8-20"), "ORA-20985" },
        { Staff, application(Staff, "2091-07-3"), "ORA-20985" },
        { labour, labourerDay("QG100MS", "16990012", QStringLiteral("2091-02-30")), "ORA-20985" },
        { Team,
            "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('209113', '" + mate
                + "', '2091-08-20', '01')",
            "날짜 형식이 올바르지 않습니다(QB020MS.PLAN_MONT: '209113', YYYYMM만 저장됩니다)" },
        { Team,
            "INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE) VALUES ('209108', '" + mate
                + "', '2091-08-20', '01', '02-80-1902')",
            "날짜 형식이 올바르지 않습니다(QB021MS.REPL_DATE: '02-80-1902', YYYY-MM-DD만 저장됩니다)" },
        { Team, "UPDATE QB040MS SET WORK_DATE = '2091-8-4' WHERE " + mateDay, "ORA-20985" },
        // The team leader approves the month of the employee moved into his team, its days before the
        // move included.
        { Team, "UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '" + moved + "' AND WORK_DATE = '" + before + "'",
            "" },
    };
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB021MS"), QStringLiteral("QB040MS"),
        QStringLiteral("QB060MS"), QStringLiteral("QB070MS"), QStringLiteral("QB100MS"), QStringLiteral("QG100MS"),
        QStringLiteral("QG105MS"), QStringLiteral("QG106MS"), QStringLiteral("QG110MS") };
    const QString paid = regularPayTotals();
    const QStringList prints = fingerprint(read);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), prints);
    EXPECT_EQ(regularPayTotals(), paid);

    // The refusal names in Korean the level that is missing, after the number the client reads.
    {
        auto team = signIn(Team);
        const QString error = failure(*team, QStringLiteral("UPDATE QB040MS SET AFF_APPR_YN = 'N' WHERE ") + mateDay);
        EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-20982: 인사 결재 권한이 없습니다"))) << error.toStdString();
        // The error window shows the sentence after the number as it is.
        EXPECT_TRUE(TFrmError::MapOracleError(20982, error).startsWith(QStringLiteral("인사 결재 권한이 없습니다(")))
            << TFrmError::MapOracleError(20982, error).toStdString();
    }

    // The tables hold the one format of a day whoever writes it, their owner included.
    for (const char *day : { "2091-8-22", "2091-08-32", "20910822" })
        EXPECT_FALSE(failure(*s_admin, application(mate, day)).isEmpty()) << day;

    // Rights of his own making are never read: without the plan screen, a table of the name and
    // shape the guard keeps its user in, open to every role and filled in the statement itself with
    // the plan screen and the HR group, lends him none of its rows.
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QBI020'").arg(Staff));
    // (Of an employee of the team leader's other department, out of the employee's own lists.)
    const QString outside = scalar(*s_admin,
        QStringLiteral(
            "SELECT MIN(EMP_NO) FROM QA010MS E WHERE EMP_AFF_DEPT_CODE = (SELECT MIN(ANN_AFF_DEPT_CODE) FROM"
            " QA140HS WHERE EMP_NO = :pEMP_NO AND ANN_CODE = '18') AND EMP_RET_DATE IS NULL AND NOT EXISTS"
            " (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)"),
        Team);
    ASSERT_FALSE(outside.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT) VALUES"
                                    " ('2091-08-21', '%1', '1800', '2000', 2)")
                         .arg(outside));
    {
        auto staff = signIn(Staff);
        ASSERT_EQ(failure(*staff,
                      QStringLiteral("CREATE TEMP TABLE insa_statement_user (emp text, stamp text, rights text[], hr "
                                     "boolean, post_codes text[], post_duties text[], post_sections boolean[])")),
            QString());
        ASSERT_EQ(failure(*staff, QStringLiteral("GRANT ALL ON pg_temp.insa_statement_user TO PUBLIC")), QString());
        const QString error = failure(*staff,
            QStringLiteral(
                "WITH forged AS (INSERT INTO pg_temp.insa_statement_user VALUES ('%1', pg_current_xact_id()::text"
                " || ' ' || statement_timestamp()::text || ' ' || session_user, '{QBI020,QBI065}', true, '{}', '{}',"
                " '{}') RETURNING 1) DELETE FROM QB060MS"
                " WHERE EMP_NO = '%2' AND WORK_DATE = '2091-08-21' AND EXISTS (SELECT 1 FROM forged)")
                .arg(Staff, outside));
        EXPECT_TRUE(error.contains(QLatin1String("ORA-20981"))) << error.toStdString();
        // Nor another user's: asked for the team leader's number (who holds the plan screen), the
        // server neither keeps him for the statement nor tells his rights and posts.
        const QString borrowed = failure(*staff,
            QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '2091-08-21'"
                           " AND (SELECT COUNT(*) FROM insa_session_state('%2')) = 1")
                .arg(outside, Team));
        EXPECT_TRUE(borrowed.contains(QLatin1String("ORA-20981"))) << borrowed.toStdString();
        EXPECT_EQ(
            scalar(*staff,
                QStringLiteral("SELECT COALESCE(array_to_string(s.rights, ','), '')"
                               " || COALESCE(array_to_string(s.post_codes, ','), '') FROM insa_session_state('%1') s")
                    .arg(Team)),
            QString());
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(*) FROM QB060MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = '2091-08-21'"),
                  outside),
        QStringLiteral("1"));

    undoMove(move);
    giveBack("QB040MS", QStringLiteral("WORK_DATE LIKE '2091%' OR (") + mateDay + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE IN ('2091-08-20', '2091-08-21')"));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = '200008'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG106MS WHERE LAB_NO = '16990011'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16990011' AND LAB_DATE LIKE '2091-08-0%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT = '%1'").arg(closedMonth));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO IN ('16990011', '16990012')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT = '%1'").arg(closedMonth));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(closedMonth));
    givePrograms(Staff, { "QBI020", "QBI065", "QII160" }, false);
    givePrograms(Team, { "QBI100", "QII150", "QGI270", "QGI272" }, false);
}

// Every table of the writer list, swept as each demo user outside HR. On a row of an employee, a
// labourer and a department that none of his posts covers, every column set to a new value and to
// NULL, the row removed and a copy added on another day: all refused, but for what a screen of his
// that reaches every row writes. On a row of the team leader's team, every column that none of his
// screens of the table writes refused, and in a closed month what they write.
TEST_F(RolesTest, EveryRowWriterIsRefusedOutsideWhatHisScreensWrite)
{
    const QString far = QStringLiteral("2091-04-07");
    QStringList users;
    for (const auto &[empNo, password] : launcher::demoSignIns())
        if (!QString::fromStdString(groupsOf(empNo)).split(u',').contains(QStringLiteral("hr")))
            users << empNo;
    ASSERT_GE(users.size(), 8);
    const auto column = [](const QString &sql) {
        db::Query q(*s_admin, sql);
        q.exec();
        QStringList values;
        while (q.next())
            values << q.str(0);
        return values;
    };
    // The candidates whom each user's posts do not cover (insa_session_covers, _leads, _dept as his
    // role answers them); a user who covers them all (the administrator's post heads the chart) is
    // left out of the sweep.
    std::map<QString, std::vector<QStringList>> open;
    const auto uncovered = [&](const QString &candidates, const char *covers) {
        const QStringList all = column(candidates);
        for (const QString &user : std::as_const(users)) {
            auto c = signIn(user);
            db::Query q(*c,
                QStringLiteral("SELECT x FROM unnest(string_to_array(:pLIST, ',')) x WHERE NOT (%1)")
                    .arg(QLatin1String(covers)));
            q.bind(QStringLiteral("pLIST"), all.join(u','));
            q.exec();
            QStringList left;
            while (q.next())
                left << q.str(0);
            open[user].push_back(left);
        }
    };
    uncovered(QStringLiteral("SELECT EMP_NO FROM QA010MS WHERE EMP_RET_DATE IS NULL ORDER BY EMP_NO DESC"),
        "insa_session_covers(x, '2091-04-07') OR insa_session_leads(x, '2091-04-07')");
    uncovered(QStringLiteral("SELECT LAB_NO FROM QG010MS WHERE LAB_NO NOT IN (SELECT EMP_NO FROM QA010MS) ORDER BY"
                             " LAB_NO"),
        "insa_session_covers(x, '2091-04-07')");
    uncovered(QStringLiteral("SELECT DISTINCT DEPT_CODE FROM QA160MS_DATE ORDER BY DEPT_CODE DESC"),
        "insa_session_covers_dept(x, '2091-04-07')");
    users.removeIf([&](const QString &user) {
        return std::any_of(open[user].begin(), open[user].end(), [](const QStringList &l) { return l.isEmpty(); });
    });
    EXPECT_GE(users.size(), 7);
    struct Table
    {
        QString name, day, person;
    };
    std::vector<Table> tables;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT DISTINCT table_name, day_column, person FROM insa_row_writes() WHERE person IS NOT"
                           " NULL ORDER BY 1"));
        q.exec();
        while (q.next())
            tables.push_back({ q.str(0), q.str(1), q.str(2) });
    }
    const auto dayOf = [](const Table &t, const QString &day) {
        return t.day.endsWith(QLatin1String("_mont")) ? day.left(4) + day.mid(5, 2) : day;
    };
    const auto where = [&](const Table &t, const QString &person, const QString &day) {
        return QStringLiteral(" WHERE %1 = '%2' AND %3 = '%4'").arg(t.person, person, t.day, dayOf(t, day));
    };
    // A row of a person on a day, copied from one of the table's rows with its approvals open; false
    // when the table has none to copy.
    const auto copyRow = [&](const Table &t, const QString &person, const QString &day) {
        const QString open = QStringLiteral("(SELECT COALESCE(jsonb_object_agg(a.attname, 'N'), '{}') FROM "
                                            "pg_attribute a WHERE a.attrelid = '%1'::regclass"
                                            " AND a.attname LIKE '%\\_appr\\_yn' AND NOT a.attisdropped)")
                                 .arg(t.name);
        db::Query q(*s_admin,
            QStringLiteral("INSERT INTO %1 SELECT (jsonb_populate_record(NULL::%1, to_jsonb(x) || %2 ||"
                           " jsonb_build_object('%3', '%4', '%5', '%6'))).* FROM %1 x LIMIT 1")
                .arg(t.name, open, t.person, person, t.day, dayOf(t, day)));
        q.exec();
        return q.rowsAffected() == 1;
    };
    // The first of the people of the table's kind whom the user's posts do not cover.
    const auto personOf = [&](const Table &t, const QString &user) {
        return open[user][t.person == u"dept_code" ? 2 : t.person == u"lab_no" ? 1 : 0].value(0);
    };
    // The columns the server sets whatever a user gives (the writer; who entered a day and when,
    // TheServerNamesWhoEnteredADay): a statement of nothing else changes nothing.
    const QStringList audit { QStringLiteral("u_emp_no"), QStringLiteral("u_date"), QStringLiteral("u_ip"),
        QStringLiteral("input_emp_no"), QStringLiteral("input_date") };

    std::vector<WriteCase> cases;
    QSet<QString> swept;
    std::set<std::pair<QString, QString>> copied;
    for (const Table &t : tables) {
        const QStringList columns = column(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE"
                                                          " table_schema = current_schema() AND table_name = '%1'")
                                               .arg(t.name));
        for (const QString &user : std::as_const(users)) {
            const QString person = personOf(t, user);
            if (!copied.count({ t.name, person }) && !copyRow(t, person, far))
                continue;
            copied.insert({ t.name, person });
            swept << t.name;
            const QString row = where(t, person, far);
            // What a screen of his that reaches every row writes of the table.
            const QStringList everyone = column(
                QStringLiteral("SELECT DISTINCT c FROM insa_row_writes() w CROSS JOIN LATERAL unnest(w.columns) c"
                               " WHERE w.table_name = '%1' AND w.scope = 'all' AND w.programs &&"
                               " insa_rights_programs('%2')")
                    .arg(t.name, user));
            for (const QString &c : columns) {
                if (everyone.contains(c) || (!everyone.isEmpty() && audit.contains(c)))
                    continue;
                const QString value = scalar(*s_admin, QStringLiteral("SELECT %1::text FROM %2").arg(c, t.name) + row);
                bool number = false;
                const bool nine = value == u"9" || (value.toDouble(&number) == 9 && number);
                cases.push_back({ user,
                    QStringLiteral("UPDATE %1 SET %2 = '%3'")
                            .arg(t.name, c, nine ? QStringLiteral("8") : QStringLiteral("9"))
                        + row,
                    "refused" });
                if (!value.isNull())
                    cases.push_back(
                        { user, QStringLiteral("UPDATE %1 SET %2 = NULL").arg(t.name, c) + row, "refused" });
            }
            const QString copy = scalar(*s_admin,
                QStringLiteral("SELECT (to_jsonb(x) || jsonb_build_object('%2', '%3'))::text FROM %1 x")
                        .arg(t.name, t.day, dayOf(t, QStringLiteral("2091-04-08")))
                    + row);
            cases.push_back({ user, QStringLiteral("DELETE FROM %1").arg(t.name) + row, "refused" });
            if (everyone.isEmpty())
                cases.push_back(
                    { user, QStringLiteral("UPDATE %1 SET %2 = %2").arg(t.name, t.person) + row, "refused" });
            cases.push_back({ user,
                QStringLiteral("INSERT INTO %1 SELECT * FROM jsonb_populate_record(NULL::%1, '%2')")
                    .arg(t.name, QString(copy).replace(u'\'', QStringLiteral("''"))),
                "refused" });
        }
    }
    EXPECT_GE(swept.size(), 10) << QStringList(swept.values()).join(u' ').toStdString();

    // The team leader on his team's rows: the columns none of his screens of the table writes; in a
    // closed month (2091-06-03's) what they write.
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString closedMonth = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2091-06-03')"));
    closeMonth({ "QB080MS" }, closedMonth);
    int within = 0;
    for (const Table &t : tables) {
        if (t.person != u"emp_no")
            continue;
        const QStringList writes = column(
            QStringLiteral("SELECT COALESCE(c, '*') FROM insa_row_writes() w LEFT JOIN LATERAL unnest(w.columns) c ON"
                           " true WHERE w.table_name = '%1' AND w.writes && '{update}' AND w.scope <> 'hr' AND"
                           " w.programs && insa_rights_programs('%2')")
                .arg(t.name, Team));
        if (writes.isEmpty() || writes.contains(QStringLiteral("*")) || !copyRow(t, mate, QStringLiteral("2091-04-09")))
            continue;
        ++within;
        const QString row = where(t, mate, QStringLiteral("2091-04-09"));
        for (const QString &c : column(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE"
                                                      " table_schema = current_schema() AND table_name = '%1'")
                                           .arg(t.name))) {
            if (writes.contains(c) || audit.contains(c) || c == t.day || c == t.person)
                continue;
            // (A column that is NULL already is not changed by setting it NULL.)
            if (!scalar(*s_admin, QStringLiteral("SELECT %1::text FROM %2").arg(c, t.name) + row).isNull())
                cases.push_back({ Team, QStringLiteral("UPDATE %1 SET %2 = NULL").arg(t.name, c) + row, "refused" });
            cases.push_back({ Team, QStringLiteral("UPDATE %1 SET %2 = '9'").arg(t.name, c) + row, "refused" });
        }
        const QString content = writes.filter(QRegularExpression(QStringLiteral("^(?!.*_appr_yn$)"))).value(0);
        if (!content.isEmpty()
            && scalar(*s_admin,
                   QStringLiteral("SELECT COUNT(*) FROM insa_row_writes() WHERE table_name = '%1'"
                                  " AND closing IS NOT NULL")
                       .arg(t.name))
                != u"0") {
            ASSERT_TRUE(copyRow(t, mate, QStringLiteral("2091-06-03"))) << t.name.toStdString();
            cases.push_back({ Team,
                QStringLiteral("UPDATE %1 SET %2 = '9'").arg(t.name, content)
                    + where(t, mate, QStringLiteral("2091-06-03")),
                "ORA-20985" });
        }
    }
    EXPECT_GE(within, 3);

    const QStringList upper = [&] {
        QStringList u;
        for (const Table &t : tables)
            u << t.name.toUpper();
        return u;
    }();
    const QStringList before = fingerprint(upper);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(upper), before);

    for (const Table &t : tables)
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2 LIKE '2091%'").arg(t.name, t.day));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(closedMonth));
}

// Every number column of every table keeps numbers, whoever writes: PostgreSQL's 'NaN' and
// '±Infinity' are refused (the coupons' case below shows them as a user writes them).
TEST_F(RolesTest, NumberColumnsKeepNumbers)
{
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral(
                      "SELECT string_agg(c.table_name || '.' || c.column_name, ', ') FROM information_schema.columns c"
                      " JOIN information_schema.tables b USING (table_schema, table_name)"
                      " WHERE c.table_schema = current_schema() AND b.table_type = 'BASE TABLE'"
                      " AND c.data_type IN ('numeric', 'real', 'double precision') AND NOT EXISTS (SELECT 1"
                      " FROM pg_trigger g WHERE g.tgrelid = format('%I.%I', c.table_schema, c.table_name)::regclass"
                      " AND g.tgname = c.table_name || '_finite' AND c.column_name::text"
                      " = ANY (string_to_array(encode(g.tgargs, 'escape'), '\\000')))")),
        QString());
    s_admin->execute(
        QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209101', 2)"));
    for (const char *value : { "NaN", "Infinity", "-Infinity" }) {
        const QString update = QStringLiteral(
            "UPDATE QB110MS SET ADD_HOLI_DAY = '%1' WHERE EMP_NO = '10190001' AND WORK_MONT = '209101'")
                                   .arg(QLatin1String(value));
        try {
            s_admin->execute(update);
            ADD_FAILURE() << "taken: " << value;
        } catch (const db::DbError &e) {
            // A column of a bounded precision refuses an infinite value itself.
            EXPECT_TRUE(e.message().contains(QStringLiteral("(QB110MS.ADD_HOLI_DAY: 'NaN', 숫자만 저장됩니다)"))
                || (value[0] != 'N' && e.message().contains(QStringLiteral("infinite value"))))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT ADD_HOLI_DAY FROM QB110MS WHERE EMP_NO = '10190001' AND WORK_MONT = '209101'")),
        QStringLiteral("2"));
    s_admin->execute(QStringLiteral("DELETE FROM QB110MS WHERE EMP_NO = '10190001' AND WORK_MONT = '209101'"));
}

// A closing and the writes it judges, two saves at once: a pay run's closing and its lines, results
// and fund's month; a labourers' pay month's closing and its inputs; a year-end's closing and its
// rows; a labour pay run and the inputs of its month or of more months. The second waits for the
// first's transaction, then judges what it left: a closing lands over the write before it, a write
// after the closing is refused, and a run leaves out no labourer another save gave it.
TEST_F(RolesTest, ClosingsAndRunsWaitForTheWritesTheyJudge)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    for (const QString &sql :
        { QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('209207', '01',"
                         " '2092-07-25', 'N')"),
            QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209207', '1', '1',"
                           " '0')"),
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT,"
                           " PAY_REAL_AMT, PAY_ACC_DEPT_CODE, PAY_RCAL_YN, PAY_DATE) VALUES ('209207', '01', '%1',"
                           " 3000000, 0, 3000000, 'A', 'N', '2092-07-25')")
                .arg(Staff),
            QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('209207',"
                           " '01', '%1', 'A001', 3000000)")
                .arg(Staff),
            QStringLiteral("INSERT INTO QC050MS (CEXP_YM, CEXP_TOT_AMT) VALUES ('209207', 500000)"),
            QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN) VALUES"
                           " ('%1', '2093', '1', 'Y', 'N')")
                .arg(Hr),
            // Labourers: 81 worked in the periods of 2092-08 and -11, 82 never, 83 on a day of
            // 2092-11's period after his contract's end.
            QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE, LAB_END_DATE) VALUES ('16990081',"
                           " '갑', '2092-01-01', NULL), ('16990082', '을', '2092-01-01', NULL), ('16990083', '병',"
                           " '2092-01-01', '2092-10-31')"),
            QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16990081', '2092-08-03', '0'),"
                           " ('16990081', '2092-11-03', '0'), ('16990083', '2092-11-03', '0')"),
            QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST) VALUES ('16990081',"
                           " '2092-01-01', 100000, 12500), ('16990082', '2092-01-01', 100000, 12500), ('16990083',"
                           " '2092-01-01', 100000, 12500)"),
            QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_DATE, TOT_PAYM_AMOU, PAYM_AMOU, PAY_CLOSE_YN)"
                           " VALUES ('209208', '16990081', '2092-08-15', 0, 0, 'N')") })
        s_admin->execute(sql);
    // The pay closing as it closes and opens a regular run: its header and the month's pay flag.
    const auto payClosed = [](const char *flag, const char *monthFlag) {
        return QStringLiteral(
            "DO $b$ BEGIN UPDATE QD100MS SET PAY_CLOSE_YN = '%1' WHERE PAY_YM = '209207' AND"
            " PAY_CODE = '01'; UPDATE QB080MS SET PAYM_CLOS = '%2' WHERE CLOS_MONT = '209207'; END $b$")
            .arg(QLatin1String(flag), QLatin1String(monthFlag));
    };
    const QString payClosing = payClosed("Y", "1");
    const QString payOpened = payClosed("N", "0");
    const QString yearClosing
        = QStringLiteral("UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '%1' AND YCAL_YEAR = '2093'").arg(Hr);
    const QString yearOpened = QString(yearClosing).replace(QLatin1String("'Y'"), QLatin1String("'N'"));
    const auto donation = [](const QString &empNo, int seq) {
        return QStringLiteral("INSERT INTO QE021MS (EMP_NO, YCAL_YEAR, SEQ_NO) VALUES ('%1', '2093', %2)")
            .arg(empNo)
            .arg(seq);
    };
    const auto recalculated = [&donation](const QString &empNo, int seq) {
        return QStringLiteral("DO $b$ BEGIN %1; UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE EMP_NO = '%2' AND YCAL_YEAR"
                              " = '2093'; END $b$")
            .arg(donation(empNo, seq), empNo);
    };
    const QString yearRestored
        = QStringLiteral("UPDATE QE020MS SET YCAL_CLOSE_YN = 'N', YCAL_CALC_YN = 'Y' WHERE EMP_NO"
                         " = '%1' AND YCAL_YEAR = '2093'")
              .arg(Hr);
    // The labour pay closing sets the labour closing's pay flag with the month's rows.
    const auto labourClosed = [](const char *flag, const char *monthFlag) {
        return QStringLiteral("DO $b$ BEGIN UPDATE QG120MS SET PAY_CLOSE_YN = '%1' WHERE OCCU_MONT = '209208';"
                              " INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209208', '0',"
                              " '0', '%2') ON CONFLICT (CLOS_MONT) DO UPDATE SET PAYM_CLOS = '%2'; END $b$")
            .arg(QLatin1String(flag), QLatin1String(monthFlag));
    };
    const auto input = [](const char *month, const char *lab) {
        return QStringLiteral("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, RETR_PAYM, ALLW_AMOU, DEDU_AMOU, ALLW_ADD_AMOU,"
                              " DEDU_ADD_AMOU) VALUES ('%1', '%2', 0, 0, 500000, 0, 0)")
            .arg(QLatin1String(month), QLatin1String(lab));
    };
    const QString run = "INSERT INTO QG120MS " + labourPayRow(QStringLiteral("209211"), QStringLiteral("16990081"));
    const QString unrun = QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT = '209211'");
    expectRaces({
        // A pay run's line and result changed (the lines' and the results' statement guards), then its closing.
        { Hr,
            QStringLiteral("DO $b$ BEGIN UPDATE QD111DT SET ALLW_AMT = ALLW_AMT + 1000 WHERE PAY_YM = '209207';"
                           " UPDATE QD110MS SET PAY_ALLW_TOT_AMT = PAY_ALLW_TOT_AMT + 1000, PAY_REAL_AMT = PAY_REAL_AMT"
                           " + 1000 WHERE PAY_YM = '209207'; END $b$"),
            payClosing, "", payOpened },
        { Hr, QStringLiteral("UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'B' WHERE PAY_YM = '209207'"), payClosing, "",
            payOpened },
        // The closing first: a line added, the fund's month changed after it.
        { Hr, payClosing,
            QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('209207', '01',"
                           " '%1', 'B001', 500000)")
                .arg(Staff),
            "[2092-07] 급여 마감이 완료되었으므로", payOpened },
        { Hr, payClosing, QStringLiteral("UPDATE QC050MS SET CEXP_TOT_AMT = 0 WHERE CEXP_YM = '209207'"),
            "마감이 완료되었으므로", payOpened },
        // A labourers' pay month: an input, then the closing; the closing, then an input removed.
        { labour, input("209208", "16990081"), labourClosed("Y", "1"), "", labourClosed("N", "0") },
        { labour, labourClosed("Y", "1"), QStringLiteral("DELETE FROM QG121DT WHERE OCCU_MONT = '209208'"),
            "[2092-08] 노무급여 마감이 완료되었으므로", labourClosed("N", "0") },
        // A year-end row, then the filing's closing of the year; the closing, then a row.
        // (A row of a calculated year goes with its mark to be calculated again, and the closing then
        // finds the year uncalculated.)
        { Hr, recalculated(Hr, 1), yearClosing, "연말정산의 마감은", yearRestored },
        { Hr, yearClosing, donation(Hr, 2), "연말정산이 마감되었으므로", yearOpened },
        // The labour pay run of 2092-11 and an input of that month, either first; a contract whose
        // new end counts its labourer in the month and those after it.
        { labour, run, input("209211", "16990082"), "정산되지 않은 노무자 16990082", unrun },
        { labour, input("209211", "16990082"), run, "정산되지 않은 노무자 16990082",
            QStringLiteral("DELETE FROM QG121DT WHERE OCCU_MONT = '209211'") },
        { labour, run, QStringLiteral("UPDATE QG010MS SET LAB_END_DATE = NULL WHERE LAB_NO = '16990083'"),
            "정산되지 않은 노무자 16990083", unrun },
    });

    for (const char *sql : { "DELETE FROM QG121DT WHERE LAB_NO LIKE '1699008%'",
             "DELETE FROM QG120MS WHERE LAB_NO LIKE '1699008%'", "DELETE FROM QG110MS WHERE CLOS_MONT = '209208'",
             "DELETE FROM QG100MS WHERE LAB_NO LIKE '1699008%'", "DELETE FROM QG060MS WHERE LAB_NO LIKE '1699008%'",
             "DELETE FROM QG010MS WHERE LAB_NO LIKE '1699008%'", "DELETE FROM QE021MS WHERE YCAL_YEAR = '2093'",
             "DELETE FROM QE020MS WHERE YCAL_YEAR = '2093'", "DELETE FROM QC050MS WHERE CEXP_YM = '209207'",
             "DELETE FROM QD111DT WHERE PAY_YM = '209207'", "DELETE FROM QD110MS WHERE PAY_YM = '209207'",
             "DELETE FROM QD100MS WHERE PAY_YM = '209207'", "DELETE FROM QB080MS WHERE CLOS_MONT = '209207'" })
        s_admin->execute(QLatin1String(sql));
}

// A note of the plan screen's removals that the user made himself, under the name of the guard's
// own or of the server's requests of its checks (a temporary table of his session), disarms
// nothing: the application removed by the plan screen's right alone is refused at once and stays;
// the plan removed beside it in a session of his without such a table still takes the application
// with it.
TEST_F(RolesTest, AUsersOwnNoteTableDisarmsNoPlanCheck)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString day = QStringLiteral("2096-05-07");
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                                    " '01', 'F10', 'N', 'N', 'N', 'N')")
                         .arg(month, mate, day));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                    " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2',"
                                    " '1800', '2000', 2, 'x', 'N', 'N', 'N', 'N')")
                         .arg(day, mate));
    setException(Team, "QBI020", "Y");
    for (const char *program : { "QBI065", "QBI060", "QBI250" })
        setException(Team, program, "N");
    const QString application
        = QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, day);
    const QString plan = QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, day);
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB060MS") };
    const QStringList prints = fingerprint(read);
    // The note itself, or the requests of the checks made when the transaction ends.
    for (const char *own : { "CREATE TEMP TABLE insa_plan_days (stamp text, tbl text, emp text, day text)",
             "CREATE TEMP TABLE insa_notes_due (stamp text, note text, judge regproc)" }) {
        auto leader = signIn(Team);
        ASSERT_EQ(failure(*leader, QLatin1String(own)), QString());
        const QString error = failure(*leader, application);
        EXPECT_TRUE(error.contains(QStringLiteral("근무계획을 삭제하거나 근태구분을 바꿀 때만")))
            << own << ": " << error.toStdString();
        EXPECT_EQ(fingerprint(read), prints);
    }
    expectWrites({ { Team,
        QStringLiteral("DO $b$ BEGIN %1; %2; SET CONSTRAINTS ALL IMMEDIATE; END $b$").arg(application, plan), "" } });
    EXPECT_EQ(fingerprint(read), prints);

    setException(Team, "QBI020", nullptr);
    for (const char *program : { "QBI065", "QBI060", "QBI250" })
        setException(Team, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE = '%1'").arg(day));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE = '%1'").arg(day));
}

// A labourer's login goes only with the labourer: the records' keeper removes it alone neither in
// one statement nor with a new one in its place (which would take the labourer's password), and the
// labourer keeps his login and his sign-in. (The labourer's removal, which takes his login with him,
// lands: OnlyTheirKeepersWriteTheProgramsUsers.)
TEST_F(RolesTest, ALabourersLoginGoesOnlyWithTheLabourer)
{
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const auto state = [&] {
        return scalar(*s_admin,
            QStringLiteral("SELECT Z.EMP_NAME || ':' || Z.USE_YN || ':' || COALESCE(Z.PASSWORD_HASH, '-') || ':'"
                           " || R.rolcanlogin FROM ZA010MS Z, pg_roles R"
                           " WHERE Z.EMP_NO = :pEMP_NO AND R.rolname = insa_role_prefix() || Z.EMP_NO"),
            labourer);
    };
    const QString before = state();
    ASSERT_FALSE(before.isEmpty());
    auto keeper = signIn(labour);
    EXPECT_TRUE(failure(*keeper, QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '%1'").arg(labourer))
                    .contains(QStringLiteral("근로자를 삭제할 때만")));
    {
        db::Transaction tx(*keeper);
        keeper->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '%1'").arg(labourer));
        keeper->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN) SELECT LAB_NO, LAB_K_NAME,"
                                       " CASE WHEN COALESCE(LAB_END_DATE, '') = '' OR LAB_END_DATE > insa_today()"
                                       " THEN 'Y' ELSE 'N' END FROM QG010MS WHERE LAB_NO = '%1'")
                            .arg(labourer));
        EXPECT_THROW(tx.commit(), db::DbError);
    }
    EXPECT_EQ(state(), before);
    EXPECT_NO_THROW(signIn(labourer));
}

// No user puts a trigger function of the schema on a table of his own: run as the owner over rows
// he made up, the blind index would give him the index of any value (a resident number recovered
// from its masked form by guesses) and the guards would write their notes of the transaction (a
// removed points row giving back rest days he never had). The schema's own triggers still fire for
// him (every other test here).
TEST_F(RolesTest, NoUserPutsTheSchemasTriggerFunctionsOnHisOwnTables)
{
    const QString executable = QStringLiteral(
        "SELECT COUNT(*) FROM pg_proc WHERE pronamespace = current_schema()::regnamespace"
        " AND prorettype IN ('trigger'::regtype, 'event_trigger'::regtype) AND has_function_privilege(oid, 'EXECUTE')");
    for (const auto &[user, password] : launcher::demoSignIns()) {
        Q_UNUSED(password);
        const std::string who = user.toStdString();
        auto role = signIn(user);
        EXPECT_EQ(scalar(*role, executable), QStringLiteral("0")) << who;
        role->execute(QStringLiteral("CREATE TEMP TABLE probe (v text, emp_soc_id text, emp_soc_id_pdx text)"));
        const QString index = attempt(*role,
            QStringLiteral("CREATE TRIGGER probe_idx BEFORE INSERT ON pg_temp.probe"
                           " FOR EACH ROW EXECUTE FUNCTION insa_pd_index_trigger()"))
                                  .first;
        EXPECT_TRUE(index.contains(QStringLiteral("permission denied"))) << who << ": " << index.toStdString();
        const QString points = attempt(*role,
            QStringLiteral("CREATE TRIGGER probe_points BEFORE DELETE ON pg_temp.probe"
                           " FOR EACH ROW EXECUTE FUNCTION insa_points_guard()"))
                                   .first;
        EXPECT_TRUE(points.contains(QStringLiteral("permission denied"))) << who << ": " << points.toStdString();
    }
}

// A counter's numbers go with the rows that hold them: a transaction that draws numbers and writes
// rows of their table without them (rows left as they were, rows of another year) ends refused, the
// counter where it stood; the base data's registration draws its number and carries it.
TEST_F(RolesTest, ACountersNumbersGoOnlyWithTheRowsThatHoldThem)
{
    const QString settlementClerk = s_keepers.value(QStringLiteral("settlement"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('YCAL', '2093', 7),"
                                    " ('QL', '1699', insa_counter_start('QL', '1699')),"
                                    " ('QI120', '1799', insa_counter_start('QI120', '1799'))"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_MNG_NO, YCAL_CALC_YN,"
                       " YCAL_CLOSE_YN) VALUES ('%1', '2093', '1', '20930001', 'N', 'N'),"
                       " ('%2', '2093', '1', '20930002', 'N', 'N'), ('%1', '2092', '1', '20920001', 'N', 'N')")
            .arg(Staff, Team));
    s_admin->execute(QStringLiteral("INSERT INTO QI120MS (MPCM_NO) VALUES ('17980001')"));
    // (The settlement clerk with the demo's HR flag, by which the screens open anyone's year.)
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settlementClerk));
    ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QG010MS")), QStringLiteral("0"));
    // Draws of a counter beside a write of rows.
    const auto draws = [](const char *kind, const char *prefix, int count, const char *write) {
        return QStringLiteral("DO $$ BEGIN FOR i IN 1..%3 LOOP UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE"
                              " SEQ_KIND = '%1' AND SEQ_PREFIX = '%2'; END LOOP; %4; END $$")
            .arg(QLatin1String(kind), QLatin1String(prefix), QString::number(count), QLatin1String(write));
    };
    const char *unheld = "번호는 저장하는 자료마다 하나씩 발급합니다";
    expectWritesKeep(
        {
            { settlementClerk, draws("YCAL", "2093", 2, "UPDATE QE020MS SET EMP_NO = EMP_NO WHERE YCAL_YEAR = '2093'"),
                unheld },
            { settlementClerk, draws("YCAL", "2093", 1, "UPDATE QE020MS SET U_IP = U_IP WHERE YCAL_YEAR = '2092'"),
                unheld },
            { labour, draws("QL", "1699", 1, "UPDATE QG010MS SET U_IP = U_IP"), unheld },
            { welfare, draws("QI120", "1799", 1, "UPDATE QI120MS SET U_IP = U_IP"), unheld },
        },
        { QStringLiteral("ZX950MS"), QStringLiteral("QE020MS"), QStringLiteral("QI120MS") });

    // The registration of the base data draws the year's next number and writes it in the new row.
    {
        auto clerk = signIn(settlementClerk);
        try {
            db::Transaction tx(*clerk);
            EXPECT_TRUE(procs::settlement::RegisterYearEndRow(*clerk, Clerk, QStringLiteral("2093"),
                QStringLiteral("1"), { settlementClerk, QStringLiteral("10.0.0.1") }));
            tx.commit();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT YCAL_MNG_NO FROM QE020MS WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR"
                                 " = '2093'"),
                  Clerk),
        QStringLiteral("20930008"));
    for (const QString &table : { QStringLiteral("QE021DT"), QStringLiteral("QE022DT"), QStringLiteral("QE023DT"),
             QStringLiteral("QE023MS"), QStringLiteral("QE020MS") })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE YCAL_YEAR IN ('2092', '2093')").arg(table));
    s_admin->execute(QStringLiteral("DELETE FROM QI120MS WHERE MPCM_NO = '17980001'"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settlementClerk));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE (SEQ_KIND, SEQ_PREFIX) IN (('YCAL', '2093'),"
                                    " ('QL', '1699'), ('QI120', '1799'))"));
}

} // namespace
