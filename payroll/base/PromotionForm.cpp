/*
 * Builds the search panel and the promotion panel, turns the search fields into
 * PromotionConditions and opens the list from a statement that the caller supplies. A derived
 * screen creates the grid, calls conditions(), stops if that returns false, and otherwise hands
 * its SQL and parameters to openList(). ListStateSet ties the promotion controls to Mode and to
 * the rows in cdsDef, so Mode has to be right before the list state is refreshed. The pop-ups are
 * configured in FormCreate, after the HR check has passed.
 */
#include "payroll/base/PromotionForm.h"

#include "database/procs/payroll/Promotion.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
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

PromotionForm::PromotionForm(QWidget *parent)
    : TfrmListForm(parent)
{

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    panSearch->contentLayout()->addLayout(lines);
    // Each call adds one horizontal row to the search panel and returns a builder that places its
    // controls there.
    auto line = [&] {
        auto *l = new QHBoxLayout;
        l->setSpacing(4);
        lines->addLayout(l);
        return Builder(panSearch, l);
    };
    // Builds a code edit, its pop-up button and the label for the name. The label's name is
    // derived by cutting the last four characters: EMP_CLS_CODE becomes EMP_CLS_ and then
    // wlbSearchEMP_CLS_NAME. A stem therefore has to end in CODE.
    auto code = [](Builder &b, const QString &stem, const QString &caption, TPopupBtn **button) {
        auto *e = b.edit(QStringLiteral("edtSearch") + stem, caption, 30, 2);
        *button = b.add<TPopupBtn>(QStringLiteral("ppwSearch") + stem);
        b.label(QStringLiteral("wlbSearch") + stem.left(stem.size() - 4) + QStringLiteral("NAME"), QString())
            ->setMinimumWidth(60);
        return e;
    };
    Builder s1 = line();
    // Built by hand because the helper does not fit: it would cut EMP_NO to EM and name the label
    // wlbSearchEMNAME, and the number needs 8 characters instead of 2.
    edtSearchEMP_NO = s1.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s1.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    s1.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString())->setMinimumWidth(60);
    edtSearchEMP_CLS_CODE = code(s1, QStringLiteral("EMP_CLS_CODE"), QStringLiteral("직급"), &ppwSearchEMP_CLS_CODE);
    edtSearchEMP_SAL_CLS_CODE
        = code(s1, QStringLiteral("EMP_SAL_CLS_CODE"), QStringLiteral("호봉"), &ppwSearchEMP_SAL_CLS_CODE);
    edtSearchEMP_POS_CODE = code(s1, QStringLiteral("EMP_POS_CODE"), QStringLiteral("직위"), &ppwSearchEMP_POS_CODE);
    Builder s2 = line();
    edtSearchEMP_STAY_CODE
        = code(s2, QStringLiteral("EMP_STAY_CODE"), QStringLiteral("재직구분"), &ppwSearchEMP_STAY_CODE);
    edtSearchEMP_DUTY_CODE = code(s2, QStringLiteral("EMP_DUTY_CODE"), QStringLiteral("직책"), &ppwSearchEMP_DUTY_CODE);
    medSearchWORK_FROM_DATE = s2.dateEdit(QStringLiteral("medSearchWORK_FROM_DATE"), QStringLiteral("근속시작일"));
    medSearchWORK_TO_DATE = s2.dateEdit(QStringLiteral("medSearchWORK_TO_DATE"), QStringLiteral("~"));
    medSearchENT_FROM_DATE = s2.dateEdit(QStringLiteral("medSearchENT_FROM_DATE"), QStringLiteral("입  사  일"));
    medSearchENT_TO_DATE = s2.dateEdit(QStringLiteral("medSearchENT_TO_DATE"), QStringLiteral("~"));
    // The promotion panel above the list: usable in browse mode, when the search panel is not.
    widgets::Panel *promote = Builder(panDisp).panel(QStringLiteral("panPromote"), widgets::Panel::Bevel::None, 30);
    auto *promoteLine = new QHBoxLayout(promote);
    promoteLine->setContentsMargins(4, 2, 4, 2);
    promoteLine->setSpacing(4);
    Builder s3(promote, promoteLine);
    speSTEP_CNT = s3.add<QSpinBox>(QStringLiteral("speSTEP_CNT"), QStringLiteral("승호단계"), 50);
    // The range keeps the step count at 1 or more, so a reader of the value does not meet zero or
    // a negative number.
    speSTEP_CNT->setRange(1, 99);
    speSTEP_CNT->setValue(1);
    medPROMOTE_DATE = s3.dateEdit(QStringLiteral("medPROMOTE_DATE"), QStringLiteral("승호일자"));
    bbtPromote = s3.button(QStringLiteral("bbtPromote"), QStringLiteral("승호"));
    s3.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    // Rows are not edited by hand on this screen, so the input panel is hidden and the record
    // buttons are dropped.
    panInput->hide();
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);
    // A row change also comes with the opening of a list, so the promotion controls follow the new
    // rows.
    connect(cdsDef, &data::DataSet::afterScroll, this, [this] { ListStateSet(); });
}

void PromotionForm::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    if (!CheckHrScreen(this))
        return;
    // The subquery refers to A.EMP_NO, so it depends on the pop-up's own statement giving the
    // employee table the alias A. Staff without a row in QD040MS are not offered.
    SetEmpPopup(ppwSearchEMP_NO,
        SqlExpr(" and EMP_HOLI_YN <> 'Y' and EMP_RET_DATE is null"
                " and exists (select EMP_NO from QD040MS where EMP_NO = A.EMP_NO) "),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // Codes are compared as text, which follows their number only while they all have two
    // characters: '9' would also count as above '11'. These filters shape the pick lists;
    // conditions() passes a typed code on as it stands.
    SetCodePopup(
        ppwSearchEMP_CLS_CODE, 0, QStringLiteral("Q006"), SqlExpr(" and DETAIL >= '11' and DETAIL not in ('98') "));
    SetCodePopup(ppwSearchEMP_SAL_CLS_CODE, 0, QStringLiteral("Q007"));
    SetCodePopup(
        ppwSearchEMP_POS_CODE, 0, QStringLiteral("Q005"), SqlExpr(" and DETAIL >= '13' and DETAIL not in ('22') "));
    SetCodePopup(ppwSearchEMP_STAY_CODE, 0, QStringLiteral("Q002"), SqlExpr(" and DETAIL <> '02' "));
    SetCodePopup(ppwSearchEMP_DUTY_CODE, 0, QStringLiteral("Q008"), SqlExpr(" and DETAIL not in ('01', '02') "));
    medPROMOTE_DATE->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Brings the controls in line with a list that has not been opened yet.
    RefreshListState();
}

// The promotion controls are usable while browsing a list with rows.
void PromotionForm::ListStateSet()
{
    // isActive() is asked before isEmpty(), so only an open list is tested for rows. The step
    // count further down uses isVisibleTo(this), which tells whether the button has been hidden
    // within the form even while the form itself is not on screen; isVisible() would be false
    // until then.
    const bool on = Mode == 1 && cdsDef->isActive() && !cdsDef->isEmpty();
    for (QWidget *w : { static_cast<QWidget *>(medPROMOTE_DATE), static_cast<QWidget *>(bbtPromote) })
        w->setEnabled(on);
    // A preview reads the step count at its search, so there it is usable before one.
    speSTEP_CNT->setEnabled(on || !bbtPromote->isVisibleTo(this));
}

// Stops at the first date that fails. The dates before it are already stored by then: with a wrong
// end of the service period, c.workFrom is set and the rest is not, so the caller must not use c
// after false.
bool PromotionForm::conditions(payroll::PromotionConditions &c)
{
    // Each row ties an edit to its message and to the member of c that receives the date, so the
    // order of the rows is the order of the checks. The messages are plain char strings and need
    // fromUtf8 to show Korean text.
    const struct
    {
        widgets::MaskEdit *edit;
        const char *message;
        QString *target;
    } dates[] = {
        { medSearchWORK_FROM_DATE, "근속시작일(From)를 제대로 입력하세요.", &c.workFrom },
        { medSearchWORK_TO_DATE, "근속시작일(To)를 제대로 입력하세요.", &c.workTo },
        { medSearchENT_FROM_DATE, "입사일(From)를 제대로 입력하세요.", &c.entFrom },
        { medSearchENT_TO_DATE, "입사일(To)를 제대로 입력하세요.", &c.entTo },
    };
    for (const auto &d : dates) {
        if (!IsValidDate(d.edit->text(), true)) {
            MsgBox(QString::fromUtf8(d.message), QStringLiteral("조건오류"), MsgError);
            d.edit->setFocus(Qt::OtherFocusReason);
            // Mode is set before the refresh because ListStateSet reads it: in mode 0 the
            // promotion date and button are disabled even if the old rows are still listed.
            Mode = 0;
            RefreshListState();
            return false;
        }
        GetDateText(d.edit, *d.target);
    }
    // These fields are copied without a check or trimming; a blank edit arrives as an empty
    // string, and the statement built from c has to allow for that.
    c.empNo = edtSearchEMP_NO->text();
    c.stayCode = edtSearchEMP_STAY_CODE->text();
    c.posCode = edtSearchEMP_POS_CODE->text();
    c.dutyCode = edtSearchEMP_DUTY_CODE->text();
    c.clsCode = edtSearchEMP_CLS_CODE->text();
    c.salClsCode = edtSearchEMP_SAL_CLS_CODE->text();
    return true;
}

void PromotionForm::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// Code edits get their names on leaving.
void PromotionForm::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    binding::controlExit(this, control);
}

// Uses the form's shared qryQuery, so each call replaces the statement prepared before. The
// parameter names must match the placeholders in sql.
void PromotionForm::openList(const QString &sql, const QList<QPair<QString, QString>> &params)
{
    qryQuery->prepare(sql);
    for (const auto &[name, value] : params)
        qryQuery->bind(name, value);
    qryQuery->exec();
    // The query stays open until cdsDef has been opened from it, and the refresh comes last so
    // that it sees the new rows. Mode is not set here, and the promotion controls need mode 1.
    cdsDef->open(*qryQuery);
    qryQuery->close();
    RefreshListState();
}
