#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"
#include "framework/lookup/PopupBtn.h"

#include <QList>
#include <QString>

namespace insa::db {
class Query;
}

// The one-topic record screen: one table of the employee record (or a small reference table)
// on the record-screen base (TfrmRecordForm: input states, New/Edit/Cancel/Excel, exit, list
// binding), with the save protocol of one table. A screen declares its controls, its dataset and
// grid (SetRecordList, before the input controls) and answers the parts below: its search
// conditions and statement, its save checks and statements, the completion of a saved row, its
// delete refusal, question and statement. Code edits with a look-up get their names on exit; a
// scroll does not set the input state (screens whose toolbar follows the row do it themselves).
//
// - New before any search (or after a search that found nothing) runs the search first in mode
//   3, so that the list opens (empty, on the employee screens) and the new row goes into it.
// - Save binds every ":pCOLUMN" of the statement from the dataset field COLUMN as text, every
//   ":pOld_..." from the kept value (KeepValueOf) and the audit columns, writes, completes and
//   posts the local row, and commits; the list is not read again. Delete asks with the row's
//   identification followed by "삭제 하시겠습니까?".
// - Employee screens (AddSearchEmployee / AddInputEmployee) get edtSearchEMP_NO with its look-up
//   and name label, dedEMP_NO with ppwEMP_NO and dedEMP_K_NAME, wired by names; a new row takes
//   the searched employee.
class TfrmOneTopic : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmOneTopic(QWidget *parent = nullptr);

    void FormCreate() override;

    void DoSave() override;
    void DoDelete() override;
    void DoSearch() override;
    void ControlEnter(QWidget *control) override;

    // The dataset's AfterInsert, shared through the binding events.
    virtual void TopicAfterInsert();

    // The employee controls (null on screens without an employee).
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::DBEdit *dedEMP_NO = nullptr;
    TPopupBtn *ppwEMP_NO = nullptr;
    insa::widgets::DBEdit *dedEMP_K_NAME = nullptr;

protected:
    // The employee controls: in panSearch, and in the given builder of panInput.
    void AddSearchEmployee();
    void AddInputEmployee(insa::forms::Builder &in);
    // The employee look-ups, limited by the rights flags (sort kind 2, filter mode 2).
    void SetEmployeePopups(int searchFlags, int inputFlags);
    // Print and Preview (and Excel) hidden and disabled, on screens without output.
    void HideOutput(bool excelToo);
    // The date edit's date, when it differs from the kept one (KeepValueOf), must not be the employee's date of
    // another row of the table ("중복"); the message names the date by `dateLabel`.
    bool CheckDateDuplicate(insa::widgets::MaskEdit *dateEdit, const QString &table, const QString &column,
        const QString &dateLabel = QStringLiteral("검진일자"));
    // A user without the affiliation right or a managing duty opens the screen on the own number.
    void OpenOnOwnNumber();

    // The screen's parts. A check that refuses has shown its message (Refuse) and returns false.
    virtual bool CheckSearch() { return true; }
    virtual QString SearchSQL() = 0;
    virtual void BindSearch(insa::db::Query &) { }
    // After the list has opened, before the browse state (display formats).
    virtual void SearchOpened() { }
    virtual bool CheckSave() = 0;
    virtual QString InsertSQL() = 0;
    virtual QString UpdateSQL() = 0;
    // Binds the statement's column parameters from the dataset and the audit columns; screens
    // with further parameters bind them after calling this.
    virtual void BindSave(insa::db::Query &query);
    // Completes the local row after its write, before it is posted.
    virtual void CompleteRow() { }
    virtual bool CheckDelete() { return true; }
    // The identification of the current row, up to and with the line breaks before the question;
    // on the employee screens "사원 : [number] name" and a line break.
    virtual QString DeleteText() { return EmpIdentification() + QStringLiteral("\r"); }
    virtual QString DeleteSQL() = 0;
    // "사원번호(8자리)를 제대로 입력하세요." unless the trimmed text has the edit's full length.
    bool CheckEmpNo(QWidget *edit, const QString &caption);
    // The search employee number check of the screens reserved to the user's own number unless
    // HasDeptRight(flags) grants.
    bool CheckSearchEmpNo(int flags = 6);
    // The save's first checks on the employee screens: the employee number, then the record's date
    // (a valid date, "<dateLabel>를 제대로 입력하세요.").
    bool CheckEmpAndDate(insa::widgets::MaskEdit *dateEdit, const QString &dateLabel = QStringLiteral("검진일자"));
    // "사원 : [number] name" of the input panel.
    QString EmpIdentification() const;
    // The search's employee parameter, and the date range of two date edits (empty bounds
    // 1900-01-01 and 2100-01-01) as :pMEXA_DATE_From and :pMEXA_DATE_To.
    void BindEmpAndDates(insa::db::Query &query, insa::widgets::MaskEdit *from, insa::widgets::MaskEdit *to);
    // The search's employee parameter: the typed text, or "*" (nobody) while a new row starts.
    QString SearchEmpNo() const;
    // "CASE <expr> WHEN 'code' THEN 'name' ... END": the names of a fixed code list; another code
    // gives NULL, or the stored value itself with `elseValue`.
    static QString DecodeSQL(const QString &expr, const insa::forms::CodeItems &items, bool elseValue = false);
    // "<column> like <the :pEMP_NO parameter> || '%'": the employee condition (an empty number matches all).
    static QString EmpNoLikeSQL(const QString &column);
    // Whether a row exists for the statement and its values.
    bool RowExists(const QString &sql, const QList<std::pair<QString, QString>> &values);
    // The employee's department and position names into the row: as of the date from the orders
    // (ANN_AFF_DEPT_NAME, ANN_POS_NAME), or the current ones (EMP_AFF_DEPT_NAME, EMP_POS_NAME).
    void CompleteEmpNames(const QString &asOfDate, bool fromOrders);

    // A stored value that no item of a code combo carries exactly shows no choice.
    void RecordShown() override;
};
