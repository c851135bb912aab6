/*
 * Settles the insurance of leaving labourers for one month. DoSearch() lists the settlements
 * already stored for the month or, failing that, computes one per leaver and keeps leavers and
 * results in two parallel lists beside the grid. From a computed listing, BitBtn1Click() stores
 * the settlements and bbtCreateWorkClick() writes the employment back pay; both do nothing on a
 * stored or empty listing. m_month, set by the search, is the month both of them write to,
 * whatever the search panel shows later.
 */
#include "labour/pay/QGI340.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QHBoxLayout>

using namespace insa;
namespace lp = insa::labour::pay;

namespace {

// An amount without a value leaves the field null, so that "not computed" stays distinct from a
// computed 0.
void setAmount(data::DataSet &ds, const char *field, const std::optional<qint64> &value)
{
    if (value)
        ds.fieldByName(QLatin1String(field)).setAsInteger(*value);
    else
        ds.fieldByName(QLatin1String(field)).clear();
}

} // namespace

TfrmQGI340::TfrmQGI340(QWidget *parent)
    : LeavingSettlementForm(parent, QStringLiteral("QGI340"), QStringLiteral("노무자 4대 보험료 퇴직정산"), true)
{
    // Above the listing: the buttons work on the rows listed, while the search panel is locked.
    auto *bar = new QWidget(panDisp);
    auto *line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    forms::Builder b(bar, line);
    BitBtn1 = b.button(QStringLiteral("BitBtn1"), QStringLiteral("임시등록"));
    bbtCreateWork = b.button(QStringLiteral("bbtCreateWork"), QStringLiteral("급여반영"));
    for (widgets::Button *button : { BitBtn1, bbtCreateWork })
        button->setFixedWidth(100);
    line->addStretch(1);
    panDisp->contentLayout()->insertWidget(0, bar);
    connect(bbtCreateWork, &QAbstractButton::clicked, this, widgets::handler(this, [this] { bbtCreateWorkClick(); }));
    connect(BitBtn1, &QAbstractButton::clicked, this, widgets::handler(this, [this] { BitBtn1Click(); }));
}

void TfrmQGI340::FormCreate()
{
    LeavingSettlementForm::FormCreate();
    // Editing follows the listing: stored settlements are edited, a computed listing is not.
    AllowEdit = 0;
    SetButtonState();
}

void TfrmQGI340::SetButtonState()
{
    LeavingSettlementForm::SetButtonState();
    // The buttons are null until the constructor has made them. bbtCreateWork is made right after
    // BitBtn1, so one test covers both.
    if (!BitBtn1)
        return;
    // Both buttons act on computed results, so they need mode 1, a listing that was not read from
    // the store, and at least one leaver.
    const bool computed = Mode == 1 && !m_stored && !m_leavers.isEmpty();
    BitBtn1->setEnabled(computed);
    bbtCreateWork->setEnabled(computed);
}

void TfrmQGI340::DoSearch()
{
    // Month and rates are both checked before anything is changed: if either is refused, the
    // previous listing, its month and its results stay together as they were.
    const QString month = checkedMonth();
    if (month.isEmpty())
        return;
    const std::optional<Rates> rates = checkedRates();
    if (!rates)
        return;
    m_month = month;
    m_leavers.clear();
    m_results.clear();
    // Stored settlements win over a new computation, which keeps corrections made to them. If none
    // are counted, or listStored() returns false, the month is computed below.
    if (lp::storedSettlementCount(dbsDB(), month) > 0 && listStored(month)) {
        AllowEdit = 1;
        finishListing();
        return;
    }
    m_stored = false;
    AllowEdit = 0;
    // The year comes from the first four characters of the month: a month in 2024 gives 2024 here
    // and 2023 for PRE_YEAR. The care share depends on this year alone, so it is read once for the
    // whole listing.
    const int year = month.left(4).toInt();
    const lp::CareShare care = lp::careShareOf(dbsDB(), year);
    openListing();
    for (const lp::Leaver &l : lp::readLeavers(dbsDB(), month, true)) {
        lp::LeavingInsurance::Input in;
        in.year = year;
        in.startDate = l.startDate;
        in.leavingDate = l.leavingDate;
        in.last = l.last;
        in.current = l.current;
        in.lastHealthRate = rates->preHealth;
        in.yearHealthRate = rates->yearHealth;
        in.employmentRate = rates->year;
        in.careShare = care.rate;
        in.careFromMonth = care.fromMonth;
        const lp::LeavingInsurance::Result r = lp::LeavingInsurance::compute(in);
        // Both lists grow together, so index i means the same leaver in each; BitBtn1Click() pairs
        // them by index. Skipping a leaver in only one of them would store someone else's amounts.
        m_leavers << l;
        m_results << r;

        appendLeaver(l);
        data::DataSet &ds = *cdsQG125MS;
        ds.fieldByName(QStringLiteral("PRE_YEAR")).setAsString(QString::number(year - 1));
        ds.fieldByName(QStringLiteral("NOW_YEAR")).setAsString(QString::number(year));
        // The rates are shown as typed in the boxes, while the computation above used the checked
        // values from checkedRates().
        ds.fieldByName(QStringLiteral("PRE_RATE")).setAsString(pre_rate->text().trimmed());
        ds.fieldByName(QStringLiteral("YEAR_RATE")).setAsString(year_rate->text().trimmed());
        const std::pair<const char *, qint64> counts[] = { { "LAST_CAL_MONT", r.lastCalMonths },
            { "YEAR_CAL_MONT", r.yearCalMonths }, { "LAST_CNT_MONT", r.lastPayMonths },
            { "YEAR_CNT_MONT", r.yearPayMonths }, { "LAST_YO_CNT", r.lastCareMonths },
            { "YEAR_YO_CNT", r.yearCareMonths }, { "LAST_RETR_UNEM", r.lastEmploymentBack },
            { "YEAR_RETR_UNEM", r.yearEmploymentBack }, { "TOT_UNEM_AMT", r.employmentBackTotal } };
        // These values are plain integers and are written even when 0; the amounts after them are
        // optional and go through setAmount().
        for (const auto &[field, value] : counts)
            ds.fieldByName(QLatin1String(field)).setAsInteger(value);
        setAmount(ds, "LAST_MONT_PAY", r.lastMonthly);
        setAmount(ds, "YEAR_MONT_PAY", r.yearMonthly);
        setAmount(ds, "LAST_TOT_AMT", r.lastDue);
        setAmount(ds, "YEAR_TOT_AMT", r.yearDue);
        setAmount(ds, "LAST_RETR_MEDI", r.lastHealthBack);
        setAmount(ds, "YEAR_RETR_MEDI", r.yearHealthBack);
        setAmount(ds, "TOT_MEDI_AMT", r.healthBackTotal);
        ds.post();
    }
    finishListing();
}

namespace {

// Shows one message per skipped labourer, found by number among the leavers to get the name. An
// empty list shows nothing.
void reportDuplicates(const QList<lp::Leaver> &leavers, const QStringList &skipped)
{
    for (const QString &labNo : skipped)
        for (const lp::Leaver &l : leavers)
            if (l.labNo == labNo)
                MsgBox(QStringLiteral("성명 : [") + l.name + QStringLiteral("] \r은 이미 등록되었습니다."),
                    QStringLiteral("중복"), MsgError);
}

} // namespace

void TfrmQGI340::bbtCreateWorkClick()
{
    if (m_stored || m_leavers.isEmpty())
        return;
    QList<std::pair<QString, qint64>> amounts;
    // The amounts are taken from the listed rows by LAB_NO, not from m_results.
    for (cdsQG125MS->first(); !cdsQG125MS->eof(); cdsQG125MS->next())
        amounts << std::make_pair(cdsQG125MS->fieldByName(QStringLiteral("LAB_NO")).asString(),
            cdsQG125MS->fieldByName(QStringLiteral("TOT_UNEM_AMT")).asInteger());
    const QList<lp::Leaver> leavers = m_leavers;
    QStringList skipped;
    ShowWaitWindow(QStringLiteral("전체 등록자료 생성중 입니다."));
    // The wait window must be closed on failure too. The exception then goes on to the caller, so
    // neither the new search nor the completion message follows a failed write.
    try {
        skipped = lp::writeEmploymentBackPay(dbsDB(), m_month, amounts, { SessionEmpNo, LocalIP });
    } catch (...) {
        HideWaitWindow();
        throw;
    }
    HideWaitWindow();
    reportDuplicates(leavers, skipped);
    DoSearch();
    MsgBox(QStringLiteral("전체 등록자료 생성이 완료 되었습니다."), QStringLiteral("자료등록"), MsgInformation);
    AllowEdit = 0;
    SetButtonState();
}

void TfrmQGI340::BitBtn1Click()
{
    if (m_stored || m_leavers.isEmpty())
        return;
    QList<lp::StoredSettlement> rows;
    // The rows are built from the kept leavers and results, not from the grid. Labourers that
    // storeSettlements() returns as skipped are reported as already registered.
    for (int i = 0; i < m_leavers.size(); ++i)
        rows << lp::storedSettlementOf(m_leavers.at(i), m_month, m_results.at(i));
    reportDuplicates(m_leavers, lp::storeSettlements(dbsDB(), rows, { SessionEmpNo, LocalIP }));
    AllowEdit = 1;
    SetButtonState();
}
