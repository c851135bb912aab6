/*
 * Builds grid columns for pay-result fields from a fixed table of captions and widths. The caller
 * gives the fields in the order wanted, each optionally with its own caption after a colon, and a
 * hash built on the first call finds the table entry.
 */
#include "labour/pay/PayResultColumns.h"

#include <QHash>

namespace {

struct Caption
{
    const char *field;
    // UTF-8 text, decoded when a column is built; the field names are plain ASCII.
    const char *caption;
    int width;
};

// Days and hours are shown with one decimal by the screens; amounts with thousands.
const Caption kCaptions[] = {
    { "OCCU_MONT", "지급월", 60 },
    { "TOT_WORK_DAY", "근무일수", 55 },
    { "TOT_HOLI_DAY", "유급휴무", 55 },
    { "TOT_OT_TIME", "연근시간", 55 },
    { "TOT_NI_TIME", "심야시간", 55 },
    { "TOT_WORK_AMOU", "근무비", 80 },
    { "TOT_HOLI_AMOU", "유급휴일수당", 80 },
    { "TOT_OT_AMOU", "연근비", 75 },
    { "TOT_NI_AMOU", "심야비", 75 },
    { "ALLW_AMOU", "수당지급액", 75 },
    { "RETR_PAYM", "노무비소급", 75 },
    { "EDUC_DAY", "교육일", 50 },
    { "EDUC_AMOU", "교육수당", 75 },
    { "ACCU_HOLI", "적치휴무일", 65 },
    { "PAYM_HOLI", "적치휴무 정산금액", 100 },
    { "ADD_BONUS_DAY", "가산수당일", 65 },
    { "ADD_BONUS_AMOU", "가산수당", 75 },
    { "DAY_HOLI_CNT", "주휴수당일", 65 },
    { "DAY_HOLI_AMOU", "주휴수당", 75 },
    { "ALLW_ADD_AMOU", "추가소득", 75 },
    { "YEAR_HOLI", "년차", 50 },
    { "YEAR_AMOU", "년차금액", 75 },
    { "ALLW_FOOD_AMOU", "식대", 75 },
    { "B050_CNT", "휴업일수", 55 },
    { "B050_AMT", "휴업수당", 75 },
    { "TOT_PAYM_AMOU", "지급총액", 85 },
    { "PAYM_AMOU", "실지급액", 85 },
    { "RETR_UNEM", "고용보험 소급액", 90 },
    { "RETR_ANNU", "국민연금 소급액", 90 },
    { "RETR_MEDI", "의료보험 소급액", 90 },
    { "TAX_UNEM", "고용보험", 70 },
    { "TAX_ANNU", "국민연금", 70 },
    { "TAX_MEDI", "건강보험", 70 },
    { "TAX_INCM", "갑근세", 70 },
    { "TAX_RESD", "주민세", 70 },
    { "DEDU_AMOU", "기타공제", 70 },
    { "EQUI_AMOU", "장비   미반납액", 90 },
    { "DEDU_ADD_AMOU", "기타공제2", 70 },
    { "DEDU_HAIR_AMOU", "미용실공제", 70 },
};

} // namespace

QVector<insa::widgets::GridColumn> payResultColumns(const QStringList &fields)
{
    // Holds pointers into kCaptions, which lives as long as the program, so they stay valid
    // between calls.
    static const QHash<QString, const Caption *> byField = [] {
        QHash<QString, const Caption *> out;
        for (const Caption &c : kCaptions)
            out.insert(QLatin1String(c.field), &c);
        return out;
    }();
    QVector<insa::widgets::GridColumn> out;
    for (const QString &entry : fields) {
        const QString field = entry.section(u':', 0, 0);
        const Caption *c = byField.value(field);
        // Each requested field needs an entry in kCaptions, even one with its own caption, because
        // the width is read from there.
        Q_ASSERT(c);
        // "PAYM_AMOU:Net" gives the field PAYM_AMOU with the caption Net and the table's width 85.
        // Only the first colon separates, so a caption may contain more.
        const QString caption = entry.contains(u':') ? entry.section(u':', 1) : QString::fromUtf8(c->caption);
        insa::widgets::GridColumn column(field, caption, c->width);
        // The month keeps the default alignment; the other fields are days, hours or amounts and
        // line up on the right.
        if (field != u"OCCU_MONT")
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        out << column;
    }
    return out;
}
