#include "payroll/insurance/QDI230.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/WorksheetImport.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

const QString kNoticeTotal = QStringLiteral("합계");
const QString kNoticeBlank = QStringLiteral("　");
const QString kNoticeImportCaption = QStringLiteral("Data Import 오류");

} // namespace

TfrmQDI230::TfrmQDI230(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQDI230"));
    setWindowTitle(QStringLiteral("4대보험 고지내역"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    Builder s(panSearch);
    medSearchPAY_YM
        = s.maskEdit(QStringLiteral("medSearchPAY_YM"), QStringLiteral("조회년월"), QStringLiteral("9999-99;0;_"), 60);

    Builder disp(panDisp);
    Builder bar = disp.row();
    edtImportPAY_YM = bar.edit(QStringLiteral("edtImportPAY_YM"), QStringLiteral("적용월"), 60, 6);
    bbtExcelImport = bar.button(QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import"));
    bbtExcelImport->setFixedWidth(110);
    pgcMain = disp.add<QTabWidget>(QStringLiteral("pgcMain"));
    disp.layout()->setStretchFactor(pgcMain, 1);

    const struct
    {
        const char *table, *amount, *stem, *caption, *monthCaption, *amountCaption;
    } kinds[] = {
        { "QD130MS", "HEALTH_AMT", "130", "건강보험", "해당월", "금액" },
        { "QD140MS", "RETIRE_AMT", "140", "국민연금", "해당월", "금액" },
        { "QD160MS", "EMPLOY_AMT", "160", "고용보험", "적용월", "적용금액" },
    };
    for (const auto &k : kinds) {
        Notice n;
        n.table = QLatin1String(k.table);
        n.amount = QLatin1String(k.amount);
        const QString stem = QLatin1String(k.stem);
        auto *sheet = new widgets::Panel(pgcMain);
        sheet->setObjectName(QStringLiteral("ts") + stem);
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(2, 2, 2, 2);
        sheet->setContentLayout(layout);
        pgcMain->addTab(sheet, QString::fromUtf8(k.caption));
        n.cds = Builder::dataSet(this, QStringLiteral("cds") + stem);
        widgets::GridColumn amount = column(n.amount, QStringLiteral("적용금액"), 90, Qt::AlignRight);
        amount.format = QStringLiteral("#,##0");
        n.grid = Builder(sheet).grid(QStringLiteral("rgr") + stem, n.cds,
            { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
                column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70),
                column(QStringLiteral("PAY_YM"), QStringLiteral("적용월"), 60, Qt::AlignCenter), amount });

        n.input = Builder(panInput).panel(QStringLiteral("panInput") + stem);
        Builder in(n.input);
        in.captionWidth(80);
        Builder emp = in.row();
        n.dedEMP_NO = emp.dbEdit(QStringLiteral("ded") + stem + QStringLiteral("EMP_NO"), QStringLiteral("사원번호"),
            n.cds, QStringLiteral("EMP_NO"), 70);
        n.dedEMP_NO->setMaxLength(8);
        n.ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppw") + stem + QStringLiteral("EMP_NO"));
        n.dedEMP_K_NAME = emp.dbEdit(QStringLiteral("ded") + stem + QStringLiteral("EMP_K_NAME"), QString(), n.cds,
            QStringLiteral("EMP_K_NAME"));
        n.dedEMP_K_NAME->setReadOnly(true);
        n.dedPAY_YM = in.dbEdit(QStringLiteral("ded") + stem + QStringLiteral("PAY_YM"),
            QString::fromUtf8(k.monthCaption), n.cds, QStringLiteral("PAY_YM"), 60);
        n.dedPAY_YM->setMaxLength(6);
        n.dedAMT = in.dbEdit(
            QStringLiteral("ded") + stem + n.amount, QString::fromUtf8(k.amountCaption), n.cds, n.amount, 90);
        n.dedAMT->setAlignment(Qt::AlignRight);
        notices << n;
    }
    for (Notice &n : notices)
        connect(n.cds, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
            if (Mode == 1)
                SetButtonState();
        }));
    connect(pgcMain, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmQDI230::pgcMainChange));
    connect(bbtExcelImport, &QAbstractButton::clicked, this, widgets::handler(this, [this] {
        lpExcelImport();
        lpMain_Select();
    }));
}

void TfrmQDI230::FormCreate()
{
    TfrmZQI020::FormCreate();
    AllowPrint = AllowPreview = 0;
    InitFormControls(this, nullptr);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    for (Notice &n : notices)
        SetEmpPopup(n.ppwEMP_NO, SqlExpr(" and EMP_STAY_CODE = '01' "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    pgcMainChange();
}

TfrmQDI230::Notice &TfrmQDI230::active()
{
    return notices[qBound(0, pgcMain->currentIndex(), int(notices.size()) - 1)];
}

bool TfrmQDI230::onTotalRow()
{
    const Notice &n = active();
    return n.cds->isActive() && !n.cds->isEmpty()
        && n.cds->fieldByName(QStringLiteral("EMP_NO")).asString() == kNoticeTotal;
}

void TfrmQDI230::SetButtonState()
{
    TfrmZQI020::SetButtonState();
    // The total row is no row of a table.
    if (!notices.isEmpty() && onTotalRow()) {
        bbtEdit->setEnabled(false);
        bbtDelete->setEnabled(false);
    }
}

void TfrmQDI230::pgcMainChange()
{
    for (Notice &n : notices)
        n.input->setVisible(&n == &active());
    bbtExcelImport->setEnabled(true);
    if (Mode != 0)
        lpMain_Select();
}

void TfrmQDI230::lpMain_Select()
{
    Notice &n = active();
    const QString month = medSearchPAY_YM->text().trimmed();
    QString sql = QStringLiteral(
        "SELECT A.EMP_NO, B.EMP_K_NAME, A.PAY_YM, A.%1 FROM %2 A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO")
                      .arg(n.amount, n.table);
    if (!month.isEmpty())
        sql += QStringLiteral(" WHERE A.PAY_YM = :pPAY_YM");
    sql += QStringLiteral(" ORDER BY A.EMP_NO, A.PAY_YM");
    db::Query q(dbsDB(), sql);
    if (!month.isEmpty())
        q.bind(QStringLiteral("pPAY_YM"), month);
    q.exec();
    n.cds->open(q);
    q.close();
    if (!n.cds->isEmpty()) {
        qint64 total = 0;
        for (n.cds->first(); !n.cds->eof(); n.cds->next())
            total += n.cds->fieldByName(n.amount).asString().toLongLong();
        n.cds->append();
        n.cds->fieldByName(QStringLiteral("EMP_NO")).setAsString(kNoticeTotal);
        n.cds->fieldByName(QStringLiteral("EMP_K_NAME")).setAsString(kNoticeBlank);
        n.cds->fieldByName(QStringLiteral("PAY_YM")).setAsString(kNoticeBlank);
        n.cds->fieldByName(n.amount).setAsInteger(total);
        n.cds->post();
        n.cds->first();
    }
    SetNumericFormats(n.cds);
    RecordCount = n.cds->recordCount();
    SetButtonState();
}

void TfrmQDI230::DoSearch()
{
    lpMain_Select();
}

void TfrmQDI230::DoAdd()
{
    if (!active().cds->isActive())
        DoSearch();
    OldEmpNo.clear();
    OldPayYm.clear();
    active().cds->append();
    active().dedEMP_NO->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI230::DoEdit()
{
    Notice &n = active();
    if (onTotalRow()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    OldEmpNo = n.cds->fieldByName(QStringLiteral("EMP_NO")).asString();
    OldPayYm = n.cds->fieldByName(QStringLiteral("PAY_YM")).asString();
    n.cds->edit();
    n.dedAMT->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI230::DoSave()
{
    Notice &n = active();
    for (widgets::DBEdit *e : { n.dedEMP_NO, n.dedPAY_YM, n.dedAMT })
        e->updateField();
    const QString empNo = n.cds->fieldByName(QStringLiteral("EMP_NO")).asString().trimmed();
    const QString month = n.cds->fieldByName(QStringLiteral("PAY_YM")).asString().trimmed();
    if (empNo.isEmpty())
        return settings::refuseInput(n.dedEMP_NO, QStringLiteral("사원번호를 반드시 입력하세요"));
    if (month.isEmpty())
        return settings::refuseInput(n.dedPAY_YM, QStringLiteral("해당월을 입력하세요"));
    const bool inserting = Mode == 3;
    dbsDB().beginIfNone();
    db::Query row(dbsDB(),
        (inserting ? QStringLiteral("INSERT INTO %1 (EMP_NO, PAY_YM, %2, U_EMP_NO, U_DATE, U_IP)"
                                    " VALUES (:pEMP_NO, :pPAY_YM, TO_NUM(:pAMT), :pU_EMP_NO, :pU_DATE, :pU_IP)")
                   : QStringLiteral(
                       "UPDATE %1 SET PAY_YM = :pPAY_YM, %2 = TO_NUM(:pAMT), U_EMP_NO = :pU_EMP_NO,"
                       " U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pOLD_EMP_NO AND PAY_YM = :pOLD_PAY_YM"))
            .arg(n.table, n.amount));
    row.bindAll({ { "pPAY_YM", month }, { "pAMT", n.cds->fieldByName(n.amount).asString() } });
    if (inserting)
        row.bind(QStringLiteral("pEMP_NO"), empNo);
    else
        row.bind(QStringLiteral("pOLD_EMP_NO"), OldEmpNo).bind(QStringLiteral("pOLD_PAY_YM"), OldPayYm);
    forms::bindAudit(row);
    row.exec();
    n.cds->post();
    dbsDB().commit();
    RecordCount = n.cds->recordCount();
    SaveOk = 1;
}

// Cancel drops the changes of the notice in front; the Cancel that ends browsing closes every notice.
void TfrmQDI230::DoCancel()
{
    Notice &n = active();
    if (n.cds->isActive() && n.cds->isEditing())
        n.cds->cancel();
    if (Mode == 0)
        for (Notice &each : notices)
            each.cds->close();
}

void TfrmQDI230::DoDelete()
{
    Notice &n = active();
    if (onTotalRow())
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("DELETE FROM %1 WHERE EMP_NO = :pEMP_NO AND PAY_YM = :pPAY_YM").arg(n.table));
    q.bindAll({ { "pEMP_NO", n.cds->fieldByName(QStringLiteral("EMP_NO")).asString() },
        { "pPAY_YM", n.cds->fieldByName(QStringLiteral("PAY_YM")).asString() } });
    q.exec();
    dbsDB().commit();
    n.cds->deleteRecord();
    RecordCount = n.cds->recordCount();
    SaveOk = 1;
}

// Code edits get their names only while a row is entered or edited.
void TfrmQDI230::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    if ((Mode == 2 || Mode == 3) && control->isEnabled())
        binding::controlExit(this, control);
}

void TfrmQDI230::lpExcelImport()
{
    Notice &n = active();
    const QString month = edtImportPAY_YM->text().trimmed();
    if (month.isEmpty()) {
        MsgBox(QStringLiteral("입력할 기간을 입력하세요."), kNoticeImportCaption, MsgError);
        return;
    }
    db::Query has(dbsDB(), QStringLiteral("SELECT 1 FROM %1 WHERE PAY_YM = :pPAY_YM").arg(n.table));
    has.bind(QStringLiteral("pPAY_YM"), month);
    has.exec();
    if (has.next()) {
        MsgBox(QStringLiteral("자료가 존재 합니다."), kNoticeImportCaption, MsgError);
        return;
    }
    // Each row keeps the month of its own column B; the month typed only guards the import.
    payroll::WorksheetImport import;
    import.insertSql = QStringLiteral("INSERT INTO %1 (EMP_NO, PAY_YM, %2, U_EMP_NO, U_DATE, U_IP)"
                                      " VALUES (:pEMP_NO, :pPAY_YM, TO_NUM(:pAMT), :pU_EMP_NO, :pU_DATE, :pU_IP)")
                           .arg(n.table, n.amount);
    import.cellParams = { QStringLiteral("pEMP_NO"), QStringLiteral("pPAY_YM"), QStringLiteral("pAMT") };
    import.keyColumn = 0;
    payroll::importWorksheet(this, dbsDB(), import);
}
