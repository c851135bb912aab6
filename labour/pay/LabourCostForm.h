#pragma once

#include "database/procs/labour/pay/LabourCost.h"
#include "framework/forms/ListForm.h"
#include "platform/widgets/Grid.h"

class QFont;
class QGroupBox;
class QRadioButton;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// The common part of the labour-cost report screens: read-only business forms over the monthly
// pay results without New, Edit, Save, Delete and the input panel; the month edits with their
// check, the name edit, "정렬순서" and "용지구분", the lists opened on a bound statement with the
// numeric formats, days and leave "#0.0" and hours "#,##0.0" (the ledger "#0.0"). The lists stay
// listed when browsing ends; the leave checks run on enabled controls only.
class LabourCostForm : public TfrmListForm
{
    Q_OBJECT
public:
    void FormCreate() override;

    insa::widgets::MaskEdit *medSearch_YM = nullptr;
    insa::widgets::Edit *edt_S_Name = nullptr;
    QGroupBox *grpPrintKind = nullptr;
    QRadioButton *rbtPrintNormal = nullptr;
    QRadioButton *rbtPrintA3 = nullptr;
    insa::widgets::RadioGroup *rgpSort = nullptr;

protected:
    LabourCostForm(QWidget *parent, const QString &programId, const QString &caption);

    // A month edit 'YYYY-MM' (current month at start).
    insa::widgets::MaskEdit *addMonth(const QString &name, const QString &caption);
    void addName();
    void addSort();
    void addPaper();
    // "용지구분" and "정렬순서" of the ledger screens, then the rest of the search line.
    void addLedgerOptions();
    // Buttons the screen does not offer.
    static void dropButtons(std::initializer_list<QWidget *> buttons);
    insa::widgets::Grid *addGrid(
        const QString &name, insa::data::DataSet *dataSet, const QVector<insa::widgets::GridColumn> &columns);

    // The month of the edit; an invalid one is refused with `message` ("조건오류"), the focus on
    // the edit, and gives an invalid month.
    insa::labour::pay::LabourMonth checkedMonth(
        insa::widgets::MaskEdit *edit, const QString &message = QStringLiteral("조회년월을 제대로 입력하세요."));
    insa::labour::pay::LabCostSort sort() const;
    // Opens the list on the statement with the formats; days, leave and hours keep one decimal.
    void openList(insa::data::DataSet *list, const insa::labour::pay::LabCostStatement &statement);
    // Appends the total row over `summed` (exact sums; the fields of `zero` hold 0 instead) and
    // returns to the first row.
    void appendTotal(insa::data::DataSet *list, const QString &labelField, const QString &label,
        const QStringList &summed, const QHash<QString, QString> &fixed = {}, const QStringList &zero = {});
    // Shows the count and sets the buttons after a search.
    void searched(insa::data::DataSet *list);

    // The format of the hour columns.
    QString m_hourFormat = QStringLiteral("#,##0.0");
};

// The day, hour and leave columns of the results: one decimal.
bool isDayOrHourField(const QString &field);
bool isHourField(const QString &field);

// A grid column of the labour-cost lists: field, title, width.
struct LabCostColumn
{
    const char *field, *title;
    int width;
};
// The grid columns; those from `firstNumber` on are numbers aligned right.
QVector<insa::widgets::GridColumn> labCostGridColumns(const LabCostColumn *columns, int count, int firstNumber);
template <int N>
QVector<insa::widgets::GridColumn> labCostGridColumns(const LabCostColumn (&columns)[N], int firstNumber)
{
    return labCostGridColumns(columns, N, firstNumber);
}
// A date typed in a date edit ("2024/03/01", "20240301") as 'YYYY-MM-DD'; empty when it has not
// eight digits.
QString labCostIsoDate(const QString &text);
// The font of the labour-cost print forms.
QFont labCostPrintFont(int points, bool bold = false);
