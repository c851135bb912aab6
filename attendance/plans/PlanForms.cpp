/*
 * Turns one plan form class into three forms through their values, measures the weekly limit on
 * working days, and stores plans read from a worksheet. For the limit, weeklyWorkLoad adds up the
 * stored rows of the week and weeklyWorkLimit weighs the new kind against that sum. For the
 * import, importPlanWorkbook reads a file into rows of text and importPlanRows inserts them within
 * one transaction. A file that can't be read and a standard exception during the inserts both come
 * back as an ImportResult with a message.
 */
#include "attendance/plans/PlanForms.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/office/Workbook.h"

#include <QDateTime>

namespace insa::attendance::plan {

using db::Query;

PlanFormVariant planMonthsVariant()
{
    // Nothing but the object name is set, so this form runs on the defaults of PlanFormVariant.
    return PlanFormVariant { QStringLiteral("frmQBI021") };
}

PlanFormVariant substituteVariant()
{
    PlanFormVariant v { QStringLiteral("frmQBI026") };
    v.table = PlanTable::Monthly;
    v.offer41 = PlanFormVariant::Offer41::Nobody;
    v.teamApproval = false;
    v.substituteColumns = false;
    v.substituteHrRules = false;
    v.substituteText = QStringLiteral("대체휴일");
    v.remarksCarryDates = true;
    v.generationPeriod = false;
    v.generatedRestPart = QStringLiteral("01");
    v.substituteLock = PlanFormVariant::SubstituteLock::Everyone;
    v.weeklyLimit = PlanFormVariant::WeeklyLimit::WorkDays;
    v.hrWritesReplDate = false;
    v.deleteClearsRemark = false;
    return v;
}

PlanFormVariant importVariant()
{
    // The copy has to come first: the table, the rest part '01' and the remark settings stay as
    // set there, and a change to them reaches this form too.
    PlanFormVariant v = substituteVariant();
    v.objectName = QStringLiteral("frmQBI022");
    v.offer41 = PlanFormVariant::Offer41::Everyone;
    v.substituteHoliday = false;
    v.substituteLock = PlanFormVariant::SubstituteLock::Nobody;
    v.weeklyLimit = PlanFormVariant::WeeklyLimit::None;
    v.duplicateNote = QStringLiteral("(다른 사용자가 해당 자료를 이미 등록하였습니다)");
    v.rememberEmployee = false;
    v.importButton = true;
    v.panelEditableWhenIdle = true;
    return v;
}

WeekWorkLoad weeklyWorkLoad(
    db::Connection &db, PlanTable table, const QString &empNo, const QString &day, bool halfDays)
{
    WeekWorkLoad load;
    const std::optional<procs::attendance::WeeklyPeriod> week = procs::attendance::weeklyPeriodOf(db, day);
    // The load goes back with allowedDays empty, which weeklyWorkLimit reads as 0, so even half a
    // day is refused.
    if (!week)
        return load;
    load.allowedDays = week->maxWorkDays;
    // A table name can't be a bound parameter, so it is put into the text; both ends of the week
    // are included.
    Query q(db,
        QStringLiteral("SELECT WORK_KIND FROM %1 WHERE EMP_NO = :pEMP_NO AND PLAN_DATE >= :pFROM AND PLAN_DATE <= :pTO")
            .arg(tableName(table)));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pFROM"), week->fromDate)
        .bind(QStringLiteral("pTO"), week->toDate)
        .exec();
    while (q.next()) {
        const QString kind = q.str(0);
        // Three '01' rows and one '22' row give 7 with `halfDays` and 6 without it; other kinds
        // add nothing.
        if (kind == QLatin1String("01"))
            load.halfDays += 2;
        else if (halfDays && (kind == QLatin1String("22") || kind == QLatin1String("23")))
            load.halfDays += 1;
    }
    return load;
}

Verdict weeklyWorkLimit(const WeekWorkLoad &load, const QString &kind)
{
    // Whatever isn't '01' weighs 1 here, rest kinds too, so the caller decides which kinds are put
    // to the limit.
    const int weight = kind == QLatin1String("01") ? 2 : 1;
    // Five allowed days are 10 half days: a load of 8 takes another '01' (10), a load of 9 refuses
    // it (11) but still takes a '22' (10).
    if (2 * load.allowedDays.value_or(0) >= load.halfDays + weight)
        return Verdict::pass();
    return Verdict::refuse(QStringLiteral("근무를 선택 할수 없습니다."), QStringLiteral("입력오류"));
}

namespace {

// The kinds typed as numbers lose their leading zero in the worksheet.
QString planKind(const QString &cell)
{
    // "1" becomes "01", while "22" or a digit outside this list stays as it is.
    static const QStringList shortKinds { QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("6"),
        QStringLiteral("7"), QStringLiteral("8") };
    return shortKinds.contains(cell) ? QStringLiteral("0") + cell : cell;
}

} // namespace

ImportResult importPlanRows(db::Connection &db, PlanTable table, const QList<QStringList> &rows,
    const QString &userEmpNo, const QString &userIp)
{
    ImportResult result;
    if (rows.isEmpty())
        return result;
    const QStringList dates = rows.first();
    // A position past the end reads as empty, so short rows, or a last employee without a shift
    // row, need no check in the loop.
    auto cell = [&rows](int row, int column) {
        return row < rows.size() && column < rows.at(row).size() ? rows.at(row).at(column).trimmed() : QString();
    };
    // Declared outside the try block so that the catch can name the employee; empty if the failure
    // comes before the first one.
    QString empNo;
    try {
        // Read once, so all rows of an import carry the same U_DATE.
        const QString now = db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        db::Transaction tx(db);
        // %2 and %3 must name the same columns in the same order: two for the monthly table, which
        // also has BON_APPR_YN, one otherwise.
        Query insert(db,
            QStringLiteral(
                "INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, AFF_APPR_YN, FINA_APPR_YN, "
                "%2 U_EMP_NO, U_DATE, U_IP) VALUES (:pPLAN_MONT, :pEMP_NO, :pPLAN_DATE, :pWORK_KIND, "
                ":pWORK_PART, 'N', 'N', %3 :pU_EMP_NO, :pU_DATE, :pU_IP)")
                .arg(tableName(table),
                    table == PlanTable::Monthly ? QStringLiteral("TEAM_APPR_YN, BON_APPR_YN,")
                                                : QStringLiteral("TEAM_APPR_YN,"),
                    table == PlanTable::Monthly ? QStringLiteral("'N', 'N',") : QStringLiteral("'N',")));
        int row = 1;
        while (row < rows.size()) {
            // Moving by one row lets blank lines stand between employees without breaking the
            // pairs of kind row and shift row.
            if (cell(row, 0).isEmpty()) {
                ++row;
                continue;
            }
            const QString month = cell(row, 0);
            empNo = cell(row, 1);
            for (int column = 2; column < dates.size(); ++column) {
                // Only an empty date skips the column; an empty kind under a date is still
                // inserted.
                const QString date = cell(0, column);
                if (date.isEmpty())
                    continue;
                insert.bind(QStringLiteral("pPLAN_MONT"), month)
                    .bind(QStringLiteral("pEMP_NO"), empNo)
                    .bind(QStringLiteral("pPLAN_DATE"), date)
                    .bind(QStringLiteral("pWORK_KIND"), planKind(cell(row, column)))
                    .bind(QStringLiteral("pWORK_PART"), cell(row + 1, column));
                insert.bind(QStringLiteral("pU_EMP_NO"), userEmpNo)
                    .bind(QStringLiteral("pU_DATE"), now)
                    .bind(QStringLiteral("pU_IP"), userIp);
                insert.exec();
                ++result.inserted;
            }
            row += 2;
        }
        tx.commit();
    } catch (const std::exception &e) {
        // The count falls back to 0 because commit() was not completed, whatever had been inserted
        // by then.
        result = { false, 0,
            QStringLiteral("작업이 취소되었습니다. Data확인요망-") + empNo + QStringLiteral(" ")
                + QString::fromUtf8(e.what()) };
    }
    return result;
}

ImportResult importPlanWorkbook(
    db::Connection &db, PlanTable table, const QString &file, const QString &userEmpNo, const QString &userIp)
{
    // The first row holds the plan's dates; the readers say why they refused a file.
    QString why;
    const std::optional<QList<QStringList>> rows = office::readFirstWorksheet(file, 0, &why);
    if (!rows)
        return { false, 0,
            QStringLiteral("작업이 취소되었습니다. Data확인요망- ") + file
                + (why.isEmpty() ? QString() : QStringLiteral(" ") + why) };
    return importPlanRows(db, table, *rows, userEmpNo, userIp);
}

} // namespace insa::attendance::plan

TfrmQBI026::TfrmQBI026(QWidget *parent)
    : TfrmQBI021(insa::attendance::plan::substituteVariant(), parent)
{
}

TfrmQBI022::TfrmQBI022(QWidget *parent)
    : TfrmQBI021(insa::attendance::plan::importVariant(), parent)
{
}
