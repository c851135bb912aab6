#include "database/procs/personnel/OrgChart.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace insa::procs {

using db::Query;

OrgTables OrgTables::primary()
{
    return { QStringLiteral("QA150MS"), QStringLiteral("QA160MS"), QStringLiteral("QA170MS"), QStringLiteral("QA170DT"),
        QStringLiteral("QA160MS_DATE") };
}

OrgTables OrgTables::secondary()
{
    return { QStringLiteral("QA250MS"), QStringLiteral("QA260MS"), QStringLiteral("QA270MS"), QStringLiteral("QA270DT"),
        QStringLiteral("QA260MS_DATE") };
}

namespace {

const QString kRoot = QStringLiteral("0000");
const QString kOpenEnd = QStringLiteral("2100-01-01");
const QString kPathSeparator = QStringLiteral("―");

struct Department
{
    QString name;
    QString manCode;
    QString manName;
    QString type;
    QString affYn;
};

struct Node
{
    QString code;
    bool hasOrder = false;
    qint64 order = 0;
};

struct Version
{
    QString end;
    QHash<QString, std::vector<Node>> children; // by parent code
    bool hasRoot = false;
};

// One row of the flattened chart on its way to the table.
class Writer
{
public:
    Writer(db::Connection &c, const OrgTables &t, const QHash<QString, Department> &departments)
        : m_insert(c)
        , m_departments(departments)
    {
        m_insert.prepare(
            QStringLiteral("INSERT INTO %1 (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, "
                           "DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2) VALUES "
                           "(:pBGN_DATE, :pEND_DATE, :pDEPT_CODE, :pDEPT_NAME, :pMAN_DEPT_CODE, :pMAN_DEPT_NAME, "
                           ":pDEPT_TYPE, :pDEPT_AFF_YN, :pLVL, :pSORT_ORD, :pL_NAME, :pR_CODE, :pR_NAME, :pR_NAME2)")
                .arg(t.flattened));
    }

    void writeVersion(const QString &bgn, const Version &v)
    {
        if (!v.hasRoot)
            return;
        m_bgn = bgn;
        m_end = v.end.isEmpty() ? kOpenEnd : v.end;
        m_sort = 0;
        QSet<QString> visited;
        walk(v, kRoot, 1, QString(), QStringList(), visited);
    }

    int rows() const { return m_rows; }

private:
    void walk(const Version &v, const QString &code, int level, const QString &parentPath, QStringList names,
        QSet<QString> &visited)
    {
        if (visited.contains(code))
            return; // a cycle in the tree: the department is placed once
        visited.insert(code);
        const Department d = m_departments.value(code);
        const QString path = QString(parentPath + code);
        names << d.name;
        m_insert.bindAll({ { QStringLiteral("pBGN_DATE"), m_bgn }, { QStringLiteral("pEND_DATE"), m_end },
            { QStringLiteral("pDEPT_CODE"), code }, { QStringLiteral("pDEPT_NAME"), d.name },
            { QStringLiteral("pMAN_DEPT_CODE"), d.manCode }, { QStringLiteral("pMAN_DEPT_NAME"), d.manName },
            { QStringLiteral("pDEPT_TYPE"), d.type }, { QStringLiteral("pDEPT_AFF_YN"), d.affYn },
            { QStringLiteral("pLVL"), level }, { QStringLiteral("pSORT_ORD"), ++m_sort },
            { QStringLiteral("pL_NAME"), QString(QString(level - 1, QLatin1Char(' ')) + d.name) },
            { QStringLiteral("pR_CODE"), path }, { QStringLiteral("pR_NAME"), names.join(kPathSeparator) },
            { QStringLiteral("pR_NAME2"),
                names.size() > 1 ? names.mid(1).join(kPathSeparator) : names.join(kPathSeparator) } });
        m_insert.exec();
        ++m_rows;
        const auto kids = v.children.constFind(code);
        if (kids == v.children.constEnd())
            return;
        for (const Node &n : *kids)
            walk(v, n.code, level + 1, path, names, visited);
    }

    Query m_insert;
    const QHash<QString, Department> &m_departments;
    QString m_bgn;
    QString m_end;
    int m_sort = 0;
    int m_rows = 0;
};

} // namespace

int rebuildOrgChart(db::Connection &connection, const OrgTables &tables)
{
    QHash<QString, Department> departments;
    {
        Query q(connection,
            QStringLiteral(
                "SELECT D.AFF_DEPT_CODE, D.AFF_DEPT_NAME, D.DEPT_CODE, M.DEPT_NAME, D.DEPT_TYPE, D.DEPT_AFF_YN "
                "FROM %1 D LEFT JOIN %2 M ON M.DEPT_CODE = D.DEPT_CODE")
                .arg(tables.departments, tables.management));
        q.exec();
        while (q.next())
            departments.insert(q.str(0), { q.str(1), q.str(2), q.str(3), q.str(4), q.str(5) });
    }

    QHash<QString, Version> versions;
    {
        Query q(connection, QStringLiteral("SELECT BGN_DATE, END_DATE FROM %1").arg(tables.versions));
        q.exec();
        while (q.next())
            versions[q.str(0)].end = q.str(1);
    }
    {
        Query q(connection,
            QStringLiteral("SELECT BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD FROM %1").arg(tables.tree));
        q.exec();
        while (q.next()) {
            const auto v = versions.find(q.str(0));
            if (v == versions.end())
                continue;
            const QString code = q.str(1);
            const QString parent = q.str(2);
            if (code == kRoot) {
                v->hasRoot = true;
                continue;
            }
            if (parent.isEmpty())
                continue;
            if (parent == kRoot)
                v->hasRoot = true;
            v->children[parent].push_back({ code, !q.isNull(3), q.isNull(3) ? 0 : q.int64(3) });
        }
    }

    Query(connection, QStringLiteral("DELETE FROM %1").arg(tables.flattened)).exec();
    Writer writer(connection, tables, departments);
    QStringList starts = versions.keys();
    starts.sort();
    for (const QString &bgn : starts) {
        Version &v = versions[bgn];
        for (auto &kids : v.children)
            std::stable_sort(kids.begin(), kids.end(), [](const Node &a, const Node &b) {
                if (a.hasOrder != b.hasOrder)
                    return a.hasOrder; // rows without a sort order come last
                if (a.order != b.order)
                    return a.order < b.order;
                return a.code < b.code;
            });
        writer.writeVersion(bgn, v);
    }
    return writer.rows();
}

} // namespace insa::procs
