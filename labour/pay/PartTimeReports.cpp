/*
 * Turns the search values of five part-time screens into a bracketed parameter text and passes it
 * with a definition name to the report viewer. The shared base creates the month and date-window
 * edits on request, and its FormCreate gives defaults to those that exist. Each screen's
 * constructor picks its edits, and its DoSearch builds the values before calling openReport. The
 * order of the brackets differs between screens, so it has to stay in step with the definition
 * being opened.
 */
#include "labour/pay/PartTimeReports.h"

#include "database/procs/labour/pay/PartTimePay.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// The 1 in the mask keeps the hyphens in text(), so a date goes to the report in the form
// 2024-03-20.
const QString kReportDateMask = QStringLiteral("!9999-99-99;1;_");

} // namespace

TfrmPartTimeReport::TfrmPartTimeReport(QWidget *parent)
    : TfrmReportLauncher(parent)
{
}

void TfrmPartTimeReport::addMonth()
{
    medSearch_YM = Builder(panSearch).maskEdit(
        QStringLiteral("medSearch_YM"), QStringLiteral("정산년월"), QStringLiteral("!9999-99;1;_"), 60);
}

void TfrmPartTimeReport::addWindow()
{
    Builder s(panSearch);
    medOptBgnDate = s.maskEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조건일자"), kReportDateMask, 80);
    s.label(QStringLiteral("lblOptTilde"), QStringLiteral("-"));
    medOptEndDate = s.maskEdit(QStringLiteral("medOptEndDate"), {}, kReportDateMask, 80);
}

void TfrmPartTimeReport::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    InitFormControls(this);
    // The defaults come from the workstation's date.
    const QDate today = QDate::currentDate();
    // The screen's constructor decided which edits exist, so the null tests let one FormCreate
    // serve all the screens.
    if (medSearch_YM)
        medSearch_YM->setText(today.toString(QStringLiteral("yyyy-MM")));
    // addWindow creates both date edits together, so testing the first covers the second. On 20
    // March the window becomes 1 March to 20 March.
    if (medOptBgnDate) {
        medOptBgnDate->setText(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd")));
        medOptEndDate->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

QString TfrmPartTimeReport::month() const
{
    // Uses the month edit without a null test, so only a screen that has called addMonth may call
    // this.
    return labour::pay::partTimeMonth(medSearch_YM->text());
}

void TfrmPartTimeReport::openReport(const QString &definition, const QString &parameters, bool viewOptions)
{
    if (viewOptions) {
        Rdviewer401->setViewOption(13);
        Rdviewer401->setViewOption(14);
    }
    OpenDefinition(definition, parameters);
    // The three flags are cleared on each search, after the report is opened and before the button
    // state is refreshed.
    AllowEdit = AllowDelete = AllowExcel = 0;
    SetButtonState();
}

TfrmQKS040::TfrmQKS040(QWidget *parent)
    : TfrmPartTimeReport(parent)
{
    setObjectName(QStringLiteral("frmQKS040"));
    setWindowTitle(QStringLiteral("파트타임 정산결과"));
    addMonth();
    addWindow();
    CheckBox1 = Builder(panSearch).check(QStringLiteral("CheckBox1"), QStringLiteral("지급일구분"));
}

void TfrmQKS040::DoSearch()
{
    // The box chooses the definition only.
    openReport(
        CheckBox1->isChecked() ? QStringLiteral("part_pay_rpt1.mrd") : QStringLiteral("part_pay_rpt1_nopaydate.mrd"),
        QStringLiteral("/rp [%1][%2][%3]").arg(month(), medOptBgnDate->text(), medOptEndDate->text()), true);
}

TfrmQKS050::TfrmQKS050(QWidget *parent)
    : TfrmPartTimeReport(parent)
{
    setObjectName(QStringLiteral("frmQKS050"));
    setWindowTitle(QStringLiteral("파트타임 정산집계표(월간)"));
    addMonth();
}

void TfrmQKS050::DoSearch()
{
    // The second value takes the month edit's text with its hyphen and adds a day: for March 2024
    // the values are [202403][2024-03-15].
    openReport(QStringLiteral("part_pay_rpt2.mrd"),
        QStringLiteral("/rp [%1][%2-15]").arg(month(), medSearch_YM->text()), false);
}

TfrmQKS060::TfrmQKS060(QWidget *parent)
    : TfrmPartTimeReport(parent)
{
    setObjectName(QStringLiteral("frmQKS060"));
    setWindowTitle(QStringLiteral("파트타임 정산집계표(년간)"));
    medSearchYCAL_YEAR = Builder(panSearch).maskEdit(
        QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 45);
}

void TfrmQKS060::FormCreate()
{
    // The base finds no month or window edit to fill on this screen. The year gets its default
    // afterwards, once InitFormControls has run.
    TfrmPartTimeReport::FormCreate();
    medSearchYCAL_YEAR->setText(QString::number(QDate::currentDate().year()));
}

void TfrmQKS060::DoSearch()
{
    // At most four characters are passed; a shorter text goes through as it is.
    openReport(
        QStringLiteral("part_pay_rpt3.mrd"), QStringLiteral("/rp [%1]").arg(medSearchYCAL_YEAR->text().left(4)), false);
}

TfrmQKS070::TfrmQKS070(QWidget *parent)
    : TfrmPartTimeReport(parent)
{
    setObjectName(QStringLiteral("frmQKS070"));
    setWindowTitle(QStringLiteral("파트타임일자별 정산내역"));
    addWindow();
    grpPaper = Builder(panSearch).add<QGroupBox>(QStringLiteral("grpPaper"));
    grpPaper->setTitle(QStringLiteral("용지구분"));
    auto *line = new QHBoxLayout(grpPaper);
    line->setContentsMargins(4, 0, 4, 0);
    // Both buttons have grpPaper as their parent, so Qt keeps them mutually exclusive and DoSearch
    // has to test only the B4 one.
    rbtPrintA4 = new QRadioButton(QStringLiteral("A4"), grpPaper);
    rbtPrintA4->setObjectName(QStringLiteral("rbtPrintA4"));
    rbtPrintB4 = new QRadioButton(QStringLiteral("B4"), grpPaper);
    rbtPrintB4->setObjectName(QStringLiteral("rbtPrintB4"));
    line->addWidget(rbtPrintA4);
    line->addWidget(rbtPrintB4);
    rbtPrintA4->setChecked(true);
}

void TfrmQKS070::DoSearch()
{
    // The third value is always empty.
    openReport(
        rbtPrintB4->isChecked() ? QStringLiteral("part_pay_rpt4_가로B.mrd") : QStringLiteral("part_pay_rpt4_가로2.mrd"),
        QStringLiteral("/rp [%1][%2][]").arg(medOptBgnDate->text(), medOptEndDate->text()), true);
}

TfrmQKS080::TfrmQKS080(QWidget *parent)
    : TfrmPartTimeReport(parent)
{
    setObjectName(QStringLiteral("frmQKS080"));
    setWindowTitle(QStringLiteral("파트타임 입금계좌 내역"));
    addMonth();
    addWindow();
}

void TfrmQKS080::DoSearch()
{
    // This definition takes the window first and the month last, whereas the settlement result
    // takes the month first.
    openReport(QStringLiteral("part_pay_rpt_bank.mrd"),
        QStringLiteral("/rp [%1][%2][%3]").arg(medOptBgnDate->text(), medOptEndDate->text(), month()), true);
}
