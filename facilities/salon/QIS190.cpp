/*
 * Starts one of three salon reports: by person, by day or by month. The chosen radio button
 * decides both which input showMode leaves visible and which definition DoSearch opens. DoSearch
 * checks the day or month first and passes the values on as a parameter string. The person's
 * number comes from a lookup, run from its button or on leaving the field, and the name beside it
 * is for display only.
 */
#include "facilities/salon/QIS190.h"

#include "facilities/salon/SalonPeople.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

TfrmQIS190::TfrmQIS190(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQIS190"));
    setWindowTitle(QStringLiteral("미용실이용현황"));
    Builder s(panSearch);
    grpSearchKind = s.add<QGroupBox>(QStringLiteral("grpSearchKind"));
    grpSearchKind->setTitle(QStringLiteral("조회조건:"));
    auto *kinds = new QHBoxLayout(grpSearchKind);
    const auto radio = [&](const char *name, const char *caption, void (TfrmQIS190::*click)()) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), grpSearchKind);
        b->setObjectName(QLatin1String(name));
        kinds->addWidget(b);
        // clicked fires for the user's clicks but not for setChecked, so code that changes the
        // choice has to call showMode itself.
        connect(b, &QRadioButton::clicked, this, widgets::handler(this, click));
        return b;
    };
    rbtSearchEMP_KIND_CODE_All
        = radio("rbtSearchEMP_KIND_CODE_All", "개인별", &TfrmQIS190::rbtSearchEMP_KIND_CODE_AllClick);
    rbtSearchEMP_KIND_CODE_02
        = radio("rbtSearchEMP_KIND_CODE_02", "일자별", &TfrmQIS190::rbtSearchEMP_KIND_CODE_02Click);
    rbtSearchEMP_KIND_CODE_03 = radio("rbtSearchEMP_KIND_CODE_03", "월별", &TfrmQIS190::rbtSearchEMP_KIND_CODE_03Click);
    // The inputs for all three choices are built side by side here; showMode then leaves only
    // those of the current one visible.
    Label24 = s.label(QStringLiteral("Label24"), QStringLiteral("성    명:"));
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), {}, 80, 10);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);
    medSearchWORK_DATE = s.maskEdit(QStringLiteral("medSearchWORK_DATE"), {}, QStringLiteral("9999-99-99;1;_"), 80);
    medSearchPAY_YM = s.maskEdit(QStringLiteral("medSearchPAY_YM"), {}, QStringLiteral("9999-99;0;_"), 70);
    s.layout()->addStretch(1);
}

void TfrmQIS190::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    InitFormControls(this);
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    facilities::setUpSalonPeopleLookup(ppwSearchEMP_NO, edtSearchEMP_NO, GetToday(true));
    ppwSearchEMP_NO->OnClick = [this](QObject *) {
        const QStringList &row = ppwSearchEMP_NO->ReturnValue;
        // A cancelled lookup, or a row without both number and name, leaves the present person
        // untouched. Column 0 is the number and column 1 the name.
        if (ppwSearchEMP_NO->ModalResult != mrOk || row.size() < 2)
            return;
        edtSearchEMP_NO->setText(row.at(0).trimmed());
        wlbSearchEMP_K_NAME->setText(row.at(1).trimmed());
    };
    // Six digits without the dash, such as 202403 for March 2024. This is the current calendar
    // month, not the month held in WorkVar.
    medSearchPAY_YM->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    medSearchWORK_DATE->setText(GetToday(true));
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    // Needed because the setChecked above does not run the click handler; without it all the
    // inputs would stay visible at once.
    showMode(0);
}

// mode is 0 for person, 1 for day and 2 for month. It indexes captions directly, so no other value
// may be passed, and a new mode needs a caption here as well as its own input.
void TfrmQIS190::showMode(int mode)
{
    static const char *const captions[] = { "성    명:", "조회일자:", "조회년월:" };
    Label24->setText(QString::fromUtf8(captions[mode]));
    for (QWidget *w : std::initializer_list<QWidget *> { edtSearchEMP_NO, ppwSearchEMP_NO }) {
        w->setVisible(mode == 0);
        w->setEnabled(mode == 0);
    }
    wlbSearchEMP_K_NAME->setVisible(mode == 0);
    wlbSearchEMP_K_NAME->setEnabled(mode == 0);
    medSearchWORK_DATE->setVisible(mode == 1);
    medSearchWORK_DATE->setEnabled(mode == 1);
    medSearchPAY_YM->setVisible(mode == 2);
    medSearchPAY_YM->setEnabled(mode == 2);
}

void TfrmQIS190::rbtSearchEMP_KIND_CODE_AllClick()
{
    showMode(0);
}

void TfrmQIS190::rbtSearchEMP_KIND_CODE_02Click()
{
    showMode(1);
}

void TfrmQIS190::rbtSearchEMP_KIND_CODE_03Click()
{
    showMode(2);
}

void TfrmQIS190::DoSearch()
{
    if (rbtSearchEMP_KIND_CODE_02->isChecked()) {
        const QString day = medSearchWORK_DATE->text();
        if (!IsValidDate(day, false)) {
            Refuse(medSearchWORK_DATE, QStringLiteral("조회일자를 제대로 입력하세요."), QStringLiteral("조건오류"));
            return;
        }
        // The day goes to the report just as the field returns it, unlike the month below, which
        // is stripped of its dash and turned into a period.
        OpenDefinition(QStringLiteral("hair_rpt2.mrd"), report::parameterString({ day }));
        return;
    }
    if (rbtSearchEMP_KIND_CODE_03->isChecked()) {
        const QString month = medSearchPAY_YM->text().remove(u'-').trimmed();
        // The length is tested first, so an unfinished "2024-0", five digits without its dash, is
        // refused. Six digits must then form a real date with day 01, which rules out a month 00
        // or 13.
        if (month.size() != 6 || !IsValidDate(month + QStringLiteral("01"), false)) {
            Refuse(medSearchPAY_YM, QStringLiteral("조회년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
            return;
        }
        // The report takes a first and a last date rather than a month, so WorkVar has to be set
        // for the typed month before its dates are read.
        InitWorkVar(WorkVar, month, this);
        OpenDefinition(QStringLiteral("hair_rpt3.mrd"), report::parameterString({ WorkVar.FromDate, WorkVar.ToDate }));
        return;
    }
    // Reached when neither day nor month is chosen. An empty person is not refused here; the
    // report then receives an empty parameter.
    OpenDefinition(QStringLiteral("hair_rpt1.mrd"), report::parameterString({ edtSearchEMP_NO->text().trimmed() }));
}

// Leaving the person with text looks it up among the current people; leaving it empty clears it.
void TfrmQIS190::ControlExit(QWidget *control)
{
    TfrmReportLauncher::ControlExit(control);
    if (control != edtSearchEMP_NO)
        return;
    if (edtSearchEMP_NO->text().trimmed().isEmpty()) {
        // Text made up only of blanks also counts as empty, so the field itself is cleared along
        // with the name.
        edtSearchEMP_NO->clear();
        wlbSearchEMP_K_NAME->clear();
        return;
    }
    // Set up again with today's date, because the form may have stayed open since an earlier day.
    // The lookup runs on each exit with text, even when the number was not changed.
    facilities::setUpSalonPeopleLookup(ppwSearchEMP_NO, edtSearchEMP_NO, GetToday(true));
    ppwSearchEMP_NO->PopupClick();
}
