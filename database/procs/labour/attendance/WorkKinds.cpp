/*
 * Holds the one table of attendance kinds and answers from it what a screen calls a kind, which
 * kinds it offers and how SQL should name them. The name functions walk the table in code order
 * and read the view's column through rawName, where an empty text means the view has no entry. The
 * rule functions below them do not use the table but test the code directly, so a new kind has to
 * be considered in both places.
 */
#include "database/procs/labour/attendance/WorkKinds.h"

namespace insa::procs::labour {

namespace {

struct KindNames
{
    char code;
    const char *popup; // without the "[c] " prefix; empty: no entry
    const char *list;
    const char *daily;
    const char *approval;
    const char *otPlan;
    const char *otResult;
    const char *overview;
    const char *payDays;
};

// The rows stand in code order, which workKindCodes passes on to its callers. The blanks before
// two of the otPlan names are part of the name and reach the screen and the SQL unchanged.
const KindNames kKinds[] = {
    { '0', "근무", "근무", "근무", "출근", "출근", "출근", "출근", "출근" },
    { '1', "휴무", "휴무", "휴무", "휴무", "휴무", "휴무", "휴무", "휴무" },
    { '2', "유급", "유급", "유급", "유급", "유급", "유급", "유급", "유급" },
    { '3', "무급휴무", "무급휴무", "무급휴무", "무급휴무", "무급", "무급", "무급휴무", "병가" },
    { '4', "반일근무", "반일근무", "반일근무", "반일근무", "반일근무", "반일근무", "반일", "반일" },
    { '5', "지각", "지각", "지각", "지각", " 지각", "지각", "지각", "지각" },
    { '6', "공가", "공가", "공가", "공가", "공가", "", "공가", "공가" },
    { '7', "조퇴", "조퇴", "조퇴", "조퇴", "조퇴", "", "조퇴", "조퇴" },
    { '8', "", "무급교육", "무급", "무급교육", " 무급", "", "무급", "" },
    { '9', "휴업", "", "휴업", "휴업", "휴업", "", "휴업", "" },
};

// The result is never null, which lets callers test for an empty name by looking at the first
// character.
const char *rawName(const KindNames &k, KindView view)
{
    switch (view) {
    case KindView::Popup:
        return k.popup;
    case KindView::KindList:
        return k.list;
    case KindView::DailyGrid:
        return k.daily;
    case KindView::ApprovalGrid:
        return k.approval;
    case KindView::OvertimePlan:
        return k.otPlan;
    case KindView::OvertimeResult:
        return k.otResult;
    case KindView::Overview:
        return k.overview;
    case KindView::PayDays:
        return k.payDays;
    }
    return "";
}

} // namespace

QString workKindName(const QString &code, KindView view)
{
    for (const KindNames &k : kKinds) {
        // The length test comes first, so an empty code never reaches at(0) and a longer text such
        // as "01" matches no kind.
        if (code.size() != 1 || code.at(0) != QLatin1Char(k.code))
            continue;
        const QString name = QString::fromUtf8(rawName(k, view));
        if (name.isEmpty() || view != KindView::Popup)
            return name;
        // Only the popup carries the code in its text, and the empty-name test above keeps a bare
        // "[8] " from appearing for a kind the menu does not offer.
        return QStringLiteral("[") + code + QStringLiteral("] ") + name;
    }
    return {};
}

QStringList workKindCodes(KindView view)
{
    QStringList codes;
    for (const KindNames &k : kKinds)
        if (*rawName(k, view))
            codes << QString(QLatin1Char(k.code));
    return codes;
}

QString workKindNameSql(const QString &expr, KindView view)
{
    // `expr` is joined on rather than passed through arg(), so a percent sign in it is not taken
    // for a placeholder. The names go between quotes unescaped; a name with an apostrophe in the
    // table would break the statement.
    QString sql = QStringLiteral("(CASE ") + expr;
    for (const KindNames &k : kKinds)
        if (*rawName(k, view))
            sql += QStringLiteral(" WHEN '%1' THEN '%2'")
                       .arg(QString(QLatin1Char(k.code)), QString::fromUtf8(rawName(k, view)));
    return sql + QStringLiteral(" END)");
}

bool keepsTimes(const QString &code)
{
    return code == u"0" || code == u"4" || code == u"5" || code == u"7";
}

bool refusedBesideOvertime(const QString &code)
{
    return code == u"1" || code == u"2" || code == u"3";
}

int workedHalfDays(const QString &code)
{
    if (code == u"0" || code == u"5" || code == u"6" || code == u"7")
        return 2;
    // The half returned here and the half from paidOffHalfDays together make kind '4' one whole
    // day.
    return code == u"4" ? 1 : 0;
}

int paidOffHalfDays(const QString &code)
{
    if (code == u"1" || code == u"2")
        return 2;
    return code == u"4" ? 1 : 0;
}

} // namespace insa::procs::labour
