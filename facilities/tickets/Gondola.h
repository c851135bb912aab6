#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"

#include <QDate>

class FacilityPersonSearch;
class FacilityAllowance;

// Tourist gondola barcode tickets (BB050MS) of a person: the day's application and its print
// state, the tickets used in a season, applying for up to ten tickets of a day, cancelling the
// day or one coupon, printing them, and the use check against the gate log. Every change goes
// through PR_QII330MS_01; the grids are filled by the screen and never saved.
class TfrmQII370 : public TfrmZZI090
{
    Q_OBJECT
public:
    explicit TfrmQII370(QWidget *parent = nullptr);

    void FormCreate() override;

    // The season year of a day: its year, the next one in December.
    static QString SeasonYear(const QDate &day);
    // The first and last day ('YYYYMMDD') of a season year: December 1 before to November 30.
    static std::pair<QString, QString> SeasonBounds(const QString &year);
    // The coupon numbers of an issue as four lines of up to five numbers; every number but the
    // first is preceded by ", ". Numbers beyond the twentieth are left out.
    static QStringList CouponLines(const QStringList &numbers);

    FacilityPersonSearch *person = nullptr;
    FacilityAllowance *allowance = nullptr;
    insa::widgets::MaskEdit *medSerchDate = nullptr;
    insa::widgets::Edit *edt_serch_year = nullptr;
    insa::widgets::Edit *Edit1 = nullptr;
    insa::widgets::Edit *Edit2 = nullptr;
    insa::widgets::Edit *Edit3 = nullptr;
    insa::widgets::Button *Button1 = nullptr;
    insa::widgets::Button *Button2 = nullptr;
    insa::widgets::Button *Button3 = nullptr;
    insa::widgets::Button *BitBtn2 = nullptr;
    QWidget *Panel7 = nullptr;
    QWidget *Panel8 = nullptr;
    insa::widgets::MemGrid *rgrIssue = nullptr;

    void Button1Click();
    void BitBtn2Click();
    void Button2Click();
    void Button3Click();
    void rgrIssueDblClick(int row, int column);

public Q_SLOTS:
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtDeleteClick() override;

private:
    // PR_QII330MS_01 with every declared parameter set: the operation's values, the rest empty.
    void callProc(const QString &check, const QList<std::pair<QString, QString>> &values);
    QString searchedDay() const;
    bool checkPerson();
    void refresh();
};
