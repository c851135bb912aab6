/*
 * Lets the accounting department of an employee be changed straight in QA010MS. A search fills
 * cdsList, which feeds both the grid and the input fields, so the row selected in the grid is the
 * one shown for editing. DoSave checks the typed department against QA160MS, updates the table
 * with its own statement and then posts the row in cdsList. mayChange decides how the form opens,
 * which search input is accepted and whether the toolbar rights are cleared.
 */
#include "personnel/orders/QAI250.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Query.h"

#include <QDate>

using namespace insa;
using namespace Qt::StringLiterals;
using forms::Builder;

TfrmQAI250::TfrmQAI250(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQAI250"));
    setWindowTitle(u"회계부서 변경"_s);
    bbtAdd->setVisible(false);
    bbtDelete->setVisible(false);
    bbtPrint->setVisible(false);
    bbtPreview->setVisible(false);

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), u"사원번호"_s, 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    s.layout()->addStretch();

    cdsList = Builder::dataSet(this, QStringLiteral("cdsList"));
    rgrList = Builder(panDisp).grid(QStringLiteral("rgrList"), cdsList,
        { { "EMP_NO", u"사원번호"_s, 70 }, { "EMP_K_NAME", u"성명"_s, 70 }, { "EMP_AFF_DEPT_NAME", u"부서"_s, 130 },
            { "EMP_POS_NAME", u"직위"_s, 60 }, { "EMP_CLS_NAME", u"직급"_s, 60 },
            { "EMP_ACC_DEPT_NAME", u"회계부서"_s, 130 } });
    rgrList->setFixedColumns(2);
    SetRecordList(cdsList, rgrList);
    LookupCodesOnExit = true;

    panListInput = Builder(panInput).panel(QStringLiteral("panListInput"));
    Builder in(panListInput);
    // The stem serves as both the column name and the tail of the widget name: EMP_NO gives a
    // field dedEMP_NO bound to column EMP_NO. It must therefore match a column of the query in
    // DoSearch.
    const auto shown = [&](const char *stem, const QString &caption) {
        auto *edit = in.dbEdit(u"ded"_s + QLatin1String(stem), caption, cdsList, QLatin1String(stem));
        edit->setReadOnly(true);
        return edit;
    };
    dedEMP_NO = shown("EMP_NO", u"사원번호"_s);
    dedEMP_K_NAME = shown("EMP_K_NAME", u"성명"_s);
    dedEMP_POS_NAME = shown("EMP_POS_NAME", u"직위"_s);
    dedEMP_CLS_NAME = shown("EMP_CLS_NAME", u"직급"_s);
    dedEMP_AFF_DEPT_NAME = shown("EMP_AFF_DEPT_NAME", u"인사부서"_s);
    Builder line = in.row();
    dedEMP_ACC_DEPT_CODE = line.dbEdit(
        QStringLiteral("dedEMP_ACC_DEPT_CODE"), u"회계부서"_s, cdsList, QStringLiteral("EMP_ACC_DEPT_CODE"), 50);
    dedEMP_ACC_DEPT_CODE->setMaxLength(4);
    ppdEMP_ACC_DEPT_CODE = line.add<TDeptBtn>(QStringLiteral("ppdEMP_ACC_DEPT_CODE"));
    dedEMP_ACC_DEPT_NAME
        = line.dbEdit(QStringLiteral("dedEMP_ACC_DEPT_NAME"), QString(), cdsList, QStringLiteral("EMP_ACC_DEPT_NAME"));
    dedEMP_ACC_DEPT_NAME->setReadOnly(true);
    in.layout()->addStretch();
}

bool TfrmQAI250::mayChange() const
{
    return HasDeptRight(RightAffiliation | RightSection, QString());
}

void TfrmQAI250::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation | RightSection | RightSelf, 2, {}, false, {}, {}, {}, 2);
    ppdEMP_ACC_DEPT_CODE->DeptAcc = true;
    ppdEMP_ACC_DEPT_CODE->RefeDate = QDate::currentDate();
    SetInputState(0);
    // A user without the right starts with the own number filled in, which also satisfies the
    // full-length check in DoSearch.
    if (!mayChange()) {
        edtSearchEMP_NO->setText(SessionEmpNo);
        LookupCodeName(this, edtSearchEMP_NO);
    }
}

// The state is ignored: the rights are cleared again on each call, whichever state is being
// entered.
void TfrmQAI250::InputStateSet(int)
{
    if (!mayChange())
        AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
}

void TfrmQAI250::DoSearch()
{
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    // Users with the right may leave the number empty or type only its beginning; the others must
    // give all 8 characters. The refusal returns before cdsList is closed, so rows of an earlier
    // search stay.
    if (!mayChange() && empNo.size() != 8) {
        MsgBox(u"사원번호("_s + QString::number(8) + u"자리)를 제대로 입력하세요."_s, u"조건오류"_s, MsgError);
        edtSearchEMP_NO->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    SetInputState(0);
    cdsList->close();

    const QString rights = DeptRightsFilter(RightAffiliation | RightSection | RightSelf | 0x200,
        empNo.isEmpty() ? 2 : 0, {}, true, {}, QStringLiteral("A"), empNo, {}, {});
    // The typed number is a prefix; its wildcards are taken literally.
    QString prefix = empNo;
    // The backslash has to be doubled first. Done last, it would also double the backslashes just
    // put before % and _, and these would act as wildcards again. An input of 12_4 becomes 12\_4,
    // and the bind below appends the one real wildcard.
    prefix.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
    // The rights text must bring its own WHERE, since the conditions after it begin with AND. The
    // column list likewise has to end in a comma, because the TMP column follows it directly.
    // COALESCE keeps employees whose stay code is null; a plain comparison with null would drop
    // them.
    db::Query query(dbsDB(),
        u"select "_s + EmpColumnsSQL(EmpColsBasic | EmpColsPersonnel, QStringLiteral("A"))
            + u"CAST(NULL AS VARCHAR(1)) TMP\n  from QA010MS A\n"_s + rights
            + u"\n   AND A.EMP_NO    like :pEMP_NO ESCAPE '\\'\n"
              "   AND COALESCE(A.EMP_STAY_CODE, ' ') <> '02'\n"
              " order by A.EMP_AFF_DEPT_CODE, A.EMP_NO"_s);
    query.bind(QStringLiteral("pEMP_NO"), prefix + u'%').exec();
    cdsList->open(query);
    // State 1 is set even when the search finds nothing.
    SetInputState(1);
}

void TfrmQAI250::DoSave()
{
    // Brings the text of the edit into the data set first, because the check and the update below
    // read the field and not the widget.
    dedEMP_ACC_DEPT_CODE->updateField();
    const QString dept = cdsList->fieldByName(QStringLiteral("EMP_ACC_DEPT_CODE")).asString().trimmed();
    // Only a department of the chart: an empty or unknown code would detach the employee's costs.
    if (dept.isEmpty()
        || db::Query::scalar(dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QA160MS WHERE AFF_DEPT_CODE = :pDEPT_CODE"),
               { { QStringLiteral("pDEPT_CODE"), dept } })
            == QLatin1String("0")) {
        MsgBox(u"회계부서를 제대로 입력하세요."_s, u"입력오류"_s, MsgError);
        dedEMP_ACC_DEPT_CODE->setFocus();
        return;
    }
    dbsDB().beginIfNone();
    db::Query write(dbsDB(),
        QStringLiteral("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = :pEMP_ACC_DEPT_CODE, U_EMP_NO = :pU_EMP_NO, "
                       "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"));
    write.bind(QStringLiteral("pEMP_ACC_DEPT_CODE"), dept)
        .bind(QStringLiteral("pEMP_NO"), cdsList->fieldByName(QStringLiteral("EMP_NO")).asString());
    // Supplies the audit parameters pU_EMP_NO, pU_DATE and pU_IP, which the binds above leave
    // open.
    forms::bindAudit(write);
    write.exec();
    // The table is already written by the statement above; posting only ends the edit of the row
    // in cdsList, and is skipped when the row is not being edited.
    if (cdsList->isEditing())
        cdsList->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQAI250::ControlEnter(QWidget *)
{
    // No highlight colour on this screen.
}
