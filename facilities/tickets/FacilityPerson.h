#pragma once

#include "platform/widgets/Controls.h"

#include <QObject>
#include <QRadioButton>

namespace insa::forms {
class Builder;
}

// The person search of the facility ticket screens: "조회구분" 직원 (employees) / 용역 (contractor
// staff), the number edit edtSearchEMP_NO with its picker button SpeedButton2 and the name label.
// Enter in the edit looks the text up among the serving people of the kind (8 characters a
// number, else a name) and moves on to Search; the button opens the employee or contractor
// picker. A user without the HR right works on his own number only: the edit holds it and is
// read-only, and the button is not offered.
class FacilityPersonSearch : public QObject
{
    Q_OBJECT
public:
    FacilityPersonSearch(QWidget *form, insa::forms::Builder &search, QWidget *searchButton, int maxLength = 8);

    QRadioButton *rbtCls = nullptr;
    QRadioButton *rbtCls_old = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    insa::widgets::Button *SpeedButton2 = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;

    // Whether the signed-in user may work on anybody's number (the HR right).
    static bool mayChoosePerson();
    // Sets up the own-number restriction (after the form's database is ready).
    void applyRights();
    // Employees (false) or contractor staff (true).
    bool contractors() const { return rbtCls_old->isChecked(); }
    QString empNo() const;

    void edtSearchEMP_NOKeyDown();
    void SpeedButton2Click();

private:
    QWidget *m_form;
    QWidget *m_searchButton;
};
