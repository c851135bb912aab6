/*
 * Lists the people who joined or left within a period and prints that list as a register.
 * FormCreate presets the last month and the joiners; DoSearch builds the statement for the checked
 * kind, binds both dates and opens cdsDef. The kind searched is remembered in m_searchedKind,
 * because the radio buttons can be switched while the old rows stay listed: ListStateSet compares
 * the two before it allows printing, and CreateRegister goes by the remembered kind, not by the
 * buttons.
 */
#include "personnel/lists/QAS190.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/WorkPeriod.h"
#include "personnel/lists/QAP190.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>

using namespace insa;
using forms::Builder;
using registers::Kind;

TfrmQAS190::TfrmQAS190(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQAS190"));
    setWindowTitle(QStringLiteral("입/퇴사자명부"));
    Builder s(panSearch);
    medOptBgnDate = s.dateEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조회기간"));
    medOptEndDate = s.dateEdit(QStringLiteral("medOptEndDate"), QStringLiteral("~"));
    auto *kind = s.add<QGroupBox>(QStringLiteral("grpSearchYCAL_TYPE"), QStringLiteral("조회구분"));
    auto *kindRow = new QHBoxLayout(kind);
    rbtSearchYCAL_TYPE_IN = new QRadioButton(QStringLiteral("입사"), kind);
    rbtSearchYCAL_TYPE_IN->setObjectName(QStringLiteral("rbtSearchYCAL_TYPE_IN"));
    rbtSearchYCAL_TYPE_OUT = new QRadioButton(QStringLiteral("퇴사"), kind);
    rbtSearchYCAL_TYPE_OUT->setObjectName(QStringLiteral("rbtSearchYCAL_TYPE_OUT"));
    kindRow->addWidget(rbtSearchYCAL_TYPE_IN);
    kindRow->addWidget(rbtSearchYCAL_TYPE_OUT);
    // The year shown in the register titles.
    medSearchInOut_YM = s.maskEdit(QStringLiteral("medSearchInOut_YM"), QString(), QStringLiteral("9999;1;_"), 40);
    // Hidden from the user, but still used: FormCreate puts the year in and CreateRegister reads
    // it for the title.
    medSearchInOut_YM->hide();

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { "EMP_NO", "사번", 70 }, { "EMP_K_NAME", "성명", 60 }, { "AFF_DEPT_NAME", "부서", 110 },
            { "EMP_CLS_NAME", "직급", 60 }, { "EMP_POS_NAME", "직위", 60 }, { "ACC_DEPT_NAME", "회계부서", 110 },
            { "EMP_WORK_NAME", "담당업무", 80 }, { "EMP_SOCID", "주민등록번호", 100 },
            { "EMP_WORK_BGN_DATE", "근속시작일", 80 }, { "EMP_SEX_TYPE_NAME", "성별", 40 },
            { "EMP_ENT_DATE", "입사일자", 80 }, { "EMP_RET_DATE", "퇴직일자", 80 }, { "YEARS", "근속년월", 70 },
            { "MONTHS", "근속월수", 60 }, { "PAY_A001", "기본급", 80 }, { "PAY_B001", "직책", 70 },
            { "PAY_B002", "개발", 70 }, { "PAY_OTH", "기타", 70 }, { "PAY_TOT", "계", 80 },
            { "EDUC_NAME", "학교", 110 }, { "SCHS_MJR_SUBJ_NAME_1", "전공", 100 }, { "EMP_ADDR", "주소", 200 },
            { "ANN_NAME", "발령사유", 80 }, { "ANN_REM", "비고", 120 } });
    rgrDef->setFixedColumns(2);
    // The rows stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    panInput->hide();
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete })
        b->hide();

    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQAS190::rgrDefColumnTitleClick));
    // Both buttons report a change, so one switch runs the handler twice; it does nothing but
    // refresh the list state, which may be repeated.
    for (QRadioButton *r : { rbtSearchYCAL_TYPE_IN, rbtSearchYCAL_TYPE_OUT })
        connect(r, &QRadioButton::toggled, this, widgets::handler(this, &TfrmQAS190::rbtSearchYCAL_TYPEClick));
}

void TfrmQAS190::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    if (!CheckHrScreen(this))
        return;
    const QDate today = QDate::currentDate();
    // addMonths keeps within the length of the month: from 31 March the period starts on the last
    // day of February.
    medOptBgnDate->setText(today.addMonths(-1).toString(Qt::ISODate));
    medOptEndDate->setText(GetToday(true));
    medSearchInOut_YM->setText(today.toString(Qt::ISODate).left(4));
    rbtSearchYCAL_TYPE_IN->setChecked(true);
    RefreshListState();
}

Kind TfrmQAS190::checkedKind() const
{
    // With neither button checked the kind is Joiners, which is also what m_searchedKind starts
    // with.
    return rbtSearchYCAL_TYPE_OUT->isChecked() ? Kind::Leavers : Kind::Joiners;
}

void TfrmQAS190::DoSearch()
{
    cdsDef->close();
    cdsDef->clearFields(); // the two kinds have different columns
    qryQuery->close();
    m_searchedKind = checkedKind();
    qryQuery->prepare(registers::RegisterSQL(m_searchedKind, dbsDB().engine()));
    QString from, to;
    GetDateText(medOptBgnDate, from);
    GetDateText(medOptEndDate, to);
    qryQuery->bind(QStringLiteral("pSTART_DATE"), from);
    qryQuery->bind(QStringLiteral("pEND_DATE"), to);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    if (data::Field *f = cdsDef->findField(QStringLiteral("EMP_SOC_ID")))
        f->setEditMask(QStringLiteral("999999-9999999;0;"));
    // The columns depend on the kind, so a pay field that the result does not have is passed over.
    for (const char *name : { "PAY_A001", "PAY_B001", "PAY_B002", "PAY_OTH", "PAY_TOT" })
        if (data::Field *f = cdsDef->findField(QString::fromLatin1(name)))
            f->setDisplayFormat(QStringLiteral("#,##0"));
    RefreshListState();
}

void TfrmQAS190::ListStateSet()
{
    AllowExcel = HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
    // The list holds the rows of the kind searched last: the other kind's register cannot be
    // printed from them.
    AllowPrint = AllowPreview = checkedKind() == m_searchedKind ? 1 : 0;
}

void TfrmQAS190::rbtSearchYCAL_TYPEClick()
{
    RefreshListState();
}

std::unique_ptr<TfrmQAP190Base> TfrmQAS190::CreateRegister()
{
    std::unique_ptr<TfrmQAP190Base> form;
    // Points to an item inside the report that form owns, so it may be used while form lives. The
    // two report classes spell this member differently, hence it is picked up in the branches and
    // filled in once below.
    print::ReportItem *discard = nullptr;
    if (m_searchedKind == Kind::Leavers) {
        auto *leavers = new TfrmQAP190_2();
        discard = leavers->qrlDIS_DATE;
        form.reset(leavers);
    } else {
        auto *joiners = new TfrmQAP190();
        discard = joiners->qrlDIS_date;
        form.reset(joiners);
    }
    form->setRows(*cdsDef);
    form->qrlTitle->setText(
        (m_searchedKind == Kind::Leavers ? QStringLiteral("퇴사자 명부(") : QStringLiteral("입사자 명부("))
        + medSearchInOut_YM->text() + QStringLiteral(")"));
    // Printed on 28 January, the register shows 4 February, written in the system's short date
    // format.
    discard->setText(QLocale::system().toString(QDate::currentDate().addDays(7), QLocale::ShortFormat));
    return form;
}

void TfrmQAS190::DoPrint()
{
    // A preview is not asked about. DoPreview comes through here as well and counts on PreviewFlag
    // being 1 by then.
    if (PreviewFlag != 1 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    // The report is destroyed when this function ends, so RunReport has to be done with it on
    // return.
    const std::unique_ptr<TfrmQAP190Base> form = CreateRegister();
    RunReport(form->qrpReport, PreviewFlag == 1);
}

void TfrmQAS190::DoPreview()
{
    DoPrint();
}

void TfrmQAS190::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQAS190::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    const int pressed = key;
    TfrmZQI020::ControlKeyDown(control, key, shift);
    if ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && bbtSearch->isEnabled()) {
        key = 0;
        bbtSearchClick();
    }
}

void TfrmQAS190::rgrDefColumnTitleClick(int column)
{
    // Sorts by the field of the clicked column; without an open list or with an index outside the
    // grid the click is ignored.
    if (cdsDef->isActive() && column >= 0 && column < rgrDef->columnCount())
        cdsDef->setIndexFieldNames(rgrDef->column(column).field);
}
