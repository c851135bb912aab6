/*
 * Answers the field names used by the print forms: some are composed here from one or more fields
 * of the data set, and the others are passed on to it. fieldText tests the name case by case and
 * returns at the first match. Nothing is stored between calls, so the texts follow the current
 * row.
 */
#include "labour/applicants/ApplicationPrintSource.h"

#include "database/procs/common/LabourSql.h"

using namespace insa;

namespace {

QString joined(const QStringList &parts, const QString &separator)
{
    // Blank parts are dropped, so no separator is left over: "A", " " and " B " joined by "/" give
    // "A/B".
    QStringList given;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            given << p.trimmed();
    return given.join(separator);
}

} // namespace

QString ApplicationPrintSource::fieldText(const QString &name) const
{
    // Names the base class on purpose: a call to the override would read WORK_FORM through itself
    // and recurse without end.
    const auto field = [this](const QString &n) { return DataSetSource::fieldText(n); };
    const QString form = field(QStringLiteral("WORK_FORM")).trimmed();
    const bool staff = form == QStringLiteral("사원");
    if (name == QLatin1String("WRI_YMD")) {
        const QString d = field(QStringLiteral("WRI_DATE"));
        // Cut by position from a date with one-character separators: "2024-03-05" gives "2024년 03월
        // 05일".
        return d.mid(0, 4) + QStringLiteral("년 ") + d.mid(5, 2) + QStringLiteral("월 ") + d.mid(8, 2)
            + QStringLiteral("일");
    }
    // 사원 and 아르바이트 share the first box; 주말근무 fills the second, and any other form leaves both
    // open.
    if (name == QLatin1String("MARK1"))
        return staff || form == QStringLiteral("아르바이트") ? QStringLiteral("■") : QStringLiteral("□");
    if (name == QLatin1String("MARK2"))
        return form == QStringLiteral("주말근무") ? QStringLiteral("■") : QStringLiteral("□");
    if (name == QLatin1String("FORM1_LABEL"))
        return staff ? QStringLiteral("사원") : QStringLiteral("아르바이트(계속근무)");
    if (name == QLatin1String("WISH3_LABEL"))
        return staff ? QStringLiteral("정규직") : QStringLiteral("3지망");
    if (name == QLatin1String("GRADE_LABEL"))
        return staff ? QString() : QStringLiteral("성 적");
    if (name == QLatin1String("ADDR_LABEL"))
        return staff ? QString() : QStringLiteral("현주소");
    if (name == QLatin1String("BIRTH")) {
        const QString r = field(QStringLiteral("RESI_NO"));
        // A number starting with 900102 gives "90-01-02"; the century is not shown.
        return r.isEmpty() ? QString() : r.mid(0, 2) + u'-' + r.mid(2, 2) + u'-' + r.mid(4, 2);
    }
    // "123456" and "123-456" both give "123-456".
    const auto zip = [](const QString &z) { return z.isEmpty() ? QString() : z.left(3) + u'-' + z.right(3); };
    if (name == QLatin1String("DOMICILE"))
        return joined({ zip(field(QStringLiteral("LAB_DOM_ZIP"))), field(QStringLiteral("LAB_DOM_ADDR1")),
                          field(QStringLiteral("LAB_DOM_ADDR2")) },
            QStringLiteral(" "));
    if (name == QLatin1String("ADDRESS"))
        return joined({ field(QStringLiteral("LAB_ADDR1")), field(QStringLiteral("LAB_ADDR2")) }, QStringLiteral(" "));
    if (name == QLatin1String("ZIP"))
        return zip(field(QStringLiteral("LAB_ZIP")));
    if (name == QLatin1String("HOME")) {
        const QString t = labour::DigitsOf(field(QStringLiteral("LAB_TEL")));
        // Ten digits such as 0311234567 give "031-123-4567".
        return t.isEmpty() ? QString() : t.mid(0, 3) + u'-' + t.mid(3, 3) + u'-' + t.right(4);
    }
    if (name == QLatin1String("MOBILE")) {
        // 10 characters as 3-3-4, any other length as 3-4-4.
        const QString m = labour::DigitsOf(field(QStringLiteral("LAB_MOBI")));
        if (m.isEmpty())
            return QString();
        return m.mid(0, 3) + u'-' + (m.size() == 10 ? m.mid(3, 3) : m.mid(3, 4)) + u'-' + m.right(4);
    }
    if (name.endsWith(QLatin1String("_PERIOD"))) {
        QString from, to;
        if (name.startsWith(QLatin1String("CAR_PERIOD"))) {
            const QString n = name.right(1);
            from = field(QStringLiteral("CAR_TRM_FROM") + n);
            to = field(QStringLiteral("CAR_TRM_TO") + n);
        } else {
            // Seven is the length of "_PERIOD": "HGH_PERIOD" leaves "HGH", which leads to
            // HGH_SCHL_TRM_FROM and HGH_SCHL_TRM_TO.
            const QString level = name.left(name.size() - 7);
            from = field(level + QStringLiteral("_SCHL_TRM_FROM"));
            to = field(level + QStringLiteral("_SCHL_TRM_TO"));
        }
        // One known end is enough: a start of 2015.03 without an end gives "2015.03 ~ ".
        return from.isEmpty() && to.isEmpty() ? QString() : from + QStringLiteral(" ~ ") + to;
    }
    if (name.startsWith(QLatin1String("FAM_WORK"))) {
        // "FAM_WORK2" leaves "2" after its first 8 characters and joins FAM_JOB_PLA2 and
        // FAM_JOB_CLS2; when one of them is blank there is no slash.
        const QString n = name.mid(8);
        return joined({ field(QStringLiteral("FAM_JOB_PLA") + n), field(QStringLiteral("FAM_JOB_CLS") + n) },
            QStringLiteral("/"));
    }
    return field(name);
}

QFont ApplicationPrintFont(int points, bool bold)
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}
