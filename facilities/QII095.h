#pragma once

#include "facilities/RecordForm.h"

#include <QVector>

namespace insa::widgets {
class DBEdit;
class MaskEdit;
} // namespace insa::widgets

// Contractor work by category (QI090MS under the ten category codes "01".."10"): per calendar
// day of a month the totals of every contractor code, and for the chosen day the working and
// off-duty people of each category.
class TfrmQII095 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII095(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetInputState(int state) override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // The category codes and captions, in display order.
    static const QVector<QPair<QString, QString>> &Categories();

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::data::DataSet *cdsDate;
    insa::widgets::Grid *rgrDate;
    insa::widgets::DBEdit *dedDateFDATE;
    QVector<insa::widgets::DBEdit *> WorkEdits;
    QVector<insa::widgets::DBEdit *> HoliEdits;

private:
    void cdsDateAfterScroll();
    void LoadCategories(const QString &day);
    void LoadDays(const QString &keepDay);
    QString currentDay() const;

    QString m_month;
};
