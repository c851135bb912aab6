/*
 * Supplies the daily screens with their month edit, day grid, day query, cell colours and shift
 * menu. The pieces meet through field names and mark characters: dailyDaysSql() produces the
 * columns that addDayGrid() lists, and drawDailyCell() recognises cells by those same names and by
 * the Ｘ the query writes. A field renamed in one place must be renamed in the others, or its
 * column stays empty or uncoloured.
 */
#include "framework/forms/DailyLists.h"

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportViewerForm.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include "platform/db/Query.h"

#include <QAction>
#include <QColor>
#include <QMenu>

namespace insa::attendance {

widgets::MaskEdit *addMonthEdit(forms::Builder &search)
{
    return search.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
}

bool checkSearchMonth(widgets::MaskEdit *month)
{
    // The month is tested through its first day, which every real month has: 2024-05 is checked as
    // 2024-05-01, so only the year and month can fail.
    if (IsValidDate(month->editText() + QStringLiteral("-01"), false))
        return true;
    MsgBox(QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
    month->setFocus();
    return false;
}

widgets::GridColumn hiddenGridColumn(const char *field)
{
    widgets::GridColumn c(QLatin1String(field), QString(), 0);
    c.visible = false;
    return c;
}

widgets::Grid *addDayGrid(forms::Builder &row, data::DataSet *days)
{
    widgets::Grid *grid = row.grid(QStringLiteral("rgrDate"), days,
        { { QStringLiteral("FDATE"), QStringLiteral("근태일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 35 }, hiddenGridColumn("AFF_APPR_YN") });
    // The builder gives a grid all the remaining width of its line. The visible columns need 80 +
    // 35 + 35 = 150, so the cap keeps the grid narrow.
    grid->setMaximumWidth(180);
    return grid;
}

QString dailyDaysSql(const QString &month, const QString &payDay, const QString &extra, const DailyRowsTable &rows)
{
    // Builds one flag column. With mark false AFF_APPR_YN yields 'Y' or 'N', with mark true Ｏ or
    // Ｘ. One flagged row is enough for the whole day, and a day without rows reads as 'N' or Ｘ.
    // Table and column names go in as text because SQL cannot bind them.
    const auto dayFlag = [&rows](const char *flag, bool mark) {
        return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %3 W WHERE W.%4 = A.FDATE AND W.%1 = 'Y') "
                              "THEN %2 END")
            .arg(QLatin1String(flag), mark ? QStringLiteral("'Ｏ' ELSE 'Ｘ'") : QStringLiteral("'Y' ELSE 'N'"),
                rows.table, rows.dayColumn);
    };
    // Only this first literal goes through arg(); the parts after it are concatenated, so a
    // percent sign in `extra` is not taken for a placeholder. `extra` follows a complete condition
    // and must therefore start with AND. The caller binds both dates.
    return QStringLiteral("SELECT A.FDATE, DAY_OF_WEEK(A.FDATE) AS DAY_OF_WEEK, %1 AS AFF_APPR_YN, %2 AS AFF_APPR_OX, "
                          "%3 AS FINA_APPR_YN, %4 AS FINA_APPR_OX FROM ")
               .arg(dayFlag("AFF_APPR_YN", false), dayFlag("AFF_APPR_YN", true), dayFlag("FINA_APPR_YN", false),
                   dayFlag("FINA_APPR_YN", true))
        + DateListSQL(month, payDay) + QStringLiteral(" A WHERE A.FDATE >= :pBGN_DATE AND A.FDATE <= :pEND_DATE ")
        + extra + QStringLiteral(" ORDER BY A.FDATE");
}

bool askDayApproval(const QString &day, bool namesDept, const QString &deptName, const QString &verb)
{
    QString question = QStringLiteral("근태일자 : ") + day + QStringLiteral("\r");
    if (namesDept)
        question += QStringLiteral("결재부서 : ") + deptName + QStringLiteral("\r");
    question += QStringLiteral("\r") + verb + QStringLiteral(" 하시겠습니까?\r(사원구분에 상관없이 전체 ") + verb
        + QStringLiteral(" 됩니다)");
    // An answer other than Yes counts as a refusal.
    return MsgBox(question, verb, MsgQuestion) == MsgYes;
}

bool weekdayCellStyle(const QString &weekday, widgets::CellStyle &style)
{
    // The match is exact, so the text must arrive trimmed, as drawDailyCell() passes it.
    if (weekday == QStringLiteral("토")) {
        style.foreground = QColor(0, 0, 255);
        style.background = QColor(200, 220, 255);
        return true;
    }
    if (weekday == QStringLiteral("일")) {
        style.foreground = QColor(255, 0, 0);
        style.background = QColor(240, 220, 200);
        return true;
    }
    return false;
}

void drawDailyCell(
    widgets::Grid *grid, int row, int column, widgets::CellStyle &style, bool deptGrid, const QColor &markBackground)
{
    data::DataSet *ds = grid->dataSet();
    const QString field = grid->column(column).field;
    // The grid and the dataset may order their columns differently, so the value is found by field
    // name. A field the dataset lacks gives empty text and no colour of its own.
    const int index = ds->fieldNames().indexOf(field);
    const QString text = index >= 0 ? ds->textAt(row, index).trimmed() : QString();
    if (field == QLatin1String("DAY_OF_WEEK"))
        weekdayCellStyle(text, style);
    // Runs after the weekday colours and replaces just the foreground: a Sunday cell in a row with
    // EXIST_YN 'N' turns from red to blue but keeps its light brown background. The flag belongs
    // to the row, so all its cells are affected.
    if (deptGrid) {
        const int exist = ds->fieldNames().indexOf(QStringLiteral("EXIST_YN"));
        if (exist >= 0 && ds->textAt(row, exist) == QLatin1String("N"))
            style.foreground = QColor(0, 0, 255);
    }
    // kMarkX is the full-width letter; an ordinary X would not match.
    if ((field == QLatin1String("TEAM_APPR_OX") || field == QLatin1String("AFF_APPR_OX")) && text == kMarkX)
        style.background = markBackground;
}

void fillShiftMenu(QMenu *menu, const QString &deptCode)
{
    // Clearing deletes the menu's earlier actions, so callers must not hold on to them across a
    // refill.
    menu->clear();
    // SUBSTR turns 0830 into 08:30. UNION removes equal rows, which also reduces the '99' line to
    // one however many rows QJ010MS has. Columns 4, 1 and 3 order the list by sort key, code and
    // hours.
    db::Query q(frmZZD000->dbsDB(),
        QStringLiteral("SELECT DISTINCT H.WORK_PART AS DETAIL, %1 AS DETAIL_NAME, "
                       "SUBSTR(H.WORK_S_TIME, 1, 2) || ':' || SUBSTR(H.WORK_S_TIME, 3, 2) || ' ~ ' || "
                       "SUBSTR(H.WORK_E_TIME, 1, 2) || ':' || SUBSTR(H.WORK_E_TIME, 3, 2) AS WORK_TIME, "
                       "COALESCE(%2, '') AS SORT_KEY FROM QB010MS H WHERE H.DEPT_CODE = :pDEPT_CODE AND H.USE_YN = 'Y' "
                       "UNION SELECT '99', '없음', '             ', '99' FROM QJ010MS ORDER BY 4, 1, 3")
            .arg(CodeNameSQL(QStringLiteral("Q043"), SqlExpr("H.WORK_PART")),
                CodeNameSQL(QStringLiteral("Q043"), SqlExpr("H.WORK_PART"), {}, QStringLiteral("ITEM15"))));
    // Without a department "----" is bound, which leaves just the '99' line as long as no
    // department has that code.
    q.bind(QStringLiteral("pDEPT_CODE"), deptCode.isEmpty() ? QStringLiteral("----") : deptCode);
    q.exec();
    // Every effective date of a shift gives its own line: the hours differ, the code applied is the same.
    while (q.next()) {
        // Lines of one shift with different hours share their object name and code, so a chosen
        // action is better read through its data than searched by name.
        const QString code = q.str(0);
        QAction *item = menu->addAction(QStringLiteral("[") + q.str(1) + QStringLiteral("] ") + q.str(2));
        item->setObjectName(QStringLiteral("pmi") + code);
        item->setToolTip(code);
        item->setData(code);
        item->setProperty("name", q.str(1));
    }
}

QString clockReportParams(const QString &day, const QString &rCode, const QString &last)
{
    // Adjacent joins the day and the path without a gap; the last bracket needs a space before it
    // and is added by hand.
    return forms::ReportParamString({ day, rCode }, forms::ParamJoin::Adjacent) + QStringLiteral(" [") + last
        + QStringLiteral("]");
}

} // namespace insa::attendance
