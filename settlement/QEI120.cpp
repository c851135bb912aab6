/*
 * Shows the twelve months of pay of one employee in a settlement year beside the list of
 * employees, and lets HR staff write one month at a time to QE021DT. A search fills the employee
 * list, and the employee shown there makes loadMonths build thirteen records, the months 01 to 12
 * and a total, whether or not rows are stored. REG_YN in each record tells a save whether to
 * insert or update, and a delete whether there is a row to remove. Saving and deleting commit
 * first and then reload the months, which sums the total afresh, while m_payYm brings the cursor
 * back to the month worked on.
 */
#include "settlement/QEI120.h"

#include "database/procs/settlement/YearEndRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "settlement/YearEndSearch.h"

#include <QDate>
#include <QMap>

using namespace insa;
using forms::Builder;

namespace {

// The MON value of the thirteenth record. It has to match the literal in the SQL of loadMonths;
// otherwise onTotal would take the total for a month and open it for editing.
const QString kMonthTotal = QStringLiteral("합계");

// The month's columns in the order of the grid and the input panel.
const char *const kMonthColumns[][2] = { { "YCAL_SAL_AMT", "급여" }, { "YCAL_BON1_AMT", "상여" },
    { "YCAL_BON2_AMT", "인정상여" }, { "YCAL_TAX_AMT", "간이세액표소득세" }, { "YCAL_TAX_DAMT", "감면세액" },
    { "YCAL_TAX_INCM_AMT", "소득세" }, { "YCAL_TAX_RESD_AMT", "주민세" }, { "YCAL_TAX_SPC_AMT", "농특세" },
    { "YCAL_NPNS_AMT", "국민연금" }, { "YCAL_HINS_AMT", "건강보험" }, { "YCAL_EINS_AMT", "고용보험" },
    { "YCAL_FTAX_FORG_AMT", "국외비과세" }, { "YCAL_FTAX_NIGHT_AMT", "야간비과세" },
    { "YCAL_FTAX_OTH_AMT", "기타비과세" }, { "YCAL_FTAX_OTH_NAME", "기타비과세내용" }, { "YCAL_UNIN_AMT", "노조비" } };

// The suffix decides between amount and text. YCAL_TAX_DAMT also ends in AMT and counts as an
// amount, so YCAL_FTAX_OTH_NAME is the one text column. A new column needs a fitting suffix,
// because its width, number format and COALESCE in loadMonths follow from this test.
bool isMonthAmount(const char *column)
{
    return QLatin1String(column).endsWith(QLatin1String("AMT"));
}

} // namespace

TfrmQEI120::TfrmQEI120(QWidget *parent)
    : TfrmYearEndForm(parent)
{
    setObjectName(QStringLiteral("frmQEI120"));
    setWindowTitle(QStringLiteral("연말정산 급상여내역"));
    // The look-up lists the employees with a base row of the year.
    search->setLookupOfRegistered(true);
    chkAllView = Builder(panSearch).check(QStringLiteral("chkAllView"), QStringLiteral("전체보기"));

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    auto lists = Builder(panDisp).row();
    rgrEmp = lists.grid(QStringLiteral("rgrEmp"), cdsEmp,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 65 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 55 },
            { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 90 },
            { QStringLiteral("ANN_KIND_NAME"), QStringLiteral("사원"), 45 },
            { QStringLiteral("ANN_STAY_NAME"), QStringLiteral("재직"), 40 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 50 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 50 },
            { QStringLiteral("YCAL_TYPE_NAME"), QStringLiteral("구분"), 40 } });
    rgrEmp->setMaximumWidth(330);
    QVector<widgets::GridColumn> months { { QStringLiteral("MON"), QStringLiteral("월"), 40 } };
    // MON is column 0, so kMonthColumns starts at 1, and the bands set further down count the same
    // way: 4 to 8 run from YCAL_TAX_AMT to YCAL_TAX_SPC_AMT. A column inserted into the table
    // shifts the bands after it.
    for (const auto &c : kMonthColumns)
        months.append({ QLatin1String(c[0]), QString::fromUtf8(c[1]), isMonthAmount(c[0]) ? 80 : 120,
            isMonthAmount(c[0]) ? QStringLiteral("#,##0") : QString() });
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef, months);
    // The months' column groups: income, taxes withheld, premiums and tax-exempt pay; the month and
    // the union dues stand alone.
    rgrDef->setBands({ { QStringLiteral("소득"), 1, 3, {} }, { QStringLiteral("세액"), 4, 8, {} },
        { QStringLiteral("보험료"), 9, 11, {} }, { QStringLiteral("비과세"), 12, 15, {} } });
    // The total is the last record because loadMonths orders by ORD, where it has 13. With no
    // records the comparison is with -1, which matches no row.
    rgrDef->setDrawCellHandler([this](int row, int, widgets::CellStyle &style) {
        if (row == cdsDef->recordCount() - 1)
            style.background = QColor(210, 210, 210);
    });
    for (widgets::Grid *g : { rgrEmp, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDef, rgrDef);

    Builder in(panInput);
    in.captionWidth(110);
    dedPAY_YM
        = in.dbEdit(QStringLiteral("dedPAY_YM"), QStringLiteral("지급년월"), cdsDef, QStringLiteral("PAY_YM"), 80);
    dedPAY_YM->setReadOnly(true);
    for (const auto &c : kMonthColumns)
        in.dbEdit(QStringLiteral("ded") + QLatin1String(c[0]), QString::fromUtf8(c[1]), cdsDef, QLatin1String(c[0]),
            isMonthAmount(c[0]) ? 100 : 180);
    dedYCAL_TOT_AMT = in.dbEdit(
        QStringLiteral("dedYCAL_TOT_AMT"), QStringLiteral("임금총액"), cdsDef, QStringLiteral("YCAL_TOT_AMT"), 100);
    dedYCAL_TOT_AMT->setReadOnly(true);
    // dbEdit returns the edit alone, so its label is fetched by object name. RecordShown tests the
    // pointer before using it.
    lblYCAL_TOT_AMT = findChild<widgets::Label *>(QStringLiteral("lblYCAL_TOT_AMT"));
    // Adding needs no button: a month without a stored row is already in the list and is entered
    // by editing it.
    for (QWidget *b :
        { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtPrint), static_cast<QWidget *>(bbtPreview) })
        settings::dropButton(b);
    connect(chkAllView, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQEI120::chkAllViewClick));
}

// Looks at the current record, so the answer changes as loadMonths moves the cursor.
bool TfrmQEI120::onTotal() const
{
    return Value(QStringLiteral("MON")) == kMonthTotal;
}

// Turns "202403" into "2024-03" for the messages.
QString TfrmQEI120::monthText() const
{
    const QString ym = Value(QStringLiteral("PAY_YM"));
    return ym.left(4) + QLatin1Char('-') + ym.mid(4);
}

// Sets the rights for the current record after the base class has done its part, so that the
// values set here stand. They depend on the user, on the kind of record and on whether the
// employee is settled.
void TfrmQEI120::InputStateSet(int state)
{
    TfrmYearEndForm::InputStateSet(state);
    const bool hr = search->hrStaff();
    if (!hr && !m_closing
        && !procs::settlement::yearEndPeriodOpen(dbsDB(), search->year(), procs::settlement::YearEndPeriod::Input)) {
        // Set before the message box and the closing, so that another state change on the way out
        // does not show the message a second time.
        m_closing = true;
        MsgBox(QStringLiteral("조회기간이 아닙니다."), QStringLiteral("사용불가"), MsgError);
        CloseScreen(this);
        return;
    }
    AllowEdit = hr ? 1 : 0;
    AllowDelete = 0;
    if (Mode == 0 || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // The total is computed in loadMonths and has no row in QE021DT to change or delete.
    if (onTotal()) {
        AllowEdit = AllowDelete = 0;
    } else if (hr) {
        // Once the employee is settled, his months are closed to changes. Before that, a month
        // with REG_YN "N" can be edited but not deleted, and one with "Y" allows both.
        const bool calculated = EmpValue("YCAL_CALC_YN") == u"Y";
        AllowEdit = calculated ? 0 : 1;
        AllowDelete = !calculated && Value(QStringLiteral("REG_YN")) == u"Y" ? 1 : 0;
    } else {
        AllowEdit = AllowDelete = AllowExcel = 0;
    }
}

namespace {

// Handed to StartSearch as its test of the year. "2024" gives the date 2024-01-01 and passes; "24"
// or an empty year gives no ISO date and fails.
bool monthYearValid(const QString &year)
{
    return QDate::fromString(year + QStringLiteral("-01-01"), Qt::ISODate).isValid();
}

} // namespace

void TfrmQEI120::DoSearch()
{
    if (!StartSearch(monthYearValid))
        return;
    // Users outside HR are held to their own number by an equality, while HR staff search by
    // prefix. The bound value has to change together with the condition, as both branches use
    // :pEMP_NO. The inner join leaves out employees without a QE020MS row for the year.
    const bool self = !search->hrStaff();
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), SqlExpr("B.YCAL_END_DATE"), true)
            + QStringLiteral(
                " B.YCAL_TYPE, CASE B.YCAL_TYPE WHEN '1' THEN '연말' WHEN '2' THEN '중도' END YCAL_TYPE_NAME,"
                " B.YCAL_CALC_YN, B.YCAL_CLOSE_YN FROM QA010MS A JOIN QE020MS B ON B.EMP_NO = A.EMP_NO"
                " AND B.YCAL_YEAR = :pYCAL_YEAR WHERE ")
            + (self ? QStringLiteral("B.EMP_NO = :pEMP_NO ")
                    : QStringLiteral("B.EMP_NO LIKE :pEMP_NO ") + QLatin1String(db::kLikeEscape))
            + search->filters() + QStringLiteral(" ORDER BY B.YCAL_TYPE, A.EMP_K_NAME, A.EMP_NO"));
    q.bind(QStringLiteral("pYCAL_YEAR"), m_year)
        .bind(QStringLiteral("pEMP_NO"), self ? search->empNo() : db::likePrefix(search->empNo()));
    OpenEmployees(q);
}

// Builds the months in SQL instead of reading just the stored ones, then fills the total in memory
// and restores the selected month. Runs when an employee is shown and after each save or delete.
void TfrmQEI120::loadMonths()
{
    QString select = QStringLiteral("SELECT M.MON, CAST(:pYCAL_YEAR AS VARCHAR(4)) || M.MON PAY_YM,"
                                    " CASE WHEN D.EMP_NO IS NULL THEN 'N' ELSE 'Y' END REG_YN");
    // A month without a row gets zeros for its amounts, so the sums need no null handling; the
    // text column stays null.
    for (const auto &c : kMonthColumns)
        select += isMonthAmount(c[0]) ? QStringLiteral(", COALESCE(D.%1, 0) %1").arg(QLatin1String(c[0]))
                                      : QStringLiteral(", D.%1").arg(QLatin1String(c[0]));
    QString months;
    // March becomes SELECT '03' MON, 3 ORD. The two digits matter because MON is joined to the
    // year to form the key: '2024' and '03' give 202403.
    for (int m = 1; m <= 12; ++m)
        months += QStringLiteral("SELECT '%1' MON, %2 ORD UNION ALL ").arg(m, 2, 10, QLatin1Char('0')).arg(m);
    // Joined to the year, this MON matches no YCAL_PAY_YM, so the total arrives with zeros and
    // REG_YN "N".
    months += QStringLiteral("SELECT '합계' MON, 13 ORD");
    db::Query q(dbsDB(),
        select
            + QStringLiteral(
                ", COALESCE(D.YCAL_SAL_AMT, 0) + COALESCE(D.YCAL_BON1_AMT, 0) + COALESCE(D.YCAL_BON2_AMT, 0)"
                " YCAL_TOT_AMT FROM (")
            + months
            + QStringLiteral(
                ") M LEFT JOIN QE021DT D ON D.EMP_NO = :pEMP_NO AND D.YCAL_YEAR = CAST(:pYCAL_YEAR AS"
                " VARCHAR(4)) AND D.YCAL_PAY_YM = CAST(:pYCAL_YEAR AS VARCHAR(4)) || M.MON ORDER BY M.ORD"));
    q.bind(QStringLiteral("pYCAL_YEAR"), m_year).bind(QStringLiteral("pEMP_NO"), EmpValue("EMP_NO"));
    q.exec();
    // Raised before the data set opens, so that RecordShown does not overwrite m_payYm while the
    // cursor runs through the records below.
    m_loading = true;
    cdsDef->open(q);
    q.close();
    SetNumericFormats(cdsDef);
    // The total record receives the sums of the months.
    QMap<QString, qint64> sums;
    // Sums each numeric field by name, including YCAL_TOT_AMT. With 3,000,000 in January and
    // 3,100,000 in February the total record gets 6,100,000. The total itself is skipped.
    for (cdsDef->first(); !cdsDef->eof(); cdsDef->next())
        for (int i = 0; i < cdsDef->fieldCount(); ++i)
            if (cdsDef->field(i).isNumeric() && !onTotal())
                sums[cdsDef->field(i).name()] += cdsDef->field(i).asInteger();
    cdsDef->last();
    cdsDef->edit();
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        cdsDef->fieldByName(it.key()).setAsInteger(it.value());
    cdsDef->post();
    cdsDef->first();
    // Only the month part is compared, so the choice survives a change of year as well as of
    // employee: "202303" finds "03" in the months of 2024.
    if (!m_payYm.isEmpty())
        cdsDef->locate(QStringLiteral("MON"), { m_payYm.mid(4) });
    // Lowered before the scroll handling runs once by hand, so that the month the cursor landed on
    // is remembered.
    m_loading = false;
    cdsDefAfterScroll();
}

void TfrmQEI120::RecordShown()
{
    if (!m_loading)
        m_payYm = Value(QStringLiteral("PAY_YM"));
    dedYCAL_TOT_AMT->setVisible(onTotal());
    if (lblYCAL_TOT_AMT)
        lblYCAL_TOT_AMT->setVisible(onTotal());
}

void TfrmQEI120::DoEdit()
{
    // Asks with the year and employee number instead of relying on the listed YCAL_CALC_YN, which
    // may have aged since the search. A refusal puts the form back to state 1 without starting the
    // edit.
    if (!settlement::allowUnlessSettled(m_year, EmpValue("EMP_NO"), QStringLiteral("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    TfrmRecordForm::DoEdit();
}

// Writes the current month with a check, an insert or update, a commit and a reload, in that
// order. The refusals return before the transaction begins, so they leave the typed values in
// place.
void TfrmQEI120::DoSave()
{
    FlushInput();
    const QString empNo = EmpValue("EMP_NO");
    if (!settlement::allowUnlessSettled(m_year, empNo, QStringLiteral("저장")))
        return;
    const bool registered = Value(QStringLiteral("REG_YN")) == u"Y";
    const QString payYm = Value(QStringLiteral("PAY_YM"));
    // REG_YN dates from the last load, so another user may have stored the month since. The key is
    // looked up again before an insert; an update needs no such check.
    if (!registered
        && !db::Query::scalar(dbsDB(),
            QStringLiteral("SELECT 1 FROM QE021DT WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR AND"
                           " YCAL_PAY_YM = :pYCAL_PAY_YM"),
            { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pYCAL_YEAR"), m_year },
                { QStringLiteral("pYCAL_PAY_YM"), payYm } })
                .isEmpty()) {
        Refuse(nullptr,
            QStringLiteral("사원번호 : [") + empNo + QStringLiteral("] ") + EmpValue("EMP_K_NAME")
                + QStringLiteral("\r지급년월 : ") + monthText()
                + QStringLiteral("\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 자료를 이미 등록하였습니다)"),
            QStringLiteral("중복"));
        return;
    }
    dbsDB().beginIfNone();
    QStringList columns, sets;
    for (const auto &c : kMonthColumns) {
        columns << QLatin1String(c[0]);
        sets << QLatin1String(c[0]) + QStringLiteral(" = :p") + QLatin1String(c[0]);
    }
    // Both statements take their columns from kMonthColumns. For the insert the text supplies the
    // first ":p" and the join puts ", :p" between the names, giving ":pYCAL_SAL_AMT,
    // :pYCAL_BON1_AMT" and so on.
    db::Query q(dbsDB(),
        registered
            ? QStringLiteral("UPDATE QE021DT SET %1, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                             " WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR AND YCAL_PAY_YM = :pYCAL_PAY_YM")
                  .arg(sets.join(QStringLiteral(", ")))
            : QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, %1, U_EMP_NO, U_DATE, U_IP)"
                             " VALUES (:pEMP_NO, :pYCAL_YEAR, :pYCAL_PAY_YM, :p%2, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  .arg(columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :p"))));
    for (const QString &column : columns) {
        // Amounts may carry thousands separators: "1,250,000" is bound as "1250000".
        const QString value = Value(column).remove(QLatin1Char(','));
        q.bind(QStringLiteral("p") + column, value);
    }
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pYCAL_YEAR"), m_year)
        .bind(QStringLiteral("pYCAL_PAY_YM"), payYm);
    forms::bindAudit(q);
    q.exec();
    SetValue(QStringLiteral("REG_YN"), QStringLiteral("Y"));
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    loadMonths();
}

// Removes the stored row of one month. The month itself stays in the list, since loadMonths builds
// it again with zeros and REG_YN "N".
void TfrmQEI120::DoDelete()
{
    rgrDef->setFocus(Qt::OtherFocusReason);
    const QString empNo = EmpValue("EMP_NO");
    if (Value(QStringLiteral("REG_YN")) != u"Y") {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (!settlement::allowUnlessSettled(m_year, empNo, QStringLiteral("삭제")))
        return;
    const QString last = EmpValue("YCAL_CALC_YN") == u"Y"
        ? QStringLiteral("이미 정산 처리가 완료 되었습니다.\r정말 삭제 하시겠습니까?")
        : QStringLiteral("삭제 하시겠습니까?");
    if (MsgBox(QStringLiteral("사원번호 : [") + empNo + QStringLiteral("] ") + EmpValue("EMP_K_NAME")
                + QStringLiteral("\r지급년월 : ") + monthText() + QStringLiteral("\r\r") + last,
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("DELETE FROM QE021DT WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR AND"
                       " YCAL_PAY_YM = :pYCAL_PAY_YM"));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pYCAL_YEAR"), m_year)
        .bind(QStringLiteral("pYCAL_PAY_YM"), Value(QStringLiteral("PAY_YM")));
    q.exec();
    dbsDB().commit();
    SaveOk = 1;
    loadMonths();
}

void TfrmQEI120::DoExcel()
{
    ExportDataSetToExcel(rgrDef,
        m_year + QStringLiteral(" / ") + EmpValue("ANN_AFF_DEPT_NAME") + QStringLiteral(" / ") + EmpValue("EMP_NO")
            + QStringLiteral(" / ") + EmpValue("EMP_K_NAME") + QStringLiteral(" / ") + EmpValue("ANN_POS_NAME"));
}

// Hides the employee list to give the months the full width, and drops their group headings with
// it.
void TfrmQEI120::chkAllViewClick()
{
    rgrEmp->setVisible(!chkAllView->isChecked());
    rgrDef->setBandsVisible(!chkAllView->isChecked());
}
