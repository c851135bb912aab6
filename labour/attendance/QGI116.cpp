/*
 * Gives the shared month-closing form its labourer side. The constructors describe the page
 * layout, and the overrides pass the month loaded into LabWorkVar to the attendance functions that
 * refuse, close or reopen it and to the two list queries. TfrmQGI115 reuses all of this through a
 * Variant that drops the overtime page and shortens the kinds, so every branch between the two
 * screens reads m_variant.
 */
#include "labour/attendance/QGI116.h"

#include "database/procs/labour/attendance/LabourClosingLists.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/ScreenGate.h"

using namespace insa;
using attendance::ClosingFlag;

namespace {

const QStringList kContractTypes { QStringLiteral("전체"), QStringLiteral("A/B"), QStringLiteral("계절A/B"),
    QStringLiteral("일용직"), QStringLiteral("실습") };

// One KIND_n column is added for each kind from 0 to lastKind: 4 gives KIND_0 to KIND_4 after the
// name and count columns, seven in all. lastKind must stay within 0 to 8, the bounds of
// kindTitles.
MonthClosingLayout closingLayout(
    const QString &name, const QString &caption, const QString &countField, int lastKind, bool overtime)
{
    static const char *const kindTitles[9]
        = { "근무", "휴무", "유급", "무급", "반일근무", "지각", "공가", "조퇴", "무급" };
    QVector<widgets::GridColumn> work { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 240 },
        { countField, QStringLiteral("인원"), 50, QStringLiteral("#,##0") } };
    for (int kind = 0; kind <= lastKind; ++kind)
        work.append(
            { QStringLiteral("KIND_%1").arg(kind), QString::fromUtf8(kindTitles[kind]), 60, QStringLiteral("#,##0") });
    return { name, caption, QStringLiteral("계약구분"), kContractTypes, work, overtime };
}

} // namespace

TfrmQGI116::TfrmQGI116(QWidget *parent)
    : TfrmQGI116(parent,
        closingLayout(
            QStringLiteral("frmQGI116"), QStringLiteral("임시직 월근태 마감"), QStringLiteral("EMP_CNT"), 8, true),
        { true, 8, QStringLiteral("EMP_CNT") })
{
}

// The layout and the variant state the last kind and the count field separately. They have to
// agree, because the layout names the grid columns and the variant tells the queries which fields
// to deliver.
TfrmQGI116::TfrmQGI116(QWidget *parent, const MonthClosingLayout &layout, const Variant &variant)
    : TfrmMonthClosing(parent, layout)
    , m_variant(variant)
{
}

bool TfrmQGI116::LoadClosingVar(const QString &month)
{
    return InitLabWorkVar(LabWorkVar, month, this);
}

attendance::ClosingVerdict TfrmQGI116::PayRefusal(const QString &action)
{
    return attendance::payRefusal(dbsDB(), LabWorkVar, action);
}

attendance::ClosingVerdict TfrmQGI116::CloseRefusal(ClosingFlag flag)
{
    return attendance::closeRefusal(dbsDB(), LabWorkVar, flag);
}

attendance::ClosingVerdict TfrmQGI116::ReopenRefusal(ClosingFlag flag)
{
    return attendance::reopenRefusal(dbsDB(), LabWorkVar, flag);
}

attendance::ClosingVerdict TfrmQGI116::ApplyClosing(ClosingFlag flag, bool closed)
{
    // WorkOnly keeps the attendance-only screen from touching the overtime side of the month row.
    return attendance::applyClosing(dbsDB(), LabWorkVar, flag, closed, { SessionEmpNo, LocalIP },
        m_variant.overtime ? attendance::LabourClosingRow::Both : attendance::LabourClosingRow::WorkOnly);
}

void TfrmQGI116::OpenLists(int kindIndex)
{
    // The radio items after "전체" stand for CONT_TYPE '0' to '3'.
    const labour::ClosingListOptions options { kindIndex > 0 ? QString::number(kindIndex - 1) : QString(),
        m_variant.lastKind, m_variant.countField };
    // Index 0 passes a null string, meaning no contract type is chosen; index 2 passes "1".
    labour::openLabourWorkList(dbsDB(), LabWorkVar, options, *cdsWork);
    if (m_variant.overtime)
        labour::openLabourOvertimeList(dbsDB(), LabWorkVar, options, *cdsOT);
}

QString TfrmQGI116::ExcelPagePart() const
{
    return m_variant.overtime ? TfrmMonthClosing::ExcelPagePart() : QStringLiteral("근로자 월별 근태");
}

void TfrmQGI116::StateChangedBehind()
{
    // The user reopens the screen to see the month as it now stands.
    CloseScreen(this);
}

TfrmQGI115::TfrmQGI115(QWidget *parent)
    : TfrmQGI116(parent,
        closingLayout(
            QStringLiteral("frmQGI115"), QStringLiteral("근로자 월근태 마감"), QStringLiteral("CNT"), 4, false),
        { false, 4, QStringLiteral("CNT") })
{
}
