#pragma once

#include "facilities/CodeRegister.h"
#include "framework/lookup/PopupBtn.h"

#include <QHash>

class FacilityPersonSearch;

// The facility allowances per applicant class (QI300MS): the class code is the first two
// characters of the class's person numbers; each count is a whole number of 0 or more, since the
// ticket screens subtract the issued tickets from it.
class TfrmQII360 : public TfrmCodeRegister
{
    Q_OBJECT
public:
    explicit TfrmQII360(QWidget *parent = nullptr);

    insa::widgets::DBEdit *dedAPP_GUBUN = nullptr;
    insa::widgets::DBEdit *dedAPP_GUBUN_NAME = nullptr;
    insa::widgets::DBEdit *dedLIFT_CNT = nullptr;
    insa::widgets::DBEdit *dedRENTAL_CNT = nullptr;
    insa::widgets::DBEdit *dedSCHOOL_CNT = nullptr;
    insa::widgets::DBEdit *dedSN_SLED_CNT = nullptr;
    insa::widgets::DBEdit *dedGONDORA_CNT = nullptr;
    insa::widgets::DBEdit *dedWA_SLED_CNT = nullptr;
    insa::widgets::DBEdit *dedHORSE_CNT = nullptr;
    insa::widgets::DBEdit *dedSAUNA_CNT = nullptr;

protected:
    bool CheckColumns() override;
    QString ColumnValue(const QString &column) const override;
    void RecordShown() override { m_typed.clear(); }

private:
    QList<std::pair<insa::widgets::DBEdit *, QString>> m_counts;
    // The counts as typed: a numeric field keeps nothing of a text that is not a number.
    QHash<QWidget *, QString> m_typed;
};

// The family members of an employee or contractor staff member who may use facility tickets
// (QI310MS): the people found on the left, the family of the current person on the right. Only
// HR users add, change and delete members; other users see their own family.
class TfrmQII340 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII340(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;

    FacilityPersonSearch *person = nullptr;
    insa::data::DataSet *cdsEmp = nullptr;
    insa::widgets::Grid *rgrEmp = nullptr;
    insa::widgets::Grid *rdgQE113MS = nullptr;
    insa::widgets::DBEdit *dbeFAM_SEQ_NO = nullptr;
    insa::widgets::DBEdit *dbeFAM_NAME = nullptr;
    insa::widgets::DBEdit *dedFamFAM_REL_CODE = nullptr;
    TPopupBtn *ppwFamFAM_REL_CODE = nullptr;
    insa::widgets::DBEdit *dedFamFAM_REL_NAME = nullptr;

protected:
    // Without a current person the family list closes; the HR user may change the family.
    void InputStateSet(int state) override;

private:
    void loadFamily();
    QString currentPerson() const;
};
