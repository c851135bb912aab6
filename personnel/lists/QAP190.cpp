#include "personnel/lists/QAP190.h"

#include "platform/data/DataSet.h"
#include "platform/data/Format.h"

#include <QPageSize>

using insa::print::px;
using insa::print::ReportBand;
using insa::print::ReportItem;

namespace qap190 {

QFont reportFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

QString amount(const QString &displayed)
{
    const QString digits = insa::data::stripNumberText(displayed);
    return digits.isEmpty() ? QString() : insa::data::formatNumberText(QStringLiteral("#,###.#"), digits);
}

} // namespace qap190

using namespace qap190;

// The list's rows for the report: before each row is printed the form computes its texts.
class TfrmQAP190Base::Rows : public DataSetSource
{
public:
    explicit Rows(TfrmQAP190Base *form)
        : m_form(form)
    {
    }
    bool first() override { return prepared(DataSetSource::first()); }
    bool next() override { return prepared(DataSetSource::next()); }
    QString fieldText(const QString &name) const override
    {
        const auto it = m_form->m_computed.constFind(name.toUpper());
        return it != m_form->m_computed.constEnd() ? *it : DataSetSource::fieldText(name);
    }

private:
    bool prepared(bool onRow)
    {
        m_form->m_computed.clear();
        if (onRow)
            m_form->DetailBand1BeforePrint();
        return onRow;
    }
    TfrmQAP190Base *m_form;
};

TfrmQAP190Base::TfrmQAP190Base(const QString &name, const QString &caption, const QString &outputLabel,
    const QString &discardLabel, const QString &discardName)
    : QWidget(nullptr)
    , m_outputLabel(outputLabel)
    , m_discardLabel(discardLabel)
    , m_discardName(discardName)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    qrpReport.setPageSize(QPageSize(QPageSize::A3));
    qrpReport.setOrientation(QPageLayout::Landscape);
    cdsDef = new insa::data::DataSet(this);
    cdsDef->setObjectName(QStringLiteral("cdsDef"));
    m_rows = std::make_unique<Rows>(this);
    m_rows->setDataSet(cdsDef);
    qrpReport.setSource(m_rows.get());
}

TfrmQAP190Base::~TfrmQAP190Base() = default;

void TfrmQAP190Base::setRows(const insa::data::DataSet &list)
{
    m_clone = list.cloneCursor(this);
    m_rows->setDataSet(m_clone.get());
    cdsDef = m_clone.get();
}

QString TfrmQAP190Base::detailText(const QString &name) const
{
    return m_rows->fieldText(name);
}

void TfrmQAP190Base::DetailBand1BeforePrint()
{
    const QString soc = m_rows->DataSetSource::fieldText(QStringLiteral("EMP_SOC_ID"));
    m_computed.insert(
        QStringLiteral("SOC_ID_PRINT"), soc.isEmpty() ? QString() : soc.left(6) + QStringLiteral("- *******"));
    for (const char *f : { "PAY_A001", "PAY_B001", "PAY_B002", "PAY_OTH", "PAY_TOT" }) {
        const QString field = QString::fromLatin1(f);
        m_computed.insert(field, amount(m_rows->DataSetSource::fieldText(field)));
    }
}

void TfrmQAP190_2::DetailBand1BeforePrint()
{
    TfrmQAP190Base::DetailBand1BeforePrint();
    auto raw = [this](const char *f) -> QString { return detailText(QString::fromLatin1(f)); };
    // A leaver without a settlement shows empty cells rather than bare units.
    auto unit = [&raw](const char *f, const QString &suffix) -> QString {
        const QString v = raw(f);
        return v.isEmpty() ? v : v + suffix;
    };
    m_computed.insert(QStringLiteral("RCAL_CONT_YEAR"), unit("RCAL_CONT_YEAR", QStringLiteral("년")));
    m_computed.insert(QStringLiteral("RCAL_CONT_MON"), unit("RCAL_CONT_MON", QStringLiteral("월")));
    m_computed.insert(QStringLiteral("RCAL_CONT_DAY"), unit("RCAL_CONT_DAY", QStringLiteral("일")));
    m_computed.insert(QStringLiteral("RCAL_RET_TOT_AMT"), amount(raw("RCAL_RET_TOT_AMT")));
}

void TfrmQAP190Base::buildBands(const QList<Column> &columns, const QList<Group> &groups)
{
    const double width = qrpReport.contentWidth();
    const double row = px(22);

    ReportBand *header = qrpReport.addBand(ReportBand::PageHeader, QStringLiteral("PageHeaderBand1"), px(50));
    qrlTitle = header->addLabel(QStringLiteral("qrlTitle"), QRectF(0, px(6), width, px(34)), windowTitle(),
        reportFont(18, true), Qt::AlignCenter);

    // Column captions: a group's caption spans its columns on the first line; a column without a
    // group spans both lines.
    ReportBand *titles = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 2 * row);
    QList<double> lefts;
    double x = 0;
    for (const Column &c : columns) {
        lefts << x;
        x += c.width;
    }
    const QPen line(Qt::black, 0.2);
    auto cell = [&](ReportBand *band, const QString &name, const QRectF &rect, const QString &text, bool bold) {
        band->addShape(name + QStringLiteral("Box"), rect, line, Qt::NoBrush);
        band->addLabel(name, rect, text, reportFont(7, bold), Qt::AlignCenter);
    };
    QList<bool> grouped(columns.size(), false);
    for (const Group &g : groups) {
        const double w
            = lefts.value(g.first + g.count - 1) + columns.at(g.first + g.count - 1).width - lefts.at(g.first);
        cell(titles, QStringLiteral("qrlGroup%1").arg(g.first), QRectF(lefts.at(g.first), 0, w, row),
            QString::fromUtf8(g.caption), true);
        for (int i = g.first; i < g.first + g.count; ++i)
            grouped[i] = true;
    }
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        const QRectF rect
            = grouped.at(i) ? QRectF(lefts.at(i), row, c.width, row) : QRectF(lefts.at(i), 0, c.width, 2 * row);
        cell(titles, QStringLiteral("qrlColumn%1").arg(i), rect, QString::fromUtf8(c.caption), true);
    }

    DetailBand1 = qrpReport.addBand(ReportBand::Detail, QStringLiteral("DetailBand1"), row);
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        const QRectF rect(lefts.at(i), 0, c.width, row);
        DetailBand1->addShape(QStringLiteral("qrsDetail%1").arg(i), rect, line, Qt::NoBrush);
        if (*c.field)
            DetailBand1->addField(QStringLiteral("qrd") + QString::fromLatin1(c.field), rect.adjusted(0.8, 0, -0.8, 0),
                QString::fromLatin1(c.field), reportFont(7), c.alignment);
    }

    ReportBand *footer = qrpReport.addBand(ReportBand::PageFooter, QStringLiteral("PageFooterBand1"), px(44));
    const QFont small = reportFont(8);
    footer->addLabel(QStringLiteral("qrlOutputLabel"), QRectF(0, px(6), px(70), px(16)), m_outputLabel, small);
    footer->addSystem(
        QStringLiteral("qrlOutputDate"), QRectF(px(70), px(6), px(110), px(16)), ReportItem::PrintDate, small);
    footer->addLabel(QStringLiteral("qrlDiscardLabel"), QRectF(0, px(24), px(70), px(16)), m_discardLabel, small);
    footer->addLabel(m_discardName, QRectF(px(70), px(24), px(110), px(16)), QString(), small);
    footer->addLabel(QStringLiteral("qrlProgramID"), QRectF(width / 2 - px(60), px(14), px(120), px(16)), QString(),
        small, Qt::AlignCenter);
    footer->addLabel(QStringLiteral("qrlCompany"), QRectF(width - px(200), px(4), px(200), px(20)),
        QStringLiteral("하린서하산리조트"), reportFont(10, true), Qt::AlignRight | Qt::AlignVCenter);
    footer->addLabel(QStringLiteral("qrlCompanyEng"), QRectF(width - px(200), px(24), px(200), px(14)),
        QStringLiteral("TAVO SEOHASAN RESORT"), reportFont(7), Qt::AlignRight | Qt::AlignVCenter);
}

TfrmQAP190::TfrmQAP190(QWidget *parent)
    : TfrmQAP190Base(QStringLiteral("frmQAP190"), QStringLiteral("입사자명부"), QStringLiteral("출력일자 :"),
        QStringLiteral("폐기일자 :"), QStringLiteral("qrlDIS_date"))
{
    setParent(parent, windowFlags());
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    buildBands(
        { { "사   번", "EMP_NO", 18 }, { "성  명", "EMP_K_NAME", 16 }, { "부     서", "AFF_DEPT_NAME", 30, left },
            { "직   위", "EMP_POS_NAME", 16 }, { "회계부서", "ACC_DEPT_NAME", 30, left },
            { "주민등록번호", "SOC_ID_PRINT", 28 }, { "근속시작일", "EMP_WORK_BGN_DATE", 20 },
            { "입사일자", "EMP_ENT_DATE", 20 }, { "기본급", "PAY_A001", 18, right }, { "직책", "PAY_B001", 18, right },
            { "개발", "PAY_B002", 18, right }, { "기타", "PAY_OTH", 18, right }, { "계", "PAY_TOT", 18, right },
            { "학  교", "EDUC_NAME", 30, left }, { "전 공", "SCHS_MJR_SUBJ_NAME_1", 28, left },
            { "주         소", "EMP_ADDR", 54, left }, { "비  고", "", 20 } },
        { { "급  여  세  부 사  항", 8, 5 }, { "학  력  사  항", 13, 2 } });
    qrlDIS_date = qrpReport.item(QStringLiteral("qrlDIS_date"));
}

TfrmQAP190_2::TfrmQAP190_2(QWidget *parent)
    : TfrmQAP190Base(QStringLiteral("frmQAP190_2"), QStringLiteral("퇴사자명부"), QStringLiteral("출력일자:"),
        QStringLiteral("폐기일자:"), QStringLiteral("qrlDIS_DATE"))
{
    setParent(parent, windowFlags());
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    buildBands(
        { { "사   번", "EMP_NO", 18 }, { "성  명", "EMP_K_NAME", 16 }, { "부     서", "AFF_DEPT_NAME", 26, left },
            { "직 위", "EMP_POS_NAME", 16 }, { "주민등록번호", "SOC_ID_PRINT", 28 },
            { "근속시작일", "EMP_WORK_BGN_DATE", 19 }, { "입사일자", "EMP_ENT_DATE", 19 },
            { "퇴직일자", "EMP_RET_DATE", 19 }, { "기본급", "PAY_A001", 15, right }, { "직책", "PAY_B001", 15, right },
            { "개발", "PAY_B002", 15, right }, { "기타", "PAY_OTH", 15, right }, { "계", "PAY_TOT", 15, right },
            { "년수", "RCAL_CONT_YEAR", 10 }, { "월수", "RCAL_CONT_MON", 10 }, { "일수", "RCAL_CONT_DAY", 10 },
            { "퇴직금", "RCAL_RET_TOT_AMT", 20, right }, { "학  교", "EDUC_NAME", 22, left },
            { "전 공", "SCHS_MJR_SUBJ_NAME_1", 20, left }, { "주         소", "EMP_ADDR", 40, left },
            { "발령사유", "ANN_NAME", 16 }, { "비고", "ANN_REM", 14, left } },
        { { "급  여  세  부 사  항", 8, 5 }, { "퇴직금관련", 13, 4 }, { "학  력  사  항", 17, 2 } });
    qrlDIS_DATE = qrpReport.item(QStringLiteral("qrlDIS_DATE"));
}
