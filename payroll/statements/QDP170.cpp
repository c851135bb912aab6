#include "payroll/statements/QDP170.h"

#include "framework/print/StatementFont.h"
#include "platform/data/DataSet.h"
#include "platform/data/Format.h"

using namespace insa;
using print::ReportBand;

namespace {

constexpr double kBandHeight = 129.1;

QFont statementFont(const QString &family, int pixels)
{
    QFont f(family);
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(pixels * 72.0 / 96.0);
    return f;
}

bool isSlotField(const QString &name, const QString &side)
{
    return name.startsWith(side) && name.endsWith(QStringLiteral("_AMT"));
}

QString slotLabel(const QString &side, int slot, const char *part)
{
    return QStringLiteral("qrl%1%2_%3").arg(side).arg(slot, 2, 10, QLatin1Char('0')).arg(QLatin1String(part));
}

} // namespace

QString TfrmQDP170::StatementFontFamily()
{
    return insa::print::statementFontFamily();
}

TfrmQDP170::TfrmQDP170(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQDP170"));
    setWindowTitle(QStringLiteral("급상여 명세서 출력"));
    qrpDef.setTitle(windowTitle());
    qrpDef.setProgramId(QStringLiteral("QDP170"));
    qrpDef.setOrientation(QPageLayout::Portrait);
    qrpDef.setPageSize(
        QPageSize(QSizeF(228.6, 139.3), QPageSize::Millimeter, QStringLiteral("급상여 명세서"), QPageSize::ExactMatch));
    qrpDef.setMargins(QMarginsF(5, 0.5, 0.5, 5));
    DetailBand1 = qrpDef.addBand(ReportBand::Detail, QStringLiteral("DetailBand1"), kBandHeight);

    const QString family = StatementFontFamily();
    const QFont title = statementFont(family, 19);
    const QFont head = statementFont(family, 16);
    const QFont text = statementFont(family, 13);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    qrlTitle = DetailBand1->addLabel(QStringLiteral("qrlTitle"), QRectF(8.5, 5.3, 59.8, 5.3), QString(), title, right);
    // Data labels print the field of the same name of the statement table.
    auto data = [&](const QString &name, const QRectF &rect, const QFont &font, Qt::Alignment alignment) {
        DetailBand1->addField(name, rect, name, font, alignment);
        m_dataLabels << name;
    };
    data(QStringLiteral("qrlANN_AFF_DEPT_NAME"), QRectF(123.3, 3.2, 38.4, 4.5), head, left);
    data(QStringLiteral("qrlEMP_NO"), QRectF(123.3, 9.5, 38.4, 4.5), head, left);
    data(QStringLiteral("qrlANN_POS_NAME"), QRectF(167.7, 3.2, 28.3, 4.5), head, left);
    data(QStringLiteral("qrlEMP_K_NAME"), QRectF(167.7, 9.5, 28.3, 4.5), head, left);
    const double quarter[] = { 18.0, 36.0, 54.0, 72.0 };
    const char *const family4[] = { "PAY_HMND_MATE_CNT", "PAY_HMND_FAM_CNT", "PAY_HMND_OBS_CNT", "PAY_HMND_OLD_CNT" };
    const char *const work4[] = { "WORK_01_CNT", "WORK_B033_HOUR", "WORK_B022_HOUR", "WORK_C003_HOUR" };
    for (int i = 0; i < 4; ++i) {
        data(QStringLiteral("qrl") + QLatin1String(family4[i]), QRectF(quarter[i], 25.4, 15.9, 4), text, right);
        data(QStringLiteral("qrl") + QLatin1String(work4[i]), QRectF(quarter[i], 37.6, 15.9, 4), text, right);
    }
    const double leaveLeft[] = { 126.7, 135.2, 144.5, 152.9, 162.2, 170.7, 179.9, 188.4 };
    const char *const leave[] = { "PREV_R_YEAR_HOLI", "PREV_R_MONT_HOLI", "YEAR_HOLI", "MONT_HOLI", "N_YEAR_HOLI",
        "N_MONT_HOLI", "R_YEAR_HOLI", "R_MONT_HOLI" };
    for (int i = 0; i < 8; ++i)
        data(QStringLiteral("qrl") + QLatin1String(leave[i]), QRectF(leaveLeft[i], 25.4, 7.7, 4), text, right);
    const double totalLeft[] = { 27.5, 92.1, 155.6 };
    const char *const totals[] = { "PAY_ALLW_TOT_AMT", "PAY_DEDU_TOT_AMT", "PAY_REAL_AMT" };
    for (int i = 0; i < 3; ++i)
        data(QStringLiteral("qrl") + QLatin1String(totals[i]), QRectF(totalLeft[i], 44.5, 39.7, 4), text, right);
    // Slots: two columns of nine per side.
    const struct
    {
        const char *side;
        double nameLeft[2], amountLeft[2];
    } sides[] = { { "ALLW_", { 15.9, 61.6 }, { 38.6, 84.4 } }, { "DEDU_", { 107.4, 153.2 }, { 130.2, 175.9 } } };
    for (const auto &s : sides) {
        for (int n = 1; n <= kSlots; ++n) {
            const int column = n <= 9 ? 0 : 1;
            const double top = 57.1 + 5.3 * ((n - 1) % 9);
            const QString side = QLatin1String(s.side);
            data(slotLabel(side, n, "NAME"), QRectF(s.nameLeft[column], top, 22.5, 4), text, left);
            data(slotLabel(side, n, "AMT"), QRectF(s.amountLeft[column], top, 20.9, 4), text, right);
        }
    }
    qrrPAY_CONT = DetailBand1->addLabel(
        QStringLiteral("qrrPAY_CONT"), QRectF(15.9, 106.9, 180.2, 14), QString(), text, Qt::AlignLeft | Qt::AlignTop);
    qrrPAY_CONT->setWordWrap(true);
    qrpDef.beforePrint = [this] { qrpDefBeforePrint(); };
}

TfrmQDP170::~TfrmQDP170() = default;

void TfrmQDP170::SetRows(const data::DataSet &rows)
{
    cdsDef = rows.cloneCursor();
}

QHash<QString, QString> TfrmQDP170::StatementTexts(const data::DataSet &rows) const
{
    QHash<QString, QString> out;
    struct Item
    {
        QString name;
        qint64 amount;
    };
    QList<Item> items[2];
    const QString sides[2] = { QStringLiteral("ALLW_"), QStringLiteral("DEDU_") };
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const data::Field &f = rows.field(i);
        bool slot = false;
        for (int s = 0; s < 2; ++s) {
            if (!isSlotField(f.name(), sides[s]))
                continue;
            slot = true;
            const qint64 amount = f.isNull() || f.asString().trimmed().isEmpty() ? 0 : f.asInteger();
            if (amount != 0)
                items[s] << Item { i > 0 ? rows.field(i - 1).asString() : QString(), amount };
        }
        const QString label = QStringLiteral("qrl") + f.name();
        if (slot || !m_dataLabels.contains(label))
            continue;
        out[label] = f.isNumeric() ? data::formatNumberText(QStringLiteral("#,###.#"), f.asString()) : f.asString();
    }
    for (int s = 0; s < 2; ++s) {
        QList<Item> &list = items[s];
        if (list.size() > kSlots) {
            qint64 rest = 0;
            for (int k = kSlots - 1; k < list.size(); ++k)
                rest += list.at(k).amount;
            list.resize(kSlots - 1);
            list << Item { QStringLiteral("기타"), rest };
        }
        for (int k = 0; k < list.size(); ++k) {
            out[slotLabel(sides[s], k + 1, "NAME")] = list.at(k).name;
            out[slotLabel(sides[s], k + 1, "AMT")]
                = data::formatNumberText(QStringLiteral("#,##0"), QString::number(list.at(k).amount));
        }
    }
    return out;
}

void TfrmQDP170::qrpDefBeforePrint()
{
    // One row of label texts per statement; every label not filled stays empty.
    QList<QStringList> rows;
    if (cdsDef && cdsDef->isActive() && !cdsDef->isEmpty()) {
        for (cdsDef->first(); !cdsDef->eof(); cdsDef->next()) {
            const QHash<QString, QString> texts = StatementTexts(*cdsDef);
            QStringList row;
            for (const QString &label : std::as_const(m_dataLabels))
                row << texts.value(label);
            rows << row;
        }
    }
    m_statements = std::make_unique<print::TableSource>(m_dataLabels, rows);
    qrpDef.setSource(m_statements.get());
}
