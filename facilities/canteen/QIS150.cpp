/*
 * Turns a month or a date range into a from and a to date and opens one of three report
 * definitions with them. The radio buttons enable their own input group and disable the other one,
 * and DoSearch reads the month if rbtSearchTargetMon is checked and the range otherwise.
 * Definition reads the check boxes at the moment of the search, so changing a box affects the next
 * search, not a report already open.
 */
#include "facilities/canteen/QIS150.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/MsgBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

TfrmQIS150::TfrmQIS150(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQIS150"));
    setWindowTitle(QStringLiteral("월간 평균 근무일수"));
    Builder s(panSearch);
    auto *target = s.add<QGroupBox>(QStringLiteral("grpTarget"));
    target->setTitle(QStringLiteral("조건"));
    auto *targets = new QHBoxLayout(target);
    rbtSearchTargetMon = new QRadioButton(QStringLiteral("월 별"), target);
    rbtSearchTargetMon->setObjectName(QStringLiteral("rbtSearchTargetMon"));
    rbtSearchTargetTerm = new QRadioButton(QStringLiteral("기간별"), target);
    rbtSearchTargetTerm->setObjectName(QStringLiteral("rbtSearchTargetTerm"));
    targets->addWidget(rbtSearchTargetMon);
    targets->addWidget(rbtSearchTargetTerm);

    grpMonth = s.add<QGroupBox>(QStringLiteral("grpMonth"));
    Builder month(grpMonth, new QHBoxLayout(grpMonth));
    // DoSearch expects the text of this edit as six digits without the dash, such as 202402; a
    // mask that kept the dash would make it refuse the month.
    medSearchWORK_MONT = month.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("조회년월"), QStringLiteral("9999-99;0;_"), 70);
    grpTerm = s.add<QGroupBox>(QStringLiteral("grpTerm"));
    Builder term(grpTerm, new QHBoxLayout(grpTerm));
    medSearchWork_DATE_From = term.maskEdit(
        QStringLiteral("medSearchWork_DATE_From"), QStringLiteral("조회기간"), QStringLiteral("9999-99-99;0;_"), 80);
    medSearchWork_DATE_To = term.maskEdit(
        QStringLiteral("medSearchWork_DATE_To"), QStringLiteral("~"), QStringLiteral("9999-99-99;0;_"), 80);
    CHK_REP = s.check(QStringLiteral("CHK_REP"), QStringLiteral("보고용"));
    CHK_STAND = s.check(QStringLiteral("CHK_STAND"), QStringLiteral("인사기본"));
    connect(rbtSearchTargetMon, &QRadioButton::clicked, this,
        widgets::handler(this, [this] { rbtSearchTargetMonClick(); }));
    connect(rbtSearchTargetTerm, &QRadioButton::clicked, this,
        widgets::handler(this, [this] { rbtSearchTargetTermClick(); }));
}

void TfrmQIS150::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    InitFormControls(this);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchTargetMon->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; without it both groups
    // would stay enabled.
    rbtSearchTargetMonClick();
    CHK_REP->setChecked(true);
    CHK_STAND->setChecked(true);
}

void TfrmQIS150::rbtSearchTargetMonClick()
{
    grpMonth->setEnabled(true);
    grpTerm->setEnabled(false);
}

void TfrmQIS150::rbtSearchTargetTermClick()
{
    grpMonth->setEnabled(false);
    grpTerm->setEnabled(true);
}

QString TfrmQIS150::Definition() const
{
    // CHK_REP takes precedence, and CHK_STAND counts only while CHK_REP is clear. FormCreate
    // checks both, so an untouched form opens work_count_acc_new.mrd.
    if (CHK_REP->isChecked())
        return QStringLiteral("work_count_acc_new.mrd");
    if (CHK_STAND->isChecked())
        return QStringLiteral("work_count_acc_new_QA010.mrd");
    return QStringLiteral("work_count_acc.mrd");
}

void TfrmQIS150::DoSearch()
{
    QString from, to;
    if (rbtSearchTargetMon->isChecked()) {
        const QString month = medSearchWORK_MONT->text().trimmed();
        // Text of another length and a month such as 202413 both end in an invalid date, so one
        // test below refuses them.
        const QDate first = month.size() == 6 ? QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 1) : QDate();
        if (!first.isValid()) {
            MsgBox(QStringLiteral("조회년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
            medSearchWORK_MONT->setFocus();
            return;
        }
        from = first.toString(QStringLiteral("yyyy-MM-dd"));
        // The last day is the day before the first of the next month, which covers month lengths
        // and leap years: 202402 gives 2024-02-01 to 2024-02-29.
        to = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    } else {
        from = medSearchWork_DATE_From->text();
        to = medSearchWork_DATE_To->text();
    }
    OpenDefinition(Definition(), report::parameterString({ from, to }, QStringLiteral("] [")));
}
