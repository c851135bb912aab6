/*
 * Adds the employee kind buttons to a search form and turns the checked one into filter bits; the
 * two functions are tied together only by the order of the buttons.
 */
#include "payroll/EmpKindGroup.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/EmpSql.h"
#include "platform/widgets/RadioGroup.h"

#include <iterator>

namespace insa::payroll {

widgets::RadioGroup *addEmpKindGroup(forms::Builder &s, bool withOfficersAndRegular)
{
    QStringList items { QStringLiteral("전체"), QStringLiteral("임원"), QStringLiteral("정규직"),
        QStringLiteral("계약직") };
    if (withOfficersAndRegular)
        items << QStringLiteral("임원+정규");
    auto *group
        = s.radioGroup(QStringLiteral("grpSearchEMP_KIND_CODE"), QStringLiteral("사원구분"), items, int(items.size()));
    group->setItemIndex(0);
    return group;
}

int empKindBits(const widgets::RadioGroup *group)
{
    // One entry for each button, in the order of the items above: button 4 joins the bits of
    // buttons 1 and 2. With no button checked the index is -1, which gives EmpKindAll.
    static constexpr int kBits[]
        = { EmpKindAll, EmpKindRegular, EmpKindContract, EmpKindOther, EmpKindRegular | EmpKindContract };
    const int i = group->itemIndex();
    return i >= 0 && i < int(std::size(kBits)) ? kBits[i] : EmpKindAll;
}

} // namespace insa::payroll
