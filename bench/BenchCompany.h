#pragma once

// The department tree of the attendance benchmarks: the root "0000", the head office "1000" and
// `teams` teams "1100", "1101", ... under it, valid from 2020 on. Employees are numbered
// "1025" + four digits.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::bench {

inline QString benchEmpNo(int i)
{
    return QStringLiteral("1025%1").arg(i, 4, 10, QLatin1Char('0'));
}

// The team code of the i-th team.
inline QString benchTeam(int t)
{
    return QString::number(1100 + t);
}

inline void addTeamTree(db::Connection &c, int teams)
{
    db::Query dept(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES (:pCODE, :pCODE, 'Y')");
    db::Query tree(c,
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL, SORT_ORD, R_CODE) "
        "VALUES ('2020-01-01', '2100-01-01', :pCODE, :pCODE, 'Y', :pLVL, :pSORT, :pPATH)");
    auto addDept = [&](const QString &code, const QString &path, int sort) {
        dept.bind("pCODE", code).exec();
        tree.bindAll({ { "pCODE", code }, { "pLVL", QString::number(path.size() / 4) },
            { "pSORT", QString::number(sort) }, { "pPATH", path } });
        tree.exec();
    };
    addDept("0000", "0000", 0);
    addDept("1000", "00001000", 1);
    for (int t = 0; t < teams; ++t)
        addDept(benchTeam(t), QStringLiteral("00001000") + benchTeam(t), 2 + t);
}

} // namespace insa::bench
