/*
 * Draws a one-page certificate as a single band of labels and puts the caller's values into it.
 * The constructor lays the page out once; its career flag picks the captions, the closing
 * statement and the place of the leaving date. After that, fill finds the labels by name and
 * replaces their texts, so the item names used in the two methods have to agree. The second class
 * adds no layout of its own and only passes another form name and the flag.
 */
#include "workforce/QAP120.h"

#include <utility>

using namespace insa;
using print::ReportBand;
using print::ReportItem;

namespace {

// The certificates' sizes are given in pixels of the screen (96 dpi).
QFont certFont(int pixels, bool bold = true)
{
    // A point is 1/72 inch and a pixel here 1/96 inch, hence the factor 0.75: 20 pixels give 15
    // points, 29 give 21.75.
    QFont f(QStringLiteral("굴림체"));
    f.setPointSizeF(pixels * 0.75);
    f.setBold(bold);
    return f;
}

} // namespace

TfrmQAP120::TfrmQAP120(QWidget *parent)
    : TfrmQAP120(QStringLiteral("frmQAP120"), parent, false)
{
}

// qrpDef is a reference to the inherited qrpReport, so both names stand for one report and a
// setting made through either applies to both.
TfrmQAP120::TfrmQAP120(const QString &formName, QWidget *parent, bool career)
    : TfrmZZP010(formName, parent)
    , qrpDef(qrpReport)
{
    setWindowTitle(QStringLiteral("재증명 출력"));
    qrpReport.setTitle(career ? QStringLiteral("경력 증명서") : QStringLiteral("재증명"));
    // The certificate band takes the full height between the margins, which leaves no room for the
    // base's header and footer.
    qrbHeader->setVisible(false);
    qrbFooter->setVisible(false);
    buildForm(career);
}

void TfrmQAP120::buildForm(bool career)
{
    const double W = qrpReport.contentWidth();
    // Without records the report prints its title band once: the certificate is that band, as tall
    // as the page between its margins, and every line below stays inside its frame.
    const double H = qrpReport.paperSize().height() - qrpReport.margins().top() - qrpReport.margins().bottom();
    DetailBand1 = qrpReport.addBand(ReportBand::Title, QStringLiteral("DetailBand1"), H);
    ReportBand *b = DetailBand1;
    b->addShape(QStringLiteral("qrsFrame"), QRectF(0, 0, W, H), QPen(Qt::black, 0.6), Qt::NoBrush);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    b->addLabel(QStringLiteral("QRLabel1"), QRectF(8, 8, 8, 8), QStringLiteral("제"), certFont(20, false), left);
    b->addLabel(
        QStringLiteral("qrlCERT_PUBL_NO"), QRectF(16, 8, 32, 8), QString(), certFont(20, false), Qt::AlignCenter);
    b->addLabel(QStringLiteral("QRLabel2"), QRectF(48, 8, 8, 8), QStringLiteral("호"), certFont(20, false), left);
    QFont title = certFont(29);
    title.setUnderline(true);
    b->addLabel(QStringLiteral("qrlTitle"), QRectF(0, 32, W, 16), QString(), title, Qt::AlignCenter);

    // Values start at 64 and end at 64 + W - 72 = W - 8, so they keep 8 units clear of the frame
    // on the right.
    const double capX = 18, capW = 44, valX = 64, valW = W - 72, rowH = 11;
    double y = 60;
    // Places a caption with its empty value and moves y down by 13, so the order of the calls is
    // the order on the page. Seven calls take y from 60 to 151. The value wraps, because a long
    // address has to stay within its width.
    const auto line = [&](const QString &captionName, const QString &caption, const QString &valueName,
                          int valuePixels) {
        b->addLabel(captionName, QRectF(capX, y, capW, rowH), caption, certFont(21), left);
        ReportItem *v = b->addLabel(valueName, QRectF(valX, y, valW, rowH), QString(), certFont(valuePixels), left);
        v->setWordWrap(true);
        y += rowH + 2;
    };
    line(QStringLiteral("QRLabel3"), QStringLiteral("성        명:"), QStringLiteral("qrlEMP_K_NAME"), 21);
    line(QStringLiteral("QRLabel4"), QStringLiteral("주민등록번호:"), QStringLiteral("qrlEMP_SOC_ID"), 21);
    line(QStringLiteral("QRLabel5"), QStringLiteral("주        소:"), QStringLiteral("qrlEMP_ADDR"), 16);
    line(QStringLiteral("QRLabel6"), QStringLiteral("근 무  부 서:"), QStringLiteral("qrlEMP_AFF_DEPT_NAME"), 21);
    line(QStringLiteral("QRLabel7"), career ? QStringLiteral("직        위:") : QStringLiteral("직      위:"),
        QStringLiteral("qrlEMP_POS_NAME"), 21);
    line(QStringLiteral("QRLabel12"), QStringLiteral("용        도:"), QStringLiteral("qrlCERT_USE"), career ? 15 : 16);
    line(QStringLiteral("QRLabel9"), career ? QStringLiteral("제   출   처:") : QStringLiteral("제  출  처:"),
        QStringLiteral("qrlCERT_SUBM_NAME"), 17);
    // The entry date is placed by hand because its value is only 50 wide, which leaves space
    // beside it, and because y must stay on this row for the branch below.
    b->addLabel(
        QStringLiteral("QRLabel8"), QRectF(capX, y, capW, rowH), QStringLiteral("입   사   일:"), certFont(21), left);
    b->addLabel(QStringLiteral("qrlEMP_ENT_DATE"), QRectF(valX, y, 50, rowH), QString(), certFont(21), left);
    if (career) {
        y += rowH + 2;
        // Only the career layout sets this pointer; it stays null otherwise, and fill tests it for
        // that reason.
        qrlTitleEMP_RET_DATE = b->addLabel(QStringLiteral("qrlTitleEMP_RET_DATE"), QRectF(capX, y, capW, rowH),
            QStringLiteral("퇴   사   일:"), certFont(21), left);
        b->addLabel(QStringLiteral("qrlEMP_RET_DATE"), QRectF(valX, y, 50, rowH), QString(), certFont(21), left);
    } else {
        // The employment certificate keeps the leaving date beside the entry date, never printed.
        b->addLabel(QStringLiteral("qrlEMP_RET_DATE"), QRectF(valX + 52, y, 50, rowH), QString(), certFont(21), left);
    }
    // From here both layouts share the same steps, with the career one 13 lower because of its
    // extra row. The last row starts at 246 or 259 and so ends at 257 or 270; further rows must
    // still fit into H.
    y += rowH + 20;
    b->addLabel(QStringLiteral("QRLabel11"), QRectF(0, y, W, rowH),
        career ? QStringLiteral("위와 같이 재직 하였음을 증명합니다.")
               : QStringLiteral("위와 같이 재직하고 있음을 증명합니다."),
        certFont(21), Qt::AlignCenter);
    y += rowH + 14;
    b->addLabel(QStringLiteral("qrlDate"), QRectF(0, y, W, rowH), QString(), certFont(21), Qt::AlignCenter);
    y += rowH + 14;
    b->addLabel(QStringLiteral("QRLabel13"), QRectF(0, y, W, rowH),
        QStringLiteral("(주) ") + CompanyIdentity::installed().name, certFont(21), Qt::AlignCenter);
    y += rowH + 3;
    b->addLabel(
        QStringLiteral("QRLabel14"), QRectF(W / 2 - 50, y, 30, rowH), QStringLiteral("대표이사"), certFont(21), left);
    b->addLabel(QStringLiteral("qrlOwnerName"), QRectF(W / 2 - 18, y, 70, rowH), QString(), certFont(21), left);
}

void TfrmQAP120::fill(const CertificateValues &v)
{
    // The certificate's own items: the base's hidden header and footer have a qrlTitle and a
    // qrlDate of their own, which a search of the whole report would find first.
    const auto set
        = [this](const char *name, const QString &text) { DetailBand1->item(QLatin1String(name))->setText(text); };
    // The pairs refer to the strings in v without copying them, which is enough as they are used
    // only during this call. A name added here needs an item of the same name in buildForm, since
    // the lookup's result is used directly.
    const std::pair<const char *, const QString &> items[] = {
        { "qrlTitle", v.title },
        { "qrlCERT_PUBL_NO", v.number },
        { "qrlEMP_K_NAME", v.name },
        { "qrlEMP_SOC_ID", v.socId },
        { "qrlEMP_ADDR", v.address },
        { "qrlEMP_AFF_DEPT_NAME", v.deptName },
        { "qrlEMP_POS_NAME", v.posName },
        { "qrlCERT_USE", v.use },
        { "qrlCERT_SUBM_NAME", v.submitTo },
        { "qrlEMP_ENT_DATE", v.entDate },
        { "qrlEMP_RET_DATE", v.retDate },
        { "qrlDate", v.date },
    };
    for (const auto &[name, text] : items)
        set(name, text);
    // The representative's name is printed spaced out: ABC becomes A, B and C with two blanks
    // between neighbours.
    QStringList chars;
    for (const QChar c : CompanyIdentity::installed().repName)
        chars << QString(c);
    set("qrlOwnerName", chars.join(QStringLiteral("  ")));
    // The date item exists in both layouts and can be switched without a test, while its caption
    // may be missing. showRetDate starts as false, so the date stays hidden unless the caller asks
    // for it.
    DetailBand1->item(QStringLiteral("qrlEMP_RET_DATE"))->setVisible(v.showRetDate);
    if (qrlTitleEMP_RET_DATE)
        qrlTitleEMP_RET_DATE->setVisible(v.showRetDate);
}

TfrmQAP121::TfrmQAP121(QWidget *parent)
    : TfrmQAP120(QStringLiteral("frmQAP121"), parent, true)
{
}
