/*
 * Lists the employees eligible for a salary step raise and raises them together, by one step count
 * and from one date. DoSearch turns the inherited search conditions into a single query whose rows
 * fill cdsDef, which the grid shows. bbtPromoteClick takes the employee numbers back out of
 * cdsDef, so the last search decides who is promoted and conditions edited since then have no
 * effect until the next search. After the commit it calls DoSearch again, so the list reflects the
 * new steps.
 */
#include "payroll/base/QDI110.h"

#include "database/procs/payroll/Promotion.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QDate>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQDI110::TfrmQDI110(QWidget *parent)
    : PromotionForm(parent)
{
    setObjectName(QStringLiteral("frmQDI110"));
    setWindowTitle(QStringLiteral("승호처리"));
    auto c = [](const char *field, const char *title, int width, Qt::Alignment align = Qt::AlignLeft) {
        return column(QLatin1String(field), QString::fromUtf8(title), width, align);
    };
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { c("EMP_NO", "사원번호", 70, Qt::AlignCenter), c("EMP_K_NAME", "성명", 60),
            c("EMP_AFF_DEPT_NAME", "부서", 150), c("EMP_STAY_NAME", "재직", 50), c("EMP_POS_NAME", "직위", 60),
            c("EMP_DUTY_NAME", "직책", 60), c("EMP_CLS_NAME", "직급", 60),
            c("EMP_SAL_CLS_DATE_1", "승호일(전)", 80, Qt::AlignCenter), c("EMP_SAL_CLS_NAME_1", "호봉(전)", 60),
            c("EMP_SAL_CLS_DATE_2", "승호일(현)", 80, Qt::AlignCenter), c("EMP_SAL_CLS_NAME", "호봉(현)", 60),
            c("EMP_WORK_BGN_DATE", "근속시작일", 80, Qt::AlignCenter),
            c("EMP_ENT_DATE", "입사일자", 80, Qt::AlignCenter) });
    // The previous step grey, the current one blue.
    OnDrawCell(rgrDef) = [](QObject *, int, int column, widgets::CellStyle &style) {
        // Columns are counted from 0 in the order of the list above: 7 and 8 are
        // EMP_SAL_CLS_DATE_1 and EMP_SAL_CLS_NAME_1, 9 and 10 are EMP_SAL_CLS_DATE_2 and
        // EMP_SAL_CLS_NAME. Inserting or moving a column before them means changing these numbers
        // too.
        if (column == 7 || column == 8)
            style.background = QColor(210, 210, 210);
        else if (column == 9 || column == 10)
            style.background = QColor(200, 215, 230);
    };
    rgrDef->setFixedColumns(2);
    rgrDef->setFixedColumns(2);
    connect(bbtPromote, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI110::bbtPromoteClick));
}

void TfrmQDI110::DoSearch()
{
    payroll::PromotionConditions c;
    // When the conditions are refused, the search ends here and the list already on screen stays
    // as it is.
    if (!conditions(c))
        return;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QList<QPair<QString, QString>> params;
    // The latest history row after the pay reform of October 2007 and the one before it.
    const QString latest = QStringLiteral("(SELECT MAX(X.PSCL_BGN_DATE) FROM QD050MS X WHERE X.EMP_NO = A.EMP_NO"
                                          " AND X.PSCL_BGN_DATE > '2007-09-30')");
    // H2 is the latest history row and H1 the one before it. With rows beginning 2008-01-01,
    // 2009-01-01 and 2010-01-01, H2 is 2010-01-01 and H1 is 2009-01-01. With one row H1 is NULL;
    // with none both are, because a comparison with a NULL date is never true. The left joins keep
    // such employees in the list, while the inner join on D drops those whose department code has
    // no match there.
    const QString sql = QStringLiteral("SELECT ")
        + EmpColumnsSQL(EmpColsKey | EmpColsPersonnel | EmpColsStep | EmpColsEmployment)
        + QStringLiteral(" H1.PSCL_BGN_DATE EMP_SAL_CLS_DATE_1, ")
        + CodeNameSQL(QStringLiteral("Q007"), SqlExpr("H1.PSCL_SAL_CLS_CODE"))
        + QStringLiteral(" EMP_SAL_CLS_NAME_1, H2.PSCL_BGN_DATE EMP_SAL_CLS_DATE_2"
                         " FROM QA010MS A JOIN ")
        + DeptAsOfSQL(today)
        + QStringLiteral(" D ON D.DEPT_CODE = A.EMP_AFF_DEPT_CODE"
                         " LEFT JOIN QD050MS H2 ON H2.EMP_NO = A.EMP_NO AND H2.PSCL_BGN_DATE = ")
        + latest
        + QStringLiteral(" LEFT JOIN QD050MS H1 ON H1.EMP_NO = A.EMP_NO AND H1.PSCL_BGN_DATE ="
                         " (SELECT MAX(Y.PSCL_BGN_DATE) FROM QD050MS Y WHERE Y.EMP_NO = A.EMP_NO"
                         " AND Y.PSCL_BGN_DATE > '2007-09-30' AND Y.PSCL_BGN_DATE < H2.PSCL_BGN_DATE)"
                         " WHERE 1 = 1")
        + payroll::promotionEligibleSql(QStringLiteral("A"), c, params)
        + QStringLiteral(" ORDER BY D.SORT_ORD, D.DEPT_CODE, A.EMP_POS_CODE, A.EMP_K_NAME, A.EMP_NO");
    openList(sql, params);
}

void TfrmQDI110::bbtPromoteClick()
{
    QString date;
    GetDateText(medPROMOTE_DATE, date);
    // Both inputs are checked before the list is read or a transaction begun, so a refusal changes
    // nothing and only moves the focus to the wrong field.
    if (date.isEmpty() || !IsValidDate(medPROMOTE_DATE->text(), false)) {
        MsgBox(QStringLiteral("승호일자를 제대로 입력하세요."), QStringLiteral("입력오류"), MsgError);
        medPROMOTE_DATE->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int steps = speSTEP_CNT->value();
    if (steps < 1) {
        MsgBox(QStringLiteral("승호단계를 1 이상으로 입력하세요."), QStringLiteral("입력오류"), MsgError);
        speSTEP_CNT->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Exactly the listed employees are promoted.
    QStringList empNos;
    // Walking the data set moves its current record, so the position is saved here and put back
    // after the loop.
    const int at = cdsDef->recNo();
    for (cdsDef->first(); !cdsDef->eof(); cdsDef->next())
        empNos << cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    cdsDef->setRecNo(at);
    // The count shown is the size of the list that is passed on below, and any answer but yes
    // leaves before the transaction starts.
    if (MsgBox(QStringLiteral("승호일자 : ") + date + QStringLiteral("\r승호단계　 : ") + QString::number(steps)
                + QStringLiteral(" 호봉\r승호대상 : ") + QString::number(empNos.size())
                + QStringLiteral(" 명\r\r승호 처리 하시겠습니까?"),
            QStringLiteral("승호"), MsgQuestion)
        != MsgYes)
        return;
    {
        ShowWaitWindow(QStringLiteral("승호 처리중 입니다."));
        // Closed however the promotion ends; an error reaches the error dialog, which rolls back.
        struct Wait
        {
            ~Wait() { HideWaitWindow(); }
        } wait;
        // The order matters: if the promotion or the commit throws, SaveOk stays untouched, the
        // list is not reloaded and the completion message is not reached. The block ends before
        // that message, so the wait window is already gone when it appears.
        dbsDB().beginIfNone();
        payroll::promoteSalarySteps(dbsDB(), empNos, steps, date, SessionEmpNo, forms::auditNow(), LocalIP);
        dbsDB().commit();
        SaveOk = 1;
        DoSearch();
    }
    MsgBox(QStringLiteral("승호 처리가 완료 되었습니다."), QStringLiteral("승호완료"), MsgInformation);
}
