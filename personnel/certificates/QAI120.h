#pragma once

#include "personnel/OneTopicForm.h"

class QRadioButton;

namespace insa::widgets {
class RadioGroup;
}

// 재증명 발급: the certificate requests (QA130MS) of the employees the user may see, their issue
// and the delete of unissued ones. Issuing prints the request on the form of its kind with the
// next issue number of the year and records the number, the date and the issuer in the
// transaction that reserves the number: a print that fails leaves the request unissued.
// Issuing is for HR, or for the employee's own requests; deleting and the export for HR only.
class TfrmQAI120 : public TfrmOneTopic
{
    Q_OBJECT
public:
    explicit TfrmQAI120(QWidget *parent = nullptr);
    void FormCreate() override;

    void DoPrint() override;
    void cdsDefAfterScroll() override;

    insa::widgets::Edit *edtSearchCERT_CODE;
    TPopupBtn *ppwSearchCERT_CODE;
    insa::widgets::Label *wlbSearchCERT_NAME;
    insa::widgets::MaskEdit *medSearchCERT_APPL_DATE_From;
    insa::widgets::MaskEdit *medSearchCERT_APPL_DATE_To;
    insa::widgets::RadioGroup *grpSearchCERT_PUBL_YN;
    QRadioButton *rbtSearchCERT_PUBL_YN_All;
    QRadioButton *rbtSearchCERT_PUBL_YN_Y;
    QRadioButton *rbtSearchCERT_PUBL_YN_N;
    QWidget *lblSearchCERT_PUBL_DATE;
    insa::widgets::MaskEdit *medSearchCERT_PUBL_DATE_From;
    QWidget *lblSearchCERT_PUBL_DATE_Period;
    insa::widgets::MaskEdit *medSearchCERT_PUBL_DATE_To;
    insa::data::DataSet *cdsCert;
    insa::widgets::Grid *rgrCert;

    // Shows the issue-date range exactly while 발행 is chosen.
    void rbtSearchCERT_PUBL_YN_AllClick();

protected:
    // The re-issue screen's list has no address column.
    TfrmQAI120(QWidget *parent, bool withAddress);

    bool CheckSearch() override;
    QString SearchSQL() override;
    void BindSearch(insa::db::Query &query) override;
    void SearchOpened() override;
    bool CheckSave() override { return false; }
    QString InsertSQL() override { return {}; }
    QString UpdateSQL() override { return {}; }
    bool CheckDelete() override;
    QString DeleteText() override;
    QString DeleteSQL() override;
    void InputStateSet(int kind) override;

    // The list's columns after the kind's name (each "expr NAME," on its own line).
    virtual QString ListColumnsSQL() const;
    // Whether the user may issue the current request: HR, or the employee's own request.
    bool MayIssue() const;
    // "사원번호 : [number] name\r재 증  명 : [date] kind\r\r" of the current row.
    QString RequestText() const;

private:
    // Prints the current request with the issue number; false (after a message) when the request
    // has nothing to print.
    bool printRequest(const QString &number);
    void printCertificate(const QString &number, bool career);
};
