/*
 * Builds the application form as a report in code: the constructor gives the report a data source
 * over a cloned cursor, hooks up the photograph, then lays out a title band and a detail band. The
 * detail band is filled from top to bottom with a running `y`, so a change of height in one block
 * moves the blocks after it. Most framed cells go through a local helper; items that need a fixed
 * name, no frame or a caption from the data are added to the band directly. The cells carry field
 * names only, which the print source has to answer.
 */
#include "labour/applicants/QGP032.h"

#include "database/procs/labour/applicants/ImportApplicants.h"
#include "framework/lib/DataModule.h"
#include "labour/applicants/ApplicationPrintSource.h"
#include "platform/data/DataSet.h"
#include "platform/image/Jpeg.h"

using insa::print::ReportBand;

namespace {

// Places framed cells of one line: a label cell shows its text, a field cell its field.
class Cells
{
public:
    // Does not own the band, which has to outlive this helper; a null pointer would be
    // dereferenced on the first cell.
    explicit Cells(ReportBand *band)
        : m_band(band)
    {
    }
    // Uses two generated names, one for the frame and one for the text. An empty text, as in the
    // corner of the schooling table, still leaves the framed cell.
    void label(double x, double y, double w, double h, const QString &text, bool shaded = true)
    {
        frame(x, y, w, h, shaded);
        m_band->addLabel(name(), QRectF(x, y, w, h), text, ApplicationPrintFont(8, true), Qt::AlignCenter)
            ->setWordWrap(true);
    }
    // The text starts 1 in from the left of the frame and is 2 narrower, so it keeps clear of both
    // rules: a cell at 104 with width 20 has its field from 105 to 123.
    void field(double x, double y, double w, double h, const QString &field)
    {
        frame(x, y, w, h, false);
        m_band->addField(
            name(), QRectF(x + 1, y, w - 2, h), field, ApplicationPrintFont(8), Qt::AlignLeft | Qt::AlignVCenter);
    }
    // A field cell whose text the report names by the field (for look-ups in tests).
    void named(double x, double y, double w, double h, const QString &itemName, const QString &field)
    {
        frame(x, y, w, h, false);
        m_band->addField(
            itemName, QRectF(x + 1, y, w - 2, h), field, ApplicationPrintFont(8), Qt::AlignLeft | Qt::AlignVCenter);
    }
    // A side label down the left of a block.
    void side(double y, double h, const QString &letters) { label(0, y, 8, h, letters); }

private:
    void frame(double x, double y, double w, double h, bool shaded)
    {
        m_band->addShape(name(), QRectF(x, y, w, h), QPen(Qt::black, 0.3),
            shaded ? QBrush(QColor(238, 238, 238)) : QBrush(Qt::NoBrush));
    }
    // Counts up per helper object: the first label takes qrc1 for its frame and qrc2 for its text,
    // and a second helper on the same band would start at qrc1 again. The numbers shift when a
    // cell is inserted, so an item that is looked up needs a fixed name, as named() gives it.
    QString name() { return QStringLiteral("qrc%1").arg(++m_count); }

    ReportBand *m_band;
    int m_count = 0;
};

} // namespace

// A null `rows` leaves m_rows empty and hands the print source a null pointer. m_rows is declared,
// and so initialised, before m_source because the source is built on its raw pointer; on
// destruction the source goes first.
TfrmQGP032::TfrmQGP032(insa::data::DataSet *rows, QWidget *parent)
    : TfrmZZP010(QStringLiteral("frmQGP032"), parent)
    , m_rows(rows ? rows->cloneCursor() : nullptr)
    , m_source(std::make_unique<ApplicationPrintSource>(m_rows.get()))
{
    setWindowTitle(QStringLiteral("입사지원서"));
    qrpReport.setTitle(QStringLiteral("입사지원서"));
    // The report gets a plain pointer; ownership of the source stays with this form.
    qrpReport.setSource(m_source.get());
    // The application's photograph: a JPEG of QG911DT, nothing otherwise.
    qrpReport.pictureOf = [](const QString &labNo) {
        // Captures nothing: the connection is taken from the data module at the moment of the
        // call. An application without stored bytes yields a null QImage and never reaches the
        // decoder.
        const QByteArray bytes = insa::labour::ApplicationPhoto(frmZZD000->dbsDB(), labNo);
        return bytes.isEmpty() ? QImage() : insa::image::decodeJpeg(bytes).image;
    };
    qrbHeader->setVisible(false);
    // The last cell of a row takes W minus its own left edge and so ends at the right margin,
    // while most other widths are fixed. The content width has to be well above the largest fixed
    // left edge, 176 in the first row.
    const double W = qrpReport.contentWidth();

    ReportBand *page = qrpReport.addBand(ReportBand::PageHeader, QStringLiteral("qrbPageHeader"), 14);
    page->addLabel(QStringLiteral("qrlPageTitle"), QRectF(0, 0, W, 12), QStringLiteral("입 사 지 원 서"),
        ApplicationPrintFont(20, true), Qt::AlignCenter);

    // The height is fixed and has to hold everything below. With h = 6 the blocks start at 8, 46,
    // 72, 98, 130, 162, 176 and 190, the declaration at 205, and the company line ends at 236,
    // which leaves 10 spare. One more row of 6 fits, two do not.
    ReportBand *d = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), 246);
    Cells c(d);
    const double h = 6;
    // Form of employment, period, equipment.
    c.label(0, 0, 18, h, QStringLiteral("지원형태"));
    // The marks and their captions stand without frames, edge to edge: 19 to 24, 24 to 58, 58 to
    // 63 and 63 to 80. The first caption is a field because its wording comes from the data; the
    // second is fixed text.
    d->addField(QStringLiteral("qrdMark1"), QRectF(19, 0, 5, h), QStringLiteral("MARK1"), ApplicationPrintFont(9));
    d->addField(
        QStringLiteral("qrdForm1"), QRectF(24, 0, 34, h), QStringLiteral("FORM1_LABEL"), ApplicationPrintFont(8));
    d->addField(QStringLiteral("qrdMark2"), QRectF(58, 0, 5, h), QStringLiteral("MARK2"), ApplicationPrintFont(9));
    d->addLabel(QStringLiteral("qrlForm2"), QRectF(63, 0, 17, h), QStringLiteral("주말근무"), ApplicationPrintFont(8));
    c.label(82, 0, 22, h, QStringLiteral("근무가능기간"));
    c.field(104, 0, 20, h, QStringLiteral("WORK_DAY_FROM"));
    d->addLabel(QStringLiteral("qrlTilde"), QRectF(124, 0, 4, h), QStringLiteral("~"), ApplicationPrintFont(8),
        Qt::AlignCenter);
    c.field(128, 0, 20, h, QStringLiteral("WORK_DAY_TO"));
    c.label(150, 0, 26, h, QStringLiteral("개인장비보유여부"));
    c.field(176, 0, W - 176, h, QStringLiteral("EQUIPMENT"));

    // The applicant with the photograph.
    double y = 8;
    // Six rows of h, as many as the rows to its right, so the frame ends at 44 together with the
    // HOME row. The picture sits 1 inside the frame on each side, 28 by 34.
    d->addShape(QStringLiteral("qrsPhoto"), QRectF(0, y, 30, 6 * h), QPen(Qt::black, 0.3), Qt::NoBrush);
    // The field supplies the LAB_NO, not image data; the callback set above turns it into the
    // picture.
    d->addPicture(QStringLiteral("qriPhoto"), QRectF(1, y + 1, 28, 6 * h - 2))->setField(QStringLiteral("LAB_NO"));
    // `rest` is the width from x to the right margin, so a last cell at x + n is rest - n wide.
    const double x = 31, rest = W - x;
    c.label(x, y, 18, h, QStringLiteral("지원분야"));
    c.label(x + 18, y, 14, h, QStringLiteral("1지망"));
    c.field(x + 32, y, 32, h, QStringLiteral("WORK_AREA1"));
    c.label(x + 64, y, 14, h, QStringLiteral("2지망"));
    c.field(x + 78, y, 32, h, QStringLiteral("WORK_AREA2"));
    // Framed by hand because the caption comes from a field, while the helper's label() takes
    // fixed text. Pen and fill repeat those of the helper and have to be changed along with them.
    d->addShape(
        QStringLiteral("qrsWish3"), QRectF(x + 110, y, 14, h), QPen(Qt::black, 0.3), QBrush(QColor(238, 238, 238)));
    d->addField(QStringLiteral("qrdWish3Label"), QRectF(x + 110, y, 14, h), QStringLiteral("WISH3_LABEL"),
        ApplicationPrintFont(8, true), Qt::AlignCenter);
    c.field(x + 124, y, rest - 124, h, QStringLiteral("WORK_AREA3"));
    y += h;
    c.label(x, y, 18, h, QStringLiteral("성명"));
    c.label(x + 18, y, 14, h, QStringLiteral("(한글)"));
    c.named(x + 32, y, 46, h, QStringLiteral("qrdName"), QStringLiteral("LAB_K_NAME"));
    c.label(x + 78, y, 14, h, QStringLiteral("(한자)"));
    c.field(x + 92, y, rest - 92, h, QStringLiteral("LAB_C_NAME"));
    y += h;
    c.label(x, y, 18, h, QStringLiteral("생 년 월 일"));
    c.named(x + 18, y, 60, h, QStringLiteral("qrdBirth"), QStringLiteral("BIRTH"));
    c.label(x + 78, y, 14, h, QStringLiteral("성별"));
    c.field(x + 92, y, rest - 92, h, QStringLiteral("SEX_TYPE"));
    y += h;
    c.label(x, y, 18, h, QStringLiteral("본적"));
    c.field(x + 18, y, rest - 18, h, QStringLiteral("DOMICILE"));
    y += h;
    // The address row is one framed cell; the rule between its label and the address is drawn only
    // when the label is (a "사원" form blanks both).
    d->addShape(QStringLiteral("qrsAddrLabel"), QRectF(x, y, 18, h), QPen(Qt::NoPen), QBrush(QColor(238, 238, 238)));
    d->addShape(QStringLiteral("qrsAddrFrame"), QRectF(x, y, 114, h), QPen(Qt::black, 0.3), Qt::NoBrush);
    // A rectangle of width 0 serves as the vertical rule.
    d->addShape(QStringLiteral("qrsAddrRule"), QRectF(x + 18, y, 0, h), QPen(Qt::black, 0.3), Qt::NoBrush)
        ->setPrintWhenField(QStringLiteral("ADDR_LABEL"));
    d->addField(QStringLiteral("qrdAddrLabel"), QRectF(x, y, 18, h), QStringLiteral("ADDR_LABEL"),
        ApplicationPrintFont(8, true), Qt::AlignCenter);
    d->addField(QStringLiteral("qrdAddress"), QRectF(x + 19, y, 94, h), QStringLiteral("ADDRESS"),
        ApplicationPrintFont(8), Qt::AlignLeft | Qt::AlignVCenter);
    c.label(x + 114, y, 16, h, QStringLiteral("우편번호"));
    c.field(x + 130, y, rest - 130, h, QStringLiteral("ZIP"));
    y += h;
    c.label(x, y, 18, h, QStringLiteral("HOME"));
    c.named(x + 18, y, 32, h, QStringLiteral("qrdHome"), QStringLiteral("HOME"));
    c.label(x + 50, y, 14, h, QStringLiteral("휴 대 폰"));
    c.named(x + 64, y, 32, h, QStringLiteral("qrdMobile"), QStringLiteral("MOBILE"));
    c.label(x + 96, y, 16, h, QStringLiteral("E - Mail"));
    c.field(x + 112, y, rest - 112, h, QStringLiteral("LAB_EMAIL"));
    // The extra 2 is the gap between blocks: y goes from 38 past the row and the gap to 46.
    y += h + 2;

    // Schooling.
    const double s = 8;
    // Four rows, the heading and three levels. The side label is 8 wide, which is why the columns
    // start at s = 8; the two have to change together.
    c.side(y, 4 * h, QStringLiteral("학\n력\n사\n항"));
    // Left edges 8, 26, 66, 106, 136, 152 and 168. The calls below repeat the differences as plain
    // widths, so moving an edge also means changing the width of the column before it, in the
    // heading and in the loop.
    const double cols1[] = { s, s + 18, s + 58, s + 98, s + 128, s + 144, s + 160 };
    c.label(cols1[0], y, 18, h, QString());
    c.label(cols1[1], y, 40, h, QStringLiteral("기간"));
    c.label(cols1[2], y, 40, h, QStringLiteral("학교명"));
    c.label(cols1[3], y, 30, h, QStringLiteral("학과"));
    d->addShape(QStringLiteral("qrsGradeLabel"), QRectF(cols1[4], y, 16, h), QPen(Qt::black, 0.3),
        QBrush(QColor(238, 238, 238)));
    d->addField(QStringLiteral("qrdGradeLabel"), QRectF(cols1[4], y, 16, h), QStringLiteral("GRADE_LABEL"),
        ApplicationPrintFont(8, true), Qt::AlignCenter);
    c.label(cols1[5], y, 16, h, QStringLiteral("학력 구분"));
    c.label(cols1[6], y, W - cols1[6], h, QStringLiteral("소재지"));
    const struct
    {
        const char *prefix;
        const char *name;
    } levels[] = { { "HGH", "고등학교" }, { "UNI", "대학교" }, { "GUNI", "대학원" } };
    // The prefix joined with a suffix gives the field name, as in UNI_SCHL_NAME, so a new level
    // needs a full set of such fields in the print source.
    for (const auto &l : levels) {
        // Stepped before the row is drawn, here and in the loops below, so y stands on the last
        // row when the loop ends; the step after the loop then passes that row and the gap, here
        // from 64 to 72.
        y += h;
        const QString p = QLatin1String(l.prefix);
        c.label(cols1[0], y, 18, h, QString::fromUtf8(l.name));
        c.field(cols1[1], y, 40, h, p + QStringLiteral("_PERIOD"));
        c.field(cols1[2], y, 40, h, p + QStringLiteral("_SCHL_NAME"));
        // The high school row gets an empty, unshaded cell here, and no HGH_SCHL_DEPT is asked of
        // the source.
        if (p == QLatin1String("HGH"))
            c.label(cols1[3], y, 30, h, QString(), false);
        else
            c.field(cols1[3], y, 30, h, p + QStringLiteral("_SCHL_DEPT"));
        c.field(cols1[4], y, 16, h, p + QStringLiteral("_SCHL_GRD"));
        c.field(cols1[5], y, 16, h, p + QStringLiteral("_SCHL_DIV"));
        c.field(cols1[6], y, W - cols1[6], h, p + QStringLiteral("_SCHL_AREA"));
    }
    y += h + 2;

    // Career.
    c.side(y, 4 * h, QStringLiteral("경\n력\n사\n항"));
    c.label(s, y, 45, h, QStringLiteral("기간"));
    c.label(s + 45, y, 50, h, QStringLiteral("근   무   처"));
    c.label(s + 95, y, 55, h, QStringLiteral("담 당 업 무"));
    c.label(s + 150, y, W - s - 150, h, QStringLiteral("최종직위"));
    // Three numbered sets of fields, which with the heading fill the 4 * h of the side label;
    // another row needs that height raised too.
    for (int n = 1; n <= 3; ++n) {
        y += h;
        c.field(s, y, 45, h, QStringLiteral("CAR_PERIOD%1").arg(n));
        c.field(s + 45, y, 50, h, QStringLiteral("CAR_DEPT%1").arg(n));
        c.field(s + 95, y, 55, h, QStringLiteral("CAR_JOB%1").arg(n));
        c.field(s + 150, y, W - s - 150, h, QStringLiteral("CAR_POS_NAME%1").arg(n));
    }
    y += h + 2;

    // Licences (left) and languages (right).
    const double half = (W - 2 * s) / 2;
    c.side(y, 5 * h, QStringLiteral("자\n격\n면\n허"));
    c.label(s, y, 20, h, QStringLiteral("취 득 일"));
    // Takes what the date (20) and the grade (18) leave of the half, hence half - 38.
    c.label(s + 20, y, half - 38, h, QStringLiteral("자  격  명"));
    c.label(s + half - 18, y, 18, h, QStringLiteral("취득 급수"));
    const double lx = s + half;
    c.label(lx, y, 8, 5 * h, QStringLiteral("외\n국\n어"));
    // Equals `half`, since each half gives 8 to a side label: with W = 190, half is 87, lx is 95
    // and lw is 190 - 95 - 8 = 87. The shares 0.25, 0.3, 0.2 and 0.25 add up to 1, so the last
    // column ends at the right margin.
    const double lw = W - lx - 8;
    c.label(lx + 8, y, lw * 0.25, h, QStringLiteral("외국어명"));
    c.label(lx + 8 + lw * 0.25, y, lw * 0.3, h, QStringLiteral("시험 종류"));
    c.label(lx + 8 + lw * 0.55, y, lw * 0.2, h, QStringLiteral("취득 점수"));
    c.label(lx + 8 + lw * 0.75, y, lw * 0.25, h, QStringLiteral("취 득 일"));
    // One loop serves both tables, so they have the same number of lines.
    for (int n = 1; n <= 4; ++n) {
        y += h;
        c.field(s, y, 20, h, QStringLiteral("ACQU_DATE%1").arg(n));
        c.field(s + 20, y, half - 38, h, QStringLiteral("CERT_NAME%1").arg(n));
        c.field(s + half - 18, y, 18, h, QStringLiteral("LICE_GRADE%1").arg(n));
        c.field(lx + 8, y, lw * 0.25, h, QStringLiteral("LANG_NAME%1").arg(n));
        c.field(lx + 8 + lw * 0.25, y, lw * 0.3, h, QStringLiteral("LANG_EXAM_NAME%1").arg(n));
        c.field(lx + 8 + lw * 0.55, y, lw * 0.2, h, QStringLiteral("LANG_PNT%1").arg(n));
        c.field(lx + 8 + lw * 0.75, y, lw * 0.25, h, QStringLiteral("LANG_DATE%1").arg(n));
    }
    y += h + 2;

    // Family.
    c.side(y, 5 * h, QStringLiteral("가\n족\n사\n항"));
    // Left edges 8, 26, 56, 70, 100 and 168, with the widths written out again below as in the
    // schooling block.
    const double f[] = { s, s + 18, s + 48, s + 62, s + 92, s + 160 };
    c.label(f[0], y, 18, h, QStringLiteral("관계"));
    c.label(f[1], y, 30, h, QStringLiteral("성명"));
    c.label(f[2], y, 14, h, QStringLiteral("연령"));
    c.label(f[3], y, 30, h, QStringLiteral("최종학력"));
    c.label(f[4], y, 68, h, QStringLiteral("현근무처/직위"));
    c.label(f[5], y, W - f[5], h, QStringLiteral("동거여부"));
    for (int n = 1; n <= 4; ++n) {
        y += h;
        // The number sits inside this name, FAM_RET1_NAME; in the other family fields it ends the
        // name.
        c.field(f[0], y, 18, h, QStringLiteral("FAM_RET%1_NAME").arg(n));
        c.field(f[1], y, 30, h, QStringLiteral("FAM_NAME%1").arg(n));
        c.field(f[2], y, 14, h, QStringLiteral("FAM_AGE%1").arg(n));
        c.field(f[3], y, 30, h, QStringLiteral("FAM_SCH%1").arg(n));
        c.field(f[4], y, 68, h, QStringLiteral("FAM_WORK%1").arg(n));
        c.field(f[5], y, W - f[5], h, QStringLiteral("FAM_JOB_LIV%1").arg(n));
    }
    y += h + 2;

    // Other, body, military: two lines each.
    const auto pairLine = [&](double yy, const QList<std::pair<QString, QString>> &cells) {
        // The width right of the side label is shared equally, and 20 of each share goes to the
        // caption. With W = 190, two cells are 91 wide with a field of 71; four are 45.5 wide with
        // a field of 25.5.
        const double w = (W - s) / cells.size();
        double xx = s;
        for (const auto &[caption, fieldName] : cells) {
            c.label(xx, yy, 20, h, caption);
            c.field(xx + 20, yy, w - 20, h, fieldName);
            xx += w;
        }
    };
    c.side(y, 2 * h, QStringLiteral("기\n타"));
    pairLine(y,
        { { QStringLiteral("특별활동"), QStringLiteral("LAB_SPC_ACT") },
            { QStringLiteral("특  기"), QStringLiteral("LAB_SPC_NAME") } });
    // Only the argument moves down for the second line; y itself is stepped once, after both.
    pairLine(y + h,
        { { QStringLiteral("취   미"), QStringLiteral("LAB_HOBBY_NAME") },
            { QStringLiteral("종  교"), QStringLiteral("LAB_RELIG_NAME") } });
    y += 2 * h + 2;
    c.side(y, 2 * h, QStringLiteral("신\n체"));
    pairLine(y,
        { { QStringLiteral("건강상태"), QStringLiteral("LAB_HEALTH") },
            { QStringLiteral("지  병"), QStringLiteral("LAB_DISEASE") },
            { QStringLiteral("혈액형"), QStringLiteral("LAB_HLTH_BLOOD_NAME") } });
    pairLine(y + h,
        { { QStringLiteral("시 력(좌)"), QStringLiteral("HLTH_EYE_L") },
            { QStringLiteral("시 력(우)"), QStringLiteral("HLTH_EYE_R") },
            { QStringLiteral("체중(Kg)"), QStringLiteral("HLTH_WGHT") },
            { QStringLiteral("신  장(cm)"), QStringLiteral("HLTH_HGHT") } });
    y += 2 * h + 2;
    c.side(y, 2 * h, QStringLiteral("병\n역"));
    pairLine(y,
        { { QStringLiteral("병 역 구 분"), QStringLiteral("MIL_NAME") },
            { QStringLiteral("면 제 사 유"), QStringLiteral("MIL_EXE_MOT") } });
    pairLine(y + h,
        { { QStringLiteral("보 훈 여 부"), QStringLiteral("LAB_RLF_TYPE") },
            { QStringLiteral("장 애 여 부"), QStringLiteral("LAB_OBS_TYPE") } });
    // y is now 205, and the closing lines are placed by fixed offsets from it rather than by
    // further steps.
    y += 2 * h + 3;

    // Closing.
    d->addLabel(QStringLiteral("qrlDeclaration"), QRectF(0, y, W, 10),
         QStringLiteral("귀  사에 입사하고자 본 지원서를 제출하오며, 기재 내용에 허위나 오류가 있을 경우 합격 "
                        "또는 채용이 취소됨에 동의 합니다."),
         ApplicationPrintFont(9), Qt::AlignCenter)
        ->setWordWrap(true);
    d->addField(QStringLiteral("qrdDate"), QRectF(0, y + 10, W, 6), QStringLiteral("WRI_YMD"), ApplicationPrintFont(9),
        Qt::AlignCenter);
    d->addLabel(QStringLiteral("qrlApplicant"), QRectF(W - 85, y + 16, 20, 6), QStringLiteral("지 원 자 :"),
        ApplicationPrintFont(9));
    // The three parts of the signature line join up: 20 from W - 85, 45 from W - 65 and 20 from W
    // - 20.
    d->addField(QStringLiteral("qrdApplicant"), QRectF(W - 65, y + 16, 45, 6), QStringLiteral("LAB_K_NAME"),
        ApplicationPrintFont(9), Qt::AlignCenter);
    d->addLabel(
        QStringLiteral("qrlSeal"), QRectF(W - 20, y + 16, 20, 6), QStringLiteral("(인)"), ApplicationPrintFont(9));
    d->addLabel(QStringLiteral("qrlCompanyLine"), QRectF(0, y + 23, W, 8), QStringLiteral("(주)하린서하산리조트"),
        ApplicationPrintFont(13, true), Qt::AlignCenter);
}

// Defined here, where the data set and print source headers are included: the class header only
// forward-declares both types, and unique_ptr needs them complete to delete them.
TfrmQGP032::~TfrmQGP032() = default;
