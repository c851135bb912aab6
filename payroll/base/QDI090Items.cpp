// The "지급항목" and "공제항목" tabs of the pay base screen: fixed allowances (QD041DT, dates) and
// fixed deductions (QD042DT, months) per pay code, shown as time slices.

#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/PayRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/base/QDI090.h"
#include "platform/data/DataSet.h"
#include "platform/data/Format.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>
#include <QHash>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// Set on the name boxes in buildItemTab. The names come from the catalogue by a join, and saveItem
// does not write them to the item table.
const char kItemAlwaysReadOnly[] = "insaAlwaysReadOnly";
// The middle part 0 keeps the hyphen out of the stored value: the box shows 2024-03 while the
// field holds 202403, the six-digit form that the queries and comparisons here work with.
const QString kItemMonthMask = QStringLiteral("9999-99;0;");
// The extra-income items belong to their own screen: never shown, counted or dated here.
const QString kNotExtraIncome = QStringLiteral(" AND %1ALLW_CODE NOT IN ('Z012', 'Z013', 'Z014')");

// The pay codes offered on both tabs.
const struct
{
    // Button index and table position are the same thing: buildItemTab puts each code on its
    // button as the tooltip, and chosenPayCode reads it from there. The first entry is the one
    // selected at the start.
    const char *caption, *code;
} kPayCodes[] = {
    { "급여", "01" },
    { "상여", "02" },
    { "소급", "03" },
    { "년차", "04" },
    { "적치휴무", "05" },
    { "봉사료", "06" },
    { "격려금", "07" },
    { "성과급", "08" },
    { "특별상여", "09" },
    { "판촉성과급", "10" },
};

// The summary stays as it was while one of these is chosen.
bool keepsSummary(const QString &payCode)
{
    // allwSummary returns at once for these codes, so the four figures on screen remain those
    // worked out for the code chosen before.
    return payCode == QLatin1String("03") || payCode == QLatin1String("04") || payCode == QLatin1String("09");
}

// The words of one tab: table, columns and messages.
struct ItemWords
{
    // words() fills this struct by position with fourteen strings. Inserting or swapping a member
    // without changing both lists there still compiles, but puts table or column names in the
    // wrong places of the SQL.
    QString table, code, start, end, amount, remark, catalogue, sortOrder, name;
    QString word; // "지급", "공제"
    QString startWord; // "지급시작일", "공제시작년월"
    QString endWord;
    QString keyLine; // "일자 : ", "년월 : "
    // Stands in for a missing end in the SQL comparisons and in keepsItemList. It is compared as
    // text, so it must have the format of the real values and sort after them.
    QString open; // the open end
};

ItemWords words(bool allw)
{
    // Allowances run by day, so their ends are ISO dates and the open end is one too.
    if (allw)
        return { QStringLiteral("QD041DT"), QStringLiteral("ALLW_CODE"), QStringLiteral("PALW_BGN_DATE"),
            QStringLiteral("PALW_END_DATE"), QStringLiteral("PALW_AMT"), QStringLiteral("PALW_REM"),
            QStringLiteral("QD020MS"), QStringLiteral("ALLW_SORT_ORD"), QStringLiteral("ALLW_NAME"),
            QStringLiteral("지급"), QStringLiteral("지급시작일"), QStringLiteral("지급종료일"),
            QStringLiteral("일자 : "), QStringLiteral("2100-01-01") };
    // Deductions run by month as six digits, so the open end is 999999, which sorts after any real
    // month.
    return { QStringLiteral("QD042DT"), QStringLiteral("DEDU_CODE"), QStringLiteral("PDED_BGN_YM"),
        QStringLiteral("PDED_END_YM"), QStringLiteral("PDED_AMT"), QStringLiteral("PDED_REM"),
        QStringLiteral("QD030MS"), QStringLiteral("DEDU_SORT_ORD"), QStringLiteral("DEDU_NAME"), QStringLiteral("공제"),
        QStringLiteral("공제시작년월"), QStringLiteral("공제종료년월"), QStringLiteral("년월 : "),
        QStringLiteral("999999") };
}

// The day (month) after an end: the next reference date (month) it makes.
QString after(bool allw, const QString &end)
{
    // An open slice has no following date. The empty result is skipped by keepsItemList.
    if (end.isEmpty())
        return QString();
    // An allowance ending 2024-02-29 gives 2024-03-01. The result must equal what ADD_DAYS yields
    // in referenceDates, because keepsItemList looks it up there as text.
    if (allw)
        return QDate::fromString(end, Qt::ISODate).addDays(1).toString(Qt::ISODate);
    // A day is appended because QDate needs a full date: 202412 becomes 2024-12-01, one month
    // later 2025-01-01, and is cut back to 202501.
    return QDate::fromString(end + QStringLiteral("01"), QStringLiteral("yyyyMMdd"))
        .addMonths(1)
        .toString(QStringLiteral("yyyyMM"));
}

// The rows of the employee and pay code (as table R), the extra-income items left out for
// allowances.
QString ownRows(bool allw, const QString &alias)
{
    // The text contains :pEMP_NO and :pPAY_CODE, so each query built with it must bind both. The
    // alias goes in with its dot for the exclusion, giving for example R.ALLW_CODE NOT IN (...).
    const ItemWords w = words(allw);
    return QStringLiteral("%1.EMP_NO = :pEMP_NO AND %1.PAY_CODE = :pPAY_CODE").arg(alias)
        + (allw ? kNotExtraIncome.arg(alias + u'.') : QString());
}

} // namespace

void TfrmQDI090::buildItemTab(bool allw)
{
    // Both tabs are built by one pass that differs in suffix, words and a few columns. The
    // controls are kept in locals and handed to the members of the tab at the end, so the members
    // must not be used before that.
    QWidget *tab = allw ? tshAllw : tshDedu;
    const QString suffix = allw ? QStringLiteral("Allw") : QStringLiteral("Dedu");
    const ItemWords w = words(allw);
    // Has to come first: the data set and the two panels fetched below by object name are expected
    // to exist after it.
    buildListTab(tab, suffix);
    // findChild goes by object name and returns null when nothing matches, so the "cds", "pan",
    // "Display" and "Input" parts must stay in step with the names buildListTab gives.
    auto *rows = findChild<data::DataSet *>(QStringLiteral("cds") + suffix);
    auto *dates = Builder::dataSet(this, QStringLiteral("cds") + suffix + QStringLiteral("Date"));
    auto *display = tab->findChild<widgets::Panel *>(QStringLiteral("pan") + suffix + QStringLiteral("Display"));
    auto *input = tab->findChild<widgets::Panel *>(QStringLiteral("pan") + suffix + QStringLiteral("Input"));

    Builder d(display);
    QStringList captions;
    for (const auto &p : kPayCodes)
        captions << QString::fromUtf8(p.caption);
    auto *codes = d.radioGroup(QStringLiteral("rdg") + suffix + QStringLiteral("PAY_CODE"), QString(), captions, 5);
    // As on the history tab, the tooltip is where the pay code is kept for chosenPayCode; it is
    // data, not just a hint.
    for (int i = 0; i < codes->count(); ++i)
        codes->button(i)->setToolTip(QString::fromLatin1(kPayCodes[i].code));
    // Selected before the click handler is connected, so building the tab runs no query.
    codes->setItemIndex(0);
    Builder lists = d.row();
    const QString dateField = allw ? QStringLiteral("PALW_DATE") : QStringLiteral("PDED_YM");
    // An ISO date is readable as it is, so allowances show the key field itself. A month such as
    // 202403 is shown through a second field ending in _DISP, filled in loadItemDates.
    auto *dateGrid = lists.grid(QStringLiteral("rgr") + suffix + QStringLiteral("Date"), dates,
        { column(allw ? dateField : dateField + QStringLiteral("_DISP"),
            allw ? QStringLiteral("기준일자") : QStringLiteral("기준년월"), 80, Qt::AlignCenter) });
    auto *rowGrid = lists.grid(QStringLiteral("rgr") + suffix, rows,
        { column(w.name, allw ? QStringLiteral("지급명") : QStringLiteral("공제명"), 120),
            column(allw ? w.start : w.start + QStringLiteral("_DISP"), w.startWord, 85, Qt::AlignCenter),
            column(allw ? w.end : w.end + QStringLiteral("_DISP"), w.endWord, 85, Qt::AlignCenter),
            payroll::amountColumn(allw ? "PALW_AMT" : "PDED_AMT", allw ? "지급금액" : "공제금액", 90),
            column(w.remark, QStringLiteral("비고"), 150) });
    if (allw) {
        Builder sum = d.row();
        // Makes a caption and a right-aligned value label for one figure. The caption's name comes
        // from the value's by replacing the first three letters: wlbAllwOT_AMT gives
        // lblAllwOT_AMT.
        auto figure = [&](const char *name, const char *caption) {
            sum.label(QStringLiteral("lbl") + QLatin1String(name).mid(3), QString::fromUtf8(caption));
            auto *value = sum.label(QLatin1String(name), QString());
            value->setMinimumWidth(80);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return value;
        };
        wlbAllwBASIC_AMT = figure("wlbAllwBASIC_AMT", "기본급");
        wlbAllwOT_AMT = figure("wlbAllwOT_AMT", "시간외수당");
        wlbAllwETC_AMT = figure("wlbAllwETC_AMT", "기타수당");
        wlbAllwTOT_AMT = figure("wlbAllwTOT_AMT", "합계액");
    }
    auto *count = d.label(QStringLiteral("lbl") + suffix + QStringLiteral("RecordCount"), QString());

    Builder in(input);
    in.captionWidth(80);
    Builder code = in.row();
    auto *codeEdit = code.dbEdit(QStringLiteral("ded") + suffix + w.code,
        allw ? QStringLiteral("지급  항목") : QStringLiteral("공 제  항 목"), rows, w.code, 50);
    // Limits typing only. What saveItem accepts is the full width of the code column as read from
    // the database.
    codeEdit->setMaxLength(4);
    auto *button = code.add<TPopupBtn>(QStringLiteral("ppw") + suffix + w.code);
    auto *nameEdit = code.dbEdit(QStringLiteral("ded") + suffix + w.name, QString(), rows, w.name);
    // The name belongs to the code in the catalogue, so it is shown but not meant to be typed.
    nameEdit->setProperty(kItemAlwaysReadOnly, true);
    auto *amount = in.dbEdit(QStringLiteral("ded") + suffix + w.amount,
        allw ? QStringLiteral("지급  금액") : QStringLiteral("공 제  금 액"), rows, w.amount, 100);
    // Minus sign and thousands commas count towards the ten characters, since saveItem accepts
    // both in the box.
    amount->setMaxLength(10);
    amount->setAlignment(Qt::AlignRight);
    auto *remark = in.dbEdit(QStringLiteral("ded") + suffix + w.remark,
        allw ? QStringLiteral("비      고") : QStringLiteral("비        고"), rows, w.remark);
    if (allw) {
        cdsAllw = rows;
        cdsAllwDate = dates;
        rdgAllwPAY_CODE = codes;
        rgrAllw = rowGrid;
        rgrAllwDate = dateGrid;
        panAllwDisplay = display;
        panAllwInput = input;
        lblAllwRecordCount = count;
        dedAllwALLW_CODE = codeEdit;
        ppwAllwALLW_CODE = button;
        dedAllwALLW_NAME = nameEdit;
        dedAllwPALW_AMT = amount;
        dedAllwPALW_REM = remark;
        // These two date boxes are not tied to the data set, unlike the other inputs. saveItem has
        // to read them with GetDateText and put the values into the row itself.
        medAllwPALW_BGN_DATE = in.dateEdit(QStringLiteral("medAllwPALW_BGN_DATE"), QStringLiteral("지급시작일"));
        medAllwPALW_END_DATE = in.dateEdit(QStringLiteral("medAllwPALW_END_DATE"), QStringLiteral("지급종료일"));
    } else {
        cdsDedu = rows;
        cdsDeduDate = dates;
        rdgDeduPAY_CODE = codes;
        rgrDedu = rowGrid;
        rgrDeduDate = dateGrid;
        panDeduDisplay = display;
        panDeduInput = input;
        lblDeduRecordCount = count;
        dedDeduDEDU_CODE = codeEdit;
        ppwDeduDEDU_CODE = button;
        dedDeduDEDU_NAME = nameEdit;
        dedDeduPDED_AMT = amount;
        dedDeduPDED_REM = remark;
        // The month boxes are bound to the row, so saveItem calls updateField on them and then
        // reads the fields.
        dedDeduPDED_BGN_YM = in.dbEdit(QStringLiteral("dedDeduPDED_BGN_YM"), QStringLiteral("공제시작년월"), rows,
            QStringLiteral("PDED_BGN_YM"), 70);
        dedDeduPDED_END_YM = in.dbEdit(QStringLiteral("dedDeduPDED_END_YM"), QStringLiteral("공제종료년월"), rows,
            QStringLiteral("PDED_END_YM"), 70);
    }

    // After a new pay code the date list is rebuilt, which brings the rows along. The summary is
    // called separately, because when no date is found loadItemDates returns without reaching
    // dateListAfterScroll.
    connect(codes, &widgets::RadioGroup::clicked, this, widgets::handler(this, [this, allw] {
        // With neither the pay base list nor this tab's date list open there is nothing to reload;
        // the choice then just waits for the next load.
        if (!cdsPay->isActive() && !(allw ? cdsAllwDate : cdsDeduDate)->isActive())
            return;
        loadItemDates(allw);
        if (allw)
            allwSummary();
        if (Mode != 0)
            RefreshListState();
    }));
    // Choosing a reference date loads the rows in force on it. loadItemDates mutes this through
    // NoAllwDetail or NoDeduDetail while it fills the list.
    connect(
        dates, &data::DataSet::afterScroll, this, widgets::handler(this, [this, allw] { dateListAfterScroll(allw); }));
}

QString TfrmQDI090::chosenPayCode(bool allw) const
{
    // An empty result means no button is selected. The value comes from the tooltip set in
    // buildItemTab.
    const widgets::RadioGroup *g = allw ? rdgAllwPAY_CODE : rdgDeduPAY_CODE;
    const int i = g->itemIndex();
    return i < 0 ? QString() : g->button(i)->toolTip();
}

QString TfrmQDI090::chosenPayCaption(bool allw) const
{
    // The caption goes into the messages of saveItem and deleteItem and into PAY_NAME of a new
    // row.
    const widgets::RadioGroup *g = allw ? rdgAllwPAY_CODE : rdgDeduPAY_CODE;
    const int i = g->itemIndex();
    return i < 0 ? QString() : g->button(i)->text();
}

QStringList TfrmQDI090::referenceDates(bool allw) const
{
    // Finds the dates on which the set of rows in force changes: each start, and the day or month
    // after each end. With one slice from 2024-01-01 to 2024-06-30 and another from 2024-03-01
    // without end, the result is 2024-07-01, 2024-03-01, 2024-01-01, newest first.
    const ItemWords w = words(allw);
    // The same step as after(), done in SQL. For months, 202412 is opened up to 2024-12-01, moved
    // to 2025-01-01, cut to 2025-01 and stripped to 202501. Change both together, or keepsItemList
    // will stop finding its dates.
    const QString next = allw ? QStringLiteral("ADD_DAYS(R.PALW_END_DATE, 1)")
                              : QStringLiteral("REPLACE(SUBSTR(ADD_MONTHS(SUBSTR(R.PDED_END_YM, 1, 4) || '-' ||"
                                               " SUBSTR(R.PDED_END_YM, 5, 2) || '-01', 1), 1, 7), '-', '')");
    // UNION drops a date that is both a start and the day after another end. EXISTS drops dates on
    // which nothing is in force: after a last slice ending 2024-06-30, the date 2024-07-01 is not
    // listed. A missing end counts as the open end.
    const QString sql = QStringLiteral("SELECT D.REF_DATE FROM (SELECT R.%1 REF_DATE FROM %2 R WHERE %3"
                                       " UNION SELECT %4 FROM %2 R WHERE %3 AND R.%5 IS NOT NULL) D"
                                       " WHERE EXISTS (SELECT 1 FROM %2 S WHERE %6 AND S.%1 <= D.REF_DATE"
                                       " AND COALESCE(S.%5, '%7') >= D.REF_DATE) ORDER BY D.REF_DATE DESC")
                            .arg(w.start, w.table, ownRows(allw, QStringLiteral("R")), next, w.end,
                                ownRows(allw, QStringLiteral("S")), w.open);
    // Each placeholder stands several times in the text but is bound once, by name.
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pEMP_NO"), searchedEmpNo()).bind(QStringLiteral("pPAY_CODE"), chosenPayCode(allw));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.str(0);
    return out;
}

void TfrmQDI090::loadItemDates(bool allw)
{
    data::DataSet *dates = allw ? cdsAllwDate : cdsDeduDate;
    data::DataSet *rows = allw ? cdsAllw : cdsDedu;
    const QString field = allw ? QStringLiteral("PALW_DATE") : QStringLiteral("PDED_YM");
    // The result is also kept in ShownAllwDates or ShownDeduMonths, so keepsItemList can later
    // compare what is on screen with what is stored.
    const QStringList found = referenceDates(allw);
    (allw ? ShownAllwDates : ShownDeduMonths) = found;
    // A reference to the member flag, so setting it here is seen by dateListAfterScroll at once.
    // Without it, each date appended below could trigger a query for its rows.
    bool &quiet = allw ? NoAllwDetail : NoDeduDetail;
    quiet = true;
    // The list lives in memory and is defined anew each time: close it, drop the old fields, add
    // the fields, then create it. The fields must be there before createDataSet.
    dates->close();
    dates->clearFields();
    // Ten characters hold 2024-03-01, six hold 202403.
    dates->addField(field, data::FieldType::String, allw ? 10 : 6);
    if (!allw)
        dates->addField(field + QStringLiteral("_DISP"), data::FieldType::String, 7);
    dates->createDataSet();
    for (const QString &d : found) {
        dates->append();
        dates->fieldByName(field).setAsString(d);
        if (!allw)
            dates->fieldByName(field + QStringLiteral("_DISP")).setAsString(payroll::shownMonth(d));
        dates->post();
    }
    // Cleared before the cursor goes to the first date; left set, it would make
    // dateListAfterScroll return without loading any rows.
    quiet = false;
    // Mode 3 is the state in which saveItem inserts. Otherwise the rows are closed, so nothing of
    // the former employee or pay code stays visible.
    if (found.isEmpty()) {
        dates->close();
        // A new row needs an open list to go into.
        if (Mode == 3)
            loadItemRows(allw);
        else
            rows->close();
        return;
    }
    dates->first();
    // Called directly, so the rows are loaded whether or not moving to the first date signals a
    // scroll.
    dateListAfterScroll(allw);
}

void TfrmQDI090::loadItemRows(bool allw)
{
    const ItemWords w = words(allw);
    data::DataSet *dates = allw ? cdsAllwDate : cdsDeduDate;
    // Without a reference date the day is empty, and no start date is at or before it. The list
    // then opens with its fields but without rows, which is what an insert into an empty tab
    // needs.
    const QString day = dates->isActive() && !dates->isEmpty()
        ? dates->fieldByName(allw ? QStringLiteral("PALW_DATE") : QStringLiteral("PDED_YM")).asString()
        : QString();
    const QString columns = allw
        ? QStringLiteral("A.ALLW_CODE, C.ALLW_NAME, A.PALW_BGN_DATE, A.PALW_END_DATE, A.PALW_AMT,"
                         " A.PALW_REM")
        : QStringLiteral("A.DEDU_CODE, A.PDED_BGN_YM, A.PDED_END_YM, C.DEDU_NAME, A.PDED_AMT,"
                         " A.PDED_REM, ")
            + payroll::shownMonthSql(QStringLiteral("A.PDED_BGN_YM")) + QStringLiteral(" PDED_BGN_YM_DISP, ")
            + payroll::shownMonthSql(QStringLiteral("A.PDED_END_YM")) + QStringLiteral(" PDED_END_YM_DISP");
    // A row is in force when its start is not after the day and its end, or the open end, is not
    // before it; both limits count. The sort column is selected as a field too, because saveItem
    // fills it for a new row. Text comparison works since day, start and end share one format.
    settings::openList(allw ? cdsAllw : cdsDedu,
        QStringLiteral("SELECT C.%1, A.PAY_CODE, ").arg(w.sortOrder)
            + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE"))
            + QStringLiteral(" PAY_NAME, %1 FROM %2 A LEFT JOIN %3 C ON C.%4 = A.%4 WHERE %5 AND A.%6 <= :pDAY"
                             " AND COALESCE(A.%7, '%8') >= :pDAY ORDER BY C.%9, A.%4")
                  .arg(columns, w.table, w.catalogue, w.code, ownRows(allw, QStringLiteral("A")), w.start, w.end,
                      w.open, w.sortOrder),
        { { QStringLiteral("pEMP_NO"), searchedEmpNo() }, { QStringLiteral("pPAY_CODE"), chosenPayCode(allw) },
            { QStringLiteral("pDAY"), day } });
    data::DataSet *rows = allw ? cdsAllw : cdsDedu;
    rows->fieldByName(w.amount).setDisplayFormat(QStringLiteral("#,##0"));
    // The input boxes show the raw month fields, so they need the mask; the grid uses the _DISP
    // columns instead.
    if (!allw)
        for (const QString &f : { w.start, w.end })
            rows->fieldByName(f).setEditMask(kItemMonthMask);
}

void TfrmQDI090::dateListAfterScroll(bool allw)
{
    // Set while loadItemDates fills the list, when the current date is just the last one appended.
    if (allw ? NoAllwDetail : NoDeduDetail)
        return;
    loadItemRows(allw);
    QWidget *tab = allw ? tshAllw : tshDedu;
    data::DataSet *rows = allw ? cdsAllw : cdsDedu;
    if (Mode != 0)
        SetPanelState(tab, StateBrowse);
    // An empty list has no current row for dataSetAfterScroll to work on, so the input panel is
    // set directly.
    if (rows->isEmpty())
        SetPanelEditable(allw ? panAllwInput : panDeduInput, true, false);
    else
        dataSetAfterScroll(rows);
    // The summary is worked out for the selected date, so it has to follow each change of date.
    if (allw)
        allwSummary();
}

void TfrmQDI090::allwSummary()
{
    // Leaves the labels as they are; it does not clear them.
    if (keepsSummary(chosenPayCode(true)))
        return;
    const QString empNo = searchedEmpNo();
    // Falls back to today when the chosen pay code has no dates. The day comes from the chosen
    // code's list, but the amounts below are those of the regular pay on that day.
    const QString day = cdsAllwDate->isActive() && !cdsAllwDate->isEmpty()
        ? cdsAllwDate->fieldByName(QStringLiteral("PALW_DATE")).asString()
        : QDate::currentDate().toString(Qt::ISODate);
    // Regular pay ('01') in force at the day, by item.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT A.ALLW_CODE, SUM(A.PALW_AMT) FROM QD041DT A WHERE A.EMP_NO = :pEMP_NO AND A.PAY_CODE = '01'"
            " AND A.PALW_BGN_DATE <= :pDAY AND COALESCE(A.PALW_END_DATE, '2100-01-01') >= :pDAY")
            + kNotExtraIncome.arg(QStringLiteral("A.")) + QStringLiteral(" GROUP BY A.ALLW_CODE"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDAY"), day);
    q.exec();
    QHash<QString, qint64> amounts;
    // One sum per item. A missing key and a stored 0 mean different things below, hence the
    // contains() tests.
    while (q.next())
        amounts.insert(q.str(0), q.int64(1));
    qint64 basic = amounts.value(QStringLiteral("A001"));
    // An entry of 0 for A001 asks for the amount from the table, an entry above 0 is used as it
    // stands, and without an entry basic pay stays 0. Step and class are both looked up as of the
    // same day.
    if (amounts.contains(QStringLiteral("A001")) && basic == 0) {
        // The step table's basic pay for the employee's step and class at the day.
        const QString step = procs::payroll::salaryStepAt(dbsDB(), empNo, day);
        const QString cls = GetQueryValues(AnnAsOfSQL(empNo, day, QStringLiteral("ANN_CLS_CODE")));
        // toLongLong turns an empty or non-numeric answer into 0.
        basic
            = GetQueryValues(RefTableSQL(1, day, cls, step, {}, QStringLiteral("SCLS_BASIC_AMT"), false)).toLongLong();
    }
    qint64 overtime = amounts.value(QStringLiteral("A002"));
    if (amounts.contains(QStringLiteral("A002")) && overtime == 0) {
        // Three hours at 150 % of the hourly wage of the month's hours (information value 50, 209 by
        // default), cut down to tens.
        const qint64 base = basic + amounts.value(QStringLiteral("B001")) + amounts.value(QStringLiteral("B002"))
            + amounts.value(QStringLiteral("B003"));
        // Three hours at 1.5 are 4.5, written as 45 over 10 to stay in whole numbers. With a base
        // of 2,500,000 and a divisor of 209: 112,500,000 / 2,090 = 53,827, and / 10 * 10 cuts it
        // to 53,820. Multiplying first keeps the precision, and basic pay must be settled before
        // this line.
        overtime = base * 45 / (procs::payroll::storedPayDivisor(dbsDB()) * 10) / 10 * 10;
    }
    qint64 other = 0;
    // Adds the remaining items, including B001 to B003, which also count in the overtime base. The
    // total is therefore the sum of the three labels before it.
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        if (it.key() != QLatin1String("A001") && it.key() != QLatin1String("A002"))
            other += it.value();
    const QString money = QStringLiteral("#,##0");
    wlbAllwBASIC_AMT->setText(data::formatNumberText(money, QString::number(basic)));
    wlbAllwOT_AMT->setText(data::formatNumberText(money, QString::number(overtime)));
    wlbAllwETC_AMT->setText(data::formatNumberText(money, QString::number(other)));
    wlbAllwTOT_AMT->setText(data::formatNumberText(money, QString::number(basic + overtime + other)));
}

bool TfrmQDI090::saveItem(bool allw)
{
    const ItemWords w = words(allw);
    data::DataSet *rows = allw ? cdsAllw : cdsDedu;
    widgets::DBEdit *codeEdit = allw ? dedAllwALLW_CODE : dedDeduDEDU_CODE;
    widgets::DBEdit *amountEdit = allw ? dedAllwPALW_AMT : dedDeduPDED_AMT;
    // The required length comes from the database column, so a wider code column needs no change
    // here.
    const int width = dbsDB().columnSize(w.table, w.code);
    const QString code = codeEdit->text().trimmed();
    // Each failed check leaves the method at this point, before the transaction begins, so a
    // refused entry has written nothing to the database.
    if (code.size() != width)
        return Refuse(codeEdit, w.word + QStringLiteral("코드(%1자리)를 제대로 입력하세요.").arg(width),
            QStringLiteral("입력오류"));
    QString start, end;
    if (allw) {
        GetDateText(medAllwPALW_BGN_DATE, start);
        if (!IsValidDate(medAllwPALW_BGN_DATE->text(), false) || start.isEmpty())
            return Refuse(
                medAllwPALW_BGN_DATE, QStringLiteral("지급시작일을 제대로 입력하세요."), QStringLiteral("입력오류"));
        GetDateText(medAllwPALW_END_DATE, end);
        if (!IsValidDate(medAllwPALW_END_DATE->text(), true))
            return Refuse(
                medAllwPALW_END_DATE, QStringLiteral("지급종료일을 제대로 입력하세요."), QStringLiteral("입력오류"));
        // ISO dates sort as text in date order. Equal dates pass, giving a slice of one day.
        if (!end.isEmpty() && start > end)
            return Refuse(medAllwPALW_END_DATE,
                QStringLiteral("지급종료일(%1)을 지급시작일(%2) 이후로 입력하세요.").arg(end, start),
                QStringLiteral("입력오류"));
    } else {
        // Passes what is typed in the two boxes on to the row's fields, which are read right
        // after.
        dedDeduPDED_BGN_YM->updateField();
        dedDeduPDED_END_YM->updateField();
        start = cdsDedu->fieldByName(QStringLiteral("PDED_BGN_YM")).asString().trimmed();
        end = cdsDedu->fieldByName(QStringLiteral("PDED_END_YM")).asString().trimmed();
        if (!payroll::validMonth(start))
            return Refuse(
                dedDeduPDED_BGN_YM, QStringLiteral("공제시작년월을 제대로 입력하세요."), QStringLiteral("입력오류"));
        if (!end.isEmpty() && !payroll::validMonth(end))
            return Refuse(
                dedDeduPDED_END_YM, QStringLiteral("공제종료년월을 제대로 입력하세요."), QStringLiteral("입력오류"));
        // Six-digit months also sort as text: 202412 is before 202501. A slice of a single month,
        // with start and end equal, is accepted.
        if (!end.isEmpty() && start > end)
            return Refuse(dedDeduPDED_END_YM,
                QStringLiteral("공제종료년월(%1)을 공제시작년월(%2) 이후로 입력하세요.")
                    .arg(payroll::shownMonth(end), payroll::shownMonth(start)),
                QStringLiteral("입력오류"));
    }
    QString amount = amountEdit->text().trimmed();
    if (!IsNumber(amount, NumNotEmpty | NumZeroAllowed | NumMinus | NumComma))
        return Refuse(amountEdit, w.word + QStringLiteral("금액을 제대로 입력하세요."), QStringLiteral("입력오류"));
    // Commas are accepted in the box but must be gone before the text reaches TO_NUM.
    amount.remove(u',');
    const QString empNo = searchedEmpNo(), payCode = chosenPayCode(allw);
    const bool inserting = Mode == 3;
    for (widgets::DBEdit *e :
        { codeEdit, allw ? dedAllwALLW_NAME : dedDeduDEDU_NAME, allw ? dedAllwPALW_REM : dedDeduPDED_REM })
        e->updateField();
    const QString name = rows->fieldByName(w.name).asString();
    // OldKey1 and OldKey2 hold the code and start of the row before editing. The check is skipped
    // when both are unchanged, because the query would then find the row itself and refuse every
    // change of amount or remark.
    if (inserting || code != OldKey1 || start != OldKey2) {
        db::Query q(dbsDB(),
            QStringLiteral("SELECT 1 FROM %1 WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE"
                           " AND %2 = :pCODE AND %3 = :pSTART")
                .arg(w.table, w.code, w.start));
        q.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pPAY_CODE"), payCode)
            .bind(QStringLiteral("pCODE"), code)
            .bind(QStringLiteral("pSTART"), start);
        q.exec();
        if (q.next())
            return Refuse(codeEdit,
                QStringLiteral("구분 : ") + chosenPayCaption(allw) + QStringLiteral("\r항목 : ") + name + u'\r'
                    + w.keyLine + start + QStringLiteral("\r\r해당 ") + w.word + QStringLiteral("항목/") + w.startWord
                    + QStringLiteral("이 이미 존재합니다."),
                QStringLiteral("중복"));
    }

    dbsDB().beginIfNone();
    // A new row takes the pay code of the selected button. An existing row keeps the code it was
    // loaded with, which is why the statement binds rowPayCode from the row.
    if (inserting) {
        rows->fieldByName(QStringLiteral("PAY_CODE")).setAsString(payCode);
        rows->fieldByName(QStringLiteral("PAY_NAME")).setAsString(chosenPayCaption(allw));
    }
    const QString rowPayCode = rows->fieldByName(QStringLiteral("PAY_CODE")).asString();
    // Code and start may both change in an edit, so the update finds the row by its old values and
    // writes the new ones. Both forms share most placeholder names, which lets one chain of binds
    // serve them.
    db::Query row(dbsDB(),
        inserting
            ? QStringLiteral("INSERT INTO %1 (EMP_NO, PAY_CODE, %2, %3, %4, %5, %6, U_EMP_NO, U_DATE, U_IP)"
                             " VALUES (:pEMP_NO, :pPAY_CODE, :pCODE, :pSTART, :pEND, TO_NUM(:pAMT), :pREM,"
                             " :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  .arg(w.table, w.code, w.start, w.end, w.amount, w.remark)
            : QStringLiteral("UPDATE %1 SET %2 = :pCODE, %3 = :pSTART, %4 = :pEND, %5 = TO_NUM(:pAMT), %6 = :pREM,"
                             " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"
                             " AND PAY_CODE = :pPAY_CODE AND %2 = :pOLD_CODE AND %3 = :pOLD_START")
                  .arg(w.table, w.code, w.start, w.end, w.amount, w.remark));
    row.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pPAY_CODE"), rowPayCode)
        .bind(QStringLiteral("pCODE"), code)
        .bind(QStringLiteral("pSTART"), start)
        .bind(QStringLiteral("pEND"), end)
        .bind(QStringLiteral("pAMT"), amount)
        .bind(QStringLiteral("pREM"), rows->fieldByName(w.remark).asString());
    // The old key exists as a placeholder in the UPDATE text only.
    if (!inserting)
        row.bind(QStringLiteral("pOLD_CODE"), OldKey1).bind(QStringLiteral("pOLD_START"), OldKey2);
    forms::bindAudit(row);
    row.exec();
    dbsDB().commit();
    // Reached after the commit, so the flag reports a stored change.
    SaveOk = 1;
    // Brings the row on screen in line with what was stored: the trimmed code, the dates from the
    // unbound boxes and the amount without commas.
    rows->fieldByName(w.code).setAsString(code);
    rows->fieldByName(w.start).setAsString(start);
    rows->fieldByName(w.end).setAsString(end);
    rows->fieldByName(w.amount).setAsString(amount);
    if (!allw) {
        rows->fieldByName(QStringLiteral("PDED_BGN_YM_DISP")).setAsString(payroll::shownMonth(start));
        rows->fieldByName(QStringLiteral("PDED_END_YM_DISP")).setAsString(payroll::shownMonth(end));
    }
    // The sort column comes from the catalogue, not from the item table, so a new row has to fetch
    // it. A code without a catalogue entry gets an empty value.
    if (inserting) {
        db::Query sort(
            dbsDB(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :pCODE").arg(w.sortOrder, w.catalogue, w.code));
        sort.bind(QStringLiteral("pCODE"), code);
        sort.exec();
        rows->fieldByName(w.sortOrder).setAsString(sort.next() ? sort.str(0) : QString());
    }
    rows->post();
    Mode = 1;
    QWidget *tab = allw ? tshAllw : tshDedu;
    SetPanelState(tab, StateBrowse);
    // The old slice matters only when an edit moved the start or end: its former edges may have
    // been the reason for a date in the list. If either slice no longer fits what is shown, the
    // dates and rows are loaded again; otherwise the list and its position stay as they are.
    const QString oldStart = OldKey2, oldEnd = OldKey3;
    const bool moved = !inserting && (start != oldStart || end != oldEnd);
    if (!keepsItemList(allw, start, end) || (moved && !keepsItemList(allw, oldStart, oldEnd)))
        loadItemDates(allw);
    if (allw)
        allwSummary();
    return true;
}

bool TfrmQDI090::keepsItemList(bool allw, const QString &start, const QString &end)
{
    // Tells whether the date list can stay after a save or delete. False means that the caller
    // must run loadItemDates.
    data::DataSet *dates = allw ? cdsAllwDate : cdsDeduDate;
    if (!dates->isActive() || dates->isEmpty())
        return false;
    // Compares the dates loaded last with those the database yields now, so it has to be called
    // after the commit.
    const QStringList &shown = allw ? ShownAllwDates : ShownDeduMonths;
    const QStringList stored = referenceDates(allw);
    // A slice from 2024-01-01 to 2024-06-30 tests 2024-01-01 and 2024-07-01. Each must be in both
    // lists: missing from shown, it is a new date to add; missing from stored, it has no rows any
    // more or never had.
    for (const QString &day : { start, after(allw, end) })
        if (!day.isEmpty() && (!shown.contains(day) || !stored.contains(day)))
            return false;
    const QString selected
        = dates->fieldByName(allw ? QStringLiteral("PALW_DATE") : QStringLiteral("PDED_YM")).asString();
    // The slice must also cover the selected date, or the saved row would not belong among the
    // rows on screen. With no end, the open end is the limit.
    return start <= selected && selected <= (end.isEmpty() ? words(allw).open : end);
}

void TfrmQDI090::deleteItem(bool allw)
{
    const ItemWords w = words(allw);
    data::DataSet *rows = allw ? cdsAllw : cdsDedu;
    // Code, start and end are copied now, because the row is gone by the time the DELETE has run
    // and keepsItemList asks for its slice.
    const QString code = rows->fieldByName(w.code).asString();
    const QString start = rows->fieldByName(w.start).asString(), end = rows->fieldByName(w.end).asString();
    if (MsgBox(QStringLiteral("구분 : ") + chosenPayCaption(allw) + QStringLiteral("\r항목 : ")
                + rows->fieldByName(w.name).asString() + u'\r' + w.keyLine + start
                + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    // Employee, pay code, item code and start together pick the row, the same four values that
    // saveItem tests for duplicates.
    db::Query q(dbsDB(),
        QStringLiteral("DELETE FROM %1 WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE AND %2 = :pCODE"
                       " AND %3 = :pSTART")
            .arg(w.table, w.code, w.start));
    q.bind(QStringLiteral("pEMP_NO"), searchedEmpNo())
        .bind(QStringLiteral("pPAY_CODE"), chosenPayCode(allw))
        .bind(QStringLiteral("pCODE"), code)
        .bind(QStringLiteral("pSTART"), start);
    q.exec();
    dbsDB().commit();
    // The row leaves the screen's data set after the commit, so a failed statement that throws
    // leaves it visible.
    rows->deleteRecord();
    SaveOk = 1;
    QWidget *tab = allw ? tshAllw : tshDedu;
    SetPanelState(tab, StateBrowse);
    // Three outcomes: the dates changed and everything is reloaded; the dates hold but no row is
    // left, so the input panel is set by hand; or the row that became current is shown.
    if (!keepsItemList(allw, start, end))
        loadItemDates(allw);
    else if (rows->isEmpty())
        SetPanelEditable(allw ? panAllwInput : panDeduInput, true, false);
    else
        dataSetAfterScroll(rows);
    // Needed here because the branches that keep the list do not recalculate the figures.
    if (allw)
        allwSummary();
}
