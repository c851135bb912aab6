#pragma once

#include "settlement/YearEndForm.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class Panel;
struct GridColumn;
} // namespace insa::widgets

// The base of the year-end screens that keep lines of one satellite table per employee and year
// (dependants, medical expenses, donations, pension savings, previous employers, housing): the
// employees with a base row of the year in `rgrEmp` with the selected employee's posts beside it,
// his lines of the year in the line grid (the record list `cdsDef`) and the current line in
// panInput.
//
// - Rights: HR staff may add, edit and delete; any other user (held to himself) only while the
//   year's input period holds the server's date, and, with ClosesOutsidePeriod, he cannot keep the
//   screen open outside it ("조회기간이 아닙니다.").
// - Once the year's filing file exists, edit, save and delete are refused.
// - New proposes the next line number (the largest of the employee's lines of the year + 1, 1 for
//   the first) unless the screen proposes none; Edit keeps the line number, so that a save may
//   renumber the line (the old number selects it). Delete asks "선택된 자료를 삭제하시겠습니까?".
// - Save writes the line's columns (LineColumns) with the year, the employee and the audit, in
//   the shared transaction, then reads the employee's lines again and shows the saved one. A save
//   or delete marks the employee's calculated year to be calculated again (YCAL_CALC_YN 'N').
class TfrmYearEndLines : public TfrmYearEndForm
{
    Q_OBJECT
public:
    // `table` holds the lines, `seqColumn` numbers them within employee and year.
    TfrmYearEndLines(const QString &table, const QString &seqColumn, QWidget *parent = nullptr);

    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    // A code list whose stored code it does not carry shows its empty first item.
    void cdsDefAfterScroll() override;

    insa::widgets::Panel *panDispEmp = nullptr;

protected:
    // How a line column is written: as typed (amounts without their grouping), or a resident
    // number stored protected.
    struct LineColumn
    {
        QString name;
        bool residentNumber = false;
    };

    // Builds the employee list with its panel and the line grid (named `gridName`) into panDisp,
    // and makes the line grid the record list. Called once by the screen's constructor, before
    // its input controls.
    void BuildLists(const QString &gridName, const QVector<insa::widgets::GridColumn> &lineColumns);
    // A titled group of one control per line under the builder's controls.
    static insa::forms::Builder Group(
        insa::forms::Builder &in, const QString &name, const QString &title, int captionWidth);

    // "CASE <expr> WHEN 'code' THEN 'name' ... [ELSE 'elseText'] END" over the named items of a
    // code list (the names are the screen's own constants).
    static QString DecodeSQL(
        const QString &expr, const QVector<QPair<QString, QString>> &items, const QString &elseText = {});

    // A protected resident number of the line read as `column` (digits only), and as `display`
    // with the hyphen after the birth date.
    static QString ResidentNumberSQL(const QString &column, const QString &display);

    // The line query's select list over the table under alias L (the resident numbers read
    // through FN_ZA010MS_04, display columns); the base adds FROM, the employee and year, and the
    // order by line number.
    virtual QString LineSelectSQL() const = 0;
    // The columns a save writes, the line number among them; the year, the employee and the audit
    // are the base's.
    virtual QList<LineColumn> LineColumns() const = 0;
    // The value written into a column: the row's text (an amount without its grouping).
    virtual QString LineValue(const QString &column) const;
    // The save's own checks; a refusal has shown its message (Refuse) and returns false.
    virtual bool CheckLine() = 0;
    // Inside the save's or the delete's transaction, after the line was written or deleted.
    virtual void LineWritten() { }
    virtual void LineDeleted() { }
    // After the lines of an employee were read (display formats, masks).
    virtual void LinesLoaded() { }
    // The control that takes the focus after New and Edit (the first input when null).
    virtual QWidget *FirstInput() const { return nullptr; }

    // New proposes no line number.
    bool ProposesSeqNo = true;
    // A user without the HR right outside the input period cannot keep the screen open.
    bool ClosesOutsidePeriod = false;

    // Whether the year's input period holds the server's date.
    bool InputPeriodOpen() const;
    // The selected employee's number.
    QString EmpNo() const { return EmpValue("EMP_NO"); }
    const QString &Table() const { return m_table; }
    const QString &SeqColumn() const { return m_seqColumn; }

    void EmployeeShown() override;
    // Rights by the year's input period; the record count stays that of the lines.
    void InputStateSet(int state) override;

private:
    // Reads the selected employee's lines and shows the line numbered `seqNo` (the first when
    // empty or gone).
    void loadLines(const QString &seqNo = {});
    // The input of the line number.
    QWidget *seqInput() const;
    // A changed line takes the employee's calculated year back to be calculated again.
    void markYearToRecalculate();
    QString m_table;
    QString m_seqColumn;
    bool m_closing = false;
};
