/*
 * Builds the two monthly overtime total screens from one class: a Variant holds what differs,
 * layoutOf turns it into the columns of the shared month form, and the overrides supply the SQL.
 * The base form gets a department list, a matrix and a row list, all read from the actual overtime
 * table and filtered with the same kind flags. openMatrix serves both the matrix of one department
 * and the export of the whole company; an empty department code selects the second. The management
 * flag must stay in step between layoutOf and openMatrix, because the wage columns laid out by one
 * are selected by the other.
 */
#include "overtime/QBS110.h"

#include "database/procs/overtime/OtMonth.h"
#include "database/procs/overtime/OtPay.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace insa;
using widgets::MemColumn;

namespace {

// Both screens read their hours from this table; only the table that gives the month's HR mark
// differs by variant.
const QString kActual = QStringLiteral("QB070MS");
// Positions whose holders get overtime: the department counts and the matrix.
const QString kAllPositions = QStringLiteral("'13', '14', '15', '16', '17', '18', '19', '51', '23'");

// A free function working on the passed variant, because it runs while the base class is being
// constructed, before m_variant holds anything.
TfrmOtMonth::Layout layoutOf(const TfrmOtMonthTotals::Variant &v)
{
    TfrmOtMonth::Layout l;
    l.objectName = v.objectName;
    l.caption = v.caption;
    l.deptColumns = { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 140 },
        { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 },
        { QStringLiteral("SECT_APPR_OX"), QStringLiteral("팀장"), 45 },
        { QStringLiteral("PART_APPR_OX"), QStringLiteral("파트장"), 45 } };
    l.listTeamTitle = QStringLiteral("팀장");
    l.matrixFixed = v.matrixFixed;
    l.excelFixed = { MemColumn(QString(), 20), MemColumn(QStringLiteral("부서"), 60),
        MemColumn(QStringLiteral("사원"), 60), MemColumn(QStringLiteral("구분"), 30) };
    MemColumn total(QStringLiteral("합계"), v.totalWidth);
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    l.closing = { total };
    // The wage heading, the closing mode and the day totals are switched on together, for the
    // matrix and the export alike. The account department is set for the export only, since
    // openMatrix selects ANN_ACC_DEPT_NAME only when no single department is asked for.
    if (v.management) {
        MemColumn wage(QStringLiteral("기본임금"), 85);
        wage.alignment = total.alignment;
        l.closing << wage;
        l.matrix.closing = l.excel.closing = overtime::OtMatrixLayout::Closing::Wage;
        l.matrix.dayTotals = l.excel.dayTotals = true;
        l.excel.accountDepartment = true;
    }
    l.excel.departmentColumn = true;
    return l;
}

} // namespace

TfrmOtMonthTotals::TfrmOtMonthTotals(const Variant &variant, QWidget *parent)
    : TfrmOtMonth(layoutOf(variant), parent)
    , m_variant(variant)
{
}

QString TfrmOtMonthTotals::readMonthApproval()
{
    return overtime::OtMonthHrApproval(dbsDB(), m_variant.approvalTable, kActual, WorkVar.FromDate, WorkVar.ToDate);
}

QString TfrmOtMonthTotals::departmentListSQL(const QString &rightsFilter) const
{
    // A team is marked as soon as one of its actual rows carries the team level.
    return overtime::OtDepartmentListSQL(kActual, overtime::OtTeamMark::Any, kindFlags(), kAllPositions, rightsFilter);
}

void TfrmOtMonthTotals::openMatrix(data::DataSet *target, const QString &deptCode)
{
    const bool one = !deptCode.isEmpty();
    const bool wage = m_variant.management;
    const QString empNo = QStringLiteral("B.EMP_NO");
    QString sql = QStringLiteral("SELECT ");
    // Each optional piece ends with a comma and a space, so the employee columns can follow
    // directly whichever pieces were added. A missing wage shows as 0; this matters for a single
    // department, where the wage is left joined.
    if (wage)
        sql += QStringLiteral("COALESCE(W.NORM_AMT, 0) NORM_AMT, ");
    if (!one) {
        sql += QStringLiteral("C.SORT_ORD, C.DEPT_CODE, C.DEPT_NAME, ");
        // The account department of the order in force at the period's end, named as then.
        if (wage)
            sql += DeptPathSQL(SqlExpr(AnnAsOfSQL(SqlExpr(empNo), WorkVar.ToDate, QStringLiteral("ANN_ACC_DEPT_CODE"))),
                       WorkVar.ToDate, {}, true)
                + QStringLiteral(" ANN_ACC_DEPT_NAME, ");
    }
    // Every eligible employee of the department, with or without overtime; the full export of the
    // management totals takes only those with daily rows and a basic wage.
    const bool inner = !one && wage;
    sql += EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), WorkVar.ToDate, true)
        + QStringLiteral("OT.* FROM QA010MS B ") + (inner ? QStringLiteral("JOIN ") : QStringLiteral("LEFT JOIN "))
        + overtime::OtEmployeeDaysSQL(monthGrid(), kActual, one) + QStringLiteral(" OT ON OT.OT_EMP_NO = B.EMP_NO ");
    if (wage)
        sql += (inner ? QStringLiteral("JOIN ") : QStringLiteral("LEFT JOIN "))
            + overtime::OtNormWageSQL(dbsDB().engine()) + QStringLiteral(" W ON W.EMP_NO = B.EMP_NO ");
    if (one) {
        // The variant's order is placed straight after ORDER BY and followed by a comma, so
        // matrixOrder must not be empty. The employee number comes last to keep the order of
        // namesakes fixed.
        sql += QStringLiteral("WHERE 1 = 1") + overtime::OtEligibleSQL(QStringLiteral("B."), kindFlags(), kAllPositions)
            + QStringLiteral(" AND ") + overtime::OtDeptAtEndSQL(empNo) + QStringLiteral(" = :pDEPT_CODE ORDER BY ")
            + m_variant.matrixOrder + QStringLiteral(", B.EMP_NO");
    } else {
        // The department is the one held at the period's end, and this is an inner join: an
        // employee whose department is not in the list of that day drops out. The positions come
        // from the variant here, so the management export leaves out '23', which the matrix of one
        // department includes.
        sql += QStringLiteral("JOIN ") + DeptAsOfSQL(SqlExpr(QStringLiteral(":pEND_DATE")))
            + QStringLiteral(" C ON C.DEPT_CODE = ") + overtime::OtDeptAtEndSQL(empNo) + QStringLiteral(" WHERE 1 = 1")
            + overtime::OtEligibleSQL(QStringLiteral("B."), kindFlags(), m_variant.summaryPositions);
    }
    openOn(target, sql, deptCode);
    // The full export has no ORDER BY; its rows are sorted in the opened data set, so each field
    // named here must be among the selected columns.
    if (!one)
        target->setIndexFieldNames(QStringLiteral("SORT_ORD;DEPT_CODE;EMP_POS_CODE;EMP_K_NAME;EMP_NO"));
}

QString TfrmOtMonthTotals::rowListSQL() const
{
    return overtime::OtRowListSQL(kActual, true, kindFlags(), m_variant.listOrder);
}

// The variant is filled by position, in the order of the struct's fields. Several neighbouring
// fields are strings, so a field inserted or moved there can shift the values without a compile
// error.
TfrmQBS110::TfrmQBS110(QWidget *parent)
    : TfrmOtMonthTotals(
        { QStringLiteral("frmQBS110"), QStringLiteral("OT 월 집계(관리)"), kActual,
            { MemColumn(QString(), 20), MemColumn(QStringLiteral("사원"), 60), MemColumn(QStringLiteral("구분"), 30) },
            35, true, QStringLiteral("B.EMP_ACC_DEPT_CODE DESC, B.EMP_CLS_CODE, B.EMP_POS_CODE, B.EMP_K_NAME"),
            QStringLiteral("'13', '14', '15', '16', '17', '18', '19', '51'"),
            QStringLiteral("A.WORK_DATE, C.EMP_ACC_DEPT_CODE DESC, C.EMP_POS_CODE, C.EMP_CLS_CODE, C.EMP_K_NAME") },
        parent)
{
}

TfrmQBS115::TfrmQBS115(QWidget *parent)
    : TfrmOtMonthTotals(
        { QStringLiteral("frmQBS115"), QStringLiteral("OT 월 집계"), QStringLiteral("QB060MS"),
            { MemColumn(QString(), 20), MemColumn(QStringLiteral("사원"), 72), MemColumn(QStringLiteral("성명"), 45) },
            37, false, QStringLiteral("B.EMP_POS_CODE, B.EMP_CLS_CODE, B.EMP_K_NAME"), kAllPositions,
            QStringLiteral("A.WORK_DATE, C.EMP_POS_CODE, C.EMP_K_NAME") },
        parent)
{
}
