/*
 * Creates the electronic filing files of a settlement year, and prints samples of them, from a
 * screen that lists the year's rows. A create method works out a refusal text, createYearFile
 * stops on it or passes a writer to FilingRun::run, and run asks, picks the path, writes and then
 * has the search repeated. FilingRun holds the state shared with the buttons: FileCreated opens
 * printing, FileClosed opens cancelling, and LastFileName is what the sample loads. A search fills
 * the list by startList, appendListRow for each row and finishList, in that order, because the
 * first turns the controls off and the last turns them on.
 */
#include "workforce/FilingForm.h"

#include "database/procs/settlement/DonationFiling.h"
#include "database/procs/settlement/EarnedIncomeFiling.h"
#include "database/procs/settlement/OtherIncomeFiling.h"
#include "framework/lib/CodeSql.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CompanyIdentity.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Panel.h"
#include "workforce/QEP080.h"

#include <QDate>
#include <QFileInfo>

using namespace insa;

bool FilingRun::run(QWidget *owner, const Spec &spec, const Write &write, const std::function<void()> &closing)
{
    if (MsgBox(spec.yearCaption + spec.year + QStringLiteral("\r\r파일생성 하시겠습니까?"), QStringLiteral("파일생성"),
            MsgQuestion)
        != MsgYes)
        return false;
    // Forgotten before the dialog opens, so that a cancelled choice does not leave the name of an
    // earlier file behind.
    LastFileName.clear();
    const QString path = widgets::Dialogs::instance().saveFileName(owner, QStringLiteral("파일생성"),
        procs::settlement::filingFileName(spec.prefix, spec.bizNo), QStringLiteral("모든파일(*.*)"));
    if (path.isEmpty())
        return false;
    LastFileName = path;
    if (QFileInfo::exists(path)
        && MsgBox(QStringLiteral("파일 : ") + QFileInfo(path).fileName() + QStringLiteral("\r\r덮어쓰기 하시겠습니까?"),
               QStringLiteral("덮어쓰기"), MsgQuestion)
            != MsgYes)
        return false;
    procs::settlement::FilingWarnings warnings;
    // The wait window lives inside the try block, so it is gone before the refusal is shown. Only
    // FilingRefused is handled here; another exception goes on to the caller with FileCreated
    // unchanged.
    try {
        widgets::WaitWindowGuard wait(spec.waitText);
        write(path, warnings);
    } catch (const procs::settlement::FilingRefused &refused) {
        MsgBox(refused.message(), QStringLiteral("생성불가"), MsgError);
        return false;
    }
    // Set before `closing`, because that callback repeats the search, and the button state worked
    // out afterwards reads FileCreated to allow printing.
    FileCreated = true;
    if (closing)
        closing();
    MsgBox(QStringLiteral("파일생성이 완료 되었습니다."), QStringLiteral("생성완료"), MsgInformation);
    // Warnings do not undo the file: it counts as created, and they are shown after the completion
    // message.
    if (!warnings.isEmpty())
        MsgBox(procs::settlement::filingWarningsMessage(warnings), QStringLiteral("기록확인"), MsgInformation);
    return true;
}

void FilingRun::printSample(
    QWidget *owner, bool preview, const std::function<std::unique_ptr<TfrmQEP080>(QWidget *owner)> &sampleForm) const
{
    if (!preview
        && MsgBox(QStringLiteral("파일 샘플을 출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    // Without a factory the plain TfrmQEP080 is used; a screen whose sample needs another form
    // passes its own. The form is released when the report call returns.
    const std::unique_ptr<TfrmQEP080> form = sampleForm ? sampleForm(owner) : std::make_unique<TfrmQEP080>(owner);
    form->loadFile(LastFileName);
    form->RunReport(preview);
}

procs::settlement::FilingCompany installedFilingCompany()
{
    const CompanyIdentity company = CompanyIdentity::installed();
    // The members are filled by position, so this order must follow the declaration of
    // FilingCompany.
    return { company.name, company.repName, company.bizNo, company.corpNo, company.taxOfficeCode };
}

procs::settlement::FilingContact filingContact(db::Connection &c, int submitter, int department)
{
    procs::settlement::FilingContact contact;
    // `submitter` and `department` are positions in the configured lists, not codes. The other
    // income file passes 1 and 2 and the donation file 1 and 1, so they share the submitter entry
    // but name different departments. Reordering the stored lists changes what is filed.
    contact.submitterId = lib::infoList(c, QStringLiteral("73"), QStringLiteral("CLZW87,VWOE66")).value(submitter);
    contact.department
        = lib::infoList(c, QStringLiteral("74"), QStringLiteral("인사총무팀,총무부 인사팀,재무팀 일반회계파트"))
              .value(department);
    contact.name = lib::infoValue(c, QStringLiteral("75"), QString());
    contact.telephone = lib::infoValue(c, QStringLiteral("76"), QString());
    return contact;
}

// `filing` is kept as a reference, so the FilingRun must outlive the form; what it holds is seen
// by both the form and its owner.
FilingForm::FilingForm(QWidget *parent, FilingRun &filing, const QString &stem)
    : TfrmListForm(parent)
    , m_filing(filing)
{
    bbtCreateFile = addBarButton(QStringLiteral("bbtCreateFile"), QStringLiteral("파일생성"));
    bbtCancelFile = addBarButton(QStringLiteral("bbtCancelFile"), QStringLiteral("생성취소"));
    connect(bbtCreateFile, &QPushButton::clicked, this, widgets::handler(this, &FilingForm::bbtCreateFileClick));
    connect(bbtCancelFile, &QPushButton::clicked, this, widgets::handler(this, &FilingForm::bbtCancelFileClick));

    // The year's mark beside the record count.
    forms::Builder count(panRecordCount);
    m_fileMarkLabel = count.label(QStringLiteral("lbl%1_CLOSE_OX").arg(stem), QStringLiteral("파일생성"));
    m_fileMark = count.edit(QStringLiteral("edt%1_CLOSE_OX").arg(stem), QString(), 30);
    m_fileMark->setReadOnly(true);
    m_fileMark->setFocusPolicy(Qt::NoFocus);
    m_fileMark->setAlignment(Qt::AlignCenter);
    // Painting hangs on the text change, so showFileMark and the clear in BrowsingEnded need not
    // call it themselves.
    connect(m_fileMark, &QLineEdit::textChanged, this, [this] { lib::paintFlagMark(m_fileMark); });
}

widgets::Grid *FilingForm::buildList(std::span<const FilingListColumn> columns, const QStringList &flagFields)
{
    m_list = forms::Builder::dataSet(this, QStringLiteral("cdsDef"));
    QVector<widgets::GridColumn> gridColumns;
    for (const FilingListColumn &c : columns) {
        widgets::GridColumn column(QLatin1String(c.field), QString::fromUtf8(c.title), c.width,
            c.amount ? QStringLiteral("#,##0") : QString());
        // An alignment of 0 means "not given" and leaves the column's own default.
        if (c.alignment)
            column.alignment = c.alignment | Qt::AlignVCenter;
        column.visible = c.visible;
        gridColumns << column;
    }
    forms::Builder disp(panDisp);
    widgets::Grid *grid = disp.grid(QStringLiteral("rgrDef"), m_list, gridColumns);
    AddList(m_list, AtBrowseEnd::Keep);
    // The handler runs long after this method has returned, so flagFields is captured by value.
    grid->setDrawCellHandler([this, grid, flagFields](int row, int column, widgets::CellStyle &style) {
        const QString field = grid->column(column).field;
        // Anything but the yes mark is coloured, an empty value included.
        if (flagFields.contains(field) && m_list->textAt(row, m_list->fieldByName(field).index()) != lib::kMarkYes)
            style.background = lib::kMarkNoColor;
    });
    return grid;
}

void FilingForm::startList(std::span<const FilingListColumn> columns, const QList<QPair<QString, int>> &extraFields)
{
    m_list->close();
    // The fields are defined anew for each search, so the old ones must go first or they would be
    // added a second time.
    m_list->clearFields();
    using data::FieldType;
    for (const FilingListColumn &col : columns) {
        data::Field &field
            = m_list->addField(QLatin1String(col.field), col.amount ? FieldType::LargeInt : FieldType::String, 100);
        if (col.amount)
            field.setDisplayFormat(QStringLiteral("#,##0"));
    }
    // Extra fields are held in the rows without being grid columns, for values the screen needs
    // but does not show through `columns`.
    for (const auto &[name, size] : extraFields)
        m_list->addField(name, FieldType::String, size);
    m_list->createDataSet();
    // The controls stay off while rows are appended. finishList turns them on again, so each
    // startList needs its finishList, even when no row was found.
    m_list->disableControls();
}

void FilingForm::appendListRow(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    m_list->append();
    // Each name must be one that startList defined, from the columns or the extra fields.
    for (const auto &[field, value] : values)
        m_list->fieldByName(QLatin1String(field)).setValue(value);
    m_list->post();
}

void FilingForm::finishList()
{
    m_list->enableControls();
    m_list->first();
    // The buttons come last because their state depends on whether the list has rows.
    SetFileButtons();
}

QString FilingForm::flagMark(const QString &yn)
{
    // A value other than Y or N, such as an empty one, shows no mark at all.
    return yn == u"Y" ? lib::kMarkYes : yn == u"N" ? lib::kMarkNo : QString();
}

QString FilingForm::managementNoText(const QString &mngNo)
{
    // Eight characters are split after the fourth: 20230015 becomes 2023-0015. Other lengths are
    // shown unchanged.
    return mngNo.size() == 8 ? mngNo.left(4) + u'-' + mngNo.mid(4) : mngNo;
}

QString FilingForm::searchedYear(QLineEdit *edit, const QString &refusal)
{
    const QString year = edit->text().trimmed();
    // The year is tested by completing it to a date: 2023 becomes 20230101, which is valid, while
    // 20a3 gives no date. The length test keeps shorter and longer entries out.
    if (year.size() == 4 && QDate::fromString(year + QStringLiteral("0101"), QStringLiteral("yyyyMMdd")).isValid())
        return year;
    MsgBox(refusal, QStringLiteral("조건오류"), MsgError);
    edit->setFocus();
    // Mode 0 ends browsing, and ListStateSet then refuses the file buttons. Callers must stop when
    // they get the empty string back.
    Mode = 0;
    SetButtonState();
    return {};
}

void FilingForm::showFileMark(bool marked)
{
    // ListStateSet reads FileClosed for the cancel button, so the mark has to be set before the
    // button state is refreshed.
    m_filing.FileClosed = marked;
    m_fileMark->setText(marked ? lib::kMarkYes : lib::kMarkNo);
}

void FilingForm::SetFileButtons()
{
    RefreshListState();
}

void FilingForm::ListStateSet()
{
    // Printing starts as refused and is allowed only with rows, the department right and a file
    // created since browsing began. The create buttons need no file, and cancelling needs the
    // year's mark as well.
    AllowPrint = AllowPreview = 0;
    const bool allowed
        = Mode != 0 && m_list->isActive() && !m_list->isEmpty() && HasDeptRight(RightAffiliation, QString());
    if (allowed)
        AllowPrint = AllowPreview = m_filing.FileCreated;
    bbtCreateFile->setEnabled(allowed);
    for (widgets::Button *button : std::as_const(m_fileButtons))
        button->setEnabled(allowed);
    bbtCancelFile->setEnabled(allowed && m_filing.FileClosed);
}

void FilingForm::cancelFileCreation(const QString &yearCaption, const QString &year, const QString &refusal,
    const std::function<bool()> &marked, const std::function<void()> &cancel)
{
    // The mark is asked for at the moment of the click instead of taken from FileClosed, which
    // only reflects the last search.
    if (!marked()) {
        MsgBox(refusal, QStringLiteral("취소불가"), MsgError);
        return;
    }
    if (MsgBox(
            yearCaption + year + QStringLiteral("\r\r생성취소 하시겠습니까?"), QStringLiteral("생성취소"), MsgQuestion)
        != MsgYes)
        return;
    SaveOk = 0;
    cancel();
    SaveOk = 1;
    // Reset before the search is repeated, so the refreshed buttons no longer offer a print of the
    // cancelled file.
    m_filing.FileCreated = false;
    DoSearch();
    MsgBox(QStringLiteral("생성취소가 완료 되었습니다."), QStringLiteral("취소완료"), MsgInformation);
}

std::unique_ptr<TfrmQEP080> FilingForm::sampleForm()
{
    return std::make_unique<TfrmQEP080>(this);
}

widgets::Button *FilingForm::addFileButton(const QString &name, const QString &caption)
{
    auto *button = new widgets::Button(panButtons);
    button->setObjectName(name);
    button->setText(caption);
    QBoxLayout *bar = panButtons->contentLayout();
    // Each new button goes right after the previous one, the first after bbtCreateFile, so they
    // stand in the order of the calls. Membership in m_fileButtons is what lets ListStateSet
    // enable them.
    QWidget *previous = m_fileButtons.isEmpty() ? static_cast<QWidget *>(bbtCreateFile) : m_fileButtons.last();
    bar->insertWidget(bar->indexOf(previous) + 1, button);
    m_fileButtons << button;
    return button;
}

widgets::MaskEdit *FilingForm::addSubmissionDateEdit()
{
    QBoxLayout *bar = panButtons->contentLayout();
    // The place is worked out once, so the file buttons should be added before this call. With the
    // last button at 5, the label goes to 6 and the edit to 7.
    int at = bar->indexOf(m_fileButtons.isEmpty() ? static_cast<QWidget *>(bbtCancelFile) : m_fileButtons.last());
    auto *label = new widgets::Label(panButtons);
    label->setObjectName(QStringLiteral("lblSubm_Date"));
    label->setText(QStringLiteral("의료비 지급명세 제출년월일"));
    bar->insertWidget(++at, label);
    auto *edit = new widgets::MaskEdit(panButtons);
    edit->setObjectName(QStringLiteral("medSubm_Date"));
    edit->setEditMask(QStringLiteral("!9999/99/99;1;_"));
    edit->setFixedWidth(80);
    bar->insertWidget(++at, edit);
    return edit;
}

void FilingForm::createYearFile(const QString &refusal, const QString &prefix, const QString &year,
    const QString &bizNo, const FilingRun::Write &write)
{
    if (!refusal.isEmpty()) {
        MsgBox(refusal, QStringLiteral("생성불가"), MsgError);
        return;
    }
    const FilingRun::Spec spec { prefix, QStringLiteral("정산년도 : "), year,
        QStringLiteral("연말정산 전산매체 파일생성중 입니다."), bizNo };
    // Repeating the search after the file is written rereads the year's rows and mark.
    m_filing.run(this, spec, write, [this] { DoSearch(); });
}

void FilingForm::createMedicalFile(const QString &year, const QString &submissionDate,
    procs::settlement::MedicalFileVariant variant, const procs::settlement::FilingCompany &company)
{
    namespace filing = procs::settlement;
    db::Connection &c = dbsDB();
    QString refusal = filing::earnedIncomeFilingGuard(c, year);
    const std::optional<QString> date = filing::medicalSubmissionDate(submissionDate);
    // The guard's refusal comes first; the date is complained about only when the year itself may
    // be filed.
    if (refusal.isEmpty() && !date)
        refusal = QStringLiteral("의료비 지급명세 제출년월일을 제대로 입력하세요.");
    createYearFile(
        refusal, QStringLiteral("CA"), year, company.bizNo, [&](const QString &path, filing::FilingWarnings &warnings) {
            // date.value() cannot throw here: without a date the refusal is set and createYearFile
            // returns before calling the writer. The captures by reference hold because the writer
            // runs before this method returns.
            filing::writeMedicalFile(c, path, year, date.value(), company, variant, &warnings);
        });
}

void FilingForm::createOtherIncomeFile(const QString &year, const procs::settlement::FilingCompany &company)
{
    namespace filing = procs::settlement;
    db::Connection &c = dbsDB();
    createYearFile(filing::otherIncomeFilingGuard(c, year), QStringLiteral("G"), year, company.bizNo,
        [&](const QString &path, filing::FilingWarnings &warnings) {
            // The contact is read inside the writer, so only after the user has confirmed and
            // chosen a path.
            filing::writeOtherIncomeFile(c, path, year, GetToday(), company, filingContact(c, 1, 2), &warnings);
        });
}

void FilingForm::createDonationFile(const QString &year, const procs::settlement::FilingCompany &company)
{
    namespace filing = procs::settlement;
    db::Connection &c = dbsDB();
    createYearFile(filing::earnedIncomeFilingGuard(c, year), QStringLiteral("H"), year, company.bizNo,
        [&](const QString &path, filing::FilingWarnings &warnings) {
            filing::writeDonationFile(c, { path, year, GetToday(), company, filingContact(c, 1, 1) }, &warnings);
        });
}

void FilingForm::BrowsingEnded()
{
    // A file from the browsing just ended must not keep printing open for the next year searched.
    m_filing.FileCreated = false;
    m_fileMark->clear();
}

void FilingForm::DoPrint()
{
    // PreviewFlag alone tells a preview from a print. DoPreview comes here too without setting it,
    // so it must already be set by then.
    m_filing.printSample(this, PreviewFlag != 0, [this](QWidget *) { return sampleForm(); });
}

void FilingForm::DoPreview()
{
    DoPrint();
}

void FilingForm::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmListForm::ControlKeyDown(control, key, shift);
    // The base handler gets `key` by reference and runs first, so a key it has changed no longer
    // starts the search. The button is tested because the key must not search when a click could
    // not.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && bbtSearch->isVisible() && bbtSearch->isEnabled())
        bbtSearchClick();
}
