/*
 * Lists the people paid in one month and writes the daily-income file from that listing.
 * DoSearch() reads the rows, keeps them in m_rows with the year, quarter and month they were read
 * for, and fills the grid; WriteDailyIncomeFile() later works from these kept values, not from the
 * condition boxes or the grid. conditionsChanged() ends the search once a box differs from the
 * kept values, and SetFileButtons() then disables the file button. So a file needs a search made
 * under the conditions shown.
 */
#include "labour/pay/QGI230.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
namespace pay = labour::pay;

namespace {

// The list's columns; LAB_MOBI is carried unseen for the file.
const FilingListColumn kColumns[] = { { "LAB_K_NAME", "성명", 70, false, Qt::AlignCenter },
    { "RESI_NO", "주민번호", 110, false, Qt::AlignCenter },
    { "LAB_CNTRY_IO_TYPE", "내/외국인구분", 90, false, Qt::AlignCenter },
    { "LAB_END_DATE", "종료월", 50, false, Qt::AlignCenter }, { "TOT_PAYM_AMOU", "총수입", 100, true, Qt::AlignRight },
    { "TAX_INCM", "총갑근세", 90, true, Qt::AlignRight }, { "TAX_RESD", "주민세", 90, true, Qt::AlignRight },
    { "TOT_DAY", "tot_day", 60, true, Qt::AlignRight }, { "WORK_TO_DATE", "총근무일수", 75, true, Qt::AlignRight },
    { "MAX_WORK_DATE", "최종근무일", 75, false, Qt::AlignCenter }, { "LAB_MOBI", "", 0, false, Qt::AlignLeft, false } };

// The information values of the file (docs/operations.md): the labourer always reported with 1 day
// and the contact department of this file.
const QString kFixedLabourerCode = QStringLiteral("88");
const QString kContactDeptCode = QStringLiteral("89");

} // namespace

FilingRun &TfrmQGI230::filing()
{
    // A function static gives one run for all instances of the form, and it outlives each of them.
    // The function itself is static because the constructor passes the run to FilingForm before
    // this object's own members exist.
    static FilingRun run;
    return run;
}

TfrmQGI230::TfrmQGI230(QWidget *parent)
    : FilingForm(parent, filing(), QStringLiteral("DAIL"))
{
    setObjectName(QStringLiteral("frmQGI230"));
    setWindowTitle(QStringLiteral("일용근로소득 파일생성"));
    for (QWidget *b :
        { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit), static_cast<QWidget *>(bbtDelete),
            static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtPrint), static_cast<QWidget *>(bbtPreview) })
        settings::dropButton(b);
    panInput->hide();
    // This file carries no mark of its own.
    m_fileMarkLabel->hide();
    m_fileMark->hide();

    Builder s(panSearch);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 50);
    grpSearchYCAL_TYPE = s.add<QGroupBox>(QStringLiteral("grpSearchYCAL_TYPE"));
    grpSearchYCAL_TYPE->setTitle(QStringLiteral("정산구분"));
    auto *line = new QHBoxLayout(grpSearchYCAL_TYPE);
    line->setContentsMargins(6, 2, 6, 2);
    // The order matters: quarter() returns the button's index plus one, so "3/4" at index 2 stands
    // for quarter "3".
    const QString captions[]
        = { QStringLiteral("1/4"), QStringLiteral("2/4"), QStringLiteral("3/4"), QStringLiteral("4/4") };
    for (int i = 0; i < 4; ++i) {
        auto *button = new QRadioButton(captions[i], grpSearchYCAL_TYPE);
        button->setObjectName(QStringLiteral("rbtSearchYCAL_TYPE_%1").arg(i + 1));
        line->addWidget(button);
        m_quarters << button;
        // clicked comes from the user's click but not from setChecked(), while toggled comes from
        // both. The months are therefore refilled on a click, and the search conditions are
        // compared on any change of the selection.
        connect(button, &QRadioButton::clicked, this, widgets::handler(this, [this] { fillMonths(); }));
        connect(button, &QRadioButton::toggled, this, [this] { conditionsChanged(); });
        // The list is rebuilt also when a later quarter's button loses the focus while selected.
        if (i > 0)
            button->installEventFilter(this);
    }
    rbtSearchYCAL_TYPE_1 = m_quarters.at(0);
    rbtSearchYCAL_TYPE_2 = m_quarters.at(1);
    rbtSearchYCAL_TYPE_3 = m_quarters.at(2);
    rbtSearchYCAL_TYPE_4 = m_quarters.at(3);
    cmbMONTH = s.combo(QStringLiteral("cmbMONTH"), QStringLiteral("지급월"), {}, 55);
    cmbMONTH->setEditable(true);
    s.layout()->addStretch(1);
    connect(medSearchYCAL_YEAR, &QLineEdit::textChanged, this, [this] { conditionsChanged(); });
    connect(cmbMONTH, &QComboBox::editTextChanged, this, [this] { conditionsChanged(); });

    // The submission date beside the file buttons.
    Builder bar(panButtons, panButtons->contentLayout());
    lblSubm_Date = bar.label(QStringLiteral("lblSubm_Date"), QStringLiteral("의료비 지급명세 제출년월일"));
    medSubm_Date = bar.maskEdit(QStringLiteral("medSubm_Date"), QString(), QStringLiteral("!9999/99/99;1;_"), 80);
    QBoxLayout *buttons = panButtons->contentLayout();
    // The index of bbtCreateFile is looked up again for each widget, so the label and then the
    // date land directly before it. With the button at 3, the label goes in at 3, the button moves
    // to 4, and the date goes in at 4.
    for (QWidget *w : { static_cast<QWidget *>(lblSubm_Date), static_cast<QWidget *>(medSubm_Date) }) {
        buttons->removeWidget(w);
        buttons->insertWidget(buttons->indexOf(bbtCreateFile), w);
    }

    rgrDef = buildList(kColumns, {});
    cdsDef = m_list;
}

void TfrmQGI230::FormCreate()
{
    FilingForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = 0;
    InitFormControls(this);
    // The workstation's year, the first quarter.
    medSearchYCAL_YEAR->setText(GetToday(false).left(4));
    // setChecked() emits toggled but not clicked, so the handler that fills the months does not
    // run and fillMonths() has to be called here. It also has to come after the selection, since
    // it reads the quarter from the buttons.
    rbtSearchYCAL_TYPE_1->setChecked(true);
    fillMonths();
    SetFileButtons();
}

void TfrmQGI230::setCompany(const CompanyIdentity &company)
{
    m_company = company;
}

// Gives an empty string while no button is selected; fillMonths() turns that into 0 and leaves the
// month list alone.
QString TfrmQGI230::quarter() const
{
    for (int i = 0; i < m_quarters.size(); ++i)
        if (m_quarters.at(i)->isChecked())
            return QString::number(i + 1);
    return {};
}

void TfrmQGI230::fillMonths()
{
    const int q = quarter().toInt();
    if (q == 0)
        return;
    // Clearing also empties the editable text, which conditionsChanged() sees as another month. A
    // refill after a search therefore ends that search.
    cmbMONTH->clear();
    // Quarter 2 runs from 2 * 3 - 2 = 4 to 6 and gives "04", "05" and "06"; the padding to two
    // digits matches the two characters that searchedConditions() compares.
    for (int m = q * 3 - 2; m <= q * 3; ++m)
        cmbMONTH->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
}

void TfrmQGI230::conditionsChanged()
{
    // Once m_searched is down it stays down until the next DoSearch(): typing the old year back in
    // does not enable the file button again.
    if (!m_searched || searchedConditions())
        return;
    m_searched = false;
    SetFileButtons();
}

bool TfrmQGI230::searchedConditions() const
{
    // The month box is editable, so its text is trimmed and cut to two characters, just as
    // DoSearch() does when it fills m_month. Both places must cut alike or a fresh search would
    // count as changed.
    return m_searched && medSearchYCAL_YEAR->text().trimmed() == m_year && quarter() == m_quarter
        && cmbMONTH->currentText().trimmed().left(2) == m_month;
}

bool TfrmQGI230::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        auto *button = qobject_cast<QRadioButton *>(watched);
        if (button && button->isChecked())
            fillMonths();
    }
    return FilingForm::eventFilter(watched, event);
}

void TfrmQGI230::DoSearch()
{
    const QString year = medSearchYCAL_YEAR->text().trimmed();
    const QString month = cmbMONTH->currentText().trimmed();
    db::Connection &c = dbsDB();
    // Lowered before the query, so that if reading the rows throws, the kept rows cannot pass as
    // the result of a valid search.
    m_searched = false;
    m_rows = pay::dailyIncomeRows(c, year, month, lib::infoValue(c, kFixedLabourerCode, QString()));
    m_year = year;
    m_quarter = quarter();
    m_month = month.left(2);
    startList(kColumns);
    for (const pay::DailyIncomeRow &r : m_rows)
        appendListRow({ { "LAB_K_NAME", r.name }, { "RESI_NO", r.resiNo }, { "LAB_CNTRY_IO_TYPE", r.foreignMark },
            { "LAB_END_DATE", r.month }, { "TOT_PAYM_AMOU", r.income }, { "TAX_INCM", r.incomeTax },
            { "TAX_RESD", r.residentTax }, { "TOT_DAY", r.days }, { "WORK_TO_DATE", r.days },
            { "MAX_WORK_DATE", r.monthDays ? QString::number(r.monthDays) : QString() }, { "LAB_MOBI", r.phone } });
    // Raised only after m_rows and the three kept conditions agree with each other, and before
    // finishList(), because SetFileButtons() enables the file button only for a valid search.
    m_searched = true;
    finishList();
}

// The file button needs a mode other than 0, an open list with rows, and conditions that still
// match the search. The cancel button stays disabled, as its click handler does nothing on this
// form. The Allow flags are set before SetButtonState() is called.
void TfrmQGI230::SetFileButtons()
{
    // An empty search closes the list.
    ShowRecordCount(RecordCount, m_list, this, lblRecordCount, true);
    const bool rows = Mode != 0 && m_list->isActive() && !m_list->isEmpty();
    AllowPrint = AllowPreview = rows ? m_filing.FileCreated : 0;
    bbtCreateFile->setEnabled(rows && searchedConditions());
    bbtCancelFile->setEnabled(false);
    SetButtonState();
}

void TfrmQGI230::DoExcel()
{
    ExportDataSetToExcel(rgrDef, QString());
}

void TfrmQGI230::bbtCreateFileClick()
{
    WriteDailyIncomeFile();
}

void TfrmQGI230::WriteDailyIncomeFile()
{
    // Checked again here because the method is public and can be called without going through the
    // button's enabled state.
    if (!searchedConditions())
        return;
    db::Connection &c = dbsDB();
    // A company given through setCompany() takes precedence; the installed settings are read only
    // when none was given.
    const CompanyIdentity company = m_company ? *m_company : CompanyIdentity::installed();
    pay::DailyIncomeFiling f;
    f.year = m_year;
    f.quarter = m_quarter;
    f.month = m_month;
    // The one value taken from a box at this moment; changing the date does not end the search.
    f.submissionDate = medSubm_Date->text();
    f.company = { company.name, company.repName, company.bizNo, company.corpNo, company.taxOfficeCode };
    f.companyPhone = company.contactPhone;
    f.contactMail = company.payContactMail;
    // The filing data is checked before the contact is looked up and the run begins, so a refusal
    // leaves no file behind.
    const QString refusal = pay::dailyIncomeRefusal(f);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, QStringLiteral("생성불가"), MsgError);
        return;
    }
    f.contact = filingContact(c, 1, 0);
    f.contact.department = lib::infoValue(c, kContactDeptCode, QStringLiteral("총무인사팀"));
    const FilingRun::Spec spec { QStringLiteral("I"), QStringLiteral("정산년도 : "), f.year,
        QStringLiteral("연말정산 전산매체 파일생성중 입니다."), company.bizNo };
    // A separate copy for the writer, since the DoSearch() passed as the other callback replaces
    // m_rows. The writer captures this copy and f by reference, so it must have finished before
    // this method returns.
    const QVector<pay::DailyIncomeRow> rows = m_rows;
    filing().run(
        this, spec,
        [&](const QString &path, procs::settlement::FilingWarnings &) { pay::writeDailyIncomeFile(path, f, rows); },
        [this] { DoSearch(); });
}
