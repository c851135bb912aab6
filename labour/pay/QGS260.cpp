/*
 * Shows the labourers' non-taxable amounts of one month per department, read only, with a total
 * row. The constructor takes away the editing and print buttons and builds one month edit and one
 * grid; FormCreate checks the HR right before it fills in the current month. DoSearch turns the
 * month into one grouped query, opens cdsDef on the result and appends the total row on the
 * client. Enter in the month edit runs the same search, and DoExcel exports the grid as it stands.
 */
#include "labour/pay/QGS260.h"

#include "database/procs/labour/pay/DailyIncomeFiling.h"
#include "database/procs/labour/pay/LabourMonth.h"
#include "database/procs/labour/pay/LabourPayRun.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/TotalRow.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QDate>

using namespace insa;
using forms::Builder;

namespace {

// The amounts in the grid's order: foreign workers' pay, then the five welfare amounts.
const QStringList kAmounts
    = { QStringLiteral("FREETAX_FOREIN"), QStringLiteral("FREETAX_RETIRE"), QStringLiteral("FREETAX_HEALTH"),
          QStringLiteral("FREETAX_UNEM"), QStringLiteral("FREETAX_MEAL"), QStringLiteral("FREETAX_ETC") };

} // namespace

TfrmQGS260::TfrmQGS260(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQGS260"));
    setWindowTitle(QStringLiteral("비과세조회"));
    for (QWidget *b :
        { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit), static_cast<QWidget *>(bbtDelete),
            static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtPrint), static_cast<QWidget *>(bbtPreview) })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    medSearchPAY_YM = s.maskEdit(
        QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), QStringLiteral("9999-99;0;_"), 65);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    const QString money = QStringLiteral("#,##0");
    // The order of the columns matters, as setBands below addresses them by position from zero: 3
    // to 8 runs from FREETAX_RETIRE to TOT_NO, and 9 is TOT. A column put in or moved shifts the
    // bands.
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { "AFF_NAME", "부서", 140 }, { "LAB_CNT", "인원", 50, "#0" }, { "FREETAX_FOREIN", "외국인근로자", 95, money },
            { "FREETAX_RETIRE", "국민연금", 90, money }, { "FREETAX_HEALTH", "건강보험", 90, money },
            { "FREETAX_UNEM", "고용보험", 90, money }, { "FREETAX_MEAL", "식비", 90, money },
            { "FREETAX_ETC", "기타", 90, money }, { "TOT_NO", "계", 100, money }, { "TOT", "총계", 105, money } });
    // The welfare group ends with its own sum.
    rgrDef->setBands({ { QStringLiteral("급여(비과세)"), 2, 2, {} },
        { QStringLiteral("비과세근로소득(복리후생)"), 3, 8, {} }, { QStringLiteral("계"), 9, 9, {} } });
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TfrmQGS260::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this);
    // A user who is refused leaves here with no month filled in and without the SetButtonState at
    // the end.
    if (!CheckHrScreen(this))
        return;
    AllowExcel = HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
    medSearchPAY_YM->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    SetButtonState();
}

void TfrmQGS260::DoSearch()
{
    // The month is checked before cdsDef is touched, so after a refusal the rows of the previous
    // search stay in the grid.
    const labour::pay::LabourMonth month = labour::pay::LabourMonth::of(medSearchPAY_YM->text().trimmed());
    if (!month.isValid()) {
        Refuse(medSearchPAY_YM, labour::pay::labPayBadMonthText(), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // Labourers outside the tree of the 25th share one row without department, after the others.
    QStringList sums;
    // Each name becomes its own alias, FREETAX_MEAL giving SUM(F.FREETAX_MEAL) AS FREETAX_MEAL, so
    // the result's fields match the grid's columns and the total row's names.
    for (const QString &amount : kAmounts)
        sums << QStringLiteral("SUM(F.%1) AS %1").arg(amount);
    const QString welfare
        = QStringLiteral("F.FREETAX_RETIRE + F.FREETAX_HEALTH + F.FREETAX_UNEM + F.FREETAX_MEAL + F.FREETAX_ETC");
    // A labourer with 50 of foreign workers' pay and welfare amounts of 10, 20, 5, 100 and 0 adds
    // 135 to TOT_NO and 185 to TOT. The left join keeps people whose work area is not in the tree,
    // and the 99998 sorts their row last. The four texts go in with a single arg call, so a
    // percent sign inside one of them is not taken for a placeholder.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT COALESCE(T.SORT_ORD, 99998) AS SORT_ORD, T.AFF_CODE, T.AFF_NAME, T.AFFR_NAME, COUNT(*) "
            "AS LAB_CNT, %1, SUM(%2) AS TOT_NO, SUM(%2 + F.FREETAX_FOREIN) AS TOT FROM (%3) F JOIN QG010MS M "
            "ON M.LAB_NO = F.LAB_NO LEFT JOIN (%4) T ON T.AFF_CODE = M.WORK_AREA GROUP BY T.SORT_ORD, "
            "T.AFF_CODE, T.AFF_NAME, T.AFFR_NAME ORDER BY 1, 2")
            .arg(sums.join(QStringLiteral(", ")), welfare, labour::pay::freeTaxPerLabourerSql(),
                GetDeptTreeSql(month.shown() + QStringLiteral("-25"), QStringLiteral("N"))));
    q.bind(QStringLiteral("pPAY_YM"), month.month);
    q.exec();
    cdsDef->close();
    cdsDef->open(q);
    SetNumericFormats(cdsDef);
    lib::TotalRow total;
    total.labelField = QStringLiteral("AFF_NAME");
    // TOT_NO and TOT are summed from the department rows like the amounts, so they must be listed
    // here with them.
    total.summed
        = kAmounts + QStringList { QStringLiteral("LAB_CNT"), QStringLiteral("TOT_NO"), QStringLiteral("TOT") };
    total.fixed = { { QStringLiteral("SORT_ORD"), QStringLiteral("999") },
        { QStringLiteral("AFF_CODE"), QStringLiteral("ZZZZ") } };
    // The cursor goes back to the top only when a total row was really appended.
    if (lib::appendTotalRow(*cdsDef, total))
        cdsDef->first();
    ShowRecordCount(RecordCount, cdsDef, this, lblRecordCount, false);
    SetButtonState();
}

void TfrmQGS260::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQGS260::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // The base handler gets key by reference and runs first, so the test below sees the key as the
    // base left it.
    TfrmListForm::ControlKeyDown(control, key, shift);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && control == medSearchPAY_YM)
        bbtSearchClick();
}
