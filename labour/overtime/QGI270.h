#pragma once

#include "framework/lib/WorkPeriod.h"
#include "workforce/OtEntryForm.h"

#include <QString>
#include <QStringList>

// Labourers' overtime applications (QG105MS) entered by department: for a month the departments
// with their labourer counts, the selected department's labourers and the days of the pay period
// of the selected labourer up to today and his contract end, each with the day's kind and shift.
// Start and end are typed; the hours follow from them, the shift and the break box. A day can be
// copied onto others, and the night shift's own overtime is created in one step.
class TfrmQGI270 : public TfrmOtEntry
{
    Q_OBJECT
public:
    explicit TfrmQGI270(QWidget *parent = nullptr);

    void FormCreate() override;
    // The departments of the month's pay period up to today with their labourer counts.
    void DoSearch() override;
    // Refused by the day lock.
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    // Personnel users only.
    void DoExcel() override;

    void sbtPasteClick() override;
    // Creates the night shift's own overtime of the current day ("심야생성").
    void bbtCreatePlanClick();

protected:
    // Rights of the current day row (in states 2 and 3 the copy buttons stay off).
    void InputStateSet(int state) override;
    // The labourers of the department.
    void readPeople() override;
    void readDays() override;

private:
    QString day() const;
    QString labField(const char *name) const;
    QString deptField(const char *name) const;
    // The day lock: some labourer's application of the day carries the personnel approval.
    bool dayLocked(const QString &day);
};
