/*
 * Lays out the printed pay ledger, four lines per employee across twenty columns, by department,
 * by position or by employee number. One constructor adds the bands and takes captions and fields
 * from kLayout, so header, detail and sums line up through the same column and line numbers. The
 * two grouped layouts start a page per group and end it with a footer of sums, while the one by
 * employee number has just the final summary. The caller then sets the report's source, whose rows
 * must carry the field names of kLayout, before preparing and running it.
 */
#include "payroll/ledgers/QDP150.h"

using insa::print::px;
using insa::print::ReportBand;
using insa::print::ReportItem;

namespace {

// Either half may be empty. An empty caption adds no label and an empty field adds no value and no
// sum: "인적공제" has a heading with nothing printed under it.
struct Cell
{
    const char *caption, *field;
};

// The layout: per column its four lines (caption in the column header, the field under it).
const Cell kLayout[20][4] = {
    { { "사원번호", "EMP_NO" }, { "성명", "EMP_K_NAME" }, { "", "" }, { "", "" } },
    { { "급수", "ANN_CLS_NAME" }, { "호봉", "PSCL_SAL_CLS_NAME" }, { "인적공제", "" }, { "", "" } },
    { { "성별", "EMP_SEX_TYPE_NAME" }, { "", "" }, { "가족", "ALLW_C005_REM" }, { "", "" } },
    { { "입사일자", "EMP_ENT_DATE" }, { "생년월일", "" }, { "", "" }, { "", "" } },
    { { "기본급", "ALLW_A001_AMT" }, { "", "" }, { "", "" }, { "", "" } },
    { { "상 여 금", "ALLW_C004_AMT" }, { "기본임금", "PAY_NORM_AMT" }, { "연근단가", "ALLW_B033_1H_AMT" },
        { "야근단가", "ALLW_B022_1H_AMT" } },
    { { "근무일수", "WORK_01_CNT" }, { "연근시간", "ALLW_B033_REM" }, { "야근시간", "ALLW_B022_REM" },
        { "휴근시간", "ALLW_B028_REM" } },
    { { "적치일수", "ALLW_C003_REM" }, { "주6일일수", "ALLW_B051_REM" }, { "지각", "WORK_02_CNT" },
        { "조퇴", "WORK_03_CNT" } },
    { { "연근수당", "ALLW_B033_AMT" }, { "야근수당", "ALLW_B022_AMT" }, { "휴근수당", "ALLW_B028_AMT" },
        { "시간외수당", "ALLW_A002_AMT" } },
    { { "직책수당", "ALLW_B001_AMT" }, { "보건수당", "ALLW_B042_AMT" }, { "자격수당", "ALLW_B016_AMT" },
        { "조정수당", "ALLW_B018_AMT" } },
    { { "교통보조비", "ALLW_B004_AMT" }, { "근속수당", "ALLW_B005_AMT" }, { "개발수당", "ALLW_B002_AMT" },
        { "선임수당", "ALLW_B010_AMT" } },
    { { "기술수당", "ALLW_B006_AMT" }, { "환경수당", "ALLW_B021_AMT" }, { "가족수당", "ALLW_C005_AMT" },
        { "출납수당", "ALLW_B019_AMT" } },
    { { "보직수당", "ALLW_B008_AMT" }, { "전산수당", "ALLW_B017_AMT" }, { "업무수당", "ALLW_B013_AMT" },
        { "식    대", "ALLW_B011_AMT" } },
    { { "전월소급", "ALLW_Z011_Z021_AMT" }, { "주6일근무", "ALLW_B051_AMT" }, { "성과급", "ALLW_B044_AMT" },
        { "적   치", "ALLW_C003_AMT" } },
    { { "정기휴가비", "ALLW_B047_AMT" }, { "통 신 비", "ALLW_B024_AMT" }, { "년   차", "ALLW_C002_AMT" },
        { "기타수당", "ALLW_OTH_AMT" } },
    { { "갑 근 세", "DEDU_A011_AMT" }, { "주 민 세", "DEDU_A012_AMT" }, { "건강보험", "DEDU_B01_AMT" },
        { "국민연금", "DEDU_B02_AMT" } },
    { { "동호회비", "DEDU_D02_AMT" }, { "추가소득", "DEDU_Z000_AMT" }, { "명    찰", "DEDU_X001_AMT" },
        { "사원카드", "DEDU_X002_AMT" } },
    { { "고용보험", "DEDU_A021_AMT" }, { "노 조 비", "DEDU_C001_AMT" }, { "인사공제1", "DEDU_D031_D041_AMT" },
        { "출 자 금", "DEDU_E031_AMT" } },
    { { "연말정산2", "DEDU_Y002_AMT" }, { "연말정산", "DEDU_Y001_AMT" }, { "마을공제", "DEDU_E011_E021_E022_E032_AMT" },
        { "기타공제", "DEDU_OTH_AMT" } },
    { { "소득총액", "PAY_ALLW_TOT_AMT" }, { "공제총액", "PAY_DEDU_TOT_AMT" }, { "", "" },
        { "실수령액", "PAY_REAL_AMT" } },
};
// Pixels, in the column order of kLayout. The twenty add up to 1196, the right edge used for the
// frames and for the last label of the page header; widening one column moves all those to its
// right.
const int kWidths[20] = { 64, 52, 28, 64, 64, 64, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 80 };
// The first column of the sums (footers and summary leave the personal columns out).
constexpr int kFirstAmountColumn = 4;
// Caption, first column and last column, both inclusive and held as text. The constructor converts
// them with toInt and also ends the item names with the first, as in qrsCaption8. The ranges cover
// columns 0 to 19 without a gap, so inserting a column means shifting them.
const char *const kGroupCaptions[][3] = { { "인   적   사   항", "0", "3" }, { "기  본  사  항", "4", "5" },
    { "근  무  성  적", "6", "7" }, { "소          득          내          역", "8", "14" },
    { "공    제    내    역", "15", "18" }, { "소득종합", "19", "19" } };

constexpr double kLine = 16; // pixels per line

// The single typeface of the form. Size and weight set the parts apart: 10 for the page header, 8
// for captions and values, bold for group captions and head counts.
QFont ledgerFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("굴림체"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// Left edge of a column, as the sum of the widths before it: column 4 starts at 64 + 52 + 28 + 64
// = 208. The argument may be 20, one past the last column, which gives the full width.
double columnX(int column)
{
    double x = 0;
    for (int c = 0; c < column; ++c)
        x += kWidths[c];
    return x;
}

// A box one line high from column to lastColumn, both included; -1 means a single column. cell(0,
// 4, 3) starts at x 0, y 64 and is 208 wide and 16 high before px is applied.
QRectF cell(int column, int line, int lastColumn = -1)
{
    const double x = columnX(column);
    const double w = columnX((lastColumn < 0 ? column : lastColumn) + 1) - x;
    return QRectF(px(x), px(line * kLine), px(w), px(kLine));
}

} // namespace

TfrmQDP150::TfrmQDP150(Layout layout, const QString &formName)
    : LedgerPrintForm(formName, QMarginsF(5, 15, 0, 5))
    , m_layout(layout)
{
    setWindowTitle(QStringLiteral("급상여 대장 출력"));

    // The title prints on every page with the page's group.
    qrbHeader->setKind(ReportBand::PageHeader);
    qrlCondition->setVisible(false);
    const QRectF line(0, px(46), px(500), px(20));
    // Indexed by the layout itself, so the texts must stand in the order of the enum's values.
    const char *const kinds[] = { "[부서별]", "[직위별]", "[사번순]" };
    // By employee number there is no group to name, so neither caption nor value is added.
    if (layout != ByEmpNo) {
        const bool dept = layout == ByDept;
        qrbHeader->addLabel(QStringLiteral("qrlConditionCaption"), QRectF(0, px(46), px(50), px(20)),
            dept ? QStringLiteral("부서 : ") : QStringLiteral("직위 : "), ledgerFont(10));
        qrbHeader->addField(QStringLiteral("qrlConditionValue"), QRectF(px(50), px(46), px(450), px(20)),
            dept ? QStringLiteral("R_NAME") : QStringLiteral("ANN_POS_NAME"), ledgerFont(10));
    }
    // Placed back from the right edge, 1196 - 100 = 1096, so that the mark ends flush with the
    // last column.
    qrbHeader->addLabel(QStringLiteral("qrlDataKind"), QRectF(px(columnX(20) - 100), line.y(), px(100), line.height()),
        QString::fromUtf8(kinds[layout]), ledgerFont(10), Qt::AlignRight | Qt::AlignVCenter);

    const QPen pen(Qt::black);
    // Serves both the column header and the captions of the sums, so a wording changed here
    // changes in both. The replacement for column 7 further down sits in the header loop and
    // touches the header alone.
    auto caption = [&](int column, int line) {
        QString text = QString::fromUtf8(kLayout[column][line].caption);
        if (column == 14 && line == 2 && layout != ByDept)
            text = QStringLiteral("년차수당");
        return text;
    };
    // The column header: the group captions, then four caption lines.
    qrbColumnHeader = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumnHeader"), px(5 * kLine));
    for (const auto &g : kGroupCaptions) {
        const QRectF r = cell(QByteArray(g[1]).toInt(), 0, QByteArray(g[2]).toInt());
        qrbColumnHeader->addShape(
            QStringLiteral("qrsCaption") + QLatin1String(g[1]), r, pen, QBrush(QColor(230, 230, 230)));
        qrbColumnHeader->addLabel(QStringLiteral("qrlCaption") + QLatin1String(g[1]), r, QString::fromUtf8(g[0]),
            ledgerFont(8, true), Qt::AlignCenter);
    }
    for (int c = 0; c < 20; ++c) {
        qrbColumnHeader->addShape(
            QStringLiteral("qrsHead%1").arg(c), cell(c, 1).adjusted(0, 0, 0, px(3 * kLine)), pen, QBrush());
        for (int l = 0; l < 4; ++l) {
            QString text = caption(c, l);
            if (c == 7 && l == 1 && layout == ByPosition)
                text = QStringLiteral("주6일수");
            if (!text.isEmpty())
                qrbColumnHeader->addLabel(
                    QStringLiteral("qrlHead%1_%2").arg(c).arg(l), cell(c, l + 1), text, ledgerFont(8), Qt::AlignCenter);
        }
    }
    // These layouts don't name the department in the page header, so each employee's row shows it.
    // It takes the fourth line across columns 0 to 3, which kLayout leaves empty.
    if (layout != ByDept)
        qrbColumnHeader->addLabel(
            QStringLiteral("qrlHeadR_NAME"), cell(0, 4, 3), QStringLiteral("부    서"), ledgerFont(8), Qt::AlignCenter);

    if (layout != ByEmpNo) {
        // Each group starts on a page of its own.
        const QString groupField
            = layout == ByDept ? QStringLiteral("ANN_AFF_DEPT_NAME") : QStringLiteral("ANN_POS_NAME");
        // The band has no height: it marks the break and the new page, while the group's name
        // prints in the page header. By department the break is on ANN_AFF_DEPT_NAME and the
        // header prints R_NAME; by position ANN_POS_NAME serves for both.
        qrbGroupHeader = qrpReport.addBand(ReportBand::GroupHeader, QStringLiteral("qrbGroupHeader"), 0);
        qrbGroupHeader->setGroupField(groupField);
        qrbGroupHeader->setStartsNewPage(true);
    }

    // The detail: four lines per employee; numbers "#,##0.#" by department, else "#,###.#" (zero
    // empty).
    const QString detailFormat = layout == ByDept ? QStringLiteral("#,##0.#") : QStringLiteral("#,###.#");
    DetailBand1 = qrpReport.addBand(ReportBand::Detail, QStringLiteral("DetailBand1"), px(4 * kLine));
    DetailBand1->addShape(QStringLiteral("qrsDetail"), QRectF(0, 0, px(columnX(20)), px(4 * kLine)), pen, QBrush());
    for (int c = 0; c < 20; ++c) {
        for (int l = 0; l < 4; ++l) {
            const QString field = QLatin1String(kLayout[c][l].field);
            if (field.isEmpty())
                continue;
            // Columns 0 to 3 are left-aligned and get no number format, ALLW_C005_REM in column 2
            // included.
            const bool amount = c >= kFirstAmountColumn;
            ReportItem *i
                = DetailBand1->addField(QStringLiteral("qrl") + field, cell(c, l).adjusted(px(2), 0, -px(2), 0), field,
                    ledgerFont(8), amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            if (amount)
                i->setFormat(detailFormat);
        }
    }
    if (layout != ByDept)
        DetailBand1->addField(QStringLiteral("qrlR_NAME"), cell(0, 3, 3).adjusted(px(2), 0, 0, 0),
            QStringLiteral("R_NAME"), ledgerFont(8));

    // Footers and summary: the head count, then the captions and sums of columns 5-20.
    auto sums = [&](ReportBand *band, const QString &prefix, const QString &countCaption) {
        addHeadCount(band, prefix, countCaption, cell(0, 0, 1), cell(2, 0, 2), cell(3, 0), ledgerFont(9, true));
        band->addShape(prefix + QStringLiteral("Box"),
            QRectF(px(columnX(kFirstAmountColumn)), px(kLine), px(columnX(20) - columnX(kFirstAmountColumn)),
                px(8 * kLine)),
            pen, QBrush());
        for (int c = kFirstAmountColumn; c < 20; ++c)
            for (int l = 0; l < 4; ++l) {
                const QString text = caption(c, l);
                if (!text.isEmpty())
                    band->addLabel(prefix + QStringLiteral("Caption%1_%2").arg(c).arg(l), cell(c, l + 1), text,
                        ledgerFont(8), Qt::AlignCenter);
                const QString field = QLatin1String(kLayout[c][l].field);
                if (!field.isEmpty())
                    band->addSum(prefix + field, cell(c, l + 5).adjusted(px(2), 0, -px(2), 0), field,
                        QStringLiteral("#,###.#"), ledgerFont(8));
            }
    };
    // Must stay the same condition as for the group header, since the footer copies that band's
    // field so that both break together.
    if (layout != ByEmpNo) {
        qrbGrpFoot = qrpReport.addBand(ReportBand::GroupFooter, QStringLiteral("qrbGrpFoot"), px(9 * kLine));
        qrbGrpFoot->setGroupField(qrbGroupHeader->groupField());
        sums(qrbGrpFoot, QStringLiteral("qrlGroup"), QStringLiteral("합계 인원"));
    }
    QRBand1 = qrpReport.addBand(ReportBand::Summary, QStringLiteral("QRBand1"), px(9 * kLine));
    // Only by department does the grand total start a page of its own.
    QRBand1->setStartsNewPage(layout == ByDept);
    sums(QRBand1, QStringLiteral("qrlTot"), QStringLiteral("총계 인원"));
    qrlCompany->setText(QStringLiteral("하      린"));
    qrlCompanyEng->setText(QStringLiteral("서하산리조트"));
}

// The subclasses only pair a layout with a form name; LedgerForm::DoPrint creates one of them
// according to grpDataKind.
TfrmQDP150_01::TfrmQDP150_01()
    : TfrmQDP150(ByDept, QStringLiteral("frmQDP150_01"))
{
}

// Starts a page per ANN_POS_NAME and prints R_NAME on each employee's fourth line.
TfrmQDP150_02::TfrmQDP150_02()
    : TfrmQDP150(ByPosition, QStringLiteral("frmQDP150_02"))
{
}

// Has no group bands, so its sums appear once, in the closing summary.
TfrmQDP150_03::TfrmQDP150_03()
    : TfrmQDP150(ByEmpNo, QStringLiteral("frmQDP150_03"))
{
}
