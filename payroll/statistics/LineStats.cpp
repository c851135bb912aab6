/*
 * Supplies parts for pay statistics screens: the columns of the figures, background colours by
 * column and the employee-kind radio buttons. A caller puts its own name columns in front of
 * lineStatColumns, so the numbers given to setColumnColours count from the first name column and
 * not from the first figure.
 */
#include "payroll/statistics/LineStats.h"

#include "framework/forms/FormBuilder.h"
#include "payroll/Columns.h"
#include "platform/widgets/CellStyle.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStringList>

namespace insa::payroll {

QVector<widgets::GridColumn> lineStatColumns(bool sixDayWeek, bool workTitles)
{
    auto count = [](const char *field, const char *title) {
        widgets::GridColumn c = amountColumn(field, title, 60);
        return c;
    };
    auto hours = [](const char *field, const char *title) {
        widgets::GridColumn c = amountColumn(field, title, 60);
        c.format = QStringLiteral("#,##0.0");
        return c;
    };
    widgets::GridColumn inwon = amountColumn("INWON", "인원", 50);
    inwon.format = QStringLiteral("#0");
    // These are 21 columns; with the closing subtotal the list has 22, or 25 with the six-day-week
    // block. Callers colour by position, so a column inserted or moved here shifts their ranges.
    QVector<widgets::GridColumn> c { inwon, amountColumn("Y_BASIC_AMT", "고정급여", 90),
        amountColumn("PAY_NORM_AMT", "기본임금", 90), count("Y_C004_CNT", "상여인원"),
        amountColumn("Y_C004_AMT", "상여금액"), amountColumn("TOTAL", "소득총액", 90), count("Y_B033_CNT", "연장인원"),
        hours("Y_B033_REM", "연장시간"), amountColumn("Y_B033_AMT", "연장금액"), count("Y_B022_CNT", "야근인원"),
        hours("Y_B022_REM", "야근시간"), amountColumn("Y_B022_AMT", "야근금액"), count("Y_C002_CNT", "년차인원"),
        hours("Y_C002_REM", "년차갯수"), amountColumn("Y_C002_AMT", "년차수당"), count("Y_C003_CNT", "적치인원"),
        hours("Y_C003_REM", "적치갯수"), amountColumn("Y_C003_AMT", "적치수당"), count("Y_B028_CNT", "휴근인원"),
        hours("Y_B028_REM", "휴근일수"), amountColumn("Y_B028_AMT", "휴근금액") };
    if (sixDayWeek) {
        // Both branches read the same three fields and differ in their titles only.
        if (workTitles)
            c << count("Y_B051_CNT", "주6일근무인원") << amountColumn("Y_B051_AMT", "주6일근무금액")
              << hours("Y_B051_REM", "주6일근무일수");
        else
            c << count("Y_B051_CNT", "주6일근로인원") << amountColumn("Y_B051_AMT", "주6일근로금액")
              << hours("Y_B051_REM", "주6일근로일수");
    }
    c << amountColumn("SUB_TOTAL", "소계", 90);
    return c;
}

void setColumnColours(widgets::Grid *grid, const QVector<ColumnColour> &colours)
{
    // The handler keeps its own copy of the ranges because it runs at paint time, after the
    // caller's list may be gone. Where ranges overlap the later one wins; a column in no range
    // keeps its style.
    grid->setDrawCellHandler([colours](int, int column, widgets::CellStyle &style) {
        for (const ColumnColour &c : colours)
            if (column >= c.from && column <= c.to)
                style.background = c.colour;
    });
}

KindRadios KindRadios::build(forms::Builder &line)
{
    KindRadios r;
    r.group = line.add<QGroupBox>(QStringLiteral("grpSearchEMP_KIND_CODE"));
    r.group->setTitle(QStringLiteral("사원구분"));
    auto *row = new QHBoxLayout(r.group);
    row->setContentsMargins(4, 0, 4, 0);
    auto radio = [&](const char *name, const char *caption) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), r.group);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    r.all = radio("rbtSearchEMP_KIND_CODE_All", "전체");
    r.kind01 = radio("rbtSearchEMP_KIND_CODE_01", "임원");
    r.kind02 = radio("rbtSearchEMP_KIND_CODE_02", "정규직");
    r.kind03 = radio("rbtSearchEMP_KIND_CODE_03", "촉탁직");
    r.all->setChecked(true);
    return r;
}

int KindRadios::index() const
{
    // The order fixes the returned number, so kind02 checked gives 2. caption() picks its button
    // by this number and must list them in the same order.
    const QRadioButton *buttons[] = { all, kind01, kind02, kind03 };
    for (int i = 0; i < 4; ++i)
        if (buttons[i] && buttons[i]->isChecked())
            return i;
    return 0;
}

QString KindRadios::caption() const
{
    const QRadioButton *buttons[] = { all, kind01, kind02, kind03 };
    return buttons[index()] ? buttons[index()]->text() : QString();
}

} // namespace insa::payroll
