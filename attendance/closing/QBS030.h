#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// The employees away for a reason during a month: attendance exceptions, maternity leave and
// leaves of absence or injury. Everyone may search; only HR may export.
class TfrmQBS030 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQBS030(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    // The reason shown for an exception with the three flags ('Y' set).
    static QString ExceptionReason(bool work, bool holi, bool accu);

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

    TQWorkVar WorkVar;

protected:
    void ListStateSet() override;
};
