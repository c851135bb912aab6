/*
 * Compares two years of one employee in a grid of thirteen rows, one per calendar month and a last
 * one for the totals. DoSearch checks the employee number and year, lets shownYears pick the two
 * years, has yearFigures read each of them from the pay, deduction and notice tables, and writes
 * the result into cdsDef, which the grid shows. Field names are built from PREV_ or CURR_ plus a
 * name of kInsuranceColumns, once for the grid in the constructor and again for the data set in
 * DoSearch, so the two places must stay alike.
 */
#include "payroll/insurance/QDS130.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QHash>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// The amount columns of a year, with their captions, in the order of the grid.
const std::pair<const char *, const char *> kInsuranceColumns[] = {
    { "ALLW_TAX_TOT_AMT", "지급총액" },
    { "DEDU_A021_AMT", "고용보험" },
    { "EMPLOY_AMT", "고용_고지" },
    { "DEDU_B02_AMT", "국민연금" },
    { "RETIRE_AMT", "연금_고지" },
    { "DEDU_B01_AMT", "건강보험" },
    { "HEALTH_AMT", "건강_고지" },
    { "DEDU_A011_AMT", "소득세" },
    { "DEDU_A012_AMT", "주민세" },
};
// Stands in the month column of the thirteenth row, where the other rows have "01" to "12".
const QString kTotalMonth = QStringLiteral("합계");

// The figures of one year per month "01".."12": the pay month and the amounts by column.
struct YearFigures
{
    // Filled from the pay query alone: a month with a notice but no taxable pay has amounts here
    // and no pay month, so its row shows figures beside an empty year-month.
    QHash<QString, QString> payYm;
    QHash<QString, QHash<QString, qint64>> amounts;
};

// Reads one year in two passes, first pay with deductions and then the three notice tables, and
// merges them by the two-digit month. The amounts are stored under the names of kInsuranceColumns;
// a name spelt differently here would show as 0 in the grid, as DoSearch looks the amounts up by
// those names.
YearFigures yearFigures(db::Connection &c, const QString &empNo, const QString &year)
{
    YearFigures y;
    // Pay months are 'YYYYMM', so "2023%" takes in 202301 to 202312.
    const QString like = year + u'%';
    // Taxable pay of the regular runs, and the deductions of the months that have it.
    db::Query pay(c,
        QStringLiteral(
            "SELECT P.PAY_YM, P.AMT, COALESCE(D.A021, 0) A021, COALESCE(D.B02, 0) B02, COALESCE(D.B01, 0) B01,"
            " COALESCE(D.A011, 0) A011, COALESCE(D.A012, 0) A012"
            " FROM (SELECT L.PAY_YM, SUM(COALESCE(L.ALLW_AMT, 0)) AMT FROM QD111DT L JOIN QD020MS I ON I.ALLW_CODE = "
            "L.ALLW_CODE"
            "       WHERE L.EMP_NO = :pEMP_NO AND L.PAY_YM LIKE :pYEAR AND L.PAY_CODE < '70' AND I.ALLW_FTAX_YN = 'N'"
            "       GROUP BY L.PAY_YM) P"
            " LEFT JOIN (SELECT PAY_YM,"
            "       SUM(CASE WHEN DEDU_CODE LIKE 'A02%' THEN COALESCE(DEDU_AMT, 0) ELSE 0 END) A021,"
            "       SUM(CASE WHEN DEDU_CODE LIKE 'B02%' THEN COALESCE(DEDU_AMT, 0) ELSE 0 END) B02,"
            "       SUM(CASE WHEN DEDU_CODE LIKE 'B01%' THEN COALESCE(DEDU_AMT, 0) ELSE 0 END) B01,"
            "       SUM(CASE WHEN DEDU_CODE = 'A011' THEN COALESCE(DEDU_AMT, 0) ELSE 0 END) A011,"
            "       SUM(CASE WHEN DEDU_CODE = 'A012' THEN COALESCE(DEDU_AMT, 0) ELSE 0 END) A012"
            "       FROM QD112DT WHERE EMP_NO = :pEMP_NO AND PAY_YM LIKE :pYEAR AND PAY_CODE < '70'"
            "       GROUP BY PAY_YM) D ON D.PAY_YM = P.PAY_YM"));
    pay.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYEAR"), like);
    pay.exec();
    while (pay.next()) {
        // "202303" gives month "03", the same two-digit form that DoSearch builds for its rows.
        const QString ym = pay.str(0), mon = ym.mid(4, 2);
        y.payYm[mon] = ym;
        auto &a = y.amounts[mon];
        a[QStringLiteral("ALLW_TAX_TOT_AMT")] += pay.int64(1);
        a[QStringLiteral("DEDU_A021_AMT")] += pay.int64(2);
        a[QStringLiteral("DEDU_B02_AMT")] += pay.int64(3);
        a[QStringLiteral("DEDU_B01_AMT")] += pay.int64(4);
        a[QStringLiteral("DEDU_A011_AMT")] += pay.int64(5);
        a[QStringLiteral("DEDU_A012_AMT")] += pay.int64(6);
    }
    // The notices are read apart from the pay, so a month appears even if nothing was paid in it.
    // Table and column names cannot be bound as parameters and are therefore put into the text
    // from this fixed list; the employee and year are bound.
    for (const auto &[table, amount] :
        { std::pair { "QD130MS", "HEALTH_AMT" }, { "QD140MS", "RETIRE_AMT" }, { "QD160MS", "EMPLOY_AMT" } }) {
        db::Query notice(c,
            QStringLiteral("SELECT PAY_YM, COALESCE(%1, 0) FROM %2 WHERE EMP_NO = :pEMP_NO AND PAY_YM LIKE :pYEAR")
                .arg(QLatin1String(amount), QLatin1String(table)));
        notice.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYEAR"), like);
        notice.exec();
        // Adding instead of assigning sums several notice rows of one month, and creates the month
        // when the pay query had none.
        while (notice.next())
            y.amounts[notice.str(0).mid(4, 2)][QLatin1String(amount)] += notice.int64(1);
    }
    return y;
}

} // namespace

// Builds the search line, the two lines of employee labels and the grid with its data set. The
// fields of cdsDef are not made here but in DoSearch, under the names the grid columns are given
// below.
TfrmQDS130::TfrmQDS130(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDS130"));
    setWindowTitle(QStringLiteral("4대보험 개인내역 조회"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtDelete, bbtSave, bbtPrint, bbtPreview })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("조회년도"), QStringLiteral("9999;1;_"), 45);

    Builder disp(panDisp);
    auto *panEmpInfo = disp.panel(QStringLiteral("panEmpInfo"), widgets::Panel::Bevel::None, 50);
    Builder info(panEmpInfo);
    Builder line1 = info.row(), line2 = info.row();
    auto label = [](Builder &b, const char *name, const char *caption) {
        b.label(QStringLiteral("cap") + QLatin1String(name), QString::fromUtf8(caption));
        widgets::Label *l = b.label(QStringLiteral("lbl") + QLatin1String(name), QString());
        l->setMinimumWidth(110);
        return l;
    };
    lblEMP_STAY_NAME = label(line1, "EMP_STAY_NAME", "재직구분");
    lblEMP_POS_NAME = label(line1, "EMP_POS_NAME", "직    위");
    lblEMP_AFF_DEPT_NAME = label(line1, "EMP_AFF_DEPT_NAME", "부    서");
    lblEMP_SOC_ID = label(line1, "EMP_SOC_ID", "주민번호");
    lblEMP_WORK_BGN_DATE = label(line2, "EMP_WORK_BGN_DATE", "근속시작일");
    lblEMP_RET_DATE = label(line2, "EMP_RET_DATE", "퇴  직  일");
    lblEMP_ZIP = label(line2, "EMP_ZIP", "우편번호");
    lblEMP_ADDR = label(line2, "EMP_ADDR", "주    소");

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef);
    QVector<widgets::GridColumn> columns { column(QStringLiteral("MON"), QStringLiteral("월"), 40, Qt::AlignCenter) };
    // The month column is followed by ten columns for each year, the pay month and the nine
    // amounts, which makes 21.
    for (const auto &[prefix, group] : { std::pair { "PREV_", "전년" }, { "CURR_", "금년" } }) {
        columns << column(QLatin1String(prefix) + QStringLiteral("PAY_YM_DISP"),
            QString::fromUtf8(group) + QStringLiteral("\n년월"), 60, Qt::AlignCenter);
        for (const auto &[field, caption] : kInsuranceColumns) {
            widgets::GridColumn c = column(QLatin1String(prefix) + QLatin1String(field),
                QString::fromUtf8(group) + u'\n' + QString::fromUtf8(caption), 75, Qt::AlignRight);
            c.format = QStringLiteral("#,##0");
            columns << c;
        }
    }
    rgrDef = disp.grid(QStringLiteral("rgrDef"), cdsDef, columns);
    rgrDef->setFixedColumns(1);
    // The total row is the last record, so it is found by position: with 13 records row 12 is
    // shaded. Rows added after the total would move the shading to them.
    rgrDef->setDrawCellHandler([this](int row, int, widgets::CellStyle &style) {
        if (row + 1 == RecordCount)
            style.background = QColor(210, 210, 210);
    });
}

// Sets the form up in steps: the change handler that clears the name of an edited employee number,
// then the controls, then the check for the HR screen. If that check fails, the year stays unset
// and the look-up is not configured.
void TfrmQDS130::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { ClearCodeName(this, qobject_cast<QWidget *>(sender)); };
    InitFormControls(this, edtSearchEMP_NO);
    if (!CheckHrScreen(this))
        return;
    medSearchYCAL_YEAR->setText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    // The look-up offers only employees with a row in QD040MS; A in the condition is the employee
    // table of the look-up's own query.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD040MS where EMP_NO = A.EMP_NO) "),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    RefreshListState();
}

// Month and day are compared as text, which works because both have two digits. Leaving on
// 2023-12-15 gives 2022 and 2023, on 2023-12-16 it gives 2023 and 2024. With a leaving date the
// search year is ignored.
std::pair<QString, QString> TfrmQDS130::shownYears(const QString &leavingDate, const QString &searchYear)
{
    int current = 0;
    if (leavingDate.isEmpty())
        current = searchYear.toInt();
    else if (leavingDate.right(5) < QLatin1String("12-16"))
        current = leavingDate.left(4).toInt();
    else
        current = leavingDate.left(4).toInt() + 1;
    return { QString::number(current - 1), QString::number(current) };
}

// Only withdraws the Excel right and never grants it, so whatever was decided before stays in
// force for users who have the department right.
void TfrmQDS130::ListStateSet()
{
    if (!HasDeptRight(RightAffiliation, QString()))
        AllowExcel = 0;
}

// The employee shown goes with the list.
void TfrmQDS130::BrowsingEnded()
{
    for (widgets::Label *l : { lblEMP_STAY_NAME, lblEMP_POS_NAME, lblEMP_AFF_DEPT_NAME, lblEMP_SOC_ID,
             lblEMP_WORK_BGN_DATE, lblEMP_RET_DATE, lblEMP_ZIP, lblEMP_ADDR })
        l->clear();
}

// Fills the labels from one employee row. If the query finds none, every value is empty, which
// blanks the labels instead of leaving the previous employee's data standing.
void TfrmQDS130::showEmployee(const QString &empNo)
{
    db::Query q(dbsDB(), EmpSQL(empNo, EmpColsAllButBasic));
    q.exec();
    const bool found = q.next();
    auto value = [&](const char *name) { return found ? q.str(QLatin1String(name)).trimmed() : QString(); };
    lblEMP_STAY_NAME->setText(value("EMP_STAY_NAME"));
    // The colour is set on every call, not just for stay code '02', because the label keeps its
    // palette: the red of one employee would otherwise remain for the next.
    QPalette palette = lblEMP_STAY_NAME->palette();
    palette.setColor(QPalette::WindowText,
        value("EMP_STAY_CODE") == u"02" ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    lblEMP_STAY_NAME->setPalette(palette);
    lblEMP_POS_NAME->setText(value("EMP_POS_NAME"));
    lblEMP_AFF_DEPT_NAME->setText(value("EMP_AFF_DEPT_NAME"));
    const QString soc = value("EMP_SOC_ID");
    // Only the first six characters are shown, the rest is masked whatever its length.
    lblEMP_SOC_ID->setText(soc.isEmpty() ? QString() : soc.left(6) + QStringLiteral("-*******"));
    lblEMP_WORK_BGN_DATE->setText(value("EMP_WORK_BGN_DATE"));
    lblEMP_RET_DATE->setText(value("EMP_RET_DATE"));
    const QString zip = value("EMP_ZIP");
    lblEMP_ZIP->setText(zip.isEmpty() ? QString() : zip.left(3) + u'-' + zip.right(3));
    // Trimming the joined text removes the separating space when one or both address parts are
    // empty.
    lblEMP_ADDR->setText((value("EMP_ADDR1") + u' ' + value("EMP_ADDR2")).trimmed());
}

// Validates, reads both years, then rebuilds the data set from nothing. A refused search sets Mode
// to 0 and refreshes the buttons before it returns, and leaves the rows of cdsDef untouched.
void TfrmQDS130::DoSearch()
{
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    if (empNo.size() != edtSearchEMP_NO->maxLength()) {
        Refuse(edtSearchEMP_NO,
            QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(edtSearchEMP_NO->maxLength()),
            QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // Read before the year is checked, because an employee with a leaving date needs no search
    // year.
    const QString leaving = GetQueryValues(EmpSQL(empNo, EmpColsBasic), QStringLiteral("EMP_RET_DATE")).trimmed();
    const QString year = medSearchYCAL_YEAR->text().trimmed();
    // The year decides the columns of a serving employee: refused unless it is a year.
    const bool validYear = year.size() == 4 && year.toInt() >= 1900;
    if (leaving.isEmpty() && !validYear) {
        Refuse(medSearchYCAL_YEAR, QStringLiteral("조회년도를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    showEmployee(empNo);
    const auto [prevYear, currYear] = shownYears(leaving, year);
    const YearFigures prev = yearFigures(dbsDB(), empNo, prevYear), curr = yearFigures(dbsDB(), empNo, currYear);

    // The fields are defined anew for each search, so the old ones must go first or the same names
    // would be added twice. createDataSet comes after the last addField and before the first
    // append.
    cdsDef->close();
    cdsDef->clearFields();
    cdsDef->addField(QStringLiteral("MON"), data::FieldType::String, 4);
    for (const char *prefix : { "PREV_", "CURR_" }) {
        cdsDef->addField(QLatin1String(prefix) + QStringLiteral("PAY_YM"), data::FieldType::String, 6);
        cdsDef->addField(QLatin1String(prefix) + QStringLiteral("PAY_YM_DISP"), data::FieldType::String, 7);
        for (const auto &amount : kInsuranceColumns)
            cdsDef->addField(QLatin1String(prefix) + QLatin1String(amount.first), data::FieldType::LargeInt);
    }
    cdsDef->createDataSet();
    // Keyed by the prefixed field name, which keeps the sums of the two years apart.
    QHash<QString, qint64> totals;
    // Rows 1 to 12 add to the totals and row 13 reads them, so the total has to come last.
    for (int m = 1; m <= 13; ++m) {
        const QString mon = m <= 12 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : kTotalMonth;
        cdsDef->append();
        cdsDef->fieldByName(QStringLiteral("MON")).setAsString(mon);
        for (const auto &[prefix, figures] : { std::pair { "PREV_", &prev }, { "CURR_", &curr } }) {
            const QString p = QLatin1String(prefix);
            // The total row has no pay month and leaves both fields unset. In a month row "202303"
            // is displayed as "2023-03", and a month without pay gets empty text.
            if (m <= 12) {
                const QString ym = figures->payYm.value(mon);
                cdsDef->fieldByName(p + QStringLiteral("PAY_YM")).setAsString(ym);
                cdsDef->fieldByName(p + QStringLiteral("PAY_YM_DISP"))
                    .setAsString(ym.isEmpty() ? QString() : ym.left(4) + u'-' + ym.mid(4));
            }
            for (const auto &amount : kInsuranceColumns) {
                const QString name = p + QLatin1String(amount.first);
                // A month or amount that was not found yields 0, so every amount cell holds a
                // number.
                const qint64 v
                    = m <= 12 ? figures->amounts.value(mon).value(QLatin1String(amount.first)) : totals.value(name);
                cdsDef->fieldByName(name).setAsInteger(v);
                // Also runs in the total row, where it doubles the sum, but only after the value
                // was written: 100 and 200 show as 300, and the 600 left in the hash is not read
                // again.
                totals[name] += v;
            }
        }
        cdsDef->post();
    }
    // Appending leaves the cursor on the total row; this takes it back to January.
    cdsDef->first();
    RefreshListState();
}

void TfrmQDS130::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// The employee number gets its name on leaving while it can be typed.
void TfrmQDS130::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    if (control->isEnabled())
        binding::controlExit(this, control);
}
