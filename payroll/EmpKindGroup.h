#pragma once

namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class RadioGroup;
}

namespace insa::payroll {

// The "사원구분" radio group of the run lists, "전체" first ("전체", "임원", "정규직", "계약직" and,
// where asked for, "임원+정규"), and the EmpKindFilter bits of its checked button.
widgets::RadioGroup *addEmpKindGroup(forms::Builder &search, bool withOfficersAndRegular);
int empKindBits(const widgets::RadioGroup *group);

} // namespace insa::payroll
