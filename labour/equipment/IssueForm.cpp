/*
 * Carries the shared work of the screens that keep records issued to a labourer: search dates,
 * code look-up, locking of panels and the check before an edit. A derived constructor builds its
 * controls, fills m_code and m_dateBasis and then calls setRecordLists; its FormCreate goes on
 * with setDefaultDates and setCodeLookup. From then on Mode decides what is open: 2 and 3 are the
 * writing modes, 1 is browsing and 0 is idle. The code and its name reach the record either from
 * the look-up window or from a typed code when its edit is left.
 */
#include "labour/equipment/IssueForm.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/equipment/ScreenHelpers.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QRegularExpression>

using namespace insa;

TfrmLabourIssueForm::TfrmLabourIssueForm(QWidget *parent)
    : TfrmRecordForm(parent)
{
    // The dates are shown by the screen; a labourer without records may get one.
    LoadUnboundControls = false;
    CloseEmptyList = false;
}

// Needs m_code.rows to be set already, as that dataset becomes the record list.
void TfrmLabourIssueForm::setRecordLists(widgets::Grid *grid, std::initializer_list<data::DataSet *> above,
    std::initializer_list<QWidget *> readOnly, std::initializer_list<QWidget *> locked)
{
    SetRecordList(m_code.rows, grid);
    CloseRecordListsAtBrowseEnd();
    AddLists(above);
    m_readOnly = readOnly;
    m_locked = locked;
}

void TfrmLabourIssueForm::addDateConditions(forms::Builder &s, const QString &caption)
{
    medOptBgnDate = s.dateEdit(QStringLiteral("medOptBgnDate"), caption);
    s.label(QStringLiteral("lblOptTilde"), QStringLiteral("~"));
    medOptEndDate = s.dateEdit(QStringLiteral("medOptEndDate"));
    chbDate_Stan = s.check(QStringLiteral("chbDate_Stan"), QStringLiteral("기준일자"));
}

// The server's date is used, not the PC's. addMonths keeps to the end of a shorter month:
// 2024-07-31 gives a start of 2024-02-29.
void TfrmLabourIssueForm::setDefaultDates()
{
    const QString today = dbsDB().serverDate();
    medOptEndDate->setText(today);
    medOptBgnDate->setText(
        QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addMonths(-5).toString(QStringLiteral("yyyy-MM-dd")));
}

// Reads the look-up, edit and field names from m_code, so the derived screen fills that first. It
// also connects the "기준일자" check box, which addDateConditions must have created by then.
void TfrmLabourIssueForm::setCodeLookup(const QString &head)
{
    SetCodePopup(m_code.lookup, 0, head, {}, 2);
    m_code.lookup->setLinkSQL(labour::CodeLinkSql(head));
    m_code.lookup->LinkControl = m_code.edit;
    m_code.lookup->OnClick = [this](QObject *) {
        // A closed look-up without a choice, or one used while no record is being written, leaves
        // the record as it is.
        if (m_code.lookup->ReturnValue.isEmpty() || !m_code.rows->isEditing())
            return;
        m_code.rows->fieldByName(QLatin1String(m_code.codeField))
            .setAsString(m_code.lookup->ReturnValue.value(0).trimmed());
        m_code.rows->fieldByName(QLatin1String(m_code.nameField))
            .setAsString(m_code.lookup->ReturnValue.value(1).trimmed());
    };
    connect(chbDate_Stan, &QCheckBox::toggled, this, widgets::handler(this, [this] { chbDate_StanClick(); }));
}

// The end date stays open, since it is the date the labourers are then judged by.
void TfrmLabourIssueForm::chbDate_StanClick()
{
    medOptBgnDate->setEnabled(!chbDate_Stan->isChecked());
    m_dateBasis->setEnabled(!chbDate_Stan->isChecked());
}

QString TfrmLabourIssueForm::typedDate(const widgets::MaskEdit *edit, bool &valid)
{
    const QString digits = QString(edit->text()).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QDate date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    // Nothing typed is valid but gives an empty result, so a caller that needs a date must test
    // the text too. 20240230 has eight digits but is no real day: valid is false and the result is
    // empty.
    valid = digits.isEmpty() || (digits.size() == 8 && date.isValid());
    return digits.isEmpty() || !valid ? QString() : date.toString(QStringLiteral("yyyy-MM-dd"));
}

bool TfrmLabourIssueForm::searchDatesValid()
{
    if (IsValidDate(medOptBgnDate->text(), false) && IsValidDate(medOptEndDate->text(), false))
        return true;
    // The screen falls back to idle, so a caller only has to return.
    Refuse(medOptBgnDate, QStringLiteral("조회 조건일자는 반드시 입력하세요"), QStringLiteral("입력오류"));
    Mode = 0;
    SetButtonState();
    return false;
}

void TfrmLabourIssueForm::bindConditions(
    db::Query &query, const QString &name, const QString &resi, bool contains) const
{
    const auto like = contains ? &db::likeContains : &db::likePrefix;
    // The end date is bound without a test, so each statement passed in must hold :pEND_DATE; the
    // other three may be absent.
    if (query.hasParam(QStringLiteral("pBGN_DATE")))
        query.bind(QStringLiteral("pBGN_DATE"), medOptBgnDate->text());
    query.bind(QStringLiteral("pEND_DATE"), medOptEndDate->text());
    if (query.hasParam(QStringLiteral("pNAME")))
        query.bind(QStringLiteral("pNAME"), like(name));
    if (query.hasParam(QStringLiteral("pRESI")))
        query.bind(QStringLiteral("pRESI"), like(resi));
}

// The argument is ignored; Mode alone decides, so it has to be set before this runs.
void TfrmLabourIssueForm::InputStateSet(int)
{
    const bool writing = Mode == 2 || Mode == 3;
    SetPanelEditable(panInput, !writing, true);
    // Done after the panel, which would otherwise open these controls along with the rest.
    for (QWidget *w : std::as_const(m_readOnly))
        SetControlEditable(w, true, true);
    panSearch->setEnabled(!writing);
    for (QWidget *w : std::as_const(m_locked))
        w->setEnabled(!writing);
}

// A code typed into the record's code edit gets its name on leaving it, as the look-up would give it.
void TfrmLabourIssueForm::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if ((Mode != 2 && Mode != 3) || control != m_code.edit || !m_code.rows->isEditing())
        return;
    // Moves the typed text into the dataset first, because the look-up works on the record and not
    // on the edit.
    Q_EMIT m_code.rows->updateRecord();
    labour::lookUpTypedCode(m_code.rows, m_code.codeField, m_code.nameField, m_code.lookup);
}

// Called before the base class starts an edit, so that a refusal leaves no half-opened record.
bool TfrmLabourIssueForm::editableRecord(const char *key)
{
    if (!labour::currentRowText(m_code.rows, key).isEmpty())
        return true;
    Mode = 1;
    SetButtonState();
    return false;
}
