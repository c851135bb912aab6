/*
 * Puts two dates and three report choices on the search panel and opens the report definition that
 * belongs to the checked choice, with the period as its parameter string. FormCreate sets a
 * default period and choice, so a search can run at once. DoSearch checks the dates, formats them
 * the way the chosen report takes them and leaves the rest to OpenDefinition.
 */
#include "facilities/dorms/QIS070.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

TfrmQIS070::TfrmQIS070(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQIS070"));
    setWindowTitle(QStringLiteral("숙소현황"));
    Builder s(panSearch);
    medSearchWORK_FROM_DATE = s.dateEdit(QStringLiteral("medSearchWORK_FROM_DATE"), QStringLiteral("조회기간"));
    s.label(QStringLiteral("lblSearchTilde"), QStringLiteral("~"));
    medSearchWORK_TO_DATE = s.dateEdit(QStringLiteral("medSearchWORK_TO_DATE"));
    grpKind = s.add<QGroupBox>(QStringLiteral("grpKind"));
    grpKind->setTitle(QStringLiteral("조회구분"));
    auto *line = new QHBoxLayout(grpKind);
    // The buttons share grpKind as parent, which makes them exclusive in Qt: checking one unchecks
    // the others, so DoSearch can test them in turn.
    const auto radio = [&](const char *name, const char *caption) {
        auto *r = new QRadioButton(QString::fromUtf8(caption), grpKind);
        r->setObjectName(QLatin1String(name));
        line->addWidget(r);
        return r;
    };
    rbtWorkcnt = radio("rbtWorkcnt", "평균근무현황");
    rbtCls_old = radio("rbtCls_old", "기간별 숙소 인원 현황");
    RadioButton1 = radio("RadioButton1", "기간별 사용객실수 현황");
}

void TfrmQIS070::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    InitFormControls(this);
    const QString today = GetToday(true);
    medSearchWORK_FROM_DATE->setText(today);
    // The period ends 30 days after today: 2024-01-15 gives 2024-02-14.
    medSearchWORK_TO_DATE->setText(
        QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addDays(30).toString(QStringLiteral("yyyy-MM-dd")));
    rbtWorkcnt->setChecked(true);
}

void TfrmQIS070::DoSearch()
{
    // Both dates are checked first, so that nothing malformed reaches the parameter string.
    for (widgets::MaskEdit *edit : { medSearchWORK_FROM_DATE, medSearchWORK_TO_DATE }) {
        // The first bad date ends the search with the focus on it; no report is opened.
        if (!IsValidDate(edit->text(), false)) {
            MsgBox(QStringLiteral("조회기간을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
            edit->setFocus();
            Mode = 0;
            SetButtonState();
            return;
        }
    }
    const QString from = medSearchWORK_FROM_DATE->text(), to = medSearchWORK_TO_DATE->text();
    // The date is taken by value, so from and to keep their dashes.
    const auto compact = [](QString date) { return date.remove(u'-'); };
    // The first report takes the dates as the edits give them, the other two without dashes:
    // [2024-01-05] here, [20240105] below.
    if (rbtWorkcnt->isChecked())
        OpenDefinition(QStringLiteral("LODG_WORK_COUNT.mrd"), QStringLiteral("/rp [%1][%2]").arg(from, to));
    else if (rbtCls_old->isChecked())
        OpenDefinition(
            QStringLiteral("LODG_TOWN_CNT.mrd"), QStringLiteral("/rp [%1][%2]").arg(compact(from), compact(to)));
    else
        OpenDefinition(
            QStringLiteral("LODG_TOWN_ROOM_CNT.mrd"), QStringLiteral("/rp [%1][%2]").arg(compact(from), compact(to)));
    AllowEdit = AllowDelete = AllowExcel = 0;
    SetButtonState();
}
