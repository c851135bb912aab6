/*
 * Builds the title band and page footer that derived print forms inherit, and ties the report to
 * the form's own data set. The constructor fixes the order: orientation first, then the data
 * source, the bands, the company's texts and the program id. Positions are worked out once, from
 * the content width at that moment, so a form that later changes its paper has to move the centred
 * and right-hand items itself.
 */
#include "framework/print/ZZP010.h"

#include "platform/data/DataSet.h"

using insa::print::px;
using insa::print::ReportBand;
using insa::print::ReportItem;

namespace {

QFont reportFont(const QString &family, int points, bool bold = false)
{
    QFont f(family);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

TfrmZZP010::TfrmZZP010(const QString &formName, QWidget *parent)
    : TfrmZZP010(formName, parent, QPageLayout::Portrait)
{
}

TfrmZZP010::TfrmZZP010(const QString &formName, QWidget *parent, QPageLayout::Orientation orientation)
    : QWidget(parent)
{
    setObjectName(formName);
    // FormClose: the form is freed when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before buildBands, which measures contentWidth to centre the title and to place
    // the company on the right.
    qrpReport.setOrientation(orientation);
    cdsQuery = new insa::data::DataSet(this);
    cdsQuery->setObjectName(QStringLiteral("cdsQuery"));
    m_cdsQuerySource.setDataSet(cdsQuery);
    qrpReport.setSource(&m_cdsQuerySource);
    buildBands();
    // Needs the footer items that buildBands has just created; until then their pointers are not
    // set.
    setCompany(CompanyIdentity::installed());
    // The virtual call is made when the report prints, not during construction, so it reaches the
    // override of a derived form.
    qrpReport.beforePrint = [this] { qrpReportBeforePrint(); };
    FormCreate();
}

void TfrmZZP010::buildBands()
{
    const double width = qrpReport.contentWidth();

    // The title box, centred, with its shadow 4 pixels right of and below it.
    qrbHeader = qrpReport.addBand(ReportBand::Title, QStringLiteral("qrbHeader"), px(70));
    // The box ends 37 pixels down and its shadow 41, which leaves the condition text below free to
    // start at 42.
    const QRectF box((width - px(330)) / 2, px(4), px(330), px(33));
    qrsTitleShadow = qrbHeader->addShape(
        QStringLiteral("qrsTitleShadow"), box.translated(px(4), px(4)), QPen(Qt::gray), QBrush(Qt::gray));
    qrsTitle = qrbHeader->addShape(QStringLiteral("qrsTitle"), box, QPen(Qt::black), QBrush(QColor(240, 202, 166)));
    qrlTitle = qrbHeader->addLabel(QStringLiteral("qrlTitle"), box, QStringLiteral("제목"),
        reportFont(QStringLiteral("굴림"), 14, true), Qt::AlignCenter);
    qrlCondition = qrbHeader->addLabel(QStringLiteral("qrlCondition"), QRectF(0, px(42), px(680), px(26)),
        QStringLiteral(" "), reportFont(QStringLiteral("굴림"), 10), Qt::AlignLeft | Qt::AlignTop);
    qrlCondition->setWordWrap(true);

    // The footer: date and program id on the left, "page / pages" in the centre, the company on
    // the right.
    qrbFooter = qrpReport.addBand(ReportBand::PageFooter, QStringLiteral("qrbFooter"), px(50));
    const QFont small = reportFont(QStringLiteral("굴림체"), 8);
    qrlDateLabel = qrbFooter->addLabel(
        QStringLiteral("qrlDateLabel"), QRectF(0, px(6), px(40), px(16)), QStringLiteral("Date :"), small);
    qrlDate = qrbFooter->addSystem(
        QStringLiteral("qrlDate"), QRectF(px(40), px(6), px(160), px(16)), ReportItem::PrintDateTime, small);
    qrlProgramID
        = qrbFooter->addLabel(QStringLiteral("qrlProgramID"), QRectF(0, px(24), px(160), px(16)), QString(), small);
    const double centre = width / 2;
    // The three page items meet without a gap around the centre: the number ends 10 pixels left of
    // it, the slash covers the 20 between, and the total starts 10 pixels right.
    qrlPageCurrent
        = qrbFooter->addSystem(QStringLiteral("qrlPageCurrent"), QRectF(centre - px(50), px(14), px(40), px(16)),
            ReportItem::PageNumber, small, Qt::AlignRight | Qt::AlignVCenter);
    qrlPageSlash = qrbFooter->addLabel(QStringLiteral("qrlPageSlash"), QRectF(centre - px(10), px(14), px(20), px(16)),
        QStringLiteral("/"), small, Qt::AlignCenter);
    qrlPageTotal = qrbFooter->addSystem(
        QStringLiteral("qrlPageTotal"), QRectF(centre + px(10), px(14), px(40), px(16)), ReportItem::PageCount, small);
    // The logo ends 133 pixels from the right edge, 5 before the company's names begin.
    qriLogo = qrbFooter->addPicture(QStringLiteral("qriLogo"), QRectF(width - px(200), px(2), px(67), px(47)));
    qrlCompany = qrbFooter->addLabel(QStringLiteral("qrlCompany"), QRectF(width - px(128), px(6), px(128), px(20)),
        QString(), reportFont(QStringLiteral("돋움"), 10, true));
    qrlCompanyEng = qrbFooter->addLabel(QStringLiteral("qrlCompanyEng"),
        QRectF(width - px(128), px(26), px(128), px(14)), QString(), reportFont(QStringLiteral("Arial"), 7));
}

void TfrmZZP010::setCompany(const CompanyIdentity &company)
{
    qrlCompany->setText(company.name);
    qrlCompanyEng->setText(company.englishName);
    qriLogo->setPicture(company.logo);
}

void TfrmZZP010::FormCreate()
{
    // Print forms are named "frm" + program id.
    qrlProgramID->setText(objectName().mid(3));
    qrpReport.setProgramId(objectName().mid(3));
}

void TfrmZZP010::qrpReportBeforePrint() { }
