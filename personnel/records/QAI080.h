#pragma once

#include "personnel/OneTopicForm.h"

// 보증 관리: each employee's two fidelity guarantees (QA080MS), a personal guarantor or a
// guarantee insurance policy each; the list shows every employee with the guarantees beside them
// and finds guarantees by type and expiry.
class TfrmQAI080 : public TfrmOneTopic
{
    Q_OBJECT
public:
    explicit TfrmQAI080(QWidget *parent = nullptr);
    void FormCreate() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;
    void TopicAfterInsert() override;
    void cdsDefAfterScroll() override;

    // The controls of one guarantee (1 left, 2 right).
    struct Guarantee
    {
        insa::widgets::ComboBox *cmbTYPE;
        insa::widgets::DBEdit *dedNAME, *dedSOC_ID;
        insa::widgets::MaskEdit *medBGN_DATE, *medEND_DATE;
        insa::widgets::DBEdit *dedZIP;
        TPopupBtn *ppwZIP;
        insa::widgets::Button *bbtAddress;
        insa::widgets::DBEdit *dedADDR1, *dedADDR2, *dedTAX, *dedAMT, *dedNO;
    };

    insa::widgets::RadioGroup *rdgSearchTarget;
    insa::widgets::RadioGroup *rdgSearchASSU_TYPE;
    insa::widgets::RadioGroup *rdgSearchEndType;
    QRadioButton *rbtSearchTargetStay, *rbtSearchASSU_TYPE_All, *rbtSearchEndTypeAll;
    insa::widgets::Label *lblSearchEndDate;
    insa::widgets::MaskEdit *medSelectEndDateFrom;
    insa::widgets::Label *lblSearchEndTilde;
    insa::widgets::MaskEdit *medSelectEndDateTo;
    insa::data::DataSet *cdsAssu;
    insa::widgets::Grid *rgrAssu;
    Guarantee g1, g2;

    void cmbASSU_TYPEChange(QObject *sender);
    void rbtSearchEndTypeClick();

protected:
    bool CheckSearch() override;
    QString SearchSQL() override;
    void BindSearch(insa::db::Query &query) override;
    void SearchOpened() override;
    bool CheckSave() override;
    QString InsertSQL() override;
    QString UpdateSQL() override;
    void CompleteRow() override;
    QString DeleteText() override;
    QString DeleteSQL() override;
    void InputStateSet(int kind) override;

private:
    Guarantee buildGuarantee(insa::forms::Builder &in, int n, const QString &addressButton);
    bool checkGuarantee(const Guarantee &g, int n);
    void pickAddress(const Guarantee &g, int n);
    const Guarantee *guaranteeOf(const QWidget *control) const;
};
