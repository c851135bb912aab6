#pragma once

#include "database/procs/settlement/FilingFile.h"
#include "database/procs/settlement/MedicalFiling.h"
#include "framework/forms/ListForm.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

class QLineEdit;
class QWidget;
class TfrmQEP080;
namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// The writing of an electronic filing file on a settlement screen, shared by its filing files:
// the confirmation, the save dialog with the default name, the overwrite question, the wait
// window, the writing, the file's closing steps and the completion message; and the screen state
// of its filing: the last chosen file, whether a file was written, whether the searched year
// carries the file-created mark. The guards on the settlement data run before (the screen's).
class FilingRun
{
public:
    struct Spec
    {
        QString prefix; // of the default file name ("EA")
        QString yearCaption; // "퇴직년도 : " or "정산년도 : "
        QString year;
        QString waitText; // "퇴직소득 전산매체 파일생성중 입니다."
        QString bizNo; // the company's business number (default name)
    };

    // The path chosen in the save dialog of the latest attempt ("" after a cancelled dialog).
    QString LastFileName;
    // A file was written on the screen (since its last Cancel or cancelled creation).
    bool FileCreated = false;
    // The searched year carries the file-created mark.
    bool FileClosed = false;

    // Writes the file at the path (all or nothing, see FixedWidthFile), sets its mark and hands over the writer's
    // warnings (values cut to their field).
    using Write = std::function<void(const QString &path, insa::procs::settlement::FilingWarnings &warnings)>;

    // Runs the sequence; the save dialog is owned by `owner` (the screen). A procs::settlement::FilingRefused from
    // `write` is shown with the caption "생성불가", any other error goes on to the screen's error dialog. `closing`
    // runs the screen's closing steps (its search again) after FileCreated was set. After the completion message the
    // writer's warnings, if any, are shown (caption "기록확인"), naming each employee and field. True when the file
    // was written.
    bool run(QWidget *owner, const Spec &spec, const Write &write, const std::function<void()> &closing);

    // The sample print of LastFileName (Print asks first; Preview does not): each record on its
    // lines in a fixed-pitch Korean font, on the screen's sample form (TfrmQEP080 unless given).
    void printSample(QWidget *owner, bool preview,
        const std::function<std::unique_ptr<TfrmQEP080>(QWidget *owner)> &sampleForm = {}) const;
};

// The company's identity of the installation as the records carry it.
insa::procs::settlement::FilingCompany installedFilingCompany();
// The submitter and contact of a file (company information values, docs/operations.md): the
// submitter id at `submitter` of code 73 (0 the retirement income file's, 1 the others'), the
// contact's department at `department` of code 74, the name and telephone of codes 75 and 76.
insa::procs::settlement::FilingContact filingContact(insa::db::Connection &c, int submitter, int department);

// A column of a filing screen's list: field, title, width, whether it is an amount (shown "#,##0"),
// its alignment and whether it is shown.
struct FilingListColumn
{
    const char *field;
    const char *title;
    int width;
    bool amount;
    Qt::Alignment alignment = {};
    bool visible = true;
};

// What the settlement's filing screens share around their file: the buttons "파일생성" and "생성취소"
// on the toolbar, the searched year's file-created mark beside the record count, the file buttons
// and Print and Preview set from the list and the filing state, "생성취소" of the year, the sample
// print of the written file, Cancel and the keys. A screen builds its search panel and its list
// (`m_list`, kept listed when browsing ends), and writes and marks its own file.
class FilingForm : public TfrmListForm
{
    Q_OBJECT
public:
    void DoPrint() override;
    void DoPreview() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;
    virtual void bbtCreateFileClick() = 0;
    virtual void bbtCancelFileClick() = 0;

    insa::widgets::Button *bbtCreateFile = nullptr;
    insa::widgets::Button *bbtCancelFile = nullptr;

protected:
    // `filing` is the screen unit's filing state; the mark's label and edit are named
    // lbl<stem>_CLOSE_OX and edt<stem>_CLOSE_OX.
    FilingForm(QWidget *parent, FilingRun &filing, const QString &stem);

    // The list: the dataset cdsDef shown in the grid rgrDef of the display panel; the cells of its
    // flag columns that are not "Ｏ" stand out.
    insa::widgets::Grid *buildList(std::span<const FilingListColumn> columns, const QStringList &flagFields);
    // Empties the list for a new search: the columns and the extra text fields (name, size) it
    // keeps unseen. Rows are appended after, then finishList().
    void startList(std::span<const FilingListColumn> columns, const QList<QPair<QString, int>> &extraFields = {});
    // Appends one row of field values to the list.
    void appendListRow(std::initializer_list<std::pair<const char *, QVariant>> values);
    // Shows the rows appended and sets the file buttons.
    void finishList();
    // "Ｏ" for 'Y', "Ｘ" for 'N', nothing otherwise.
    static QString flagMark(const QString &yn);
    // A management number yyyynnnn shown as yyyy-nnnn.
    static QString managementNoText(const QString &mngNo);
    // The year typed in `edit` when it is a valid year; else the search is stopped with `refusal`
    // ("조건오류") and the edit focused, and "" is returned.
    QString searchedYear(QLineEdit *edit, const QString &refusal);
    // Shows whether the searched year carries the mark.
    void showFileMark(bool marked);
    // The record count, the file buttons (ListStateSet) and the toolbar.
    virtual void SetFileButtons();
    // The file buttons for a list with rows and a user of the HR department, "생성취소" also for a
    // marked year; Print and Preview once a file was written here.
    void ListStateSet() override;
    // The end of browsing forgets the written file and the year's mark.
    void BrowsingEnded() override;
    // "생성취소": refused with `refusal` ("취소불가") when the year carries no mark, else asked
    // ("<year caption><year>" CR CR "생성취소 하시겠습니까?"), `cancel` run, the search run again and
    // "생성취소가 완료 되었습니다." said.
    void cancelFileCreation(const QString &yearCaption, const QString &year, const QString &refusal,
        const std::function<bool()> &marked, const std::function<void()> &cancel);
    // The sample print form of the screen's file.
    virtual std::unique_ptr<TfrmQEP080> sampleForm();

    // A further file button on the toolbar, after "파일생성" and the file buttons added before it,
    // enabled together with "파일생성".
    insa::widgets::Button *addFileButton(const QString &name, const QString &caption);
    // The label "의료비 지급명세 제출년월일" and the edit medSubm_Date ("yyyy/mm/dd", blank at
    // start) on the toolbar, after the file buttons.
    insa::widgets::MaskEdit *addSubmissionDateEdit();
    // "의료파일": the medical expense file of the year in its variant, the records dated by the
    // text of the submission date edit. Refused with caption "생성불가" when the year has no
    // computed settlement, one not computed, or a submission date that is not a date.
    void createMedicalFile(const QString &year, const QString &submissionDate,
        insa::procs::settlement::MedicalFileVariant variant, const insa::procs::settlement::FilingCompany &company);
    // "기타소득": the other-income file of the year, refused when QE030MS has no row of the year.
    void createOtherIncomeFile(const QString &year, const insa::procs::settlement::FilingCompany &company);
    // "기부금파일": the donation file of the year, refused as the earned-income file is.
    void createDonationFile(const QString &year, const insa::procs::settlement::FilingCompany &company);
    // A file of the settlement year: refused with `refusal` (caption "생성불가") when that is not
    // empty; else written by `write` through the screen's run (question, wait window, completion)
    // under the default name `prefix` + the business number, and the search run again.
    void createYearFile(const QString &refusal, const QString &prefix, const QString &year, const QString &bizNo,
        const FilingRun::Write &write);

    insa::widgets::Label *m_fileMarkLabel = nullptr;
    insa::widgets::Edit *m_fileMark = nullptr;
    insa::data::DataSet *m_list = nullptr;
    // The further file buttons, in toolbar order.
    QList<insa::widgets::Button *> m_fileButtons;
    FilingRun &m_filing;
};
