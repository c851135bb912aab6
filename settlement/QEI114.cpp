/*
 * Lets a user keep an employee's savings account lines in QE024MS and lets HR staff settle them
 * for a whole year. The constructor binds the inputs to cdsDef, and the base form drives the hooks
 * below to read, check and write one line. A single column array feeds both the select and the
 * write, while the name of the deduction kind is worked out in SQL for the list alone. The
 * settlement button runs apart from line editing: it checks that the year exists, asks, calls a
 * stored procedure per listed employee, commits once and searches again.
 */
#include "settlement/QEI114.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "settlement/YearEndSearch.h"

using namespace insa;
using forms::Builder;

namespace {

// The deduction kinds; the first item writes no code.
const forms::CodeItems kAccountKinds { { QString(), QString() },
    { QStringLiteral("근로자퇴직급여보장법"), QStringLiteral("11") },
    { QStringLiteral("과학기술인공제회"), QStringLiteral("12") },
    { QStringLiteral("개인연금저축"), QStringLiteral("21") }, { QStringLiteral("연금저축"), QStringLiteral("22") },
    { QStringLiteral("청약저축"), QStringLiteral("31") }, { QStringLiteral("주택청약종합저축"), QStringLiteral("32") },
    { QStringLiteral("장기주택마련저축"), QStringLiteral("33") },
    { QStringLiteral("근로자주택마련저축"), QStringLiteral("34") },
    { QStringLiteral("장기주식형 저축소득공제"), QStringLiteral("41") },
    { QStringLiteral("장기집합투자증권저축"), QStringLiteral("51") },
    { QStringLiteral("중소기업창업투자조합 출자"), QStringLiteral("61") },
    { QStringLiteral("ISA계좌(개인연금)"), QStringLiteral("71") },
    { QStringLiteral("ISA계좌(퇴직연금)"), QStringLiteral("72") },
    { QStringLiteral("(청년형)장기집합투자증권저축"), QStringLiteral("81") } };

// Both LineSelectSQL and LineColumns walk this array, so a column added here is read and written
// alike. The input panel binds to these same names, which means an edit whose column is missing
// here would have no field to show and nothing would be saved for it.
const char *const kAccountColumns[] = { "SEQ_NO", "ANNU_RENO", "ANNU_CODE", "ANNU_NAME", "ANNU_ACCO", "ANNU_YEAR",
    "ANNU_AMT", "ANNU_DTRG_AMT", "ANNU_INVE_YEAR", "ANNU_INVE_GUBUN" };

} // namespace

TfrmQEI114::TfrmQEI114(QWidget *parent)
    : TfrmYearEndLines(QStringLiteral("QE024MS"), QStringLiteral("SEQ_NO"), parent)
{
    setObjectName(QStringLiteral("frmQEI114"));
    setWindowTitle(QStringLiteral("연말정산 연금저축 소득공제"));
    // The user types the line number on this screen, which is why FirstInput puts the cursor on it
    // for a new line.
    ProposesSeqNo = false;
    const QString money = QStringLiteral("#,##0");
    BuildLists(QStringLiteral("rdgQE111MS"),
        { { QStringLiteral("SEQ_NO"), QStringLiteral("일련번호"), 55 },
            { QStringLiteral("ANNU_RENO_NAME"), QStringLiteral("소득공제구분"), 170 },
            { QStringLiteral("ANNU_CODE"), QStringLiteral("금융기관코드"), 80 },
            { QStringLiteral("ANNU_NAME"), QStringLiteral("금융기관명"), 110 },
            { QStringLiteral("ANNU_ACCO"), QStringLiteral("계좌번호"), 120 },
            { QStringLiteral("ANNU_YEAR"), QStringLiteral("납입연차"), 55 },
            { QStringLiteral("ANNU_AMT"), QStringLiteral("납입금액"), 90, money },
            { QStringLiteral("ANNU_DTRG_AMT"), QStringLiteral("공제금액"), 90, money } });

    panInput->setMinimumWidth(330);
    Builder in(panInput);
    in.captionWidth(90);
    dedSEQ_NO
        = in.dbEdit(QStringLiteral("dedSEQ_NO"), QStringLiteral("일련번호"), cdsDef, QStringLiteral("SEQ_NO"), 60);
    // The combo shows the Korean name but stores the two-digit code in ANNU_RENO: choosing 연금저축
    // writes "22", and the empty first item writes an empty value.
    cmbANNU_RENO = in.dbCombo(QStringLiteral("cmbANNU_RENO"), QStringLiteral("소득공제구분"), cdsDef,
        QStringLiteral("ANNU_RENO"), kAccountKinds, 210);
    {
        // A nested row builder puts the bank code, its popup button and the bank name on one line.
        // It has its own caption width, set to the same 90 so that the row lines up with the
        // inputs above and below.
        Builder bank = in.row();
        bank.captionWidth(90);
        dedANNU_CODE = bank.dbEdit(
            QStringLiteral("dedANNU_CODE"), QStringLiteral("금융기관"), cdsDef, QStringLiteral("ANNU_CODE"), 50);
        ppwANNU_CODE = bank.add<TPopupBtn>(QStringLiteral("ppwANNU_CODE"));
        dedANNU_NAME = bank.dbEdit(QStringLiteral("dedANNU_NAME"), QString(), cdsDef, QStringLiteral("ANNU_NAME"), 120);
        // The name is looked up from the code in ControlExit, so it can't be typed; otherwise code
        // and name on one line could disagree.
        dedANNU_NAME->setReadOnly(true);
        bank.layout()->addStretch(1);
    }
    in.dbEdit(QStringLiteral("dedANNU_ACCO"), QStringLiteral("계좌번호"), cdsDef, QStringLiteral("ANNU_ACCO"), 160);
    in.dbEdit(QStringLiteral("dedANNU_YEAR"), QStringLiteral("납입년차"), cdsDef, QStringLiteral("ANNU_YEAR"), 50);
    dedANNU_AMT
        = in.dbEdit(QStringLiteral("dedANNU_AMT"), QStringLiteral("불입금액"), cdsDef, QStringLiteral("ANNU_AMT"), 110);
    in.dbEdit(
        QStringLiteral("dedANNU_DTRG_AMT"), QStringLiteral("공제금액"), cdsDef, QStringLiteral("ANNU_DTRG_AMT"), 110);
    // The two investment columns are edited only here; the list built above doesn't show them.
    Builder v = Group(in, QStringLiteral("grpVenture"), QStringLiteral("중소기업 창업투자조합출자"), 80);
    v.dbEdit(
        QStringLiteral("dedANNU_INVE_YEAR"), QStringLiteral("투자연도"), cdsDef, QStringLiteral("ANNU_INVE_YEAR"), 60);
    cmbANNU_INVE_GUBUN = v.dbCombo(QStringLiteral("cmbANNU_INVE_GUBUN"), QStringLiteral("투자 구분"), cdsDef,
        QStringLiteral("ANNU_INVE_GUBUN"),
        { { QString(), QString() }, { QStringLiteral("조합1"), QStringLiteral("1") },
            { QStringLiteral("벤처"), QStringLiteral("2") }, { QStringLiteral("조합2"), QStringLiteral("3") } },
        100);
    in.layout()->addStretch(1);

    bbtCalcProv = addBarButton(QStringLiteral("bbtCalcProv"), QStringLiteral("정산"));
    // Hidden until InputStateSet has asked the search panel whether the user is HR staff.
    bbtCalcProv->hide();
    connect(bbtCalcProv, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI114::bbtCalcProvClick));
}

void TfrmQEI114::FormCreate()
{
    TfrmYearEndLines::FormCreate();
    SetCodePopup(ppwANNU_CODE, 17, QString(), {}, 2);
}

// In Mode 3, a new line, the number has to be entered first. In the other modes the line already
// has its number, so the cursor goes to the bank code.
QWidget *TfrmQEI114::FirstInput() const
{
    return Mode == 3 ? static_cast<QWidget *>(dedSEQ_NO) : dedANNU_CODE;
}

// The button's visibility is set again on every change of input state, after the base has done its
// own part.
void TfrmQEI114::InputStateSet(int state)
{
    TfrmYearEndLines::InputStateSet(state);
    bbtCalcProv->setVisible(search->hrStaff());
}

QString TfrmQEI114::LineSelectSQL() const
{
    QString sql;
    // Each pass leaves a trailing comma, which the decoded name at the end relies on: "L.SEQ_NO,
    // L.ANNU_RENO, ... L.ANNU_INVE_GUBUN, " and then the expression for ANNU_RENO_NAME.
    for (const char *column : kAccountColumns)
        sql += QStringLiteral("L.") + QLatin1String(column) + QStringLiteral(", ");
    // The list writes the stock savings' name without its blank.
    forms::CodeItems names = kAccountKinds;
    // Works on a copy, so the input combo keeps the name with its blank and only the list column
    // differs.
    for (auto &item : names)
        if (item.second == u"41")
            item.first.remove(QLatin1Char(' '));
    return sql + DecodeSQL(QStringLiteral("L.ANNU_RENO"), names) + QStringLiteral(" ANNU_RENO_NAME");
}

// ANNU_RENO_NAME is left out on purpose: it exists only as an expression in the select and has no
// column to be written to.
QList<TfrmYearEndLines::LineColumn> TfrmQEI114::LineColumns() const
{
    QList<LineColumn> columns;
    for (const char *column : kAccountColumns)
        columns.append({ QLatin1String(column) });
    return columns;
}

QString TfrmQEI114::LineValue(const QString &column) const
{
    // Neither kind chosen: a single blank marks the line as never classified.
    if (column == u"ANNU_INVE_GUBUN" && Value(column).isEmpty() && Value(QStringLiteral("ANNU_RENO")).isEmpty())
        return QStringLiteral(" ");
    // Reached as soon as either kind is set. With ANNU_RENO "22" and no investment kind, for
    // example, the base supplies the value for ANNU_INVE_GUBUN instead of the blank.
    return TfrmYearEndLines::LineValue(column);
}

bool TfrmQEI114::CheckLine()
{
    // The amount is the one input this screen insists on. Trimming makes an entry of blanks count
    // as missing, while a typed 0 passes.
    if (Value(QStringLiteral("ANNU_AMT")).trimmed().isEmpty())
        return Refuse(dedANNU_AMT, QStringLiteral("지급금액을 입력하세요"), QStringLiteral("입력오류"));
    return true;
}

void TfrmQEI114::ControlExit(QWidget *control)
{
    TfrmYearEndLines::ControlExit(control);
    // Only leaving the bank code while a line is being edited or added may go on; in any other
    // mode the lookup would change a line that is merely being viewed.
    if (control != dedANNU_CODE || (Mode != 2 && Mode != 3))
        return;
    // The name is replaced on every exit from the code box, even if the code didn't change. A code
    // that QE024DT doesn't hold gives an empty result, which clears the old name rather than
    // leaving it beside the wrong code.
    SetValue(QStringLiteral("ANNU_NAME"),
        db::Query::scalar(dbsDB(), QStringLiteral("SELECT BANK_NAME FROM QE024DT WHERE BANK_CODE = :pBANK_CODE"),
            { { QStringLiteral("pBANK_CODE"), dedANNU_CODE->text().trimmed() } }));
}

void TfrmQEI114::bbtCalcProvClick()
{
    // The year in m_year takes precedence; the search panel's year counts only while m_year is
    // empty.
    const QString year = m_year.isEmpty() ? search->year() : m_year;
    // One matching row is enough, so the query selects a constant with LIMIT 1 and an empty result
    // means there is none. This comes before the question, so the user isn't asked about a year
    // that can't be settled.
    if (db::Query::scalar(dbsDB(),
            QStringLiteral("SELECT 1 FROM QE020MS WHERE YCAL_YEAR = :pYCAL_YEAR AND YCAL_TYPE = '1' LIMIT 1"),
            { { QStringLiteral("pYCAL_YEAR"), year } })
            .isEmpty()) {
        MsgBox(QStringLiteral("해당년도 연말정산이 존재하지 않아,연금저축외을 정산 할수 없습니다."),
            QStringLiteral("정산불가"), MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("해당년도 : [") + year + QStringLiteral("] 의 연금저축을 정산하시겠습니까? "),
            QStringLiteral("연금저축"), MsgQuestion)
        != MsgYes)
        return;
    ShowWaitWindow(QStringLiteral("해당년도 : [") + year + QStringLiteral("] 의 연금저축외을 정산중입니다,"));
    // The destructor takes the wait window down on every way out, including an exception thrown by
    // a procedure or by the search.
    struct Hide
    {
        ~Hide() { HideWaitWindow(); }
    } hide;
    // Stays 0 until the commit has gone through, so a run broken off by an exception never reads
    // as saved.
    SaveOk = 0;
    dbsDB().beginIfNone();
    // The employee numbers are copied by row index before any procedure runs, so the loop below
    // doesn't depend on the dataset. If cdsEmp isn't active, the list stays empty and no procedure
    // is called.
    QStringList employees;
    if (cdsEmp->isActive())
        for (int i = 0; i < cdsEmp->recordCount(); ++i)
            employees << cdsEmp->textAt(i, cdsEmp->fieldByName(QStringLiteral("EMP_NO")).index());
    // Nothing is committed between employees. An exception for the third of ten leaves the loop
    // and skips the commit, so the first two aren't committed on their own.
    for (const QString &empNo : employees) {
        db::StoredProc proc(dbsDB(), QStringLiteral("PR_QEI160_01"));
        proc.setParam(QStringLiteral("pYCAL_YEAR"), year);
        proc.setParam(QStringLiteral("pEMP_NO"), empNo);
        proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
        proc.setParam(QStringLiteral("pU_IP"), LocalIP);
        proc.execProc();
    }
    dbsDB().commit();
    SaveOk = 1;
    // Back to Mode 1 before searching, so that the lists show what the procedures wrote.
    Mode = 1;
    DoSearch();
    MsgBox(QStringLiteral(" 정산이 완료 되었습니다."), QStringLiteral("정산완료"), MsgInformation);
}
