/*
 * Builds the employee-kind radio group of a search panel and, independently of it, gives an
 * employee look-up its period. That period hangs on one reference date made of the typed month and
 * the pay day. The radios belong to their group box, so the returned pointers carry no ownership.
 */
#include "workforce/StaffSearch.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/Grid.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace insa::attendance {

EmpKindRadios addEmpKindRadios(forms::Builder &search)
{
    EmpKindRadios r;
    r.group = search.add<QGroupBox>(QStringLiteral("grpSearchEMP_KIND_CODE"));
    r.group->setTitle(QStringLiteral("사원구분"));
    auto *line = new QHBoxLayout(r.group);
    auto radio = [&](const char *name, const char *caption) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), r.group);
        b->setObjectName(QLatin1String(name));
        line->addWidget(b);
        return b;
    };
    r.all = radio("rbtSearchEMP_KIND_CODE_All", "전체");
    r.regular = radio("rbtSearchEMP_KIND_CODE_02", "정규직");
    r.contract = radio("rbtSearchEMP_KIND_CODE_03", "계약직");
    return r;
}

void SetMonthEmpPopup(TPopupBtn *button, QWidget *form, const QString &monthEditText, const TQWorkVar &var, int flags)
{
    QString reference = monthEditText + QStringLiteral("-") + var.PayDay;
    // Month and pay day are tested together as one date. CurMonth has no dash, so "202403" is cut
    // into "2024" and "03".
    if (!IsValidDate(reference, false))
        reference
            = var.CurMonth.left(4) + QStringLiteral("-") + var.CurMonth.mid(4, 2) + QStringLiteral("-") + var.PayDay;
    const QDate ref = QDate::fromString(reference, QStringLiteral("yyyy-MM-dd"));
    // With pay day 25, the month 2024-03 gives the period 2024-02-25 to 2024-03-24.
    SetEmpPopup(button, SqlExpr(" and A.EMP_KIND_CODE <> '01' "), flags, 2, {}, true, {},
        ref.addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")),
        ref.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")), 2);
    SetPopupParams(form, button);
}

} // namespace insa::attendance
