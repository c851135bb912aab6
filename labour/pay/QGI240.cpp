#include "labour/pay/QGI240.h"

#include "database/procs/labour/pay/LabourMonth.h"
#include "database/procs/labour/records/LabourSql.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/TotalRow.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "labour/pay/ResidentLookup.h"
#include "payroll/WorksheetImport.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

const QString kNoticeTotal = QStringLiteral("합계");
const QString kNoticeBlank = QStringLiteral("　");
const QString kNoticeImportCaption = QStringLiteral("Data Import 오류");
const QString kBadResiNo = QStringLiteral("주민등록번호를 제대로 입력하세요.");
const QString kBadMonth = QStringLiteral("해당월을 제대로 입력하세요.");

// The 13 digits of a resident number typed with or without its dash; empty unless they are 13
// digits that pass the check of citizens' and foreigners' numbers.
QString residentDigits(const QString &text)
{
    QString digits = text.trimmed();
    digits.remove(u'-');
    static const QRegularExpression thirteen(QStringLiteral("^\\d{13}$"));
    if (!thirteen.match(digits).hasMatch() || !CheckResidentNo(digits, false))
        return {};
    return digits;
}

// A month 'YYYYMM' (six digits that form a month).
bool isNoticeMonth(const QString &text)
{
    static const QRegularExpression six(QStringLiteral("^\\d{6}$"));
    return six.match(text).hasMatch() && labour::pay::LabourMonth::of(text).isValid();
}

} // namespace

TfrmQGI240::TfrmQGI240(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQGI240"));
    setWindowTitle(QStringLiteral("4대보험 고지내역"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);
    settings::dropButton(bbtExcel);

    Builder s(panSearch);
    medSearch_YM
        = s.maskEdit(QStringLiteral("medSearch_YM"), QStringLiteral("조회년월"), QStringLiteral("9999-99;0;_"), 60);
    panSearch->contentLayout()->addStretch(1);

    Builder disp(panDisp);
    Builder bar = disp.row();
    Edit1 = bar.edit(QStringLiteral("Edit1"), QStringLiteral("적용월"), 60, 6);
    bbtExcelImport = bar.button(QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import"));
    bbtExcelImport->setFixedWidth(110);
    bar.layout()->addStretch(1);
    pgcMain = disp.add<QTabWidget>(QStringLiteral("pgcMain"));
    disp.layout()->setStretchFactor(pgcMain, 1);

    const struct
    {
        const char *table, *amount, *stem, *caption, *monthCaption, *amountCaption;
    } kinds[] = {
        { "QG180MS", "HEALTH_AMT", "160", "건강보험", "해당월", "금액" },
        { "QG190MS", "RETIRE_AMT", "170", "국민연금", "적용월", "적용금액" },
        { "QG210MS", "EMPLOY_AMT", "210", "고용보험", "해당월", "금액" },
    };
    for (const auto &k : kinds) {
        Notice n;
        n.table = QLatin1String(k.table);
        n.amount = QLatin1String(k.amount);
        const QString stem = QLatin1String(k.stem);
        auto *sheet = new widgets::Panel(pgcMain);
        sheet->setObjectName(QStringLiteral("tsh") + stem + QStringLiteral("MS"));
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(2, 2, 2, 2);
        sheet->setContentLayout(layout);
        pgcMain->addTab(sheet, QString::fromUtf8(k.caption));
        n.cds = Builder::dataSet(this, QStringLiteral("cdsQG") + stem + QStringLiteral("MS"));
        widgets::GridColumn amount = column(n.amount, QStringLiteral("적용금액"), 140, Qt::AlignRight);
        amount.format = QStringLiteral("#,##0");
        n.grid = Builder(sheet).grid(QStringLiteral("rdgQG") + stem + QStringLiteral("MS"), n.cds,
            { column(QStringLiteral("RESI_NO"), QStringLiteral("주민등록번호"), 160, Qt::AlignCenter),
                column(QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 140),
                column(QStringLiteral("PAY_YM"), QStringLiteral("적용월"), 110, Qt::AlignCenter), amount });

        n.input = Builder(panInput).panel(QStringLiteral("tsh") + stem + QStringLiteral("MS_In"));
        Builder in(n.input);
        in.captionWidth(90);
        Builder person = in.row();
        const QString prefix = QStringLiteral("dbe") + stem + QStringLiteral("MS");
        n.dbeLAB_NO = person.dbEdit(
            prefix + QStringLiteral("LAB_NO"), QStringLiteral("주민등록번호"), n.cds, QStringLiteral("RESI_NO"), 130);
        n.dbeLAB_NO->setMaxLength(14);
        n.ppwLAB_NO = person.add<TPopupBtn>(QStringLiteral("ppw") + stem + QStringLiteral("MSLAB_NO"));
        person.layout()->addStretch(1);
        n.dbeLAB_K_NAME = in.dbEdit(
            prefix + QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), n.cds, QStringLiteral("LAB_K_NAME"), 100);
        n.dbeLAB_K_NAME->setReadOnly(true);
        n.dbePAY_YM = in.dbEdit(
            prefix + QStringLiteral("PAY_YM"), QString::fromUtf8(k.monthCaption), n.cds, QStringLiteral("PAY_YM"), 70);
        n.dbePAY_YM->setMaxLength(6);
        n.dbeAMT = in.dbEdit(prefix + n.amount, QString::fromUtf8(k.amountCaption), n.cds, n.amount, 110);
        n.dbeAMT->setAlignment(Qt::AlignRight);
        notices << n;
    }
    for (Notice &n : notices) {
        connect(n.cds, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
            if (Mode == 1)
                SetButtonState();
        }));
        data::DataSet *cds = n.cds;
        SetResidentPopup(n.ppwLAB_NO, n.dbeLAB_NO, [cds](const QString &residentNo, const QString &name) {
            if (!cds->isEditing())
                return;
            cds->fieldByName(QStringLiteral("RESI_NO")).setAsString(residentNo);
            cds->fieldByName(QStringLiteral("LAB_K_NAME")).setAsString(name);
        });
    }
    connect(pgcMain, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmQGI240::pgcMainChange));
    connect(bbtExcelImport, &QAbstractButton::clicked, this, widgets::handler(this, [this] {
        lpExcelImport();
        lpMain_Select();
    }));
}

void TfrmQGI240::FormCreate()
{
    TfrmZQI020::FormCreate();
    AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this, nullptr);
    medSearch_YM->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    pgcMainChange();
}

TfrmQGI240::Notice &TfrmQGI240::active()
{
    return notices[qBound(0, pgcMain->currentIndex(), int(notices.size()) - 1)];
}

bool TfrmQGI240::onTotalRow()
{
    const Notice &n = active();
    return n.cds->isActive() && !n.cds->isEmpty() && n.cds->state() == data::DataSet::State::Browse
        && n.cds->fieldByName(QStringLiteral("RESI_NO")).asString() == kNoticeTotal;
}

void TfrmQGI240::SetButtonState()
{
    TfrmZQI020::SetButtonState();
    // The total row is no row of a table.
    if (!notices.isEmpty() && onTotalRow()) {
        bbtEdit->setEnabled(false);
        bbtDelete->setEnabled(false);
    }
    // A stored row keeps its resident number: only a new row takes one.
    for (Notice &n : notices) {
        n.dbeLAB_NO->setEnabled(Mode != 2);
        n.ppwLAB_NO->setEnabled(Mode != 2);
    }
}

void TfrmQGI240::pgcMainChange()
{
    for (Notice &n : notices)
        n.input->setVisible(&n == &active());
    bbtExcelImport->setEnabled(true);
    if (Mode != 0)
        lpMain_Select();
}

void TfrmQGI240::lpMain_Select()
{
    Notice &n = active();
    const QString month = medSearch_YM->text().trimmed();
    QString sql
        = QStringLiteral("SELECT %1 AS RESI_NO, B.LAB_K_NAME, A.PAY_YM, A.%2 FROM %3 A JOIN (SELECT RESI_NO, "
                         "MAX(LAB_K_NAME) AS LAB_K_NAME FROM QG010MS GROUP BY RESI_NO) B ON B.RESI_NO = A.RESI_NO")
              .arg(labour::ResiNoShownSql(QStringLiteral("A.RESI_NO")), n.amount, n.table);
    if (!month.isEmpty())
        sql += QStringLiteral(" WHERE A.PAY_YM = :pPAY_YM");
    sql += QStringLiteral(" ORDER BY 1, A.PAY_YM");
    db::Query q(dbsDB(), sql);
    if (!month.isEmpty())
        q.bind(QStringLiteral("pPAY_YM"), month);
    q.exec();
    n.cds->open(q);
    q.close();
    lib::TotalRow total;
    total.labelField = QStringLiteral("RESI_NO");
    total.summed = { n.amount };
    total.fixed = { { QStringLiteral("LAB_K_NAME"), kNoticeBlank }, { QStringLiteral("PAY_YM"), kNoticeBlank } };
    if (lib::appendTotalRow(*n.cds, total))
        n.cds->first();
    SetNumericFormats(n.cds);
    RecordCount = n.cds->recordCount();
    SetButtonState();
}

void TfrmQGI240::DoSearch()
{
    lpMain_Select();
}

void TfrmQGI240::DoAdd()
{
    if (!active().cds->isActive())
        DoSearch();
    OldResiNo.clear();
    OldPayYm.clear();
    active().cds->append();
    active().dbeLAB_NO->setFocus(Qt::OtherFocusReason);
}

void TfrmQGI240::DoEdit()
{
    Notice &n = active();
    if (onTotalRow()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    OldResiNo = n.cds->fieldByName(QStringLiteral("RESI_NO")).asString();
    OldPayYm = n.cds->fieldByName(QStringLiteral("PAY_YM")).asString();
    n.cds->edit();
    n.dbeAMT->setFocus(Qt::OtherFocusReason);
}

void TfrmQGI240::DoSave()
{
    Notice &n = active();
    for (widgets::DBEdit *e : { n.dbeLAB_NO, n.dbePAY_YM, n.dbeAMT })
        e->updateField();
    const bool inserting = Mode == 3;
    const QString resiNo = inserting ? n.cds->fieldByName(QStringLiteral("RESI_NO")).asString().trimmed() : OldResiNo;
    const QString month = n.cds->fieldByName(QStringLiteral("PAY_YM")).asString().trimmed();
    if (resiNo.isEmpty())
        return settings::refuseInput(n.dbeLAB_NO, QStringLiteral("사원번호를 반드시 입력하세요"));
    if (month.isEmpty())
        return settings::refuseInput(n.dbePAY_YM, QStringLiteral("해당월을 입력하세요"));
    // A new row's number is checked; an edited row keeps the number it is stored under.
    const QString digits = inserting ? residentDigits(resiNo) : QString(resiNo).remove(u'-');
    if (digits.isEmpty())
        return settings::refuseInput(n.dbeLAB_NO, kBadResiNo);
    if (!isNoticeMonth(month))
        return settings::refuseInput(n.dbePAY_YM, kBadMonth);
    dbsDB().beginIfNone();
    db::Query row(dbsDB(),
        (inserting ? QStringLiteral("INSERT INTO %1 (RESI_NO, PAY_YM, %2, U_EMP_NO, U_DATE, U_IP) VALUES "
                                    "(FN_ZA010MS_03(:pRESI_NO), :pPAY_YM, TO_NUM(:pAMT), :pU_EMP_NO, :pU_DATE, :pU_IP)")
                   : QStringLiteral("UPDATE %1 SET PAY_YM = :pPAY_YM, %2 = TO_NUM(:pAMT), U_EMP_NO = :pU_EMP_NO, "
                                    "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE RESI_NO = FN_ZA010MS_03(:pRESI_NO) AND "
                                    "PAY_YM = :pOLD_PAY_YM"))
            .arg(n.table, n.amount));
    row.bindAll({ { "pRESI_NO", digits }, { "pPAY_YM", month }, { "pAMT", n.cds->fieldByName(n.amount).asString() } });
    if (!inserting)
        row.bind(QStringLiteral("pOLD_PAY_YM"), OldPayYm);
    forms::bindAudit(row);
    row.exec();
    // The row shows the readable number whatever was typed.
    n.cds->fieldByName(QStringLiteral("RESI_NO")).setAsString(digits.left(6) + u'-' + digits.mid(6));
    n.cds->post();
    dbsDB().commit();
    RecordCount = n.cds->recordCount();
    SaveOk = 1;
}

// Cancel drops the changes of the notice in front; the Cancel that ends browsing closes every notice.
void TfrmQGI240::DoCancel()
{
    Notice &n = active();
    if (n.cds->isActive() && n.cds->isEditing())
        n.cds->cancel();
    if (Mode == 0)
        for (Notice &each : notices)
            each.cds->close();
}

void TfrmQGI240::DoDelete()
{
    SaveOk = 1;
    Notice &n = active();
    if (onTotalRow())
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    const QString shown = n.cds->fieldByName(QStringLiteral("RESI_NO")).asString();
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("DELETE FROM %1 WHERE RESI_NO = FN_ZA010MS_03(:pRESI_NO) AND PAY_YM = :pPAY_YM").arg(n.table));
    q.bindAll({ { "pRESI_NO", shown.left(6) + shown.right(7) },
        { "pPAY_YM", n.cds->fieldByName(QStringLiteral("PAY_YM")).asString() } });
    q.exec();
    dbsDB().commit();
    n.cds->deleteRecord();
    RecordCount = n.cds->recordCount();
    lblRecordCount->setText(QStringLiteral("RecordCount : ") + QString::number(RecordCount));
}

void TfrmQGI240::lpExcelImport()
{
    Notice &n = active();
    const QString month = Edit1->text().trimmed();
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
    // Column A the resident number (a number that lost its leading zeros gets them back), B the
    // month of the row, C the amount; Edit1 only guards against loading a month twice.
    payroll::WorksheetImport import;
    import.insertSql
        = QStringLiteral("INSERT INTO %1 (RESI_NO, PAY_YM, %2, U_EMP_NO, U_DATE, U_IP) VALUES (FN_ZA010MS_03(LPAD("
                         "TRIM(:pRESI_NO), 13, '0')), TRIM(:pPAY_YM), TO_NUM(:pAMT), :pU_EMP_NO, :pU_DATE, :pU_IP)")
              .arg(n.table, n.amount);
    import.cellParams = { QStringLiteral("pRESI_NO"), QStringLiteral("pPAY_YM"), QStringLiteral("pAMT") };
    import.keyColumn = 0;
    import.failureColumn = 0;
    import.checkRow = [](const QStringList &cells)->QString { const QString resi = cells.value(0).trimmed();
    if (resi.size() > 13 || residentDigits(resi.rightJustified(13, u'0')).isEmpty())
        return u' ' + kBadResiNo;
    if (!isNoticeMonth(cells.value(1).trimmed()))
        return u' ' + kBadMonth;
    return {};
};
payroll::importWorksheet(this, dbsDB(), import);
}
