/*
 * Sets up the screen for donation lines in QE023MS through the hooks of TfrmYearEndLines. The
 * constructor lays out the inputs in groups inside a scrolling area, all bound to cdsDef.
 * LineSelectSQL reduces the donation kinds to those the combo knows, and LineColumns lists what is
 * written, with one extra column for a new line whose value comes from LineValue. The screen
 * therefore has to be still in mode 3, the adding mode, when the columns of a new line are asked
 * for.
 */
#include "settlement/QEI112.h"

#include "framework/forms/FormBuilder.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"

using namespace insa;
using forms::Builder;

namespace {

// The donation kinds as the combo offers them; a line of any other kind, or none, is "50".
const forms::CodeItems kDonationKinds { { QStringLiteral("법정기부금"), QStringLiteral("10") },
    { QStringLiteral("정치자금"), QStringLiteral("20") }, { QStringLiteral("특례기부금"), QStringLiteral("30") },
    { QStringLiteral("공익법인기부신탁기부금"), QStringLiteral("31") },
    { QStringLiteral("종교단체외 지정기부금"), QStringLiteral("40") },
    { QStringLiteral("종교단체 지정기부금"), QStringLiteral("41") },
    { QStringLiteral("우리사주조합기부금"), QStringLiteral("42") },
    { QStringLiteral("고향사랑기부금"), QStringLiteral("43") },
    { QStringLiteral("기타기부금"), QStringLiteral("50") } };
// The kinds' names in the line list.
const forms::CodeItems kDonationKindNames { { QStringLiteral("법정기부금"), QStringLiteral("10") },
    { QStringLiteral("정치자금"), QStringLiteral("20") }, { QStringLiteral("특례기부금"), QStringLiteral("30") },
    { QStringLiteral("공익법인기부신탁기부금"), QStringLiteral("31") },
    { QStringLiteral("종교단체외지정기부금"), QStringLiteral("40") },
    { QStringLiteral("종교단체기부금"), QStringLiteral("41") },
    { QStringLiteral("우리사주조합기부금"), QStringLiteral("42") },
    { QStringLiteral("고향사랑기부금"), QStringLiteral("43") }, { QStringLiteral("기타"), QStringLiteral("50") } };

// The text comes first and the stored code second. The list serves the donor's combo and the
// decoding behind PROVRERACODE, so both change together.
const forms::CodeItems kDonorRelations { { QString(), QStringLiteral("0") },
    { QStringLiteral("본인"), QStringLiteral("1") }, { QStringLiteral("배우자"), QStringLiteral("2") },
    { QStringLiteral("직계비속"), QStringLiteral("3") }, { QStringLiteral("직계존속"), QStringLiteral("4") },
    { QStringLiteral("형제자매"), QStringLiteral("5") }, { QStringLiteral("그외"), QStringLiteral("6") } };

// Every column the screen writes but the donor's resident number, the kind and the nationality.
const char *const kDonationColumns[] = { "SEQ_NO", "PROV_RENO", "PROV_NAME", "PROV_COUN", "PROV_AMT", "PROV_BILL_NO",
    "PROV_RERA_CODE", "PROV_RERA_NAME", "PROV_DEDU_AMT", "PROV_TRAN_AMT", "PROV_DEDU2_AMT", "PROV_TRAN2_AMT",
    "PROV_YEAR", "PROV_TOT_AMT", "PROV_DIS_AMT", "PROV_GUBUN", "PROV_APP_AMT" };

} // namespace

TfrmQEI112::TfrmQEI112(QWidget *parent)
    : TfrmYearEndLines(QStringLiteral("QE023MS"), QStringLiteral("SEQ_NO"), parent)
{
    setObjectName(QStringLiteral("frmQEI112"));
    setWindowTitle(QStringLiteral("연말정산_기부금명세서"));
    const QString money = QStringLiteral("#,##0");
    // Two columns look alike: PROVRERA is the text of the donation kind, PROVRERACODE that of the
    // donor's relation to the employee. Both are aliases made by LineSelectSQL and must match it.
    BuildLists(QStringLiteral("rdgQE112MS"),
        { { QStringLiteral("SEQ_NO"), QStringLiteral("일련번호"), 55 },
            { QStringLiteral("PROV_RENO"), QStringLiteral("사업자 등록번호"), 100 },
            { QStringLiteral("PROV_NAME"), QStringLiteral("지급처 상호"), 120 },
            { QStringLiteral("PROV_COUN"), QStringLiteral("지급건수"), 55, money },
            { QStringLiteral("PROV_AMT"), QStringLiteral("지급금액"), 90, money },
            { QStringLiteral("PROVRERA"), QStringLiteral("관계"), 130 },
            { QStringLiteral("PROV_BILL_NO"), QStringLiteral("기부금영수증일련번호"), 130 },
            { QStringLiteral("PROV_RERA_NAME"), QStringLiteral("기부자성명"), 70 },
            { QStringLiteral("PROVRERACODE"), QStringLiteral("기부자관계"), 70 },
            { QStringLiteral("PROVRESINO"), QStringLiteral("기부자주민등록번호"), 120 },
            { QStringLiteral("PROV_YEAR"), QStringLiteral("기부연도"), 60 },
            { QStringLiteral("PROV_TOT_AMT"), QStringLiteral("기부총액"), 90, money },
            { QStringLiteral("PROV_DEDU_AMT"), QStringLiteral("전년도공제액"), 90, money },
            { QStringLiteral("PROV_DEDU2_AMT"), QStringLiteral("해당년도공제금액"), 100, money },
            { QStringLiteral("PROV_TRAN_AMT"), QStringLiteral("공제대상금액"), 90, money },
            { QStringLiteral("PROV_DIS_AMT"), QStringLiteral("소멸액"), 90, money },
            { QStringLiteral("PROV_TRAN2_AMT"), QStringLiteral("이월액"), 90, money } });

    panInput->setMinimumWidth(340);
    QWidget *area = ScrollingInput();
    // The builder adds to the layout the scrolling area already has. The static cast does not test
    // the type, so that layout must be a QVBoxLayout.
    Builder in(area, static_cast<QVBoxLayout *>(area->layout()));
    Builder donee = Group(in, QStringLiteral("grpDonee"), QStringLiteral("기부처"), 100);
    dbeSEQ_NO
        = donee.dbEdit(QStringLiteral("dbeSEQ_NO"), QStringLiteral("일련번호"), cdsDef, QStringLiteral("SEQ_NO"), 60);
    {
        Builder reno = donee.row();
        reno.captionWidth(100);
        dbePROV_RENO = reno.dbEdit(QStringLiteral("dbePROV_RENO"), QStringLiteral("사업자 등록번호"), cdsDef,
            QStringLiteral("PROV_RENO"), 110);
        reno.label(QStringLiteral("lblPROV_RENO_NOTE"), QStringLiteral("(숫자만입력하세요)"));
        reno.layout()->addStretch(1);
    }
    dbePROV_NAME = donee.dbEdit(
        QStringLiteral("dbePROV_NAME"), QStringLiteral("지급처 상호"), cdsDef, QStringLiteral("PROV_NAME"), 180);
    cmbPROV_RERA = donee.dbCombo(QStringLiteral("cmbPROV_RERA"), QStringLiteral("관계"), cdsDef,
        QStringLiteral("PROV_RERA"), kDonationKinds, 180);
    cmbPROV_GUBUN = donee.dbCombo(QStringLiteral("cmbPROV_GUBUN"), QStringLiteral("기부내용"), cdsDef,
        QStringLiteral("PROV_GUBUN"),
        { { QString(), QString() }, { QStringLiteral("금전"), QStringLiteral("1") },
            { QStringLiteral("현물"), QStringLiteral("2") } },
        100);
    Builder donor = Group(in, QStringLiteral("grpDonor"), QStringLiteral("기부자"), 100);
    donor.dbEdit(QStringLiteral("dbePROV_RERA_NAME"), QStringLiteral("기부자성명"), cdsDef,
        QStringLiteral("PROV_RERA_NAME"), 100);
    cmbPROV_RERA_CODE = donor.dbCombo(QStringLiteral("cmbPROV_RERA_CODE"), QStringLiteral("기부자관계"), cdsDef,
        QStringLiteral("PROV_RERA_CODE"), kDonorRelations, 120);
    medPROV_RESI_NO = donor.dbEdit(
        QStringLiteral("medPROV_RESI_NO"), QStringLiteral("주민등록번호"), cdsDef, QStringLiteral("PROV_RESI_NO"), 120);
    // The amount groups: each (group, title) with its (column, caption) lines.
    const struct
    {
        // group becomes the object name of the box and title its visible heading.
        const char *group, *title;
        std::vector<std::pair<const char *, const char *>> lines;
    } groups[] = {
        { "grpTotal", "기부금총액자료",
            { { "PROV_YEAR", "기부연도" }, { "PROV_TOT_AMT", "기부총액" }, { "PROV_APP_AMT", "기부장려금신청액" } } },
        { "grpYear", "당해년도 명세",
            { { "PROV_COUN", "지급건수" }, { "PROV_AMT", "지급금액" }, { "PROV_BILL_NO", "영수증일련번호" } } },
        { "grpCarry", "이월액 명세",
            { { "PROV_DEDU_AMT", "전년도공제액" }, { "PROV_DIS_AMT", "소멸액" }, { "PROV_TRAN2_AMT", "이월액" } } },
        { "grpDeduction", "공제액 명세",
            { { "PROV_TRAN_AMT", "공제대상금액" }, { "PROV_DEDU2_AMT", "당해년도공제액" } } },
    };
    // Column names are plain ASCII and go through QLatin1String, while the Korean titles and
    // captions need fromUtf8 or they would be garbled. Each input is named after its column, so
    // PROV_YEAR becomes dbePROV_YEAR.
    for (const auto &g : groups) {
        Builder group = Group(in, QLatin1String(g.group), QString::fromUtf8(g.title), 100);
        for (const auto &[column, caption] : g.lines)
            group.dbEdit(QStringLiteral("dbe") + QLatin1String(column), QString::fromUtf8(caption), cdsDef,
                QLatin1String(column), 120);
    }
    in.layout()->addStretch(1);
}

QWidget *TfrmQEI112::FirstInput() const
{
    return dbePROV_RENO;
}

QString TfrmQEI112::LineSelectSQL() const
{
    QStringList known;
    // Builds the quoted list for the IN test from the combo's own items: '10', '20', '30' and so
    // on up to '50'. A kind added to the combo is thus accepted by the select without a further
    // change.
    for (const auto &kind : kDonationKinds)
        known << QLatin1Char('\'') + kind.second + QLatin1Char('\'');
    QString sql;
    for (const char *column : kDonationColumns)
        sql += QStringLiteral("L.") + QLatin1String(column) + QStringLiteral(", ");
    // The code and its text both come from the stored kind. A kind such as '99', or a null, fails
    // the IN test and arrives as '50', and the decoder's fallback text is the name the list uses
    // for 50. As PROV_RERA is also among the written columns, saving such a line stores 50.
    return sql
        + QStringLiteral("CASE WHEN L.PROV_RERA IN (%1) THEN L.PROV_RERA ELSE '50' END PROV_RERA, ")
              .arg(known.join(QStringLiteral(", ")))
        + DecodeSQL(QStringLiteral("L.PROV_RERA"), kDonationKindNames, QStringLiteral("기타"))
        + QStringLiteral(" PROVRERA, ") + DecodeSQL(QStringLiteral("L.PROV_RERA_CODE"), kDonorRelations)
        + QStringLiteral(" PROVRERACODE, CASE WHEN L.PROV_IO_TYPE = '1' THEN '내국인' ELSE '외국인' END PROVIOTYPE,"
                         " ")
        + ResidentNumberSQL(QStringLiteral("PROV_RESI_NO"), QStringLiteral("PROVRESINO"));
}

QList<TfrmYearEndLines::LineColumn> TfrmQEI112::LineColumns() const
{
    QList<LineColumn> columns;
    for (const char *column : kDonationColumns)
        columns.append({ QLatin1String(column) });
    // The kind stays out of the shared table because the select passes it through a CASE instead
    // of reading the column directly.
    columns.append({ QStringLiteral("PROV_RERA") });
    columns.append({ QStringLiteral("PROV_RESI_NO"), true });
    // The donor is domestic when the line is made here; a stored nationality stays.
    if (Mode == 3)
        columns.append({ QStringLiteral("PROV_IO_TYPE") });
    return columns;
}

QString TfrmQEI112::LineValue(const QString &column) const
{
    // PROV_IO_TYPE has no input on this screen, so its value is fixed here. Code 1 is the one the
    // select shows as 내국인. Other columns take the base's value.
    if (column == u"PROV_IO_TYPE")
        return QStringLiteral("1");
    return TfrmYearEndLines::LineValue(column);
}

// Only the donee's number and name are required. The amounts, the kind and the donor's details may
// stay blank as far as this check goes.
bool TfrmQEI112::CheckLine()
{
    if (Value(QStringLiteral("PROV_RENO")).trimmed().isEmpty())
        return Refuse(dbePROV_RENO, QStringLiteral("사업자 등록번호를 입력하세요"), QStringLiteral("입력오류"));
    if (Value(QStringLiteral("PROV_NAME")).trimmed().isEmpty())
        return Refuse(dbePROV_NAME, QStringLiteral("지급처 상호를 입력하세요"), QStringLiteral("입력오류"));
    return true;
}

void TfrmQEI112::LinesLoaded()
{
    // The mask is six digits, a dash and seven digits. The lookup gives null when the dataset has
    // no such field, and then the mask is skipped.
    if (data::Field *resi = cdsDef->findField(QStringLiteral("PROV_RESI_NO")))
        resi->setEditMask(QStringLiteral("999999-9999999;0;_"));
}

void TfrmQEI112::DoAdd()
{
    TfrmYearEndLines::DoAdd();
    // A new line has not passed through the select's CASE, so it gets its kind here: 10, the
    // combo's first item. The test keeps the default off other records when the base has not
    // started a line.
    if (Mode == 3 && cdsDef->isEditing())
        SetValue(QStringLiteral("PROV_RERA"), QStringLiteral("10"));
}
