#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"

#include <memory>

class TfrmQAP170;

namespace insa::db {
class Query;
}

// What the individual action screen (TfrmQAI170) and the new-hire screen (TfrmQAI210) have in
// common: a list of records with the eight monthly amounts, the kind of the record, the detail and
// other texts, the browse/new/edit states, saving and deleting, printing on the action form.
class TfrmContractScreen : public TfrmRecordForm
{
    Q_OBJECT
public:
    void FormCreate() override;
    void DoPrint() override;
    void DoPreview() override;

    insa::data::DataSet *cdsList;
    insa::widgets::Grid *rgrList;
    insa::widgets::Panel *panListInput;
    insa::widgets::MaskEdit *medEMP_DATE;
    insa::widgets::DBEdit *dedEMP_A001_PAY;
    insa::widgets::DBEdit *dedEMP_B001_PAY;
    insa::widgets::DBEdit *dedEMP_B002_PAY;
    insa::widgets::DBEdit *dedEMP_A002_PAY;
    insa::widgets::DBEdit *dedEMP_B009_PAY;
    insa::widgets::DBEdit *dedEMP_B018_PAY;
    insa::widgets::DBEdit *dedEMP_B025_PAY;
    insa::widgets::DBEdit *dedEMP_C004_PAY;
    insa::widgets::ComboBox *cmbEMP_ANN_CODE;
    insa::widgets::DBMemo *dmmEMP_REM;
    insa::widgets::DBMemo *dmmEMP_OTH;

protected:
    explicit TfrmContractScreen(QWidget *parent = nullptr);

    // The fields of the eight monthly amounts, in the order of the input panel.
    static const char *const kAmountFields[8];
    // "<code name> <alias>,\n" for a select list: the name of `column`'s code under `head`.
    static QString codeNameColumn(const char *head, const char *column, const char *alias);

    // The eight amounts with their captions, the kind list (item index = EMP_ANN_CODE) and the two
    // texts, added to the input panel.
    void addTermsInputs(insa::forms::Builder &in, const QString (&captions)[8], const char *const (&kinds)[4],
        const QString &kindCaption);

    QString field(const QString &name) const;
    // A new record (searching first when nothing is listed) that starts with `terms`.
    void startNewRecord(const QString &terms);
    // The controls write their fields when they are left; the last one may still hold focus.
    void updateInputFields();
    // Runs the write with the audit columns, posts the record and commits.
    void finishSave(insa::db::Query &write);
    // Asks whether the current record goes; focus goes to the list first.
    bool confirmDelete();
    // Removes the current record from the list after its row went, and commits.
    void finishDelete();

    // A cleared panel starts with the first kind.
    void InputStateSet(int state) override;
    // The date and, while browsing, the kind (an unknown kind shows the first) of the shown record.
    void RecordShown() override;
    // Called after the current record was loaded into the bound controls.
    virtual void showRecord() { }
    // The form that prints the list.
    virtual std::unique_ptr<TfrmQAP170> reportForm() const = 0;

private:
    void print();
};
