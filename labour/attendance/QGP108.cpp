/*
 * Asks for a day and a kind of headcount, then opens one of two report definitions with that day
 * as its only parameter. Nothing is queried here: FormCreate fills in the defaults and DoSearch
 * checks the date before handing over to the launcher.
 */
#include "labour/attendance/QGP108.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/MsgBox.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;

TfrmQGP108::TfrmQGP108(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQGP108"));
    setWindowTitle(QStringLiteral("주말 인원 보고"));
    forms::Builder s(panSearch);
    medSearchWORK_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_DATE"), QStringLiteral("조회일자"), QStringLiteral("9999-99-99;1;_"), 80);
    grpPrintKind = s.add<QGroupBox>(QStringLiteral("grpPrintKind"));
    grpPrintKind->setTitle(QStringLiteral("조회구분"));
    auto *row = new QHBoxLayout(grpPrintKind);
    rbtCls = new QRadioButton(QStringLiteral("AB 휴무포함"), grpPrintKind);
    rbtCls->setObjectName(QStringLiteral("rbtCls"));
    rbtCls_Work = new QRadioButton(QStringLiteral("근무자"), grpPrintKind);
    rbtCls_Work->setObjectName(QStringLiteral("rbtCls_Work"));
    row->addWidget(rbtCls);
    row->addWidget(rbtCls_Work);
    bbtCancel->hide(); // only search and close
}

void TfrmQGP108::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    InitFormControls(this);
    // When the work variables cannot be loaded, the screen stays without a chosen kind or a
    // default date.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    rbtCls->setChecked(true);
    medSearchWORK_DATE->setText(GetToday(true));
}

void TfrmQGP108::DoSearch()
{
    // The date goes into the report's parameter string: only a whole date is sent.
    const QString date = medSearchWORK_DATE->text();
    // Besides half-filled masks this refuses days that do not exist: 2024-02-30 matches the
    // pattern but is no valid date.
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid()) {
        Refuse(medSearchWORK_DATE, QStringLiteral("조회일자를 제대로 입력하세요."), QStringLiteral("조건오류"));
        return;
    }
    // Anything but a checked rbtCls_Work opens the report with the rest days.
    OpenDefinition(rbtCls_Work->isChecked() ? QStringLiteral("AB_WEEKAND_WORK.mrd") : QStringLiteral("AB_WEEKAND.mrd"),
        report::parameterString({ date }));
}
