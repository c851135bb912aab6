/*
 * Supplies the shared monthly closing form with what is particular to staff: a layout with twenty
 * day-count columns, and hooks that forward to the closing procedures. LoadClosingVar fills
 * WorkVar for a month, and the refusal checks, the closing itself and both lists then work from
 * that one WorkVar, so it has to be loaded first. The hooks hold no rules of their own and pass
 * each verdict back unchanged.
 */
#include "attendance/closing/QBI080.h"

#include "database/procs/attendance/MonthClosing.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"

#include <QDate>
#include <QTabWidget>

using namespace insa;
using attendance::ClosingFlag;
using forms::Builder;

// Staff: QB080MS over the day rows and the applied overtime of the chosen employee kinds.
namespace {

MonthClosingLayout staffLayout()
{
    static const char *const kindTitles[20] = { "근무", "지각", "조퇴", "공결", "결근", "공가", "출장", "휴직", "공상",
        "파견", "휴무", "오전", "오후", "1년차", "년차", "정휴", "생휴", "출산", "경조", "무급" };
    QVector<widgets::GridColumn> work { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 160 },
        { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 50, QStringLiteral("#,##0") } };
    // Title and code are paired by position: entry i of kindTitles heads the column WORK_KIND_
    // plus entry i of kClosingWorkKinds. A kind added or moved in one list needs the same change
    // in the other.
    for (int i = 0; i < 20; ++i)
        work.append({ QStringLiteral("WORK_KIND_") + QLatin1String(attendance::kClosingWorkKinds[i]),
            QString::fromUtf8(kindTitles[i]), 45, QStringLiteral("#,##0") });
    return { QStringLiteral("frmQBI080"), QStringLiteral("월근태 마감"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("정규직"), QStringLiteral("계약직") }, work, true };
}

} // namespace

TfrmQBI080::TfrmQBI080(QWidget *parent)
    : TfrmMonthClosing(parent, staffLayout())
{
}

bool TfrmQBI080::LoadClosingVar(const QString &month)
{
    return InitWorkVar(WorkVar, month, this);
}

attendance::ClosingVerdict TfrmQBI080::PayRefusal(const QString &action)
{
    return attendance::payRefusal(dbsDB(), WorkVar, action);
}

attendance::ClosingVerdict TfrmQBI080::CloseRefusal(ClosingFlag flag)
{
    return attendance::closeRefusal(dbsDB(), WorkVar, flag);
}

attendance::ClosingVerdict TfrmQBI080::ReopenRefusal(ClosingFlag flag)
{
    return attendance::reopenRefusal(dbsDB(), WorkVar, flag);
}

attendance::ClosingVerdict TfrmQBI080::ApplyClosing(ClosingFlag flag, bool closed)
{
    return attendance::applyClosing(dbsDB(), WorkVar, flag, closed, { SessionEmpNo, LocalIP });
}

void TfrmQBI080::OpenLists(int kindIndex)
{
    // The index is cast as it stands, so its numbering has to match the values of ClosingKinds.
    const auto kinds = static_cast<attendance::ClosingKinds>(kindIndex);
    attendance::openWorkList(dbsDB(), WorkVar, kinds, *cdsWork);
    attendance::openOvertimeList(dbsDB(), WorkVar, kinds, *cdsOT);
}
