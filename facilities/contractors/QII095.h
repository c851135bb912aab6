#pragma once

#include "facilities/contractors/HeadcountDays.h"

#include <QVector>

namespace insa::widgets {
class DBEdit;
class MaskEdit;
} // namespace insa::widgets

// Contractor work by category (QI090MS under the ten category codes "01".."10"): per calendar
// day of a month the totals of every contractor code, and for the chosen day the working and
// off-duty people of each category.
class TfrmQII095 : public TfrmHeadcountForm
{
    Q_OBJECT
public:
    explicit TfrmQII095(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;

    // The category codes and captions, in display order.
    static const QVector<QPair<QString, QString>> &Categories();

    insa::data::DataSet *cdsDate;
    insa::widgets::Grid *rgrDate;
    insa::widgets::DBEdit *dedDateFDATE;
    QVector<insa::widgets::DBEdit *> WorkEdits;
    QVector<insa::widgets::DBEdit *> HoliEdits;

protected:
    void InputStateSet(int state) override;

private:
    void cdsDateAfterScroll();
    void LoadCategories(const QString &day);
    void LoadDays(const QString &keepDay);
    QString currentDay() const;
};
