#pragma once

#include "framework/forms/ListForm.h"

#include <QHash>

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "예상 퇴직금 조회": the retirement pay of one serving employee as if he retired on the date,
// computed by PR_QEI010_01 into the work table and shown field by field. A user without the HR
// right is held to his own number.
class TfrmQES060 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQES060(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchRCAL_RET_DATE = nullptr;
    insa::data::DataSet *cdsDef = nullptr;

    // The edit of a shown column ("RCAL_RET_AMT" gives dedRCAL_RET_AMT).
    insa::widgets::DBEdit *ded(const QString &column) const { return m_edits.value(column); }

protected:
    void BrowsingEnded() override;

private:
    void clearDisplay();
    void setLookup();

    QHash<QString, insa::widgets::DBEdit *> m_edits;
};
