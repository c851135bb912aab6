/*
 * Sets up the screen for an employee's dependants, one row of QE023DT per person, on the hooks of
 * TfrmYearEndLines. Tables of flags and amounts drive the select, the written columns, the inputs
 * and the grid's lookup of titles. On the way to the row, LineValue replaces two premium amounts,
 * and after a write or delete the card sums of the employee's year are refreshed. The child flag
 * has two guards: leaving the resident number input sets whether its box is enabled, and ticking
 * it tests the relation.
 */
#include "settlement/QEI113.h"

#include "database/procs/settlement/DependantRules.h"
#include "database/procs/settlement/YearSatellites.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportViewerForm.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "settlement/ReportViewers.h"
#include "settlement/YearEndSearch.h"

#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
namespace ps = insa::procs::settlement;

namespace {

// The relation list: the stored code is the item index.
const forms::CodeItems kDependantRelations { { QStringLiteral("0.본인"), QStringLiteral("0") },
    { QStringLiteral("1.소득자의 직계존속"), QStringLiteral("1") },
    { QStringLiteral("2.배우자의 직계존속"), QStringLiteral("2") }, { QStringLiteral("3.배우자"), QStringLiteral("3") },
    { QStringLiteral("4.직계비속 자녀"), QStringLiteral("4") },
    { QStringLiteral("5.직계비속 자녀 외"), QStringLiteral("5") },
    { QStringLiteral("6.형제자매"), QStringLiteral("6") }, { QStringLiteral("7.수급자"), QStringLiteral("7") },
    { QStringLiteral("8.위탁아동"), QStringLiteral("8") }, { QStringLiteral("9.기타"), QStringLiteral("9") } };

// A deduction flag: its check box, its column ("1" yes, empty no), its caption and the grid's
// display column ("공제" / "미공제").
struct DependantFlag
{
    // display may be null. Such a flag is still read and saved, but has no 공제 column in the select
    // or the grid.
    const char *box, *column, *caption, *display;
};
// The ending _YN does not tell a stored column from a display one. YCAL_BASI is stored and
// YCAL_BASI_YN displayed, but YCAL_BON_YN is itself stored and displayed as YCAL_BON_TYPE. An
// input bound to a display name would edit the text instead of the flag.
const DependantFlag kDependantFlags[] = { { "chkYCAL_BASI_YN", "YCAL_BASI", "기본공제", "YCAL_BASI_YN" },
    { "chkYCAL_OBST_YN", "YCAL_OBST", "장애인공제", "YCAL_OBST_YN" },
    { "chkYCAL_CHID_YN", "YCAL_CHID", "자녀공제", "YCAL_CHID_YN" },
    { "chkYCAL_BON_YN", "YCAL_BON_YN", "출생.입양여부", "YCAL_BON_TYPE" },
    { "chkYCAL_WOMN_YN", "YCAL_WOMN_YN", "부녀자공제", "YCAL_WOMN_TYPE" },
    { "chkYCAL_OLD_YN", "YCAL_OLD_YN", "경로우대", "YCAL_OLD_TYPE" },
    { "chkYCAL_ONE_YN", "YCAL_ONE_YN", "한부모가정", "YCAL_ONE_TYPE" },
    { "chkYCAL_MACHID_YN", "YCAL_MACHID_YN", "다자녀공제", nullptr },
    { "chkYCAL_INSU_YN", "YCAL_INSU", "보험료(보장성)", "YCAL_INSU_YN" },
    { "chkYCAL_INSU_10_YN", "YCAL_INSU_10", "보험료(건강보험)", "YCAL_INSU_10_YN" },
    { "chkYCAL_INSU_20_YN", "YCAL_INSU_20", "장애인보험료", "YCAL_INSU_20_YN" },
    { "chkYCAL_MEDI_YN", "YCAL_MEDI", "의료비", "YCAL_MEDI_YN" },
    { "chkYCAL_EDUC_YN", "YCAL_EDUC", "교육비", "YCAL_EDUC_YN" },
    { "chkYCAL_CARD_YN", "YCAL_CARD", "신용카드", "YCAL_CARD_YN" },
    { "chkYCAL_DEBT_YN", "YCAL_DEBT", "직불카드", "YCAL_DEBT_YN" },
    { "chkYCAL_CASH_YN", "YCAL_CASH", "현금영수증", "YCAL_CASH_YN" },
    { "chkYCAL_GIBU_YN", "YCAL_GIBU", "기부금", "YCAL_GIBU_YN" },
    { "chkYCAL_MART_YN", "YCAL_MART", "전통시장", "YCAL_MART_YN" },
    { "chkYCAL_TRAN_YN", "YCAL_TRAN", "대중교통", "YCAL_TRAN_YN" } };

// An amount item: the tax service's column and the other evidence's (none for cash receipts).
struct DependantAmount
{
    // nts also names the item's label and first input. other may be null, so each loop tests it
    // before adding a column or an input.
    const char *caption, *nts, *other;
};
// The order here is the order of the input lines. The grid takes its order from kDependantGroups
// instead.
const DependantAmount kDependantAmounts[] = { { "보험료(보장성)", "YCAL_INSU_AMT", "YCAL_INSU2_AMT" },
    { "장애인보험료(보장성)", "YCAL_INSU_21_AMT", "YCAL_INSU_22_AMT" },
    { "보험료(건강보험)", "YCAL_INSU_11_AMT", "YCAL_INSU_12_AMT" },
    { "보험료(고용보험)", "YCAL_INSU_13_AMT", "YCAL_INSU_14_AMT" },
    { "의료비 일반", "YCAL_MEDI_AMT", "YCAL_MEDI2_AMT" }, { "의료비 난임", "YCAL_MEDI_BON_AMT", "YCAL_MEDI_BON2_AMT" },
    { "의료비 미숙아/선천성이상아", "YCAL_MEDI_BABY_AMT", "YCAL_MEDI_BABY2_AMT" },
    { "의료비 65세이상/장애인", "YCAL_MEDI_OBST_AMT", "YCAL_MEDI_OBST2_AMT" },
    { "의료비 실손보험", "YCAL_MEDI_INSU_AMT", "YCAL_MEDI_INSU2_AMT" },
    { "교육비 일반", "YCAL_EDUC_AMT", "YCAL_EDUC2_AMT" }, { "교육비 장애인특수", "YCAL_EDUC3_AMT", "YCAL_EDUC4_AMT" },
    { "신용카드", "YCAL_CARD_AMT", "YCAL_CARD2_AMT" }, { "직불카드", "YCAL_DEBT_AMT", "YCAL_DEBT2_AMT" },
    { "현금영수증", "YCAL_CASH_AMT", nullptr }, { "기부금", "YCAL_GIBU_AMT", "YCAL_GIBU2_AMT" },
    { "전통시장 1~3월", "YCAL_MART_3M_AMT", "YCAL_MART2_3M_AMT" },
    { "전통시장 4~12월", "YCAL_MART_AMT", "YCAL_MART2_AMT" }, { "대중교통", "YCAL_TRAN_AMT", "YCAL_TRAN2_AMT" },
    { "도서공연 1~3월", "YCAL_BOOK_3M_AMT", "YCAL_BOOK2_3M_AMT" },
    { "도서공연 4~12월", "YCAL_BOOK_AMT", "YCAL_BOOK2_AMT" } };

// The period splits and previous-year amounts without an input: written back as read.
const char *const kDependantCarried[] = { "YCAL_CARD_3M_AMT", "YCAL_CARD2_3M_AMT", "YCAL_CARD_7M_AMT",
    "YCAL_CARD2_7M_AMT", "YCAL_DEBT_3M_AMT", "YCAL_DEBT2_3M_AMT", "YCAL_DEBT_7M_AMT", "YCAL_DEBT2_7M_AMT",
    "YCAL_CASH_3M_AMT", "YCAL_CASH_7M_AMT", "YCAL_TRAN_3M_AMT", "YCAL_TRAN2_3M_AMT", "YCAL_TRAN_7M_AMT",
    "YCAL_TRAN2_7M_AMT", "YCAL_MART_7M_AMT", "YCAL_MART2_7M_AMT", "YCAL_BOOK_7M_AMT", "YCAL_BOOK2_7M_AMT",
    "YCAL_CARD_2020_AMT", "YCAL_CARD2_2020_AMT", "YCAL_MART_PRE_YEAR_AMT", "YCAL_MART2_PRE_YEAR_AMT" };

const char *const kDependantPlainColumns[]
    = { "YCAL_SEQ_NO", "YCAL_RERA", "YCAL_NAME", "YCAL_CNTR", "YCAL_CHID_NUM", "YCAL_EDUC_GUBUN" };

// The employee's own premiums that the other-evidence columns of his own row take.
const char *const kOwnPremiums[][2]
    = { { "YCAL_INSU_12_AMT", "YCAL_HINS_AMT" }, { "YCAL_INSU_14_AMT", "YCAL_EINS_AMT" } };

// The person grid's column groups and their columns (semicolon lists); the previous-year market
// amounts follow outside any group.
const char *const kDependantGroups[][2] = {
    { "기본정보",
        "YCAL_SEQ_NO;YCAL_RERA_NAME;YCAL_NAME;YCAL_RESI_TEXT;YCAL_CNTR_YN;YCAL_BASI_YN;YCAL_OBST_YN;"
        "YCAL_CHID_NUM_NAME;YCAL_CHID_YN;YCAL_ONE_TYPE" },
    { "공제여부",
        "YCAL_INSU_YN;YCAL_MEDI_YN;YCAL_EDUC_YN;YCAL_CARD_YN;YCAL_DEBT_YN;YCAL_CASH_YN;YCAL_MART_YN;YCAL_TRAN_YN;"
        "YCAL_WOMN_TYPE;YCAL_OLD_TYPE;YCAL_BON_TYPE;YCAL_GIBU_YN;YCAL_INSU_10_YN;YCAL_INSU_20_YN" },
    { "국세청자료",
        "YCAL_INSU_AMT;YCAL_MEDI_AMT;YCAL_MEDI_BON_AMT;YCAL_MEDI_BABY_AMT;YCAL_MEDI_OBST_AMT;YCAL_MEDI_INSU_AMT;"
        "YCAL_EDUC_AMT;YCAL_EDUC3_AMT;YCAL_GIBU_AMT;YCAL_INSU_11_AMT;YCAL_INSU_13_AMT;YCAL_INSU_21_AMT" },
    { "기타 자료",
        "YCAL_INSU2_AMT;YCAL_MEDI2_AMT;YCAL_MEDI_BON2_AMT;YCAL_MEDI_BABY2_AMT;YCAL_MEDI_OBST2_AMT;"
        "YCAL_MEDI_INSU2_AMT;YCAL_EDUC2_AMT;YCAL_EDUC4_AMT;YCAL_GIBU2_AMT;YCAL_INSU_12_AMT;YCAL_INSU_14_AMT;"
        "YCAL_INSU_22_AMT" },
    { "신용카드외(국세청)",
        "YCAL_CARD_AMT;YCAL_DEBT_AMT;YCAL_CASH_AMT;YCAL_BOOK_AMT;YCAL_BOOK_3M_AMT;YCAL_MART_3M_AMT;YCAL_MART_AMT;"
        "YCAL_TRAN_AMT" },
    { "신용카드외(기타)",
        "YCAL_CARD2_AMT;YCAL_DEBT2_AMT;YCAL_BOOK2_AMT;YCAL_MART2_3M_AMT;YCAL_MART2_AMT;YCAL_TRAN2_AMT;"
        "YCAL_BOOK2_3M_AMT" },
    { "사용액 합계",
        "YCAL_CARD_TOT_AMT;YCAL_DEBT_TOT_AMT;YCAL_CASH_TOT_AMT;YCAL_BOOK_TOT_AMT;YCAL_MART_TOT_AMT;"
        "YCAL_TRAN_TOT_AMT" },
};

// A column of the person grid: the person's own columns, a flag's "공제" column or an amount
// (the group above it tells the tax service's from the other evidence).
widgets::GridColumn dependantColumn(const QString &field)
{
    // The tables are searched in turn, the person's own columns first, then flags, amounts and
    // totals, and the first match gives title, width and format.
    const struct
    {
        const char *field, *title;
        int width;
    } own[] = { { "YCAL_SEQ_NO", "일련번호", 45 }, { "YCAL_RERA_NAME", "관계", 110 }, { "YCAL_NAME", "성명", 60 },
        { "YCAL_RESI_TEXT", "주민등록번호", 105 }, { "YCAL_CNTR_YN", "내외국인", 55 },
        { "YCAL_CHID_NUM_NAME", "몇번째자녀", 60 } };
    for (const auto &c : own)
        if (field == QLatin1String(c.field))
            return { field, QString::fromUtf8(c.title), c.width };
    for (const DependantFlag &f : kDependantFlags)
        if (f.display && field == QLatin1String(f.display))
            return { field, QString::fromUtf8(f.caption), 60 };
    // Both sources get the same caption, so YCAL_CARD_AMT and YCAL_CARD2_AMT are both titled 신용카드.
    for (const DependantAmount &a : kDependantAmounts)
        if (field == QLatin1String(a.nts) || (a.other && field == QLatin1String(a.other)))
            return { field, QString::fromUtf8(a.caption), 90, QStringLiteral("#,##0") };
    // The person's year totals: both sources, every period.
    const char *const totals[][2] = { { "YCAL_CARD_TOT_AMT", "신용카드" }, { "YCAL_DEBT_TOT_AMT", "직불카드" },
        { "YCAL_CASH_TOT_AMT", "현금영수증" }, { "YCAL_BOOK_TOT_AMT", "도서공연" }, { "YCAL_MART_TOT_AMT", "전통시장" },
        { "YCAL_TRAN_TOT_AMT", "대중교통" } };
    for (const auto &t : totals)
        if (field == QLatin1String(t[0]))
            return { field, QString::fromUtf8(t[1]), 90, QStringLiteral("#,##0") };
    // A field that none of the tables knows is still shown, with its column name as the title, so
    // a misspelt entry in the groups can be seen in the grid.
    return { field, field };
}

// Returns the columns and appends the bands to the caller's vector as a second result. The band
// positions are indexes into the returned columns, so the two have to be used together.
QVector<widgets::GridColumn> dependantGridColumns(QVector<widgets::GridBand> &bands)
{
    QVector<widgets::GridColumn> columns;
    for (const auto &group : kDependantGroups) {
        // A band runs from the column count before its group to the last index after it, both
        // included. The first group has ten fields and takes 0 to 9; the second has fourteen and
        // takes 10 to 23.
        const int first = int(columns.size());
        for (const QString &field : QString::fromUtf8(group[1]).split(u';'))
            columns << dependantColumn(field);
        bands.append({ QString::fromUtf8(group[0]), first, int(columns.size()) - 1, {} });
    }
    columns.append(
        { QStringLiteral("YCAL_MART_PRE_YEAR_AMT"), QStringLiteral("전통시장(국세청)"), 90, QStringLiteral("#,##0") });
    columns.append(
        { QStringLiteral("YCAL_MART2_PRE_YEAR_AMT"), QStringLiteral("전통시장(기타)"), 90, QStringLiteral("#,##0") });
    return columns;
}

} // namespace

TfrmQEI113::TfrmQEI113(QWidget *parent)
    : TfrmYearEndLines(QStringLiteral("QE023DT"), QStringLiteral("YCAL_SEQ_NO"), parent)
{
    setObjectName(QStringLiteral("frmQEI113"));
    setWindowTitle(QStringLiteral("연말정산_부양가족공제자명세"));
    QVector<widgets::GridBand> bands;
    // bands is filled while the argument of this call is worked out, so setBands has to come
    // afterwards.
    BuildLists(QStringLiteral("rdgQE113MS"), dependantGridColumns(bands));
    rgrDef->setBands(bands);

    panInput->setMinimumWidth(430);
    QWidget *area = ScrollingInput();
    Builder in(area, static_cast<QVBoxLayout *>(area->layout()));
    in.captionWidth(150);
    dbeYCAL_SEQ_NO = in.dbEdit(
        QStringLiteral("dbeYCAL_SEQ_NO"), QStringLiteral("일련번호"), cdsDef, QStringLiteral("YCAL_SEQ_NO"), 60);
    cmbYCAL_RERA = in.dbCombo(QStringLiteral("cmbYCAL_RERA"), QStringLiteral("관계"), cdsDef,
        QStringLiteral("YCAL_RERA"), kDependantRelations, 170);
    dbeYCAL_NAME
        = in.dbEdit(QStringLiteral("dbeYCAL_NAME"), QStringLiteral("성명"), cdsDef, QStringLiteral("YCAL_NAME"), 120);
    medYCAL_RESI = in.dbEdit(
        QStringLiteral("medYCAL_RESI"), QStringLiteral("주민등록번호"), cdsDef, QStringLiteral("YCAL_RESI"), 120);
    cmbYCAL_CNTR = in.dbCombo(QStringLiteral("cmbYCAL_CNTR"), QStringLiteral("내외국인"), cdsDef,
        QStringLiteral("YCAL_CNTR"),
        { { QStringLiteral("내국인"), QStringLiteral("1") }, { QStringLiteral("외국인"), QStringLiteral("9") } }, 100);
    cmbYCAL_EDUC_GUBUN = in.dbCombo(QStringLiteral("cmbYCAL_EDUC_GUBUN"), QStringLiteral("교육비구분"), cdsDef,
        QStringLiteral("YCAL_EDUC_GUBUN"),
        { { QString(), QStringLiteral("0") }, { QStringLiteral("본인"), QStringLiteral("1") },
            { QStringLiteral("취학전 아동"), QStringLiteral("2") },
            { QStringLiteral("초·중·고등학생"), QStringLiteral("3") },
            { QStringLiteral("대학생"), QStringLiteral("4") },
            { QStringLiteral("장애인(장애인 재활교육비)"), QStringLiteral("5") } },
        170);

    // The flags, three to a line.
    Builder flagRow = Group(in, QStringLiteral("grpFlags"), QStringLiteral("공제여부"), 0);
    Builder row = flagRow.row();
    int inRow = 0;
    for (const DependantFlag &f : kDependantFlags) {
        // A new line is opened only when another box is about to be placed, so no empty line is
        // left at the end. The eighteen visible boxes fill six lines.
        if (inRow == 3) {
            row = flagRow.row();
            inRow = 0;
        }
        auto *box = row.dbCheck(QLatin1String(f.box), QString::fromUtf8(f.caption), cdsDef, QLatin1String(f.column));
        // Unticked is stored as empty, not as 0 or N.
        box->setValues(QStringLiteral("1"), QString());
        // The hidden box is not counted, so its line still shows three: 한부모가정, 보험료(보장성) and
        // 보험료(건강보험).
        if (qstrcmp(f.box, "chkYCAL_MACHID_YN") == 0)
            box->hide();
        else
            ++inRow;
    }
    // The loop made these boxes, so the members are picked up by object name. The names must match
    // kDependantFlags: findChild gives null for an unknown one, and the connections and handlers
    // below need real objects.
    chkYCAL_CHID_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("chkYCAL_CHID_YN"));
    chkYCAL_BON_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("chkYCAL_BON_YN"));
    chkYCAL_OBST_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("chkYCAL_OBST_YN"));
    chkYCAL_MACHID_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("chkYCAL_MACHID_YN"));
    // Holds the input for which child this is, wanted only while the birth or adoption flag is
    // set. RecordShown, DoAdd and the flag's click handler each bring its visibility in line.
    Panel2 = in.panel(QStringLiteral("Panel2"));
    {
        Builder child(Panel2);
        child.captionWidth(150);
        dbeYCAL_CHID_NUM = child.dbEdit(QStringLiteral("dbeYCAL_CHID_NUM"), QStringLiteral("몇번째 자녀"), cdsDef,
            QStringLiteral("YCAL_CHID_NUM"), 40);
    }
    Panel2->hide();

    // The amounts: the tax service's data and other evidence side by side.
    {
        Builder head = in.row();
        head.label(QStringLiteral("lblAmountHead"), QStringLiteral("공제금액"))->setMinimumWidth(150);
        head.label(QStringLiteral("lblAmountNts"), QStringLiteral("국세청"))->setMinimumWidth(100);
        head.label(QStringLiteral("lblAmountOther"), QStringLiteral("기타"));
    }
    for (const DependantAmount &a : kDependantAmounts) {
        Builder line = in.row();
        line.label(QStringLiteral("lbl") + QLatin1String(a.nts), QString::fromUtf8(a.caption))->setFixedWidth(150);
        // FormCreate finds the premium inputs by these names, such as dbeYCAL_INSU_11_AMT, so the
        // prefix must stay the same in both places.
        line.dbEdit(QStringLiteral("dbe") + QLatin1String(a.nts), QString(), cdsDef, QLatin1String(a.nts), 100);
        if (a.other)
            line.dbEdit(QStringLiteral("dbe") + QLatin1String(a.other), QString(), cdsDef, QLatin1String(a.other), 100);
        if (qstrcmp(a.nts, "YCAL_GIBU_AMT") == 0)
            line.label(QStringLiteral("lblGibuNote"), QStringLiteral("노조비는 자동 계산됨 입력 금지"));
        line.layout()->addStretch(1);
    }
    in.layout()->addStretch(1);

    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("신고서출력"));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI113::BitBtn1Click));
    // Qt emits clicked for the user's action but not for setChecked, so the handler can untick the
    // box without being called again.
    connect(chkYCAL_CHID_YN, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQEI113::chkYCAL_CHID_YNClick));
    connect(chkYCAL_BON_YN, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQEI113::chkYCAL_BON_YNClick));
}

void TfrmQEI113::FormCreate()
{
    TfrmYearEndLines::FormCreate();
    // The premiums from payroll are HR's to correct.
    for (const char *column : { "YCAL_INSU_11_AMT", "YCAL_INSU_12_AMT", "YCAL_INSU_13_AMT", "YCAL_INSU_14_AMT" })
        if (auto *edit = findChild<widgets::DBEdit *>(QStringLiteral("dbe") + QLatin1String(column)))
            edit->setReadOnly(!search->hrStaff());
}

QWidget *TfrmQEI113::FirstInput() const
{
    return dbeYCAL_NAME;
}

QString TfrmQEI113::LineSelectSQL() const
{
    // This first piece has no leading comma, so each later piece brings its own. The child number
    // becomes text for the list: 2 gives '2', while 0 or null gives null.
    QString sql = ResidentNumberSQL(QStringLiteral("YCAL_RESI"), QStringLiteral("YCAL_RESI_TEXT"))
        + QStringLiteral(","
                         " CASE WHEN L.YCAL_CNTR = '1' THEN '내국인' ELSE '외국인' END YCAL_CNTR_YN,"
                         " CASE WHEN COALESCE(L.YCAL_CHID_NUM, 0) = 0 THEN NULL ELSE"
                         " CAST(L.YCAL_CHID_NUM AS VARCHAR(2)) END YCAL_CHID_NUM_NAME, ")
        + DecodeSQL(QStringLiteral("L.YCAL_RERA"), kDependantRelations) + QStringLiteral(" YCAL_RERA_NAME");
    for (const char *column : kDependantPlainColumns)
        sql += QStringLiteral(", L.") + QLatin1String(column);
    for (const DependantFlag &f : kDependantFlags) {
        // A disability stored as "2" reads as the flag, and is saved as "1".
        const bool disability = qstrcmp(f.column, "YCAL_OBST") == 0;
        const QString yes = disability ? QStringLiteral("L.YCAL_OBST IN ('1', '2')")
                                       : QStringLiteral("L.%1 = '1'").arg(QLatin1String(f.column));
        // Without an ELSE, anything but a yes becomes null. The alias is the stored column's own
        // name, so the check box binds to this reduced value and a save writes it back. A
        // YCAL_OBST of '2' arrives as '1', with 공제 beside it.
        sql += QStringLiteral(", CASE WHEN %1 THEN '1' END %2").arg(yes, QLatin1String(f.column));
        if (f.display)
            sql += QStringLiteral(", CASE WHEN %1 THEN '공제' ELSE '미공제' END %2").arg(yes, QLatin1String(f.display));
    }
    for (const DependantAmount &a : kDependantAmounts) {
        sql += QStringLiteral(", L.") + QLatin1String(a.nts);
        if (a.other)
            sql += QStringLiteral(", L.") + QLatin1String(a.other);
    }
    for (const char *column : kDependantCarried)
        sql += QStringLiteral(", L.") + QLatin1String(column);
    // The totals are worked out in the select for the grid. LineColumns does not list them, so a
    // save leaves them out.
    return sql + QStringLiteral(", ") + ps::dependantSpendingTotalsSql(QStringLiteral("L"));
}

// Names stored columns only, without the decoded texts and 공제 columns of the select. A column
// listed here must be selected there too, or a save would have no value read from the row to write
// back.
QList<TfrmYearEndLines::LineColumn> TfrmQEI113::LineColumns() const
{
    QList<LineColumn> columns;
    for (const char *column : kDependantPlainColumns)
        columns.append({ QLatin1String(column) });
    columns.append({ QStringLiteral("YCAL_RESI"), true });
    for (const DependantFlag &f : kDependantFlags)
        columns.append({ QLatin1String(f.column) });
    for (const DependantAmount &a : kDependantAmounts) {
        columns.append({ QLatin1String(a.nts) });
        if (a.other)
            columns.append({ QLatin1String(a.other) });
    }
    for (const char *column : kDependantCarried)
        columns.append({ QLatin1String(column) });
    return columns;
}

QString TfrmQEI113::LineValue(const QString &column) const
{
    // The two premium columns are caught before the base supplies the input's value. On another
    // person's row the typed figure is dropped: relation 4 with 50000 in YCAL_INSU_12_AMT saves 0.
    for (const auto &premium : kOwnPremiums) {
        if (column != QLatin1String(premium[0]))
            continue;
        // Only the employee's own row carries his premiums: a new one takes them from the
        // monthly pay of the year, a stored one keeps what was typed.
        if (Value(QStringLiteral("YCAL_RERA")) != u"0")
            return QStringLiteral("0");
        // Leaving the loop leads to the base's value below. In mode 3 the typed figure is passed
        // over and the sum of the months is used.
        if (Mode != 3)
            break;
        // A column name cannot be a bound parameter, so arg puts it in from kOwnPremiums.
        // YCAL_INSU_12_AMT takes the sum of YCAL_HINS_AMT, and YCAL_INSU_14_AMT that of
        // YCAL_EINS_AMT. A year without monthly rows gives 0 through COALESCE.
        return db::Query::scalar(dbsDB(),
            QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM QE021DT WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR ="
                           " :pYCAL_YEAR")
                .arg(QLatin1String(premium[1])),
            { { QStringLiteral("pEMP_NO"), EmpNo() }, { QStringLiteral("pYCAL_YEAR"), m_year } });
    }
    return TfrmYearEndLines::LineValue(column);
}

bool TfrmQEI113::CheckLine()
{
    if (Value(QStringLiteral("YCAL_NAME")).trimmed().isEmpty())
        return Refuse(dbeYCAL_NAME, QStringLiteral("성명을 입력하세요"), QStringLiteral("입력오류"));
    if (Value(QStringLiteral("YCAL_RESI")).trimmed().isEmpty())
        return Refuse(medYCAL_RESI, QStringLiteral("주민등록 번호를 입력하세요"), QStringLiteral("입력오류"));
    return true;
}

// Takes the employee and the year, not a line, so the same call serves after a write and after a
// delete, when the row is gone.
void TfrmQEI113::refreshCardSums()
{
    ps::RefreshCardSums(dbsDB(), EmpNo(), m_year, { SessionEmpNo, LocalIP });
}

void TfrmQEI113::LineWritten()
{
    refreshCardSums();
}

void TfrmQEI113::LineDeleted()
{
    refreshCardSums();
}

void TfrmQEI113::LinesLoaded()
{
    if (data::Field *resi = cdsDef->findField(QStringLiteral("YCAL_RESI")))
        resi->setEditMask(QStringLiteral("999999-9999999;0;_"));
}

void TfrmQEI113::RecordShown()
{
    // Read from the field of the record now shown; a null or empty flag hides the panel.
    Panel2->setVisible(Value(QStringLiteral("YCAL_BON_YN")) == u"1");
    // Lifts the disabling that applyChildWindow may have left from the previous person. The age
    // test runs again when the resident number input is left.
    chkYCAL_CHID_YN->setEnabled(true);
}

void TfrmQEI113::DoAdd()
{
    TfrmYearEndLines::DoAdd();
    if (Mode != 3 || !cdsDef->isEditing())
        return;
    // A new row starts as the employee himself. If the relation stays 0, LineValue takes his
    // premiums from the monthly pay at the save.
    SetValue(QStringLiteral("YCAL_RERA"), QStringLiteral("0"));
    SetValue(QStringLiteral("YCAL_CNTR"), QStringLiteral("1"));
    Panel2->hide();
}

void TfrmQEI113::DoSave()
{
    TfrmYearEndLines::DoSave();
    // SaveOk is read after the base's save, so the reminder to adjust the base data for book and
    // performance spending appears only when it is 1.
    if (SaveOk == 1)
        MsgBox(QStringLiteral("도서공연비를 수정하였을경우 연말정산기초입력사항도 수정하시기 바랍니다."),
            QStringLiteral("입력확인"), MsgError);
}

void TfrmQEI113::ControlExit(QWidget *control)
{
    TfrmYearEndLines::ControlExit(control);
    // Outside modes 2 and 3, passing through the input leaves the child box alone.
    if (control == medYCAL_RESI && (Mode == 2 || Mode == 3))
        applyChildWindow();
}

void TfrmQEI113::applyChildWindow()
{
    // The birth date is worked out from the input's text and the settlement year, then tested
    // against the age for that year. Only the enabled state changes; a tick already there stays.
    const QString birth = ps::birthDateOfResidentNumber(medYCAL_RESI->text(), m_year);
    chkYCAL_CHID_YN->setEnabled(ps::childBoxEnabled(m_year, ps::childCreditAge(dbsDB(), m_year), birth));
}

void TfrmQEI113::chkYCAL_CHID_YNClick()
{
    if (!chkYCAL_CHID_YN->isChecked())
        return;
    // Only 4 (직계비속 자녀) and 8 (위탁아동) may keep the tick. With relation 5, for example, the tick is
    // taken back and the message shown.
    const QString relation = Value(QStringLiteral("YCAL_RERA"));
    if (relation == u"4" || relation == u"8")
        return;
    // The field and the box are both reset, so neither the value to be saved nor the display keeps
    // the tick.
    SetValue(QStringLiteral("YCAL_CHID"), QString());
    chkYCAL_CHID_YN->setChecked(false);
    MsgBox(QStringLiteral("7세이상,7세미만 취학 아동 경우에만 선택 가능합니다 "), QStringLiteral("조건오류"), MsgError);
}

void TfrmQEI113::chkYCAL_BON_YNClick()
{
    // Goes by the box just clicked, whereas RecordShown goes by the stored field.
    Panel2->setVisible(chkYCAL_BON_YN->isChecked());
}

void TfrmQEI113::BitBtn1Click()
{
    // The report is for the year and employee in the search inputs, passed in that order, and not
    // for the selected dependant. The parameters are set before the viewer is shown.
    auto *viewer = new TfrmQEP113();
    viewer->ReportParams = forms::ReportParamString(
        { search->medSearchYCAL_YEAR->text(), search->edtSearchEMP_NO->text() }, forms::ParamJoin::Spaced);
    viewer->show();
}
