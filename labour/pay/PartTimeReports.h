#pragma once

#include "framework/forms/ReportLauncher.h"

class QGroupBox;
class QRadioButton;
namespace insa::widgets {
class CheckBox;
class MaskEdit;
} // namespace insa::widgets

// The part-time settlement reports of the report server. Each screen passes its search values
// unchecked; a blank date passes its blank mask text.
class TfrmPartTimeReport : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmPartTimeReport(QWidget *parent = nullptr);

    void FormCreate() override;

    // Null on the screens without them.
    insa::widgets::MaskEdit *medSearch_YM = nullptr;
    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;

protected:
    void addMonth();
    void addWindow();
    // 'YYYYMM' of the month edit.
    QString month() const;
    // Opens the definition; with `viewOptions` the viewer is first given 77 with 13 and 14.
    void openReport(const QString &definition, const QString &parameters, bool viewOptions);
};

// "파트타임 정산결과": the results of a month over a window.
class TfrmQKS040 : public TfrmPartTimeReport
{
    Q_OBJECT
public:
    explicit TfrmQKS040(QWidget *parent = nullptr);
    void DoSearch() override;

    insa::widgets::CheckBox *CheckBox1 = nullptr;
};

// "파트타임 정산집계표(월간)": the month's summary.
class TfrmQKS050 : public TfrmPartTimeReport
{
    Q_OBJECT
public:
    explicit TfrmQKS050(QWidget *parent = nullptr);
    void DoSearch() override;
};

// "파트타임 정산집계표(년간)": the year's summary.
class TfrmQKS060 : public TfrmPartTimeReport
{
    Q_OBJECT
public:
    explicit TfrmQKS060(QWidget *parent = nullptr);
    void FormCreate() override;
    void DoSearch() override;

    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;
};

// "파트타임일자별 정산내역": the results by day, on A4 or B4 paper.
class TfrmQKS070 : public TfrmPartTimeReport
{
    Q_OBJECT
public:
    explicit TfrmQKS070(QWidget *parent = nullptr);
    void DoSearch() override;

    QGroupBox *grpPaper = nullptr;
    QRadioButton *rbtPrintA4 = nullptr;
    QRadioButton *rbtPrintB4 = nullptr;
};

// "파트타임 입금계좌 내역": the bank-transfer list.
class TfrmQKS080 : public TfrmPartTimeReport
{
    Q_OBJECT
public:
    explicit TfrmQKS080(QWidget *parent = nullptr);
    void DoSearch() override;
};
