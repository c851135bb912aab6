/*
 * Builds the search conditions of a status screen and turns them into a filter value, a month
 * check and a subtitle. StatusSearch::add creates the controls and returns their pointers by
 * value, so copies refer to the same widgets. The other methods need a struct that add has filled,
 * since the pointers start out null. Two free functions extend the screen itself with a check box
 * and a tab page.
 */
#include "workforce/StatusSearch.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/Validation.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

namespace insa::attendance {

StatusSearch StatusSearch::add(widgets::Panel *panSearch)
{
    StatusSearch s;
    Builder b(panSearch);
    s.month = b.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    s.kinds = b.add<QGroupBox>(QStringLiteral("grpSearchEMP_KIND_CODE"));
    s.kinds->setTitle(QStringLiteral("사원구분"));
    auto *row = new QHBoxLayout(s.kinds);
    auto radio = [&](const char *name, const char *caption) {
        auto *r = new QRadioButton(QString::fromUtf8(caption), s.kinds);
        r->setObjectName(QLatin1String(name));
        row->addWidget(r);
        return r;
    };
    s.all = radio("rbtSearchEMP_KIND_CODE_All", "전체");
    s.regular = radio("rbtSearchEMP_KIND_CODE_02", "정규직");
    s.contract = radio("rbtSearchEMP_KIND_CODE_03", "계약직");
    return s;
}

int StatusSearch::kindBits() const
{
    // The text from RadioValue becomes an index into EmpKindFlags; toInt gives 0 for text that is
    // no number.
    return EmpKindFlags[RadioValue(kinds, QStringLiteral("023")).toInt()];
}

bool StatusSearch::checkMonth(TfrmZQI020 *form) const
{
    // Day 01 exists in every month, so the typed month alone decides: "2024-02" passes, "2024-13"
    // fails.
    if (IsValidDate(month->editText() + QStringLiteral("-01"), false))
        return true;
    TfrmZQI020::Refuse(month, QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
    form->Mode = 0;
    form->SetButtonState();
    return false;
}

QString StatusSearch::subtitle(QTabWidget *pages) const
{
    // The last branch also covers the case that neither kind nor `all` is checked.
    const QRadioButton *chosen = regular->isChecked() ? regular : contract->isChecked() ? contract : all;
    return month->editText() + QStringLiteral(" / ") + chosen->text() + QStringLiteral(" / ")
        + pages->tabText(pages->currentIndex());
}

widgets::CheckBox *AddStripCheck(TfrmZQI020 *form, const char *name, const char *caption)
{
    // The strip must already have a box layout: the cast gives null for any other kind.
    auto *strip = qobject_cast<QBoxLayout *>(form->panRecordCount->layout());
    auto *c = new widgets::CheckBox(form->panRecordCount);
    c->setObjectName(QLatin1String(name));
    c->setText(QString::fromUtf8(caption));
    strip->addWidget(c);
    return c;
}

widgets::Panel *AddStatusPage(QTabWidget *pages, const char *name, const char *caption, bool row)
{
    auto *sheet = new widgets::Panel(pages);
    sheet->setObjectName(QLatin1String(name));
    // The cast gives both branches one common type, which the conditional operator needs.
    QBoxLayout *layout = row ? static_cast<QBoxLayout *>(new QHBoxLayout(sheet)) : new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    sheet->setContentLayout(layout);
    pages->addTab(sheet, QString::fromUtf8(caption));
    return sheet;
}

} // namespace insa::attendance
