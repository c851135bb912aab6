#include "settlement/QEI150.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Panel.h"
#include "settlement/QEP150.h"

#include <QDate>

using namespace insa;
using forms::Builder;
namespace filing = procs::settlement;

namespace {

const QString kSettlementYearCaption = QStringLiteral("정산년도 : ");

// The file's submitter and contact (information values, docs/operations.md): the second
// submitter id, the first contact department.
filing::FilingContact earnedIncomeContact(db::Connection &c)
{
    filing::FilingContact contact;
    contact.submitterId = lib::infoList(c, QStringLiteral("73"), QStringLiteral("CLZW87,VWOE66")).value(1);
    contact.department
        = lib::infoList(c, QStringLiteral("74"), QStringLiteral("인사총무팀,총무부 인사팀,재무팀 일반회계파트"))
              .value(0);
    contact.name = lib::infoValue(c, QStringLiteral("75"), QString());
    contact.telephone = lib::infoValue(c, QStringLiteral("76"), QString());
    return contact;
}

QString settlementMark(const QString &yn)
{
    return yn == u"Y" ? lib::kMarkYes : yn == u"N" ? lib::kMarkNo : QString();
}

// The list's columns: field, title, width, alignment, and whether it is an amount ("#,##0").
struct SettlementColumn
{
    const char *field;
    const char *title;
    int width;
    Qt::Alignment alignment;
    bool amount;
};
const SettlementColumn kSettlementColumns[] = { { "EMP_NO", "사원번호", 70, Qt::AlignCenter, false },
    { "EMP_K_NAME", "성명", 60, Qt::AlignCenter, false }, { "ANN_AFF_DEPT_NAME", "부서", 100, Qt::AlignLeft, false },
    { "ANN_KIND_NAME", "사원", 60, Qt::AlignCenter, false }, { "ANN_POS_NAME", "직위", 80, Qt::AlignCenter, false },
    { "ANN_CLS_NAME", "직급", 60, Qt::AlignCenter, false }, { "YCAL_MNG_NO", "관리번호", 70, Qt::AlignCenter, false },
    { "YCAL_TYPE_NAME", "정산구분", 60, Qt::AlignCenter, false },
    { "YCAL_CALC_OX", "정산여부", 60, Qt::AlignCenter, false },
    { "YCAL_CLOSE_OX", "파일생성", 60, Qt::AlignCenter, false },
    { "YCAL_BGN_DATE", "귀속시작일", 80, Qt::AlignCenter, false },
    { "YCAL_END_DATE", "귀속종료일", 80, Qt::AlignCenter, false },
    { "YCAL_TAX_RSLT_INCM_AMT", "차감징수액", 80, Qt::AlignRight, true },
    // These two titles are the screen's own texts, not the names of the fields they show.
    { "REAL_RATE", "YCAL_PROV_CNT", 113, Qt::AlignLeft, true },
    { "YCAL_TAXD_11_PRAS_DAMT", "YCAL_HM1D_FAM_CNT", 64, Qt::AlignLeft, true } };

} // namespace

FilingRun &TfrmQEI150::filing()
{
    static FilingRun run;
    return run;
}

TfrmQEI150::TfrmQEI150(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQEI150"));
    setWindowTitle(QStringLiteral("연말정산 전산매체 파일 생성"));
    m_company = installedFilingCompany();
    for (QWidget *b : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 50);

    bbtCreateFile = addBarButton(QStringLiteral("bbtCreateFile"), QStringLiteral("파일생성"));
    bbtCancelFile = addBarButton(QStringLiteral("bbtCancelFile"), QStringLiteral("생성취소"));
    Button1 = addBarButton(QStringLiteral("Button1"), QStringLiteral("부양가족 update"));
    connect(bbtCreateFile, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI150::bbtCreateFileClick));
    connect(bbtCancelFile, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI150::bbtCancelFileClick));
    connect(Button1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI150::Button1Click));

    // The year's mark beside the record count.
    Builder count(panRecordCount);
    lblYCAL_CLOSE_OX = count.label(QStringLiteral("lblYCAL_CLOSE_OX"), QStringLiteral("파일생성"));
    edtYCAL_CLOSE_OX = count.edit(QStringLiteral("edtYCAL_CLOSE_OX"), QString(), 30);
    edtYCAL_CLOSE_OX->setReadOnly(true);
    edtYCAL_CLOSE_OX->setFocusPolicy(Qt::NoFocus);
    edtYCAL_CLOSE_OX->setAlignment(Qt::AlignCenter);
    connect(edtYCAL_CLOSE_OX, &QLineEdit::textChanged, this, [this] { edtYCAL_CLOSE_OXChange(); });

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    QVector<widgets::GridColumn> columns;
    for (const SettlementColumn &c : kSettlementColumns) {
        widgets::GridColumn column(QLatin1String(c.field), QString::fromUtf8(c.title), c.width,
            c.amount ? QStringLiteral("#,##0") : QString());
        column.alignment = c.alignment | Qt::AlignVCenter;
        columns << column;
    }
    Builder disp(panDisp);
    rgrDef = disp.grid(QStringLiteral("rgrDef"), cdsDef, columns);
    // A flag that is not set stands out.
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        const QString field = rgrDef->column(column).field;
        if ((field == u"YCAL_CALC_OX" || field == u"YCAL_CLOSE_OX")
            && cdsDef->textAt(row, cdsDef->fieldByName(field).index()) != lib::kMarkYes)
            style.background = lib::kMarkNoColor;
    });
}

void TfrmQEI150::FormCreate()
{
    TfrmZQI020::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
    InitFormControls(this);
    if (!CheckHrScreen(this))
        return;
    medSearchYCAL_YEAR->setText(GetToday().left(4));
    SetFileButtons();
}

QString TfrmQEI150::year() const
{
    return medSearchYCAL_YEAR->text().trimmed();
}

void TfrmQEI150::DoSearch()
{
    const QString y = year();
    if (!IsValidDate(y + QStringLiteral("-01-01"), false) || y.size() != 4) {
        MsgBox(QStringLiteral("정산년도를 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchYCAL_YEAR->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    db::Connection &c = dbsDB();
    filing().FileClosed = filing::earnedIncomeFileMarked(c, y);
    edtYCAL_CLOSE_OX->setText(filing().FileClosed ? lib::kMarkYes : lib::kMarkNo);

    m_rows = filing::earnedIncomeRows(
        c, y, EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.YCAL_END_DATE"), true));
    m_shownYear = y;
    cdsDef->close();
    cdsDef->clearFields();
    using data::FieldType;
    for (const SettlementColumn &col : kSettlementColumns) {
        data::Field &field
            = cdsDef->addField(QLatin1String(col.field), col.amount ? FieldType::LargeInt : FieldType::String, 100);
        if (col.amount)
            field.setDisplayFormat(QStringLiteral("#,##0"));
    }
    cdsDef->createDataSet();
    cdsDef->disableControls();
    for (const filing::EarnedIncomeRow &r : m_rows) {
        cdsDef->append();
        auto set = [&](const char *field, const QVariant &value) {
            cdsDef->fieldByName(QLatin1String(field)).setValue(value);
        };
        set("EMP_NO", r.empNo);
        set("EMP_K_NAME", r.empName);
        set("ANN_AFF_DEPT_NAME", r.deptName);
        set("ANN_KIND_NAME", r.kindName);
        set("ANN_POS_NAME", r.posName);
        set("ANN_CLS_NAME", r.clsName);
        set("YCAL_MNG_NO", r.mngNo.size() == 8 ? r.mngNo.left(4) + u'-' + r.mngNo.mid(4) : r.mngNo);
        set("YCAL_TYPE_NAME",
            r.type == u"1"       ? QStringLiteral("연말")
                : r.type == u"2" ? QStringLiteral("중도")
                                 : QString());
        set("YCAL_CALC_OX", settlementMark(r.calcYn));
        set("YCAL_CLOSE_OX", settlementMark(r.closeYn));
        set("YCAL_BGN_DATE", r.bgnDate);
        set("YCAL_END_DATE", r.endDate);
        for (const char *amount : { "YCAL_TAX_RSLT_INCM_AMT", "REAL_RATE", "YCAL_TAXD_11_PRAS_DAMT" })
            set(amount, r.amount(QLatin1String(amount)));
        cdsDef->post();
    }
    cdsDef->enableControls();
    cdsDef->first();
    SetFileButtons();
}

void TfrmQEI150::SetFileButtons()
{
    ShowRecordCount(RecordCount, cdsDef, this, lblRecordCount, true);
    AllowPrint = AllowPreview = 0;
    const bool allowed = Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty() && HasDeptRight(RightAffiliation, {});
    if (allowed)
        AllowPrint = AllowPreview = filing().FileCreated;
    bbtCreateFile->setEnabled(allowed);
    bbtCancelFile->setEnabled(allowed && filing().FileClosed);
    SetButtonState();
}

void TfrmQEI150::DoCancel()
{
    filing().FileCreated = false;
    m_rows.clear();
    edtYCAL_CLOSE_OX->clear();
    SetFileButtons();
}

void TfrmQEI150::bbtCreateFileClick()
{
    db::Connection &c = dbsDB();
    const QString y = m_shownYear;
    const QString refusal = filing::earnedIncomeFilingGuard(c, y);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, QStringLiteral("생성불가"), MsgError);
        return;
    }
    const filing::FilingCompany company = m_company;
    FilingRun::Spec spec { QStringLiteral("C"), kSettlementYearCaption, y,
        QStringLiteral("연말정산 전산매체 파일생성중 입니다."), company.bizNo };
    filing().run(
        this, spec,
        [&](const QString &path) {
            const filing::EarnedIncomeFilingRun run { path, y, GetToday(), company, earnedIncomeContact(c),
                SessionEmpNo, LocalIP };
            filing::EarnedIncomeDetails details = filing::earnedIncomeDetails();
            SaveOk = 0;
            filing::writeEarnedIncomeFile(c, run, m_rows, details);
            SaveOk = 1;
        },
        [this] { DoSearch(); });
}

void TfrmQEI150::bbtCancelFileClick()
{
    db::Connection &c = dbsDB();
    const QString y = year();
    if (!filing::earnedIncomeFileMarked(c, y)) {
        MsgBox(
            QStringLiteral("파일생성이 되지 않았으므로 생성취소 할수 없습니다."), QStringLiteral("취소불가"), MsgError);
        return;
    }
    if (MsgBox(kSettlementYearCaption + y + QStringLiteral("\r\r생성취소 하시겠습니까?"), QStringLiteral("생성취소"),
            MsgQuestion)
        != MsgYes)
        return;
    SaveOk = 0;
    filing::cancelEarnedIncomeFiling(c, y, SessionEmpNo, LocalIP);
    SaveOk = 1;
    filing().FileCreated = false;
    DoSearch();
    MsgBox(QStringLiteral("생성취소가 완료 되었습니다."), QStringLiteral("취소완료"), MsgInformation);
}

void TfrmQEI150::Button1Click()
{
    filing::updatePayDependants(dbsDB(), m_rows, [](db::Query &q) { forms::bindAudit(q); });
    ShowInfo(QStringLiteral("부양가족 처리완료"));
    DoSearch();
}

void TfrmQEI150::DoPrint()
{
    filing().printSample(this, PreviewFlag != 0, [](QWidget *owner) { return std::make_unique<TfrmQEP150>(owner); });
}

void TfrmQEI150::DoPreview()
{
    DoPrint();
}

void TfrmQEI150::ControlExit(QWidget *control)
{
    if (control->isEnabled())
        TfrmZQI020::ControlExit(control);
}

void TfrmQEI150::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmZQI020::ControlKeyDown(control, key, shift);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && bbtSearch->isVisible() && bbtSearch->isEnabled())
        bbtSearchClick();
}

void TfrmQEI150::edtYCAL_CLOSE_OXChange()
{
    lib::paintFlagMark(edtYCAL_CLOSE_OX);
}
